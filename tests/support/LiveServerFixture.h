#pragma once
// GameStateFixture against the loopback server stand-in: `server` answers what a test scripts,
// the game's server address points at it, the cookie jar lives in the temporary folder and the
// real screen links are installed. TearDown joins the requests before the server goes.
#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "engine/services/HttpClient.h"
#include "support/GameStateFixture.h"
#include "support/TestServer.h"

namespace testkit {

class LiveServerFixture : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        serverUrl_str = server.base();
        eng::HttpClient::getInstance()->setCookieFilename(dirs.writablePath() + "cookieFile.txt");
        installScreenLinks(listener()->links);
    }
    void TearDown() override {
        GameStateFixture::TearDown();
        serverUrl_str.clear();
    }

    TestServer server;
};

}  // namespace testkit
