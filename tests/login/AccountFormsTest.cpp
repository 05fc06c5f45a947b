// The account forms: the e-mail and password rules, masked password boxes, the protected store,
// login, registration and the password change with its refusals.
#include "LoginFixture.h"

#include "Frame/AccountRules.h"
#include "Frame/RetryStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/EditBox.h"

namespace {

// Checks the pure account rules first, then drives the login layer's forms against a scripted
// account server. The form tests follow one path: fill the boxes, click, wait for the reply, then
// look at the pop-up text, the stored values and the form now showing. The plain store keeps the
// e-mail and login mode while the password belongs in the protected store, and captured log lines
// are searched for leaked passwords. Stored values must be written before a form is created, since
// the form reads them to fill its boxes.
TEST(AccountRulesTest, EmailAddresses) {
    // The accepted addresses have one or three dots after the @. The refused ones cover no dot
    // there, a dot at the end or beside the @, four dots, a second @, a leading underscore, a
    // space and non-ASCII letters.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"ab@c.de", true},       {"a1-b_c@x.y.z.cn", true}, {"abc@de", false},   {"abc@de.", false},
        {"abc.@de.cn", false},   {"abc@.de.cn", false},     {"a@b@c.cn", false}, {"ab@c.d.e.f.g", false},
        {"a@.c", false},         {"_abc@de.cn", false},     {"a@b.", false},     {"ab c@de.cn", false},
        {"用户@de.cn", false},    {"a@bc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountRules::isValidEmail(c.text), c.valid) << c.text;
}

TEST(AccountRulesTest, PasswordLengthsRepeatAndSpaces) {
    // Both length limits are inclusive: 6 and 16 characters pass, 5 and 17 fail. Sixteen equal
    // letters pass too, so repetition is no ground for refusal.
    EXPECT_FALSE(AccountRules::isJudgedPassword("12345"));
    EXPECT_TRUE(AccountRules::isJudgedPassword("123456"));
    EXPECT_TRUE(AccountRules::isJudgedPassword(std::string(16, 'a')));
    EXPECT_FALSE(AccountRules::isJudgedPassword(std::string(17, 'a')));
    // A matching repeat is not enough: the 17-character pair and the pair with a space are equal
    // on both sides and still refused.
    EXPECT_TRUE(AccountRules::registerPasswordVerify(std::string(16, 'a'), std::string(16, 'a')));
    EXPECT_FALSE(AccountRules::registerPasswordVerify(std::string(17, 'a'), std::string(17, 'a')));
    EXPECT_FALSE(AccountRules::registerPasswordVerify("abcdef", "abcdeg"));
    EXPECT_FALSE(AccountRules::registerPasswordVerify("abc def", "abc def"));
}

class AccountFormsTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // Installed before the scene is created, so lines logged while the login layer is being
        // built are captured as well.
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        eng::Director::instance().runWithScene(LoginLayer::scene());
        // Stops what the new layer has scheduled, so the forms move only when a test calls them.
        login()->unscheduleAllSelectors();
    }
    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Reloads the store before reading, so a test sees what was really saved; this is why
    // storePassword has to flush.
    static std::string storedPassword() {
        eng::SecureStore::instance().reloadForTests();
        return eng::SecureStore::instance().getString(LoginLayer::kPasswordKey);
    }
    static void storePassword(const std::string& password) {
        eng::SecureStore::instance().setString(LoginLayer::kPasswordKey, password);
        eng::SecureStore::instance().flush();
    }
    // The form's boxes are told apart by tag: 5 is the account, 6 the old password, 7 the new one
    // and 8 its repeat. The panel must already have been created, because the result of the lookup
    // is used directly.
    static eng::EditBox* changeBox(int tag) {
        return dynamic_cast<eng::EditBox*>(login()->panel(LoginLayer::kChangePasswordPanel)->getChildByTag(tag));
    }
    static std::string fileText(const std::string& path) {
        return eng::FileUtils::instance().getFileData(path);
    }
    std::vector<std::string> logLines;
};

TEST_F(AccountFormsTest, APrefilledPasswordStartsMaskedAndTheShowAndHideButtonsStillWork) {
    store().setStringForKey("email_string_key", std::string("ab@c.de"));
    store().flush();
    storePassword("secret12");
    login()->createLogIDLayer();
    eng::EditBox* box = login()->passwordBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "secret12");
    EXPECT_EQ(box->getInputFlag(), eng::EditBoxInputFlag::Password);
    // The mask has one dot per character, eight for secret12, while the placeholder is a fixed
    // text of seven, so the two cannot be confused here.
    EXPECT_EQ(box->displayedText(), "●●●●●●●●");
    EXPECT_EQ(box->getPlaceHolder(), "●●●●●●●");
    EXPECT_EQ(login()->accountBox()->getText(), "ab@c.de");

    eng::Layer* panel = login()->panel(LoginLayer::kAccountLoginPanel);
    eng::MenuItem* show = itemByTag(panel, 212);
    eng::MenuItem* hide = itemByTag(panel, 213);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(show->isVisible());
    EXPECT_FALSE(hide->isVisible());
    // The two buttons replace each other: pressing show reveals the text and leaves only hide
    // visible, and pressing hide reverses both.
    press(show);
    EXPECT_EQ(box->displayedText(), "secret12");
    EXPECT_FALSE(show->isVisible());
    EXPECT_TRUE(hide->isVisible());
    press(hide);
    EXPECT_EQ(box->displayedText(), "●●●●●●●●");
    EXPECT_TRUE(show->isVisible());
    press(itemByTag(panel, 211));
    EXPECT_EQ(login()->accountBox()->getText(), "") << "the clear button empties the account box";

    // A form without a stored password starts masked too.
    eng::SecureStore::instance().remove(LoginLayer::kPasswordKey);
    login()->creatAccountLayer();
    EXPECT_EQ(login()->registerPasswordBox()->getInputFlag(), eng::EditBoxInputFlag::Password);
    EXPECT_EQ(login()->registerRepeatBox()->getInputFlag(), eng::EditBoxInputFlag::Password);
    login()->creatModifPasswordLayer();
    for (int tag : {6, 7, 8}) EXPECT_EQ(changeBox(tag)->getInputFlag(), eng::EditBoxInputFlag::Password) << tag;
}

TEST_F(AccountFormsTest, LoginChecksThenStoresThePasswordOnlyInTheProtectedStore) {
    login()->createLogIDLayer();
    // Each row breaks one rule and keeps the other field valid, so the expected message can come
    // from that rule alone. Empty and malformed input have different messages.
    const struct {
        const char* account;
        const char* password;
        const char* message;
    } refusals[] = {
        {"", "secret12", "请输入邮箱"},
        {"ab@c.de", "", "请输入密码"},
        {"abc", "secret12", "邮箱格式错误"},
        {"ab@c.de", "12345", "密码格式错误"},
    };
    for (const auto& r : refusals) {
        login()->accountBox()->setText(r.account);
        login()->passwordBox()->setText(r.password);
        login()->clickLogButton(nullptr);
        EXPECT_EQ(popTexts().back(), r.message);
    }
    EXPECT_EQ(listener()->retryStore().entryFor("account!isValid"), nullptr) << "nothing sent";

    // The queued refusal is used up by the first click, and the standing reply then answers the
    // second, so the same form input is first refused and then accepted.
    account.enqueue("account!isValid", Reply::json(R"({"res":2,"info":"密码错误"})"));
    account.reply("account!isValid", Reply::json(R"({"res":0})"));
    account.reply("servers!showServers", Reply::json(threeServers()));
    login()->accountBox()->setText("ab@c.de");
    login()->passwordBox()->setText("");
    // The password is typed into an emptied box instead of being set, so what is sent has passed
    // through the box's input handling.
    login()->passwordBox()->typeText("secret12");
    login()->clickLogButton(nullptr);
    ASSERT_TRUE(answered("account!isValid"));
    EXPECT_TRUE(hasPop("密码错误"));
    // The password is saved only after the server accepts it; saving on the click would leave a
    // wrong one to be prefilled next time.
    EXPECT_EQ(storedPassword(), "");

    login()->clickLogButton(nullptr);
    ASSERT_TRUE(answered("account!isValid"));
    EXPECT_EQ(account.last("account!isValid").field("password"), "secret12");
    EXPECT_EQ(storedPassword(), "secret12");
    EXPECT_EQ(store().getStringForKey("email_string_key"), "ab@c.de");
    EXPECT_EQ(store().getIntegerForKey("lastTimeSelectLoginMode"), LoginLayer::kModeAccount);
    ASSERT_TRUE(answered("servers!showServers"));
    // The e-mail and mode were just written to this file, so it is the place where a password
    // stored by mistake would show up.
    EXPECT_EQ(fileText(store().filePath()).find("secret12"), std::string::npos);
    EXPECT_FALSE(logged("secret12")) << "a password never reaches the log";
    // Proves that the sink was receiving lines; without this, the missing password above could
    // simply mean that nothing was logged.
    EXPECT_TRUE(logged("account!isValid"));
}

TEST_F(AccountFormsTest, ARefusedPasswordChangeShowsItsMessageAndStoresNothing) {
    storePassword("oldpass1");
    store().setStringForKey("email_string_key", std::string("ab@c.de"));
    store().flush();
    login()->creatModifPasswordLayer();
    EXPECT_EQ(changeBox(5)->getText(), "ab@c.de");
    // The old password is right and only the repeat differs (newpass1 against newpass2), so the
    // refusal can come only from comparing the new pair.
    changeBox(6)->setText("oldpass1");
    changeBox(7)->setText("newpass1");
    changeBox(8)->setText("newpass2");
    login()->clickChangePasswordSubmitButton(nullptr);
    EXPECT_EQ(popTexts().back(), "新密码与确认密码不符");
    EXPECT_EQ(listener()->retryStore().entryFor("account!modify"), nullptr) << "refused before sending";

    changeBox(8)->setText("newpass1");
    // Three shapes of refusal: a non-zero res with a text, a text with no res at all, and a res
    // with no text. The first two show the server's text, the last falls back to the general
    // network message. A missing res therefore must not count as 0.
    for (const char* reply : {R"({"res":2,"info":"旧密码错误"})", R"({"info":"账号不存在"})", R"({"res":5})"}) {
        SCOPED_TRACE(reply);
        account.enqueue("account!modify", Reply::json(reply));
        // The boxes are not filled again between rounds, so a refused form has to keep its input
        // for the next try.
        login()->clickChangePasswordSubmitButton(nullptr);
        ASSERT_TRUE(answered("account!modify"));
        EXPECT_EQ(storedPassword(), "oldpass1");
        EXPECT_EQ(login()->enterMenu(), nullptr) << "the form stays";
    }
    EXPECT_TRUE(hasPop("旧密码错误"));
    EXPECT_TRUE(hasPop("账号不存在"));
    EXPECT_TRUE(hasPop("网络异常,请重新操作"));
    const testkit::RecordedRequest sent = account.last("account!modify");
    EXPECT_EQ(sent.field("account"), "ab@c.de");
    EXPECT_EQ(sent.field("password"), "oldpass1");
    EXPECT_EQ(sent.field("newPassword"), "newpass1");

    // Only res 0 replaces the stored password and leads on to the enter-game panel.
    account.enqueue("account!modify", Reply::json(R"({"res":0})"));
    login()->clickChangePasswordSubmitButton(nullptr);
    ASSERT_TRUE(answered("account!modify"));
    EXPECT_TRUE(hasPop("恭喜!修改密码成功"));
    EXPECT_EQ(storedPassword(), "newpass1");
    EXPECT_NE(login()->enterMenu(), nullptr);
    EXPECT_FALSE(logged("newpass1"));
    EXPECT_FALSE(logged("oldpass1"));
}

TEST_F(AccountFormsTest, RegistrationWithTheAgreementAndTheInviterLink) {
    // These three values are sent later in the link request as src, playerAccount and device, so
    // they must be in the store before registration succeeds.
    store().setStringForKey("superiorShareSign", std::string("sign-9"));
    store().setStringForKey("onlineAccount", std::string("player-7"));
    store().setStringForKey("deviceInformationMEID", std::string("imei-1"));
    store().flush();
    account.reply("servers!showServers", Reply::json(threeServers()));
    account.reply("account!linkUser", Reply::json(R"({"res":0})"));
    login()->creatAccountLayer();
    login()->registerAccountBox()->setText("new@c.de");
    login()->registerPasswordBox()->setText("secret12");
    login()->registerRepeatBox()->setText("secret12");

    // Unticked, away and back: still unticked and refused.
    eng::MenuItem* tick = itemByTag(login()->panel(LoginLayer::kRegisterPanel), LoginLayer::kAgreementBoxTag);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isSelected());
    press(tick);
    EXPECT_FALSE(login()->agreementAccepted());
    login()->clickRegisterBackButton(nullptr);
    login()->creatAccountLayer();
    // The item is looked up again because reopening the form may have built a new one, and the old
    // pointer must not be used after that.
    tick = itemByTag(login()->panel(LoginLayer::kRegisterPanel), LoginLayer::kAgreementBoxTag);
    EXPECT_FALSE(tick->isSelected());
    login()->registerAccountBox()->setText("new@c.de");
    login()->registerPasswordBox()->setText("secret12");
    // This repeat is wrong as well, yet the first click reports the agreement: that check comes
    // before the passwords. Once the box is ticked, the same input gets the password message.
    login()->registerRepeatBox()->setText("secret 2");
    login()->clickRegisterButton(nullptr);
    EXPECT_EQ(popTexts().back(), "请仔细阅读并同意接受《用户协议》");
    press(tick);
    login()->clickRegisterButton(nullptr);
    EXPECT_EQ(popTexts().back(), "密码输入不符!密码须大于5位或小于17位,不能包含空格");

    login()->clickProtocolItemCallBack(nullptr);
    ASSERT_NE(login()->getChildByTag(LoginLayer::kAgreementPopupTag), nullptr);
    // The box was ticked before the agreement text was opened, so closing the text has to leave
    // the acceptance as it was.
    press(itemByTag(login()->getChildByTag(LoginLayer::kAgreementPopupTag), 753));
    EXPECT_EQ(login()->getChildByTag(LoginLayer::kAgreementPopupTag), nullptr);
    EXPECT_TRUE(login()->agreementAccepted());

    // Neither reply carries a res: registration succeeds when the reply has an email field. The
    // first one lacks it, so it is shown as an address already taken and nothing is stored.
    account.enqueue("account!register", Reply::json(R"({"info":"exists"})"));
    account.enqueue("account!register", Reply::json(R"({"email":"new@c.de"})"));
    login()->registerRepeatBox()->setText("secret12");
    login()->clickRegisterButton(nullptr);
    ASSERT_TRUE(answered("account!register"));
    EXPECT_EQ(popTexts().back(), "此邮箱已被注册过");
    EXPECT_EQ(storedPassword(), "");
    login()->clickRegisterButton(nullptr);
    ASSERT_TRUE(answered("account!register"));
    EXPECT_TRUE(hasPop("注册成功"));
    EXPECT_EQ(account.last("account!register").field("plat"), "000003");
    EXPECT_EQ(storedPassword(), "secret12");
    EXPECT_EQ(store().getStringForKey("email_string_key"), "new@c.de");
    EXPECT_EQ(store().getIntegerForKey("lastTimeSelectLoginMode"), LoginLayer::kModeAccount);
    // Waits only for the request to arrive, because what matters here is the fields it carries and
    // not its answer.
    ASSERT_TRUE(account.waitForRequests("account!linkUser", 1));
    EXPECT_EQ(account.last("account!linkUser").field("src"), "sign-9");
    EXPECT_EQ(account.last("account!linkUser").field("playerAccount"), "player-7");
    EXPECT_EQ(account.last("account!linkUser").field("device"), "imei-1");
    ASSERT_TRUE(answered("servers!showServers"));
    EXPECT_FALSE(logged("secret12"));
}

TEST_F(AccountFormsTest, TheForgotPasswordButtonAndTheRecoveryForm) {
    login()->createLogIDLayer();
    EXPECT_EQ(buttonWithPicture(login(), "InterfaceUI/LogPic/bt_wjma0.png"), nullptr);
    // The global is read when the form is built, so the form has to be created again before the
    // button appears.
    need_email_valid_int = 1;
    login()->createLogIDLayer();
    press(buttonWithPicture(login(), "InterfaceUI/LogPic/bt_wjma0.png"));
    auto* box = dynamic_cast<eng::EditBox*>(login()->panel(LoginLayer::kForgetPasswordPanel)->getChildByTag(1));
    ASSERT_NE(box, nullptr);
    // The address is checked before sending, with a message of its own that differs from the one
    // on the login form.
    box->setText("bad");
    login()->clickRetrievePasswordSubmitButton(nullptr);
    EXPECT_EQ(popTexts().back(), "邮箱格式错误,请重新输入");
    account.reply("account!forget", Reply::json(R"({"res":0})"));
    box->setText("ab@c.de");
    login()->clickRetrievePasswordSubmitButton(nullptr);
    ASSERT_TRUE(answered("account!forget"));
    EXPECT_EQ(account.last("account!forget").field("account"), "ab@c.de");
    EXPECT_TRUE(hasPop("密码已发送至您的邮箱,请到邮箱获取"));
    EXPECT_NE(login()->passwordBox(), nullptr) << "back on the account login form";
}

}  // namespace
