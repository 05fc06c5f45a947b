// The account road of the login scene: the login-mode selection, the messaging-platform login,
// the guest reminder dialog, guest accounts and their binding to the messaging platform.
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/LoginModeSelectPanel.h"
#include "Frame/MyListener.h"
#include "Frame/PlatformManagement.h"
#include "Frame/RequestParam.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelTTF.h"

using eng::Dictionary;
using eng::Point;
using eng::Size;

// ---- Layout: "design" points are centred 640 x 960 points; dialog points lie on its panel ----
namespace {

// Mode selection (the panel's own nodes are in LoginModeSelectPanel.cpp).
const layout::Row kCurrentAccount = layout::label("", "Arial", 20, {166, 16});  // on the mode's button
// On a match loginMethodSelectLayer hides the account button and forces the back and messaging
// buttons visible.
constexpr int kConfigHidesAccountLogin = 1;  // GLOBAL_LOGIN_MODE
// Written once a guest has been bound, and read each time the mode selection is built, so the
// guest button stays hidden after that.
constexpr int kGuestButtonHidden = 2;        // "whetherShowTouristButton"

// Guest reminder dialog: its panel, the pictures and buttons of a known or a new guest (every
// button answers through the dialog's one callback, by its tag).
constexpr unsigned char kDialogDim = 150;
const layout::Row kDialogPanel = layout::picture("InterfaceUI/LogPic/loginTY.png", {320, 575}).inDesign();
// ksdlRemindLayerMenuCallBack switches on these four tags. A new button needs its own tag and a
// case there, or pressing it just closes the dialog.
constexpr int kGuestLoginTag = 11;
constexpr int kMessagingLoginTag = 12;
constexpr int kAccountLoginTag = 13;
constexpr int kBindTag = 14;
const layout::Row kDialogReturn = layout::button("InterfaceUI/LogPic/Return0.png", "InterfaceUI/LogPic/Return1.png", {400, 572});
const layout::Row kDialogGuestLogin =
    layout::button("InterfaceUI/LogPic/ykdrMenu0.png", "InterfaceUI/LogPic/ykdrMenu1.png", {225, 280}, 0, kGuestLoginTag);
const std::vector<layout::Row> kGuestKnownPictures = {
    layout::picture("InterfaceUI/LogPic/bdtxPic.png", {225, 570}),
    layout::picture("InterfaceUI/LogPic/bdwxtx.png", {225, 185}),
};
// A known guest may go on as a guest or bind. Only this list has the bind button, because a
// binding needs a stored guest account to send.
const std::vector<layout::Row> kGuestKnownButtons = {
    kDialogReturn,
    kDialogGuestLogin,
    layout::button("InterfaceUI/LogPic/bswxMenu0.png", "InterfaceUI/LogPic/bswxMenu1.png", {225, 80}, 0, kBindTag),
};
const std::vector<layout::Row> kGuestNewPictures = {
    layout::picture("InterfaceUI/LogPic/yktxPic.png", {225, 570}),
    layout::picture("InterfaceUI/LogPic/tjdrPic.png", {225, 220}),
};
// A new guest has nothing to bind yet, so this list offers the messaging and account logins beside
// the guest login.
const std::vector<layout::Row> kGuestNewButtons = {
    kDialogReturn,
    kDialogGuestLogin,
    layout::button("InterfaceUI/LogPic/wxdrMenu0.png", "InterfaceUI/LogPic/wxdrMenu1.png", {225, 158}, 0,
                   kMessagingLoginTag),
    layout::button("InterfaceUI/LogPic/zhdrMenu0.png", "InterfaceUI/LogPic/zhdrMenu0.png", {225, 70}, 0,
                   kAccountLoginTag),
};
constexpr const char* kGuestKnownText =
    "    敬爱的玩家，您正在使用游客模式进行游戏。游客模式下的游戏数据会在删除游戏，更换设备后清空。"
    "在使用游客账号体验后我们建议您尽快绑定微信！\n【账号-->游客登录-->微信绑定】";
constexpr const char* kGuestNewText =
    "    敬爱的玩家，您正在使用游客模式进行游戏。游客模式下的游戏数据会在删除游戏，更换设备后清空。"
    "我们建议您使用账号/微信登录进行游戏，或者您还可以绑定微信账号！";
constexpr const char* kDialogFont = "zf";
constexpr float kDialogFontSize = 22;
const Size kDialogTextBox{384, 210};
const eng::Color3B kDialogTextColour{65, 65, 65};
const Point kDialogTextAt{225, 415};

// Stored keys.
constexpr const char* kLoginModeKey = "lastTimeSelectLoginMode";
// Empty means that no guest account is stored. That test picks the dialog's variant and decides
// whether a guest login must first ask the account server.
constexpr const char* kGuestAccountKey = "quickAccountString";
constexpr const char* kMessagingNameKey = "wxUserInfoNameString";
constexpr const char* kEmailKey = "email_string_key";
constexpr const char* kTouristButtonKey = "whetherShowTouristButton";

eng::UserDefault& store() { return eng::UserDefault::instance(); }
// A missing key reads as kModeNone, so a first start and "nothing chosen" are the same case.
int storedMode() { return store().getIntegerForKey(kLoginModeKey, LoginLayer::kModeNone); }


}  // namespace

// ======== Mode selection ========

void LoginLayer::switchAccountCallBack(eng::Object*) {
    // Raised here and not in loginMethodSelectLayer, so reaching the same panel through
    // clickCancelButton leaves the flag as it was.
    isSwitching = true;
    loginMethodSelectLayer();
}

void LoginLayer::loginMethodSelectLayer() {
    // The cast is unchecked: the layer in the kModeSelectPanel slot has to be a
    // LoginModeSelectPanel.
    auto* panel = static_cast<LoginModeSelectPanel*>(showOnly(kModeSelectPanel));
    // Drops a binding that was started but not finished. Otherwise a later plain messaging login
    // would be taken by takeMessagingLogin as the answer to the bind button.
    bindAfterMessagingLogin_ = false;
    panel->fill(this);
    eng::MenuItem* back = panel->button(LoginModeSelectPanel::kBack);
    eng::MenuItem* messaging = panel->button(LoginModeSelectPanel::kMessaging);
    eng::MenuItem* account = panel->button(LoginModeSelectPanel::kAccount);
    eng::MenuItem* guest = panel->button(LoginModeSelectPanel::kGuest);
    const int mode = storedMode();
    // First of three visibility steps; the later ones override it. With mode 0 the back button is
    // hidden here, yet either of the two blocks below shows it again.
    back->setVisible(mode != kModeNone);

    // The row's file field carries the label text here. The local string lives until place has
    // returned, so the pointer from c_str stays valid while it is used.
    auto currentAccount = [](eng::Node* on, const std::string& name) {
        const std::string text = "当前帐号：" + name;
        layout::place(on, {kCurrentAccount.withFile(text.c_str())});
    };
    // The stored mode has one value, so at most one button gets a name under it. Guest mode, or an
    // empty stored name, gets none.
    if (mode == kModeMessaging && !store().getStringForKey(kMessagingNameKey).empty())
        currentAccount(messaging, store().getStringForKey(kMessagingNameKey));
    if (mode == kModeAccount && !store().getStringForKey(kEmailKey).empty())
        currentAccount(account, store().getStringForKey(kEmailKey));

    if (GLOBAL_LOGIN_MODE == kConfigHidesAccountLogin) {
        account->setVisible(false);
        back->setVisible(true);
        messaging->setVisible(true);
    }
    if (store().getIntegerForKey(kTouristButtonKey) == kGuestButtonHidden) {
        guest->setVisible(false);
        back->setVisible(true);
    }
}

// Return action of the account login form. A player with a stored mode goes back to the enter-game
// view; with mode 0 there is no login to enter with, so the selection is shown instead.
void LoginLayer::clickCancelButton(eng::Object*) {
    if (storedMode() != kModeNone) {
        createEnterGameLayer(0);
    } else {
        loginMethodSelectLayer();
    }
}

// Messaging and guest players have no e-mail form to edit, so their press is ignored. Modes 0 and
// 2 open the form.
void LoginLayer::clickAccountButton(eng::Object*) {
    const int mode = storedMode();
    if (mode == kModeMessaging || mode == kModeGuest) return;
    createLogIDLayer();
}

void LoginLayer::wxdrButtonCallBack(eng::Object*) { PlatformManagement::getStaticListener()->wxLogin(); }

void LoginLayer::zhdrButtonCallBack(eng::Object*) { createLogIDLayer(); }

// One entry for two purposes, told apart by the flag that the bind button sets. The flag is
// cleared before the request is sent, so one press binds once and the next messaging login is an
// ordinary one.
void LoginLayer::takeMessagingLogin(const std::string& openId, const std::string& unionId) {
    if (bindAfterMessagingLogin_) {
        bindAfterMessagingLogin_ = false;
        touristsBindWx(openId, unionId);
    } else {
        wxLoginAuthorizationSuccess();
    }
}

// ======== Guest road ========

void LoginLayer::ksdrButtonCallBack(eng::Object*) {
    // The dialog hangs on the login layer itself and not on a panel, so emptying the panels does
    // not remove it; its callback takes it away by tag.
    eng::LayerColor* dialog = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDialogDim));
    addChild(dialog, 0, kGuestDialogTag);
    // A window-sized item without an action, placed before the dialog's own buttons, so that taps
    // beside them end here and not on the panel underneath.
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    blocker->setAnchorPoint(Point(0, 0));
    blocker->setPosition(0, 0);
    eng::Menu* blockerMenu = eng::Menu::create(blocker);
    blockerMenu->setPosition(0, 0);
    dialog->addChild(blockerMenu);

    eng::Node* panel = layout::place(dialog, {kDialogPanel}).at(0);
    const bool guestKnown = !store().getStringForKey(kGuestAccountKey).empty();
    layout::place(panel, guestKnown ? kGuestKnownPictures : kGuestNewPictures);
    const std::string text = guestKnown ? kGuestKnownText : kGuestNewText;
    eng::LabelTTF* label = eng::LabelTTF::create(text, kDialogFont, kDialogFontSize, kDialogTextBox,
                                                 eng::TextHAlignment::Left);
    label->setColor(kDialogTextColour);
    label->setPosition(ZCPP(kDialogTextAt.x, kDialogTextAt.y, kDialogFontSize, text));
    panel->addChild(label);

    // The cast holds because both lists contain button rows only; a picture row added to either
    // would break it.
    for (eng::Node* button : layout::place(panel, guestKnown ? kGuestKnownButtons : kGuestNewButtons).nodes)
        static_cast<eng::MenuItem*>(button)->setTarget(this, &LoginLayer::ksdlRemindLayerMenuCallBack);
}

void LoginLayer::ksdlRemindLayerMenuCallBack(eng::Object* sender) {
    // Removing the dialog releases the pressed button as well, and its tag is read afterwards, so
    // the sender must be kept alive for the whole method.
    eng::KeepAlive alive(sender);
    removeChildByTag(kGuestDialogTag);
    auto* button = dynamic_cast<eng::Node*>(sender);
    switch (button ? button->getTag() : layout::kNoTag) {
    case kGuestLoginTag:
        ksdrMethodAchieve(nullptr);
        break;
    case kMessagingLoginTag:
        wxdrButtonCallBack(nullptr);
        break;
    case kAccountLoginTag:
        createLogIDLayer();
        break;
    case kBindTag:
        // Set before the login starts, so that the flag is already up when the result reaches
        // takeMessagingLogin.
        bindAfterMessagingLogin_ = true;
        wxdrButtonCallBack(nullptr);
        break;
    default:
        break;  // the return button only closes
    }
}

// A stored guest account is reused without asking the server. Without one, an account is requested
// and quickRegistrationCallBack finishes the login.
void LoginLayer::ksdrMethodAchieve(eng::Object*) {
    if (!store().getStringForKey(kGuestAccountKey).empty()) {
        storeLoginMode(kModeGuest);
        createEnterGameLayer(0);
        return;
    }
    sendToAccountServer("account!makeGuestAccount", std::string(), false);
}

void LoginLayer::quickRegistrationCallBack(Dictionary* reply) {
    // A reply without an account changes nothing: neither mode nor account is stored, and the
    // player stays on the current view.
    if (!reply->hasKey("guestAccount")) return;
    storeLoginMode(kModeGuest);
    store().setStringForKey(kGuestAccountKey, reply->stringForKey("guestAccount"));
    store().flush();
    getServerList(0);
}

// ======== Binding a guest to the messaging platform ========

void LoginLayer::touristsBindWx(const std::string& openId, const std::string& unionId) {
    // The union id travels as "bindAccount" and the open id as "openId"; the stored guest account
    // names the one to be bound.
    RequestParam params;
    params.addParam("bindAccount", unionId);
    params.addParam("openId", openId);
    params.addParam("nickname", store().getStringForKey(kMessagingNameKey));
    params.addParam("guestAccount", store().getStringForKey(kGuestAccountKey));
    sendToAccountServer("account!bindAccount", params.toString("&"));
}

void LoginLayer::touristsBindWxCallBack(Dictionary* reply) {
    // Cleared before the reply is judged, so a refused binding drops the flag too.
    bindAfterMessagingLogin_ = false;
    // A missing or non-zero "res" leaves the player in guest mode with the guest button still on
    // offer.
    if (!reply->hasKey("res") || reply->intForKey("res") != 0) return;
    showMessage("绑定成功");
    storeLoginMode(kModeMessaging);
    createEnterGameLayer(0);
    // The guest account string stays stored; only the button that leads to it is hidden from now
    // on.
    store().setIntegerForKey(kTouristButtonKey, kGuestButtonHidden);
    store().flush();
}
