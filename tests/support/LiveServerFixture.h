#pragma once
// A fixture against the loopback server stand-in: `server` answers what a test scripts, the
// game's server address points at it, the cookie jar lives in the temporary folder and the
// real screen links are installed. TearDown joins the requests before the server goes.
// `LiveServerOn<Base>` lays this over another fixture of the kit (the board map's, the card
// screens'); `LiveServerFixture` is the plain one over GameStateFixture.
#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "engine/services/HttpClient.h"
#include "support/GameStateFixture.h"
#include "support/TestServer.h"

namespace testkit {

template <class Base>
class LiveServerOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        serverUrl_str = server.base();
        eng::HttpClient::getInstance()->setCookieFilename(this->dirs.writablePath() + "cookieFile.txt");
        installScreenLinks(this->listener()->links);
    }
    void TearDown() override {
        Base::TearDown();
        serverUrl_str.clear();
    }

    TestServer server;
};

class LiveServerFixture : public LiveServerOn<GameStateFixture> {};

}  // namespace testkit
