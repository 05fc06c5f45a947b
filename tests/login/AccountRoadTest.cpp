// The login modes: the mode selection's buttons, the guest road and binding a guest account to
// the messaging platform.
#include "LoginFixture.h"

namespace {

// Follows the login layer from mode selection to the server list for guests, messaging platform
// users and account holders. The stored mode, the guest account and the guest button setting
// decide what the selection offers, so tests write them before creating the scene or panel.
// Replies are scripted on the account server, while the platform login is started through the Java
// bridge and finished by calling the listener. One flag on the login layer decides whether that
// result binds a guest or logs in.
class AccountRoadTest : public LoginFixture {
protected:
    // The test table fills this by position, so the order back, messaging, account, guest must
    // stay in step with the rows and with shownButtons.
    struct Buttons {
        bool back, messaging, account, guest;
        bool operator==(const Buttons& o) const {
            return back == o.back && messaging == o.messaging && account == o.account && guest == o.guest;
        }
    };
    Buttons shownButtons() const {
        eng::Layer* panel = login()->panel(LoginLayer::kModeSelectPanel);
        // A button that is missing and one that exists but is hidden both count as not shown.
        auto visible = [panel](const char* picture) {
            eng::MenuItem* item = buttonWithPicture(panel, picture);
            return item && item->isVisible();
        };
        return {visible("InterfaceUI/LogPic/Return0.png"), visible("InterfaceUI/LogPic/wxdr1.png"),
                visible("InterfaceUI/LogPic/zhdr1.png"), visible("InterfaceUI/LogPic/ksdr1.png")};
    }
    void storeMode(int mode) {
        store().setIntegerForKey("lastTimeSelectLoginMode", mode);
        store().flush();
    }
    int storedMode() { return store().getIntegerForKey("lastTimeSelectLoginMode"); }
    // Counts calls recorded by the Java bridge by method name, whatever their arguments.
    std::size_t activityCalls(const std::string& method) const {
        std::size_t n = 0;
        for (const eng::JavaCall& call : bridge->calls())
            if (call.method == method) ++n;
        return n;
    }
};

TEST_F(AccountRoadTest, TheModeButtonsFollowTheConfigurationAndTheStoredState) {
    // Return appears when the configured or the stored mode is non-zero, the account button goes
    // when the configuration is 1, and the guest button goes when its setting is 2. The last row,
    // 1/3/2, meets all three conditions and keeps only return and messaging.
    struct Case {
        int configLoginMode;
        int storedMode;
        int touristButton;
        Buttons expected;
    } cases[] = {
        {0, 0, 0, {false, true, true, true}},
        {0, 2, 0, {true, true, true, true}},
        {1, 0, 0, {true, true, false, true}},  // the account login is hidden, return shown
        {0, 0, 2, {true, true, true, false}},  // after a binding the guest button is gone
        {1, 3, 2, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.configLoginMode << "/" << c.storedMode << "/" << c.touristButton);
        // Restarts the fixture for each row so that nothing stored or built carries over. The
        // calls stay paired: the framework's own SetUp is closed by the first TearDown here, and
        // its final TearDown closes the last SetUp.
        TearDown();
        SetUp();
        GLOBAL_LOGIN_MODE = c.configLoginMode;
        storeMode(c.storedMode);
        store().setIntegerForKey("whetherShowTouristButton", c.touristButton);
        store().flush();
        eng::Director::instance().runWithScene(LoginLayer::scene());
        login()->switchAccountCallBack(nullptr);
        EXPECT_TRUE(isSwitching);
        EXPECT_EQ(shownButtons(), c.expected);
    }
}

TEST_F(AccountRoadTest, TheCurrentAccountIsNamedOnItsModeButton) {
    // Both names are stored but the mode is the account login, so only the e-mail may be shown; a
    // name picked just because it exists would fail the last check on the panel.
    store().setStringForKey("email_string_key", std::string("a@b.cn"));
    store().setStringForKey("wxUserInfoNameString", std::string("微信名"));
    storeMode(LoginLayer::kModeAccount);
    eng::Director::instance().runWithScene(LoginLayer::scene());
    login()->loginMethodSelectLayer();
    eng::Layer* panel = login()->panel(LoginLayer::kModeSelectPanel);
    ASSERT_EQ(testkit::findByText(panel, "当前帐号：a@b.cn").size(), 1u);
    // Checking the parent shows that the label sits on the account button itself and not merely
    // somewhere in the panel.
    EXPECT_EQ(testkit::findByText(panel, "当前帐号：a@b.cn")[0]->getParent(),
              buttonWithPicture(panel, "InterfaceUI/LogPic/zhdr1.png"));
    EXPECT_TRUE(testkit::findByText(panel, "当前帐号：微信名").empty());
    // The loop: with a stored mode the selection's loop asks for the server list.
    account.reply("servers!showServers", Reply::json(threeServers()));
    login()->loginSelectionInterface(0);
    EXPECT_TRUE(answered("servers!showServers"));
}

TEST_F(AccountRoadTest, ANewGuestGetsAnAccountAndAKnownOneEntersAtOnce) {
    account.reply("servers!showServers", Reply::json(threeServers()));
    account.reply("account!makeGuestAccount", Reply::json(R"({"guestAccount":"guest-42"})"));
    eng::Director::instance().runWithScene(LoginLayer::scene());
    // Without this the layer's own loop could ask for the server list as well, and the count of
    // exactly one request below would no longer hold.
    login()->unscheduleAllSelectors();
    login()->loginMethodSelectLayer();
    press(buttonWithPicture(login(), "InterfaceUI/LogPic/ksdr1.png"));
    ASSERT_NE(login()->getChildByTag(LoginLayer::kGuestDialogTag), nullptr);
    // Tag 14 is the bind button, which the binding tests press after storing a guest account; here
    // there is nothing to bind yet.
    EXPECT_EQ(itemByTag(login(), 14), nullptr) << "no bind button without a guest account";
    press(itemByTag(login(), 11));
    EXPECT_EQ(login()->getChildByTag(LoginLayer::kGuestDialogTag), nullptr);
    ASSERT_TRUE(answered("account!makeGuestAccount"));
    EXPECT_EQ(account.last("account!makeGuestAccount").method, "GET");
    EXPECT_EQ(store().getStringForKey("quickAccountString"), "guest-42");
    EXPECT_EQ(storedMode(), LoginLayer::kModeGuest);
    ASSERT_TRUE(answered("servers!showServers"));
    EXPECT_EQ(account.count("servers!showServers"), 1u);

    // Known now: guest login shows the enter-game panel and sends nothing.
    login()->ksdrMethodAchieve(nullptr);
    EXPECT_NE(login()->enterMenu(), nullptr);
    EXPECT_EQ(account.count("account!makeGuestAccount"), 1u);
    EXPECT_EQ(login()->serverList()->count(), 3u) << "the list already loaded";
    EXPECT_NE(login()->getChildByTag(LoginLayer::kBannerTag), nullptr);
    EXPECT_FALSE(testkit::findByText(login(), "guest-42").empty());
}

TEST_F(AccountRoadTest, AGuestReplyWithoutAnAccountChangesNothing) {
    // A res of 0 is not enough: without a guestAccount there is nothing to enter with, so the mode
    // stays unset and the server list is not requested.
    account.reply("account!makeGuestAccount", Reply::json(R"({"res":0})"));
    eng::Director::instance().runWithScene(LoginLayer::scene());
    login()->ksdrMethodAchieve(nullptr);
    ASSERT_TRUE(answered("account!makeGuestAccount"));
    EXPECT_EQ(storedMode(), LoginLayer::kModeNone);
    EXPECT_EQ(listener()->retryStore().entryFor("servers!showServers"), nullptr);
}

TEST_F(AccountRoadTest, BindingAGuestToTheMessagingPlatform) {
    store().setStringForKey("quickAccountString", std::string("guest-42"));
    store().setStringForKey("wxUserInfoNameString", std::string("微信名"));
    storeMode(LoginLayer::kModeGuest);
    account.reply("account!bindAccount", Reply::json(R"({"res":0})"));
    eng::Director::instance().runWithScene(LoginLayer::scene());
    login()->loginMethodSelectLayer();
    login()->ksdrButtonCallBack(nullptr);
    // Pressing bind only sets the flag and starts the platform login; the bind request cannot go
    // out until the listener delivers the ids.
    press(itemByTag(login(), 14));
    EXPECT_TRUE(login()->bindsAfterMessagingLogin());
    EXPECT_EQ(activityCalls("wxLoginStart"), 1u);

    // The platform's result comes back through the listener and binds instead of logging in.
    listener()->wxLogin("open-1", "union-1");
    EXPECT_FALSE(login()->bindsAfterMessagingLogin());
    ASSERT_TRUE(answered("account!bindAccount"));
    const testkit::RecordedRequest bind = account.last("account!bindAccount");
    EXPECT_EQ(bind.field("bindAccount"), "union-1");
    EXPECT_EQ(bind.field("openId"), "open-1");
    EXPECT_EQ(bind.field("nickname"), "微信名");
    EXPECT_EQ(bind.field("guestAccount"), "guest-42");
    EXPECT_TRUE(hasPop("绑定成功"));
    EXPECT_EQ(storedMode(), LoginLayer::kModeMessaging);
    // The value 2 is what removes the guest button, as the check on the reopened selection
    // confirms.
    EXPECT_EQ(store().getIntegerForKey("whetherShowTouristButton"), 2);
    EXPECT_FALSE(testkit::findByText(login(), "微信名").empty()) << "the banner names the platform account";
    EXPECT_EQ(store().getStringForKey("weChatUnionidString"), "union-1");

    login()->loginMethodSelectLayer();
    EXPECT_FALSE(shownButtons().guest);
}

TEST_F(AccountRoadTest, ARefusedBindChangesNothingAndAPlainMessagingLoginAsksForTheList) {
    store().setStringForKey("quickAccountString", std::string("guest-42"));
    storeMode(LoginLayer::kModeGuest);
    account.reply("account!bindAccount", Reply::json(R"({"res":3})"));
    account.reply("servers!showServers", Reply::json(threeServers()));
    eng::Director::instance().runWithScene(LoginLayer::scene());
    login()->unscheduleAllSelectors();
    login()->ksdrButtonCallBack(nullptr);
    press(itemByTag(login(), 14));
    // A cancelled platform login leaves the flag set until the selection panel shows again.
    EXPECT_TRUE(login()->bindsAfterMessagingLogin());
    // The first result uses up the bind flag even though the server refuses with res 3. The next
    // result is therefore a plain messaging login, and the bind count at the end stays at 1.
    listener()->wxLogin("open-1", "union-1");
    ASSERT_TRUE(answered("account!bindAccount"));
    EXPECT_EQ(storedMode(), LoginLayer::kModeGuest);
    EXPECT_EQ(store().getIntegerForKey("whetherShowTouristButton"), 0);

    listener()->wxLogin("open-2", "union-2");  // no bind asked for: a messaging login
    EXPECT_EQ(storedMode(), LoginLayer::kModeMessaging);
    // The list request is delayed by one second: at 0.5 s nothing has been sent, and 0.6 s more
    // makes 1.1 s, just past the delay.
    advance(0.5);
    EXPECT_EQ(listener()->retryStore().entryFor("servers!showServers"), nullptr) << "1.0 s later";
    advance(0.6);
    EXPECT_TRUE(answered("servers!showServers"));
    EXPECT_EQ(account.count("account!bindAccount"), 1u);
}

TEST_F(AccountRoadTest, TheBannerSlidesInOnceAndLeaves) {
    store().setStringForKey("email_string_key", std::string("a@b.cn"));
    storeMode(LoginLayer::kModeAccount);
    startWithServerList(threeServers());
    eng::Node* banner = login()->getChildByTag(LoginLayer::kBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(testkit::findByText(banner, "a@b.cn").empty());
    // After 0.6 s the banner rests at y = 920, 40 below the top of a 960-high screen. A further
    // 5.1 s, 5.7 s in all, covers its stay and removal.
    advance(0.6);
    EXPECT_NEAR(banner->getPositionY(), 960 - 40, 0.5);
    advance(5.1);
    EXPECT_EQ(login()->getChildByTag(LoginLayer::kBannerTag), nullptr);
    // Back from the server choice: no banner.
    login()->clickServerButton(nullptr);
    login()->returnEnterGameLayer(nullptr);
    EXPECT_EQ(login()->getChildByTag(LoginLayer::kBannerTag), nullptr);
}

// The server list arrives as in the test before, but with no mode stored there is no account to
// name.
TEST_F(AccountRoadTest, WithoutAStoredModeNoBannerShows) {
    startWithServerList(threeServers());
    EXPECT_EQ(login()->getChildByTag(LoginLayer::kBannerTag), nullptr);
}

TEST_F(AccountRoadTest, TheMusicButtonSwitchesAndRemembers) {
    eng::Director::instance().runWithScene(LoginLayer::scene());
    EXPECT_TRUE(eng::SoundEngine::instance().isBackgroundMusicPlaying());
    login()->musicSwitch(nullptr);
    EXPECT_FALSE(eng::SoundEngine::instance().isBackgroundMusicPlaying());
    // The default passed is the opposite of the expected value, here and in the last check, so a
    // key that was never written would fail the test.
    EXPECT_FALSE(store().getBoolForKey("gameMusicSwitch_bool_key", true));
    login()->musicSwitch(nullptr);
    EXPECT_TRUE(eng::SoundEngine::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(store().getBoolForKey("gameMusicSwitch_bool_key", false));
}

}  // namespace
