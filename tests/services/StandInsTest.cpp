// The sound engine, channel SDK and share kit stand-ins: the state tests read, the scripting,
// and listener reports that wait for the main queue.
#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueConfig.h"
#include "engine/services/ShareKit.h"
#include "engine/services/SoundEngine.h"

using namespace eng;

namespace {

// The engine is one object shared by the process, so the test resets it first, to start with an
// empty log, and again at the end, to leave nothing for later tests.
TEST(SoundEngine, MusicAndEffectsStateAndCallLog) {
    SoundEngine& sound = SoundEngine::instance();
    sound.reset();
    sound.playBackgroundMusic("Music/map.mp3", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    sound.pauseBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    // Pausing keeps the track: it no longer counts as playing, but its paused flag is set and the
    // loop flag survives until it is resumed.
    EXPECT_TRUE(sound.music().paused);
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_TRUE(sound.music().loop);

    sound.preloadEffect("Music/dice.wav");
    const unsigned first = sound.playEffect("Music/dice.wav");
    const unsigned second = sound.playEffect("Music/welcome.wav");
    // Effect handles are non-zero and differ per playback, so a caller can tell two running
    // effects apart.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    sound.pauseAllEffects();
    EXPECT_TRUE(sound.effects()[0].paused && sound.effects()[1].paused);
    sound.resumeAllEffects();
    EXPECT_FALSE(sound.effects()[1].paused);
    EXPECT_TRUE(sound.isPreloaded("Music/dice.wav"));
    sound.stopBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    // Resuming stopped music does not start it again.
    sound.resumeBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    // The log holds requests, not their outcome: the last resumeBackgroundMusic is listed although
    // it started nothing. State queries such as isBackgroundMusicPlaying leave no entry.
    const std::vector<std::string> expected = {
        "playBackgroundMusic Music/map.mp3 loop", "pauseBackgroundMusic", "resumeBackgroundMusic",
        "preloadEffect Music/dice.wav", "playEffect Music/dice.wav", "playEffect Music/welcome.wav",
        "pauseAllEffects", "resumeAllEffects", "stopBackgroundMusic", "resumeBackgroundMusic"};
    EXPECT_EQ(sound.callLog(), expected);
    sound.reset();
}

// Keeps codes and messages in two parallel lists in order of arrival, so the same index in both
// belongs to one report.
struct ActionLog : ChannelActionListener {
    void onActionResult(ChannelUserPlugin*, int code, const std::string& message) override {
        codes.push_back(code);
        messages.push_back(message);
    }
    std::vector<int> codes;
    std::vector<std::string> messages;
};

// Pairs each payment code with its message, in order of arrival.
struct PayLog : ChannelPayListener {
    void onPayResult(int code, const std::string& message) override { results.emplace_back(code, message); }
    std::vector<std::pair<int, std::string>> results;
};

// Shared set-up for the channel tests. The SDK and the main queue outlive a single test, so both
// are cleared before and after each one; the queue is emptied in TearDown while the actions member
// still exists.
class ChannelSdkTest : public ::testing::Test {
protected:
    // Draining here keeps a report queued by an earlier test from running in the middle of this
    // one.
    void SetUp() override { sdk.reset(); MainThreadQueue::instance().drain(); }
    void TearDown() override { sdk.reset(); MainThreadQueue::instance().drain(); }
    ChannelSdk& sdk = ChannelSdk::instance();
    ActionLog actions;
};

TEST_F(ChannelSdkTest, PluginsAppearWhenLoadedAndReportInitOnTheMainQueue) {
    sdk.init("key", "secret", "private", "http://127.0.0.1/account!validLoginForAny");
    EXPECT_EQ(sdk.initRecord().loginCheckUrl, "http://127.0.0.1/account!validLoginForAny");
    EXPECT_EQ(sdk.getUserPlugin(), nullptr);
    // getUserPlugin() still gives null at this point, so the listener is attached through the
    // scripting accessor, which works before loading.
    sdk.userPluginForScripting()->setActionListener(&actions);
    sdk.loadPlugins();
    ASSERT_NE(sdk.getUserPlugin(), nullptr);
    // Loading alone brings no payment plugin; the configuration test below turns it on with
    // pay_plugin.
    EXPECT_EQ(sdk.getPayPlugin(), nullptr);
    EXPECT_TRUE(actions.codes.empty());  // not before the queue drains
    MainThreadQueue::instance().drain();
    EXPECT_EQ(actions.codes, std::vector<int>{0});
}

TEST_F(ChannelSdkTest, UserPluginLoginFunctionsAndScriptedReplies) {
    // A reply of -1 silences the init report, which is why the codes checked below begin with the
    // login's 2 and have no leading 0.
    sdk.setInitReply(-1);
    sdk.loadPlugins();
    ChannelUserPlugin* user = sdk.getUserPlugin();
    user->setActionListener(&actions);
    user->setSupportedFunctions({"showToolBar", "logout", "submitLoginGameRole"});

    user->login();
    // The login state changes at once, while the report about it waits in the queue until the
    // drain.
    EXPECT_TRUE(user->isLogined());
    user->callFunction("showToolBar", 5);
    user->callFunction("submitLoginGameRole", ChannelUserPlugin::TextMap{{"dataType", "1"}});
    user->callFunction("exit");  // not supported: ignored
    user->callFunction("logout");
    EXPECT_FALSE(user->isLogined());
    MainThreadQueue::instance().drain();
    // Login reports 2 and logout 7; the tool bar and role calls are recorded but report nothing
    // unless a reply is scripted.
    EXPECT_EQ(actions.codes, (std::vector<int>{2, 7}));

    // Login, showToolBar, submitLoginGameRole and logout make four, so the tool bar call sits at
    // index 1. The unsupported exit is not recorded at all.
    ASSERT_EQ(user->calls().size(), 4u);
    EXPECT_EQ(user->calls()[1].intParam, 5);
    EXPECT_EQ(user->callsOf("submitLoginGameRole")[0].mapParam.at("dataType"), "1");
    EXPECT_TRUE(user->callsOf("exit").empty());

    user->setReply("login", 5, "network");
    user->login();
    MainThreadQueue::instance().drain();
    // The earlier 2 and 7 are still in the list, so the scripted reply is looked for at its end.
    EXPECT_EQ(actions.codes.back(), 5);
    EXPECT_EQ(actions.messages.back(), "network");
}

TEST_F(ChannelSdkTest, ConfigurationFileSetsChannelPluginsAndReplies) {
    // Covers the text form of the scripting: supported is a comma-separated list whose blanks are
    // trimmed, and reply.<function> gives the code that function reports, or none for silence.
    const KeyValueConfig config = KeyValueConfig::fromText(
        "# desktop host\n"
        "channel_id = 000003\n"
        "pay_plugin = 1\n"
        "logged_in = 1\n"
        "user_id = desk-user\n"
        "supported = showToolBar, exit\n"
        "reply.init = none\n"
        "reply.exit = 12\n"
        "pay_result = 1\n"
        "pay_message = paid\n");
    sdk.configure(config);
    sdk.loadPlugins();
    EXPECT_EQ(sdk.getChannelId(), "000003");
    ChannelUserPlugin* user = sdk.getUserPlugin();
    user->setActionListener(&actions);
    // Comes from logged_in = 1; login() was not called here.
    EXPECT_TRUE(user->isLogined());
    EXPECT_EQ(user->getUserID(), "desk-user");
    EXPECT_TRUE(user->isFunctionSupported("exit"));
    EXPECT_FALSE(user->isFunctionSupported("logout"));
    user->callFunction("exit");
    PayLog pays;
    ASSERT_NE(sdk.getPayPlugin(), nullptr);
    sdk.getPayPlugin()->setPayListener(&pays);
    sdk.getPayPlugin()->payForProduct({{"Product_Id", "6"}});
    // One drain delivers both the exit report and the payment result, each to its own listener.
    MainThreadQueue::instance().drain();
    EXPECT_EQ(actions.codes, std::vector<int>{12});  // no init report: "none"
    ASSERT_EQ(pays.results.size(), 1u);
    EXPECT_EQ(pays.results[0], std::make_pair(1, std::string("paid")));

    // Configuring again with user_plugin = 0 takes away a plugin that was already loaded.
    sdk.configure(KeyValueConfig::fromText("user_plugin = 0\n"));
    EXPECT_EQ(sdk.getUserPlugin(), nullptr);
}

TEST(ShareKit, ShareMenuRecordsContentAndReportsTheScriptedOutcomeOnTheMainQueue) {
    ShareKit& kit = ShareKit::instance();
    kit.reset();
    kit.registerApp("share-key", "share-secret");
    kit.setPlatformConfig(997, {{"app_id", "wx1"}, {"app_secret", "s"}});
    EXPECT_EQ(kit.platformConfigs().at(997).at("app_id"), "wx1");

    RefPtr<Dictionary> content(new Dictionary());
    // The RefPtr keeps a reference of its own, so the one that came with new is given back here
    // and the pointer alone owns the dictionary.
    content->release();
    content->setString("hello", "text");
    content->setString("4", "type");
    kit.setShareOutcome({ShareKit::kFailed, {{"error", "no network"}, {"detail", "x"}}});
    std::vector<int> states;
    std::string errorText;
    // The callback writes to locals by reference, so the queue must be drained before the test
    // ends. Of the two platforms offered, the report names the first, 23.
    kit.showShareMenu({23, 1}, content.get(), Point(100, 100), 1,
                      [&](int request, int state, int platform, Dictionary* result) {
                          EXPECT_GT(request, 0);
                          EXPECT_EQ(platform, 23);
                          states.push_back(state);
                          errorText = result->stringForKey("error");
                      });
    ASSERT_EQ(kit.shares().size(), 1u);
    EXPECT_EQ(kit.shares()[0].content.at("text"), "hello");
    EXPECT_EQ(kit.shares()[0].platforms, (std::vector<int>{23, 1}));
    EXPECT_EQ(kit.shares()[0].arrowDirection, 1);
    // The share is recorded as soon as the menu is shown, but its outcome is not reported until
    // the queue runs.
    EXPECT_TRUE(states.empty());
    MainThreadQueue::instance().drain();
    EXPECT_EQ(states, std::vector<int>{ShareKit::kFailed});
    EXPECT_EQ(errorText, "no network");

    EXPECT_FALSE(kit.hasAuthorized(1));
    // Authorization takes effect at once and its report is queued. Cancelling before the drain
    // clears the state but does not withdraw the report: kSucceeded still arrives below.
    kit.authorize(1, [&](int, int state, int, Dictionary*) { states.push_back(state); });
    EXPECT_TRUE(kit.hasAuthorized(1));
    kit.cancelAuthorize(1);
    EXPECT_FALSE(kit.hasAuthorized(1));
    // Scripts the outcome of the user query that follows, which therefore ends in kCancelled.
    kit.configure(KeyValueConfig::fromText("user_state = 3\n"));
    kit.getUserInfo(1, [&](int, int state, int, Dictionary*) { states.push_back(state); });
    MainThreadQueue::instance().drain();
    EXPECT_EQ(states, (std::vector<int>{ShareKit::kFailed, ShareKit::kSucceeded, ShareKit::kCancelled}));
    kit.reset();
}

// Pinned time moves only when told to: 1500000000123 + 877 gives 1500000001000 ms, which is
// 1500000001 whole seconds.
TEST(Clock, PinnedInTestsAndWallTimeOtherwise) {
    Clock::setNowForTests(1500000000123LL);
    EXPECT_EQ(Clock::nowMs(), 1500000000123LL);
    Clock::advanceForTests(877);
    EXPECT_EQ(Clock::nowMs(), 1500000001000LL);
    EXPECT_EQ(Clock::nowSeconds(), 1500000001LL);
    // The pin is static state, so leaving it in place would freeze the time for later tests in the
    // same process.
    Clock::useWallTime();
    EXPECT_FALSE(Clock::isPinned());
    // The bound lies well above the pinned value, so a clock still pinned would fail here.
    EXPECT_GT(Clock::nowMs(), 1600000000000LL);
}

}  // namespace
