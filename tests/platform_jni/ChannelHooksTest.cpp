// The central listener's reactions to the channel user plug-in, the account switch, role data,
// closing the game, and the activity calls of purchases, web view and sharing.
#include <gtest/gtest.h>

#include "Frame/ActivityEntries.h"
#include "Frame/ChannelGlue.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlatformManagement.h"
#include "Frame/ShareGlobals.h"
#include "Frame/UserInfo.h"
#include "Other/WarnBox.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/services/ShareKit.h"
#include "engine/ui/RenderTexture.h"
#include "ChannelUserFixture.h"

namespace {

// Drives the shared listener with a recording channel plug-in and a recording Java bridge, so the
// tests can compare the calls that would have left the game. Timed reactions are stepped through
// by hand with the director.
class ChannelHooks : public platformtest::ChannelUserFixture {
protected:
    // The listener and the share kit are shared objects that outlive a test, so state left by an
    // earlier one is cleared here. The user id u-9 comes back later as the role id.
    void SetUp() override {
        startWithChannelUser("u-9", "000001");
        listener()->attachChannelListener();
        listener()->registry.loginLayer = nullptr;
        eng::ShareKit::instance().reset();
    }
    static MyListener* listener() { return MyListener::sharedListener(); }
    static eng::ChannelUserPlugin* user() { return eng::ChannelSdk::instance().userPluginForScripting(); }
    // Reading also clears, so each check sees only the calls made since the one before. Calls
    // whose parameters matter have to be inspected before this is used.
    static std::vector<std::string> userCalls() {
        std::vector<std::string> names;
        for (const auto& c : user()->calls()) names.push_back(c.name);
        user()->clearCalls();
        return names;
    }
    // Tells whether a delayed reaction of the listener is waiting. It turns false once the
    // callback has run, which is how the tests see that a delay is over.
    static bool pending(const char* key) { return eng::Director::instance().scheduler().isScheduled(listener(), key); }
    // Lists the calls on the activity object as text, method first and then arguments. Static
    // calls are left out, so looking up the instance does not appear. Unlike userCalls, this does
    // not clear the recording.
    std::vector<std::string> activityCalls() const {
        std::vector<std::string> out;
        for (const auto& c : recording->calls())
            if (!c.isStatic()) {
                std::string line = c.method;
                for (const auto& a : c.args) line += " " + a.describe();
                out.push_back(line);
            }
        return out;
    }
};

TEST_F(ChannelHooks, ActionResultsReactByCode) {
    // The tool bar is shown only on channels that support it, so this has to be set before code 2
    // is reported.
    user()->setSupported("showToolBar", true);
    // Codes 0 and 6 both answer with a login request, hence the two logins expected below.
    listener()->onActionResult(user(), 0, "");
    listener()->onActionResult(user(), 6, "");
    EXPECT_EQ(userCalls(), (std::vector<std::string>{"login", "login"}));
    listener()->onActionResult(user(), 2, "");
    ASSERT_EQ(user()->calls().size(), 1u);
    EXPECT_EQ(user()->calls()[0].intParam, 5);
    user()->clearCalls();

    // Codes 3 and 7 do not act at once but schedule a callback, each under its own key.
    listener()->onActionResult(user(), 3, "");
    EXPECT_TRUE(pending("MyListener::omniKitLoginFail"));
    listener()->onActionResult(user(), 7, "");
    EXPECT_TRUE(pending("MyListener::resTen"));
    // Long enough for the delayed callback to run, which moves the scene number to 15.
    eng::Director::instance().advance(0.2);
    EXPECT_FALSE(pending("MyListener::resTen"));
    EXPECT_EQ(currentScene_int, 15);
    userCalls();  // the two logins above reported success meanwhile

    // Logged out while the login scene is open: nothing to do.
    int marker = 0;
    // The address of a plain int serves as a non-null layer pointer. This works only while the
    // listener does nothing but compare it with null, so it is reset before time is advanced
    // again.
    listener()->registry.loginLayer = reinterpret_cast<LoginLayer*>(&marker);
    listener()->onActionResult(user(), 7, "");
    EXPECT_FALSE(pending("MyListener::resTen"));
    listener()->registry.loginLayer = nullptr;
    // Code 16 leads to the same delayed callback as code 7 once no login scene is open.
    listener()->onActionResult(user(), 16, "");
    EXPECT_TRUE(pending("MyListener::resTen"));

    // These codes must cause no plug-in call and must not end the game.
    for (int quiet : {1, 4, 8, 9, 13, 17}) listener()->onActionResult(user(), quiet, "");
    EXPECT_EQ(userCalls(), std::vector<std::string>{});
    EXPECT_FALSE(eng::Director::instance().hasEnded());
    listener()->onActionResult(user(), 12, "");
    // Ending is carried out by the director's next frame, so one frame of 1/60 s has to pass
    // before it can be seen.
    eng::Director::instance().advance(1.0 / 60);
    EXPECT_TRUE(eng::Director::instance().hasEnded());
}

TEST_F(ChannelHooks, ResultsOfThePlugInReachTheListener) {
    // The plug-in will answer each login with result 2. That answer goes through the queue like
    // the first result, so it is delivered by the second drain and not by the first.
    user()->setReply("login", 2);
    user()->setSupported("showToolBar", true);
    user()->reportActionResult(0);
    eng::MainThreadQueue::instance().drain();  // init ok: login asked
    eng::MainThreadQueue::instance().drain();  // login ok: tool bar shown
    EXPECT_EQ(userCalls(), (std::vector<std::string>{"login", "showToolBar"}));
}

// Follows the whole chain for one channel: logout is called, its answer 7 arrives through the
// queue, the delayed callback runs, and only then is login requested.
TEST_F(ChannelHooks, AccountSwitchLogsOutFirstOnSomeChannels) {
    eng::ChannelSdk::instance().setChannelId("000003");
    user()->setLoggedIn(true);
    // Replaces the set of supported functions, so a step expected below must be listed here.
    user()->setSupportedFunctions({"logout"});
    user()->setReply("logout", 7);
    listener()->loginOmniKitUser();
    EXPECT_EQ(userCalls(), std::vector<std::string>{"logout"});
    eng::MainThreadQueue::instance().drain();
    // The login comes from a timer, so draining the queue alone would leave the list of calls
    // empty.
    eng::Director::instance().advance(0.12);
    EXPECT_EQ(userCalls(), std::vector<std::string>{"login"});

    eng::ChannelSdk::instance().setChannelId("000009");
    // The logout above may have ended the session, so the logged-in state is set again for the
    // second channel.
    user()->setLoggedIn(true);
    user()->setSupportedFunctions({"enterPlatform"});
    listener()->loginOmniKitUser();
    EXPECT_EQ(userCalls(), std::vector<std::string>{"enterPlatform"});
    // When both functions are offered, accountSwitch wins over enterPlatform, and just one of them
    // is called.
    user()->setSupportedFunctions({"enterPlatform", "accountSwitch"});
    listener()->loginOmniKitUser();
    EXPECT_EQ(userCalls(), std::vector<std::string>{"accountSwitch"});
}

TEST_F(ChannelHooks, RoleDataAndClosingTheGame) {
    // The role data is gathered from several places: a global for the zone id, the saved settings
    // for the zone name, and the player object for the role name.
    serverID_str = "12";
    eng::UserDefault::instance().setStringForKey("serverName_key", "青云一区");
    UserInfo* player = UserInfo::shareSingleton();
    player->nickname = eng::String::create("阿飞");
    player->level = 23;
    player->gold = 480;

    listener()->submitRolesInfoOmnikit(1);
    EXPECT_TRUE(user()->calls().empty());  // the channel takes no role data

    user()->setSupportedFunctions({"submitLoginGameRole", "exit"});
    // Closing sends two calls in a fixed order: the role data first, then exit, so the channel has
    // the data before it opens its exit page.
    listener()->closeGame(nullptr);
    ASSERT_EQ(user()->calls().size(), 2u);
    // Refers into the recorded calls, so it must not be used after clearCalls below.
    const auto& role = user()->calls()[0].mapParam;
    // Closing reports its own type 4, unlike the 1 passed by hand above.
    EXPECT_EQ(role.at("dataType"), "4");
    EXPECT_EQ(role.at("zoneId"), "12");
    EXPECT_EQ(role.at("zoneName"), "青云一区");
    EXPECT_EQ(role.at("roleId"), "u-9");
    EXPECT_EQ(role.at("roleName"), "阿飞");
    EXPECT_EQ(user()->calls()[1].name, "exit");
    EXPECT_FALSE(eng::Director::instance().hasEnded());

    user()->clearCalls();
    // Without exit support nothing is sent, not even the role data that this channel does accept.
    // The game ends by itself on the next frame instead.
    user()->setSupportedFunctions({"submitLoginGameRole"});
    listener()->closeGame(nullptr);
    EXPECT_TRUE(user()->calls().empty());
    eng::Director::instance().advance(1.0 / 60);
    EXPECT_TRUE(eng::Director::instance().hasEnded());
}

TEST_F(ChannelHooks, TheQuitConfirmationsOkClosesTheGame) {
    // Looks the box up afresh each time, because every request to quit may open a new one. If
    // there are several, the last child wins; if there are none, the result is null.
    auto confirmBox = [] {
        WarnBox* box = nullptr;
        for (eng::Node* child : eng::Director::instance().runningScene()->getChildren())
            if (auto* b = dynamic_cast<WarnBox*>(child)) box = b;
        return box;
    };
    user()->setSupportedFunctions({"exit"});
    listener()->isExcGame();
    ASSERT_NE(confirmBox(), nullptr);
    // Activating the item has the same effect as a tap on OK, so the box's own callback is tested
    // too.
    confirmBox()->getConfirmItem()->activate();
    EXPECT_EQ(userCalls(), std::vector<std::string>{"exit"});
    EXPECT_FALSE(eng::Director::instance().hasEnded());  // the channel's exit page decides
    // The flag is global and the game has not ended here, so it is cleared by hand to let the
    // second half start like the first.
    isClose_bool = false;

    user()->setSupportedFunctions({});
    listener()->isExcGame();
    ASSERT_NE(confirmBox(), nullptr);
    confirmBox()->getConfirmItem()->activate();
    eng::Director::instance().advance(1.0 / 60);
    EXPECT_TRUE(eng::Director::instance().hasEnded());
    // Cleared once more so that the flag does not reach the tests that follow.
    isClose_bool = false;
}

TEST_F(ChannelHooks, PurchasesWebViewAndLoginGoToTheActivityObject) {
    listener()->buyTheGlodForWX("sg", "ts", "nc", "pa", "pp", "pk", "ap");
    listener()->buyTheGlodForAliPay("order=1");
    // One call to the listener gives two on the activity: the view is opened first, then it
    // receives its address.
    listener()->androidWeb(true, "http://pay.example/x");
    listener()->closeAlipayWap();
    listener()->upDateVersion("http://dl.example/app");
    PlatformManagement::getStaticListener()->wxLogin();
    // The whole list is compared, so the order and the absence of extra calls are checked along
    // with the arguments.
    EXPECT_EQ(activityCalls(), (std::vector<std::string>{
                                   "buyGlodWithWX \"sg\" \"ts\" \"nc\" \"pa\" \"pp\" \"pk\" \"ap\"",
                                   "aliPayIngotPurchase \"order=1\"",
                                   "openAndroidView 44",
                                   "updateURL \"http://pay.example/x\"",
                                   "removeWebView",
                                   "openDownLoadURL \"http://dl.example/app\"",
                                   "wxLoginStart",
                               }));
    const auto wx = recording->callsTo("org/larchfield/saga/Saga", "buyGlodWithWX");
    ASSERT_EQ(wx.size(), 1u);
    // Java finds a method by its exact signature: seven strings in, matching the seven arguments,
    // and void out. A different number would fail at run time, not when compiling.
    EXPECT_EQ(wx[0].signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                               "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");

    recording->clearCalls();
    // With no way to get the activity object, the calls must be dropped quietly. The recording is
    // cleared first so that an empty list proves it.
    recording->hideMethod("org/larchfield/saga/Saga", "getInstance");
    listener()->androidWeb(true, "http://x");
    PlatformManagement::getStaticListener()->wxLogin();
    EXPECT_TRUE(recording->calls().empty());
}

TEST_F(ChannelHooks, ShareCarriesTheInvitationAndRecordsItsOutcome) {
    // The %s is where the invitation code goes: with AB12 the shared text ends in AB12.
    mobShare_info_str = "邀请码%s";
    mobShare_url_str = "http://share.example/p";
    invitationCode_str = "AB12";
    eng::ShareKit::Outcome failed;
    failed.state = eng::ShareKit::kFailed;
    failed.result = {{"error", "网络错误"}, {"detail", "超时"}};
    // The outcome is set before sharing, because the share kit reports it for the shares that
    // follow.
    eng::ShareKit::instance().setShareOutcome(failed);
    listener()->shareMenuItemClick(nullptr);
    // Sharing twice shows that the global text is used as a template and not overwritten. If the
    // first share had filled it in, a later change of code would have no effect.
    listener()->shareMenuItemClick(nullptr);
    const auto& shares = eng::ShareKit::instance().shares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].platforms, (std::vector<int>{23, 1}));
    // The code is appended to the address as a query: the base address, then ?src= and AB12.
    EXPECT_EQ(shares[1].content.at("url"), "http://share.example/p?src=AB12");
    EXPECT_EQ(shares[1].content.at("text"), "邀请码AB12");
    EXPECT_EQ(mobShare_info_str, "邀请码%s");
    // Outcomes arrive through the main thread queue, so state and message are not set until it is
    // drained.
    eng::MainThreadQueue::instance().drain();
    EXPECT_EQ(listener()->channel().shareState, 2);
    // The message has three lines: the heading, then the error and the detail from the result map.
    EXPECT_EQ(listener()->channel().shareMessage, "分享失败\n网络错误\n超时");
    EXPECT_TRUE(pending("MyListener::shareResultHandler0"));

    // A cancelled share comes without a result map, so this path must cope with null and replace
    // the earlier message.
    listener()->shareContentResultHandler(1, 3, 23, nullptr);
    EXPECT_EQ(listener()->channel().shareMessage, "取消分享");
}

TEST_F(ChannelHooks, SharePicturesAreSavedAndTheNewCardPresentationIsPutBack) {
    // The log of saved files is static, so entries from other tests would upset the count of 2
    // below.
    eng::RenderTexture::clearSavedFileLog();
    const std::size_t before = eng::Director::instance().runningScene()->getChildrenCount();
    listener()->shareMenuItemClick(nullptr);
    // Taking the picture may add nodes to the scene for a moment, and all of them must be gone
    // afterwards.
    EXPECT_EQ(eng::Director::instance().runningScene()->getChildrenCount(), before);

    // Builds the tree the listener expects for a new card: the button sits in a menu, and the menu
    // in the presentation. Hint and button carry the same tag but have different parents, so each
    // is found from its own parent.
    eng::Node* presentation = eng::Node::create();
    presentation->setPosition({320, 480});
    eng::Node* hint = eng::Node::create();
    eng::Node* menu = eng::Node::create();
    eng::Node* button = eng::Node::create();
    presentation->addChild(hint, 0, MyListener::kNewCardShareTag);
    presentation->addChild(menu);
    menu->addChild(button, 0, MyListener::kNewCardShareTag);
    eng::Director::instance().runningScene()->addChild(presentation);
    listener()->shareMenuItemClick(button);
    // The picture is taken with the presentation changed for it, so position and visibility must
    // be back as they were when the call returns.
    EXPECT_EQ(presentation->getPosition().x, 320);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(hint->isVisible());

    const auto& saved = eng::RenderTexture::savedFileLog();
    // One file for each share: the plain scene first, then the card. The content of the last share
    // must point to the second file.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], dirs.writablePath() + "sharePic.jpg");
    EXPECT_EQ(saved[1], dirs.writablePath() + "shareCard.jpg");
    EXPECT_EQ(eng::ShareKit::instance().shares().back().content.at("image"), saved[1]);
}

TEST_F(ChannelHooks, EntriesOfTheActivity) {
    int marker = 0;
    std::vector<int> results;
    // The hook keeps a reference to the local list, so it has to be cleared before the test ends.
    ActivityEntries::rechargeBoxYanChi() = [&results](int r) { results.push_back(r); };
    // No recharge layer is registered yet, so this result is dropped. Only the 4 sent after
    // registration reaches the hook.
    ActivityEntries::payResult(1);
    listener()->registry.rechargeLayer = reinterpret_cast<RechargeLayer*>(&marker);
    ActivityEntries::payResult(4);
    listener()->registry.rechargeLayer = nullptr;
    ActivityEntries::rechargeBoxYanChi() = nullptr;
    EXPECT_EQ(results, std::vector<int>{4});

    ActivityEntries::switchingAccount();
    EXPECT_TRUE(pending(PlatformManagement::kSwitchAccountKey));
    eng::Director::instance().advance(0.6);
    // A second request 0.6 s after the first must not leave a timer behind: 1.1 s later nothing is
    // waiting.
    ActivityEntries::switchingAccount();
    eng::Director::instance().advance(1.1);
    EXPECT_FALSE(pending(PlatformManagement::kSwitchAccountKey));

    ActivityEntries::enterForeground();
    EXPECT_TRUE(pending("MyListener::enterForegroundYanChi"));

    ActivityEntries::wxUserName("微信用户");
    ActivityEntries::onWxLogin("acc", "uni");
    // Reading the file again discards values held only in memory, so the checks below pass only if
    // the entries wrote them to disk themselves.
    eng::UserDefault::instance().reloadForTests();
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("wxUserInfoNameString"), "微信用户");
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("weChatUnionidString"), "uni");
}

}  // namespace
