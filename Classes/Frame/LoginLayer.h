#pragma once
// The login scene: the first scene of the game and the one the game returns to at logout. It
// waits for the channel aggregator's user, asks the account server for the game servers,
// checks the client version, shows the announcements, lets the player pick a server and logs
// in there with "account!login"; the reply opens role creation or the loading screen. The same
// scene hosts the account road: the login-mode selection, guest accounts and their binding to
// the messaging platform, and the forms of the e-mail account (log in, register, change and
// recover the password).
//
// Split by job: LoginLayer.cpp (scene, server list, server choice, enter game, banner, music),
// LoginLayerAccountRoad.cpp (login modes, guest and binding), LoginLayerForms.cpp (account forms).
#include <array>
#include <string>

#include "Frame/ServerListReading.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace eng {
class EditBox;
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
}  // namespace eng

class LoginLayer : public eng::Layer, public eng::EditBoxDelegate, public MyScrollViewDelegate {
public:
    // LoginMode, stored under "lastTimeSelectLoginMode".
    static constexpr int kModeNone = 0;
    static constexpr int kModeMessaging = 1;
    static constexpr int kModeAccount = 2;
    static constexpr int kModeGuest = 3;
    // The chosen server index while no server was picked in this scene.
    static constexpr int kNoServerPicked = 888;

    // The views; exactly one panel layer is filled at a time.
    enum Panel {
        kModeSelectPanel,
        kEnterGamePanel,
        kAccountLoginPanel,
        kServerChoicePanel,
        kRegisterPanel,
        kChangePasswordPanel,
        kForgetPasswordPanel,
        kPanelCount
    };

    // Node tags on the login layer and its panels.
    static constexpr int kAggregatorLoginTag = 667;
    static constexpr int kServerAreaTag = 666;
    static constexpr int kBannerTag = 808;
    static constexpr int kGuestDialogTag = 154;
    static constexpr int kAgreementPopupTag = 1987;
    static constexpr int kAgreementBoxTag = 951;

    static eng::Scene* scene();
    static LoginLayer* create();
    bool init() override;
    ~LoginLayer() override;
    const char* describe() const override { return "LoginLayer"; }

    // Edit-box and scroll-view reports are not used.
    void editBoxEditingDidBegin(eng::EditBox*) override {}
    void editBoxEditingDidEnd(eng::EditBox*) override {}
    void editBoxTextChanged(eng::EditBox*, const std::string&) override {}
    void editBoxReturn(eng::EditBox*) override {}
    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    // ---- Server list, server choice and entering the game ----
    void getServerList(float dt = 0);
    void getServerListCall(eng::Dictionary* reply);
    void createEnterGameLayer(float dt = 0);
    void returnEnterGameLayer(eng::Object* sender);
    void clickServerButton(eng::Object* sender);
    void creatServerLayer();
    void serverAreaSelection(eng::Object* sender);
    void zoneMenuCloseCallback(eng::Object* sender);
    void clickEnterGame(eng::Object* sender);
    void loginCallBack(eng::Dictionary* reply);
    void displayReminderBulletin(eng::Object* sender);
    void upDateVersion(eng::Object* sender);
    void musicSwitch(eng::Object* sender);
    void thirdPartyPlatform(float dt);
    void createLogignButton();
    void thirdPartyLogin(eng::Object* sender);
    void thirdPartyLoginYXF(float dt);
    void accountsAnimationAchieve();
    void deleteAccountsLayer();
    // After a messaging-platform authorisation: LoginMode 1 and the server list 1.0 s later.
    void wxLoginAuthorizationSuccess();
    void loginSelectionInterface(float dt);

    // ---- Account road: login modes, guest and binding ----
    void loginMethodSelectLayer();
    void switchAccountCallBack(eng::Object* sender);
    void clickCancelButton(eng::Object* sender);
    void clickAccountButton(eng::Object* sender);
    void wxdrButtonCallBack(eng::Object* sender);
    void zhdrButtonCallBack(eng::Object* sender);
    void ksdrButtonCallBack(eng::Object* sender);
    void ksdlRemindLayerMenuCallBack(eng::Object* sender);
    void ksdrMethodAchieve(eng::Object* sender);
    void quickRegistrationCallBack(eng::Dictionary* reply);
    // Binds the stored guest account to the messaging-platform account just logged in.
    void touristsBindWx(const std::string& openId, const std::string& unionId);
    void touristsBindWxCallBack(eng::Dictionary* reply);
    // The messaging platform's login result: binds when the bind button started it, else logs in.
    void takeMessagingLogin(const std::string& openId, const std::string& unionId);

    // ---- Account forms ----
    void createLogIDLayer();
    void clickLogButton(eng::Object* sender);
    void accountLoginVerification(eng::Dictionary* reply);
    void clickCreateIdButton(eng::Object* sender);
    void creatAccountLayer();
    void clickProtocolItemCallBack(eng::Object* sender);
    void ifAgreeProvisionItemCallBack(eng::Object* sender);
    void clickRegisterButton(eng::Object* sender);
    void registerCallBack(eng::Dictionary* reply);
    void closeCallbackRegister();
    void clickChangePasswordButton(eng::Object* sender);
    void creatModifPasswordLayer();
    void clickChangePasswordSubmitButton(eng::Object* sender);
    void changePasswordCallBack(eng::Dictionary* reply);
    void clickForgotPasswordButton(eng::Object* sender);
    void creatForgetPasswordLayer();
    void clickRetrievePasswordSubmitButton(eng::Object* sender);
    void forgotPasswordCallBack(eng::Dictionary* reply);
    void clickRegisterBackButton(eng::Object* sender);
    void clickChangePasswordBackButton(eng::Object* sender);
    void clickRetrievePasswordBackButton(eng::Object* sender);
    void changePasswordConfiguration(eng::Object* sender);
    void clearInputString(eng::Object* sender);
    static bool isValidEmail(const std::string& text);
    static bool isValidChar(char c);
    static bool isJudgedPassword(const std::string& password);
    static bool registerPasswordVerify(const std::string& password, const std::string& repeat);

    // ---- State, for the listener and tests ----
    eng::Layer* panel(Panel which) const { return panels_[which].get(); }
    eng::Array* serverList() const { return serverList_.get(); }
    eng::Array* notices() const { return notices_.get(); }
    int chosenServerIndex() const { return chosenServerIndex_; }
    int shownServerGroup() const { return shownServerGroup_; }
    int minimumVersion() const { return minimumVersion_; }
    bool bindsAfterMessagingLogin() const { return bindAfterMessagingLogin_; }
    bool agreementAccepted() const { return agreementAccepted_; }
    eng::EditBox* accountBox() const { return accountBox_; }
    eng::EditBox* passwordBox() const { return passwordBox_; }
    eng::EditBox* registerAccountBox() const { return registerAccount_; }
    eng::EditBox* registerPasswordBox() const { return registerPassword_; }
    eng::EditBox* registerRepeatBox() const { return registerRepeat_; }
    eng::Menu* enterMenu() const { return enterMenu_; }

    static const char* const kPasswordKey;  // the protected store's key of the account password

private:
    LoginLayer() = default;

    // Empties every panel (the edit-box members go with their boxes) and returns the one asked for.
    eng::Layer* showOnly(Panel which);
    void registerSlot();
    void addBackdrop();
    void addMusicButton();
    void addFlowerAnimations();
    void applyAnnouncedValues(const ServerListReading::Announced& announced);
    void showUpdateBox(int box, const std::string& text);
    void keepOrDefaultServerChoice();
    void storeServerChoice(const eng::Dictionary* entry);
    eng::Dictionary* serverEntry(int index) const;
    void openBulletin();
    void sendLinkDevice();
    void enterLoggedInGame(eng::Dictionary* reply);
    void restartLoginCookies();
    void sendToAccountServer(const std::string& tag, const std::string& body, bool isPost = true);

    // Account-road and form helpers.
    eng::EditBox* addFormBox(eng::Node* panel, float width, float x, float y, const std::string& placeholder,
                             bool password, int tag = -1);
    void addFormFrame(eng::Node* panel, float iconY, void (LoginLayer::*onReturn)(eng::Object*));
    eng::EditBox* boxForButton(int tag) const;
    void storeLoginMode(int mode);
    void showMessage(const std::string& text);

    int shownServerGroup_ = 0;
    bool bindAfterMessagingLogin_ = false;
    bool keepBannerAway_ = false;
    eng::Menu* enterMenu_ = nullptr;
    eng::EditBox* accountBox_ = nullptr;
    eng::EditBox* passwordBox_ = nullptr;
    eng::EditBox* registerAccount_ = nullptr;
    eng::EditBox* registerPassword_ = nullptr;
    eng::EditBox* registerRepeat_ = nullptr;
    eng::RefPtr<eng::Array> serverList_;
    eng::RefPtr<eng::Array> notices_;
    bool agreementAccepted_ = true;
    int chosenServerIndex_ = kNoServerPicked;
    eng::LabelTTF* serverNameLabel_ = nullptr;
    std::array<eng::RefPtr<eng::Layer>, kPanelCount> panels_;
    int minimumVersion_ = 0;
    eng::MenuItem* musicButton_ = nullptr;
};
