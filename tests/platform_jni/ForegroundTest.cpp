// Background stops the engine's frames; the foreground follow-up refreshes a logged-in player.
#include <gtest/gtest.h>

#include "Frame/ActivityEntries.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"
#include "support/TestServer.h"

namespace {

// Both requests the foreground follow-up may send get a canned reply from a local test server, so
// the tests can count what arrived.
class Foreground : public testkit::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The base address must be replaced before any foreground call, or the follow-up request
        // would not reach this server.
        serverUrl_str = server.base();
        server.reply("gu!gainUserInfo", testkit::Reply::json(R"({"res":0})"));
        server.reply("gu!updateOnlineStatus", testkit::Reply::json(R"({"res":0})"));
        // The listener is shared by the whole process; a login screen left in its registry would
        // keep the follow-up silent.
        MyListener::sharedListener()->registry.loginLayer = nullptr;
        MyListener::sharedListener()->registry.createRoles = nullptr;
    }
    void TearDown() override {
        // The server member lives until the fixture is destroyed, after TearDown, so the client
        // goes first.
        eng::HttpClient::destroyInstance();
        UserInfo::releaseUserInfo();
        SceneFixture::TearDown();
    }
    testkit::TempDirs dirs;
    testkit::TestServer server;
};

TEST_F(Foreground, BackgroundStopsFramesAndForegroundResumesThem) {
    eng::Director& d = eng::Director::instance();
    int ticks = 0;
    d.scheduler().schedule(d.runningScene(), "probe", [&](float) { ++ticks; }, 0);
    ActivityEntries::enterBackground();
    EXPECT_TRUE(d.isAnimationStopped());
    d.advance(1.0);
    EXPECT_EQ(ticks, 0);
    ActivityEntries::enterForeground();
    EXPECT_FALSE(d.isAnimationStopped());
    d.advance(0.1);
    EXPECT_GT(ticks, 0);
}

TEST_F(Foreground, FollowUpAsksForFreshPlayerDataOnlyInTheGameProper) {
    UserInfo::shareSingleton()->nickname.reset(eng::String::create("玩家"));
    ActivityEntries::enterForeground();
    eng::Director::instance().advance(0.2);
    ASSERT_TRUE(server.waitForRequests("gu!gainUserInfo", 1));
    EXPECT_EQ(server.last("gu!gainUserInfo").method, "GET");

    // On the login scene the follow-up sends nothing.
    auto* someScreen = reinterpret_cast<LoginLayer*>(MyListener::sharedListener());
    // The cast pointer only makes the slot non-null; it is no LoginLayer and must not be used as
    // one.
    MyListener::sharedListener()->registry.loginLayer = someScreen;
    ActivityEntries::enterForeground();
    eng::Director::instance().advance(0.2);
    MyListener::sharedListener()->registry.loginLayer = nullptr;
    // The server still counts the request from the first half, so waiting for a second one tests
    // the login case.
    EXPECT_FALSE(server.waitForRequests("gu!gainUserInfo", 2, 0.3));
}

}  // namespace
