#pragma once
// The gains tests' set-up: the shared game state (running scene, fresh player, level rules,
// emptied listener, temporary stores), no card table, and the server out of reach.
#include "support/GameStateFixture.h"

namespace gainstest {

using testkit::parseObject;

class GainsFixture : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        cardGlobal_array.reset();
        currentScene_int = 0;
        mallTime_int = 300;
        serverUrl_str = "http://127.0.0.1:1/";
    }
};

}  // namespace gainstest
