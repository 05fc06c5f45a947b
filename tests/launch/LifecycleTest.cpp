// The application object following the activity: background (the pending share's success
// shown once), foreground (the channel's tool bar, a pending web payment) and close.
#include <gtest/gtest.h>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "LaunchFixture.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDump.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/SoundEngine.h"

namespace {

// Calls the application object's background, foreground and close callbacks directly and checks
// what each leaves behind: boxes on the running scene, the music's state, calls recorded on the
// channel plugin and payment follow-ups. The fixture first runs an empty scene with music playing,
// so there is something to pause and a known place to count boxes. The counting helper looks only
// at the scene's direct children and matches by dynamic_cast, so it would miss a nested box and
// would count a derived one.
template <class Box>
int countBoxes(const eng::Scene* scene) {
    int count = 0;
    for (const eng::Node* child : scene->getChildren())
        if (dynamic_cast<const Box*>(child)) ++count;
    return count;
}

class LifecycleTest : public LaunchFixture {
protected:
    LifecycleTest() {
        eng::Director::instance().runWithScene(eng::Scene::create());
        eng::SoundEngine::instance().playBackgroundMusic("Music/map.mp3", true);
    }
    eng::Scene* scene() const { return eng::Director::instance().runningScene(); }
};

}  // namespace

TEST_F(LifecycleTest, ShareSuccessIsShownOnceAndStaysUntilPressed) {
    // The share flag lives in a global, and going to the background has to consume it (1 back to
    // 0); a flag left set would announce the same share again.
    omnikitIsShare_int = 1;
    app.applicationDidEnterBackground();

    EXPECT_EQ(omnikitIsShare_int, 0);
    ASSERT_EQ(countBoxes<PopBox>(scene()), 1);
    EXPECT_NE(eng::dumpTree(scene()).find("分享成功"), std::string::npos);
    EXPECT_TRUE(eng::SoundEngine::instance().music().paused);

    // Runs one second past the box's own auto-close time, so a count still at 1 shows that this
    // box waits for a press.
    eng::Director::instance().advance(PopBox::kAutoCloseSeconds + 1);
    EXPECT_EQ(countBoxes<PopBox>(scene()), 1);

    app.applicationWillEnterForeground();
    app.applicationDidEnterBackground();
    EXPECT_EQ(countBoxes<PopBox>(scene()), 1);
}

TEST_F(LifecycleTest, BackgroundWithoutShareOnlyPausesTheMusic) {
    app.applicationDidEnterBackground();
    EXPECT_EQ(countBoxes<PopBox>(scene()), 0);
    EXPECT_TRUE(eng::SoundEngine::instance().music().paused);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(eng::SoundEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(LifecycleTest, ToolBarShownOnItsChannelsWhenThePluginSupportsIt) {
    struct Case {
        const char* channel;
        bool supported;
        bool shown;
    };
    // The second row differs from the first only in plugin support, and the last two have support
    // but another channel, so both conditions are tested on their own.
    const Case cases[] = {{"000003", true, true},   {"000003", false, false}, {"000054", true, true},
                          {"000800", true, true},   {"000255", true, false},  {"", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.supported ? " supported" : " unsupported"));
        eng::ChannelSdk& channel = eng::ChannelSdk::instance();
        // Each row expects exactly one call or none, so the channel is set up afresh and the
        // plugin pointer fetched again after loading.
        channel.reset();
        channel.setChannelId(c.channel);
        channel.loadPlugins();
        eng::ChannelUserPlugin* user = channel.getUserPlugin();
        ASSERT_NE(user, nullptr);
        user->setSupported("showToolBar", c.supported);
        GLOBAL_CHANNEL_MARK = c.channel;

        app.applicationWillEnterForeground();

        const auto calls = user->callsOf("showToolBar");
        ASSERT_EQ(calls.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(calls[0].param, eng::ChannelUserPlugin::Call::Param::Int);
            EXPECT_EQ(calls[0].intParam, 5);
        }
    }
}

TEST_F(LifecycleTest, PendingWebPaymentIsFollowedUpOnce) {
    MyListener* listener = MyListener::sharedListener();
    int screen = 0;  // stands for the registered top-up screen; only its address is passed on
    RechargeLayer* recharge = reinterpret_cast<RechargeLayer*>(&screen);
    bool pending = true;
    std::vector<std::pair<RechargeLayer*, eng::Object*>> followUps;
    // Taking the payment reports the old state and clears it, so of two foreground calls with a
    // screen only the first gets true.
    listener->links.takePendingWebPayment = [&pending](RechargeLayer*) {
        const bool was = pending;
        pending = false;
        return was;
    };
    listener->links.closeZFBwap = [&followUps](RechargeLayer* layer, eng::Object* sender) {
        followUps.emplace_back(layer, sender);
    };

    app.applicationWillEnterForeground();  // no top-up screen registered
    EXPECT_TRUE(followUps.empty());
    // Without a screen the payment must not even be taken, or the follow-up would be lost by the
    // time one registers.
    EXPECT_TRUE(pending);

    listener->registry.rechargeLayer = recharge;
    app.applicationWillEnterForeground();
    app.applicationWillEnterForeground();
    ASSERT_EQ(followUps.size(), 1u);
    EXPECT_EQ(followUps[0].first, recharge);
    EXPECT_EQ(followUps[0].second, nullptr);
}

TEST_F(LifecycleTest, CloseGameAsksOnce) {
    app.applicationCloseGame();
    // The second request comes while the first box is still open and must not stack another one.
    app.applicationCloseGame();
    EXPECT_EQ(countBoxes<WarnBox>(scene()), 1);
    EXPECT_NE(eng::dumpTree(scene()).find("您是否要退出游戏?"), std::string::npos);
}
