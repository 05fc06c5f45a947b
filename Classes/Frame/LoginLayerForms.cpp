// The account forms of the login scene (LoginMode 2, an e-mail address and a password): log
// in, register with the user agreement, change the password and recover it. Passwords are kept
// only in the protected store, and password boxes start masked.
#include <iterator>
#include <vector>

#include "Frame/AccountRules.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

using eng::Dictionary;
using eng::Point;
using eng::Size;

// ---- Layout: design points (640 x 960, centred); popup points lie on its panel ----
namespace {

struct Picture {
    const char* file;
    Point at;
};
struct Button {
    const char* normal;
    const char* selected;
    Point at;
    int tag;
};
constexpr int kNoTag = -1;

// Shared by every form.
const Button kReturn{"InterfaceUI/LogPic/Return0.png", "InterfaceUI/LogPic/Return1.png", {502, 840}, kNoTag};
const Picture kBackdrop{"InterfaceUI/LogPic/loginTY.png", {322, 575}};
constexpr const char* kFormIcon = "InterfaceUI/LogPic/zfIcon.png";
constexpr float kFormIconX = 322;
constexpr float kFormIconY = 776;
constexpr float kRecoveryIconY = 766;
constexpr const char* kAccountLabel = "InterfaceUI/LogPic/zhBZ.png";
constexpr const char* kOldPasswordLabel = "InterfaceUI/LogPic/lzhBZ.png";
constexpr const char* kPasswordLabel = "InterfaceUI/LogPic/NewPassword.png";
constexpr const char* kUnderline = "InterfaceUI/LogPic/xhx.png";
constexpr float kBoxHeight = 70;
constexpr float kBoxFontSize = 28;
const eng::Color3B kBoxTextColour{65, 65, 65};
constexpr const char* kClearNormal = "InterfaceUI/LogPic/qcslBT0.png";
constexpr const char* kClearSelected = "InterfaceUI/LogPic/qcslBT1.png";
constexpr const char* kShowNormal = "InterfaceUI/LogPic/xsBT0.png";
constexpr const char* kShowSelected = "InterfaceUI/LogPic/xsBT1.png";
constexpr const char* kHideNormal = "InterfaceUI/LogPic/ycBT0.png";
constexpr const char* kHideSelected = "InterfaceUI/LogPic/ycBT1.png";

// Button tags of the clear and show/hide buttons (a show tag's hide partner is tag + 1).
constexpr int kChangeClearTag = 101;
constexpr int kChangeOldShowTag = 102;
constexpr int kChangeNewShowTag = 104;
constexpr int kChangeRepeatShowTag = 106;
constexpr int kRegisterClearTag = 111;
constexpr int kRegisterPasswordShowTag = 112;
constexpr int kRegisterRepeatShowTag = 114;
constexpr int kLoginClearTag = 211;
constexpr int kLoginPasswordShowTag = 212;

// Account login form.
const Picture kLoginAccountLabel{kAccountLabel, {173, 660}};
const Picture kLoginPasswordLabel{kPasswordLabel, {173, 550}};
const Point kLoginUnderlines[] = {{348, 635}, {348, 525}, {320, 370}};
constexpr float kLoginBoxWidth = 260;
const Point kLoginAccountBoxAt{337, 653};
const Point kLoginPasswordBoxAt{337, 546};
const Button kLoginButton{"InterfaceUI/LogPic/Log0.png", "InterfaceUI/LogPic/Log1.png", {320, 440}, kNoTag};
const Button kCreateAccountButton{"InterfaceUI/LogPic/bt_cjzh0.png", "InterfaceUI/LogPic/bt_cjzh1.png", {185, 320},
                                  kNoTag};
const Button kChangePasswordButton{"InterfaceUI/LogPic/bt_xgma0.png", "InterfaceUI/LogPic/bt_xgma1.png", {320, 320},
                                   kNoTag};
const Button kForgotPasswordButton{"InterfaceUI/LogPic/bt_wjma0.png", "InterfaceUI/LogPic/bt_wjma1.png", {450, 320},
                                   kNoTag};
const Point kLoginClearAt{475, 655};
const Point kLoginShowHideAt{473, 546};
constexpr const char* kStoredPasswordPlaceholder = "●●●●●●●";

// Registration form.
const Picture kRegisterLabels[] = {{kAccountLabel, {177, 670}}, {kPasswordLabel, {174, 585}},
                                   {kPasswordLabel, {175, 490}}};
const Point kRegisterUnderlines[] = {{348, 645}, {348, 556}, {348, 464}};
constexpr float kRegisterBoxWidth = 260;
const Point kRegisterAccountAt{345, 665};
const Point kRegisterPasswordAt{345, 576};
const Point kRegisterRepeatAt{345, 484};
const Button kRegisterButton{"InterfaceUI/LogPic/Register0.png", "InterfaceUI/LogPic/Register1.png", {320, 330},
                             kNoTag};
const Button kAgreementBox{"InterfaceUI/ControlPic/xuanKuang0.png", "InterfaceUI/ControlPic/xuanKuang1.png",
                           {200, 408}, LoginLayer::kAgreementBoxTag};
const Button kAgreementLink{"InterfaceUI/LogPic/protocolLabel0.png", "InterfaceUI/LogPic/protocolLabel1.png",
                            {360, 408}, kNoTag};
constexpr float kAgreementLinkScale = 1.3f;
const Point kRegisterClearAt{473, 665};
const Point kRegisterPasswordShowAt{473, 580};
const Point kRegisterRepeatShowAt{473, 488};

// Agreement popup.
constexpr unsigned char kPopupDim = 150;
constexpr int kPopupZ = 9999;
const Picture kPopupPanel{"InterfaceUI/LogPic/loginTY.png", {320, 575}};
const Picture kPopupTitle{"InterfaceUI/LogPic/protocolLabel2.png", {220, 570}};
const Button kPopupConfirm{"InterfaceUI/ControlPic/yhxyQD0.png", "InterfaceUI/ControlPic/yhxyQD1.png", {275, 50},
                           753};
constexpr float kPopupConfirmMenuScale = 0.8f;
constexpr int kPopupConfirmZ = 5;
constexpr const char* kHelpFile = "OtherPic/help.plist";
constexpr const char* kAgreementKey = "ifAgreeProvision";
constexpr float kAgreementFontSize = 24;
const Size kAgreementTextBox{390, 3200};
const Size kAgreementView{470, 465};
const Point kAgreementViewAt{33, 80};
constexpr int kAgreementViewPriority = -9999;

// Password change form.
const Picture kChangeLabels[] = {{kAccountLabel, {180, 680}}, {kOldPasswordLabel, {180, 600}},
                                 {kPasswordLabel, {180, 520}}, {kPasswordLabel, {180, 440}}};
const Point kChangeUnderlines[] = {{350, 657}, {350, 577}, {350, 497}, {350, 417}};
constexpr float kChangeBoxWidth = 255;
constexpr int kChangeAccountTag = 5;
constexpr int kChangeOldTag = 6;
constexpr int kChangeNewTag = 7;
constexpr int kChangeRepeatTag = 8;
const Point kChangeAccountAt{342, 675};
const Point kChangeOldAt{342, 595};
const Point kChangeNewAt{342, 515};
const Point kChangeRepeatAt{342, 435};
const Button kChangeSubmit{"InterfaceUI/LogPic/xgmaBT0.png", "InterfaceUI/LogPic/xgmaBT1.png", {320, 335}, kNoTag};
const Point kChangeClearAt{473, 675};
const Point kChangeOldShowAt{473, 595};
const Point kChangeNewShowAt{473, 515};
const Point kChangeRepeatShowAt{473, 436};
const Point kChangeRepeatHideAt{473, 435};

// Password recovery form.
const Picture kRecoveryLabel{kAccountLabel, {162, 620}};
const Point kRecoveryUnderline{340, 597};
constexpr float kRecoveryBoxWidth = 270;
constexpr int kRecoveryBoxTag = 1;
const Point kRecoveryBoxAt{335, 615};
const Point kRecoveryClearAt{470, 615};
const Button kRecoverySubmit{"InterfaceUI/LogPic/zhmmBT0.png", "InterfaceUI/LogPic/zhmmBT1.png", {326, 378},
                             kNoTag};

// Stored keys.
constexpr const char* kEmailKey = "email_string_key";
constexpr const char* kShareSignKey = "superiorShareSign";
constexpr const char* kOnlineAccountKey = "onlineAccount";
constexpr const char* kDeviceKey = "deviceInformationMEID";

// The reply code of an accepted account request.
constexpr int kAccepted = 0;

eng::UserDefault& store() { return eng::UserDefault::instance(); }

Point design(float x, float y) { return layout::designPoint(x, y); }

void addPicture(eng::Node* on, const char* file, const Point& at) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setPosition(at);
    on->addChild(sprite);
}

void addPicture(eng::Node* on, const Picture& picture) { addPicture(on, picture.file, picture.at); }

void addUnderlines(eng::Node* on, const Point* points, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) addPicture(on, kUnderline, points[i]);
}

std::string textOf(const eng::EditBox* box) { return box ? box->getText() : std::string(); }

bool isShowTag(int tag) {
    return tag == kChangeOldShowTag || tag == kChangeNewShowTag || tag == kChangeRepeatShowTag ||
           tag == kRegisterPasswordShowTag || tag == kRegisterRepeatShowTag || tag == kLoginPasswordShowTag;
}

bool isHideTag(int tag) { return isShowTag(tag - 1); }

bool isClearTag(int tag) { return tag == kChangeClearTag || tag == kRegisterClearTag || tag == kLoginClearTag; }

void storePassword(const std::string& password) {
    eng::SecureStore& secure = eng::SecureStore::instance();
    secure.setString(LoginLayer::kPasswordKey, password);
    secure.flush();
}

}  // namespace

// ======== Rules ========

bool LoginLayer::isValidEmail(const std::string& text) { return AccountRules::isValidEmail(text); }
bool LoginLayer::isValidChar(char c) { return AccountRules::isValidChar(c); }
bool LoginLayer::isJudgedPassword(const std::string& password) { return AccountRules::isJudgedPassword(password); }
bool LoginLayer::registerPasswordVerify(const std::string& password, const std::string& repeat) {
    return AccountRules::registerPasswordVerify(password, repeat);
}

// ======== Shared form parts ========

eng::EditBox* LoginLayer::addFormBox(eng::Node* panel, float width, float x, float y, const std::string& placeholder,
                                     bool password, int tag) {
    eng::EditBox* box = eng::EditBox::create(Size(width, kBoxHeight), eng::Scale9Sprite::create());
    box->setFont(box->getFontName(), kBoxFontSize);
    box->setFontColor(kBoxTextColour);
    box->setPlaceHolder(placeholder);
    // Password boxes start masked, prefilled or not; the show button reveals them.
    if (password) box->setInputFlag(eng::EditBoxInputFlag::Password);
    box->setDelegate(this);
    box->setPosition(x, y);
    if (tag != kNoTag) box->setTag(tag);
    panel->addChild(box);
    return box;
}

void LoginLayer::addFormFrame(eng::Node* panel, float iconY, void (LoginLayer::*onReturn)(eng::Object*)) {
    addPicture(panel, kBackdrop);
    addPicture(panel, kFormIcon, Point(kFormIconX, iconY));
    eng::MenuItemImage* back = eng::MenuItemImage::create(kReturn.normal, kReturn.selected);
    back->setTarget(this, onReturn);
    back->setPosition(kReturn.at);
    eng::Menu* menu = eng::Menu::create(back);
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

namespace {

// Adds a button to the items of a form's menu.
eng::MenuItemImage* formButton(std::vector<eng::MenuItem*>& items, LoginLayer* target, const char* normal,
                               const char* selected, const Point& at, void (LoginLayer::*action)(eng::Object*),
                               int tag = kNoTag) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(normal, selected);
    item->setTarget(target, action);
    item->setPosition(at);
    if (tag != kNoTag) item->setTag(tag);
    items.push_back(item);
    return item;
}

eng::MenuItemImage* formButton(std::vector<eng::MenuItem*>& items, LoginLayer* target, const Button& look,
                               void (LoginLayer::*action)(eng::Object*)) {
    return formButton(items, target, look.normal, look.selected, look.at, action, look.tag);
}

// A show button and its hide partner at one place; the box starts masked, so show is visible.
void showHidePair(std::vector<eng::MenuItem*>& items, LoginLayer* target, int showTag, const Point& showAt,
                  const Point& hideAt) {
    formButton(items, target, kShowNormal, kShowSelected, showAt, &LoginLayer::changePasswordConfiguration, showTag);
    eng::MenuItemImage* hide = formButton(items, target, kHideNormal, kHideSelected, hideAt,
                                          &LoginLayer::changePasswordConfiguration, showTag + 1);
    hide->setVisible(false);
}

void addMenu(eng::Node* panel, const std::vector<eng::MenuItem*>& items) {
    eng::Menu* menu = eng::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

}  // namespace

eng::EditBox* LoginLayer::boxForButton(int tag) const {
    eng::Layer* change = panels_[kChangePasswordPanel].get();
    switch (tag) {
    case kChangeClearTag:
        return dynamic_cast<eng::EditBox*>(change->getChildByTag(kChangeAccountTag));
    case kChangeOldShowTag:
    case kChangeOldShowTag + 1:
        return dynamic_cast<eng::EditBox*>(change->getChildByTag(kChangeOldTag));
    case kChangeNewShowTag:
    case kChangeNewShowTag + 1:
        return dynamic_cast<eng::EditBox*>(change->getChildByTag(kChangeNewTag));
    case kChangeRepeatShowTag:
    case kChangeRepeatShowTag + 1:
        return dynamic_cast<eng::EditBox*>(change->getChildByTag(kChangeRepeatTag));
    case kRegisterClearTag:
        return registerAccount_;
    case kRegisterPasswordShowTag:
    case kRegisterPasswordShowTag + 1:
        return registerPassword_;
    case kRegisterRepeatShowTag:
    case kRegisterRepeatShowTag + 1:
        return registerRepeat_;
    case kLoginClearTag:
        return accountBox_;
    case kLoginPasswordShowTag:
    case kLoginPasswordShowTag + 1:
        return passwordBox_;
    default:
        return nullptr;
    }
}

void LoginLayer::changePasswordConfiguration(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    eng::EditBox* box = boxForButton(tag);
    if (!box) return;
    if (isClearTag(tag)) {
        box->setText("");
        return;
    }
    const bool show = isShowTag(tag);
    if (!show && !isHideTag(tag)) return;
    // Shown in the clear it is still kept out of the keyboard's learning.
    box->setInputFlag(show ? eng::EditBoxInputFlag::Sensitive : eng::EditBoxInputFlag::Password);
    button->setVisible(false);
    if (eng::Node* menu = button->getParent()) {
        if (eng::Node* partner = menu->getChildByTag(show ? tag + 1 : tag - 1)) partner->setVisible(true);
    }
}

// ======== Account login form ========

void LoginLayer::createLogIDLayer() {
    eng::Layer* panel = showOnly(kAccountLoginPanel);
    addFormFrame(panel, kFormIconY, &LoginLayer::clickCancelButton);
    addPicture(panel, kLoginAccountLabel);
    addPicture(panel, kLoginPasswordLabel);
    addUnderlines(panel, kLoginUnderlines, std::size(kLoginUnderlines));

    const std::string email = store().getStringForKey(kEmailKey);
    accountBox_ = addFormBox(panel, kLoginBoxWidth, kLoginAccountBoxAt.x, kLoginAccountBoxAt.y,
                             email.empty() ? "帐号" : email, false);
    accountBox_->setText(email);
    const std::string password = eng::SecureStore::instance().getString(kPasswordKey);
    passwordBox_ = addFormBox(panel, kLoginBoxWidth, kLoginPasswordBoxAt.x, kLoginPasswordBoxAt.y,
                              password.empty() ? "请输入密码" : kStoredPasswordPlaceholder, true);
    passwordBox_->setText(password);

    std::vector<eng::MenuItem*> items;
    formButton(items, this, kLoginButton, &LoginLayer::clickLogButton);
    formButton(items, this, kCreateAccountButton, &LoginLayer::clickCreateIdButton);
    formButton(items, this, kChangePasswordButton, &LoginLayer::clickChangePasswordButton);
    if (need_email_valid_int != 0) formButton(items, this, kForgotPasswordButton, &LoginLayer::clickForgotPasswordButton);
    formButton(items, this, kClearNormal, kClearSelected, kLoginClearAt, &LoginLayer::changePasswordConfiguration,
               kLoginClearTag);
    showHidePair(items, this, kLoginPasswordShowTag, kLoginShowHideAt, kLoginShowHideAt);
    addMenu(panel, items);
}

void LoginLayer::clickLogButton(eng::Object*) {
    const std::string account = textOf(accountBox_);
    const std::string password = textOf(passwordBox_);
    if (account.empty()) return showMessage("请输入邮箱");
    if (password.empty()) return showMessage("请输入密码");
    if (!isValidEmail(account)) return showMessage("邮箱格式错误");
    if (!isJudgedPassword(password)) return showMessage("密码格式错误");
    RequestParam params;
    params.addParam("email", account);
    params.addParam("password", password);
    sendToAccountServer("account!isValid", params.toString("&"));
}

void LoginLayer::accountLoginVerification(Dictionary* reply) {
    if (!reply->hasKey("res")) return;
    if (reply->intForKey("res") != kAccepted) return showMessage(reply->stringForKey("info"));
    if (accountBox_) {
        store().setStringForKey(kEmailKey, accountBox_->getText());
        store().flush();
    }
    if (passwordBox_) storePassword(passwordBox_->getText());
    storeLoginMode(kModeAccount);
    getServerList(0);
}

// ======== Registration form ========

void LoginLayer::clickCreateIdButton(eng::Object*) { creatAccountLayer(); }

void LoginLayer::creatAccountLayer() {
    eng::Layer* panel = showOnly(kRegisterPanel);
    addFormFrame(panel, kFormIconY, &LoginLayer::clickRegisterBackButton);
    for (const Picture& label : kRegisterLabels) addPicture(panel, label);
    addUnderlines(panel, kRegisterUnderlines, std::size(kRegisterUnderlines));
    registerAccount_ = addFormBox(panel, kRegisterBoxWidth, kRegisterAccountAt.x, kRegisterAccountAt.y, "账号", false);
    registerPassword_ =
        addFormBox(panel, kRegisterBoxWidth, kRegisterPasswordAt.x, kRegisterPasswordAt.y, "请输入密码", true);
    registerRepeat_ =
        addFormBox(panel, kRegisterBoxWidth, kRegisterRepeatAt.x, kRegisterRepeatAt.y, "请再次输入密码", true);

    std::vector<eng::MenuItem*> items;
    formButton(items, this, kRegisterButton, &LoginLayer::clickRegisterButton);
    eng::MenuItemImage* tick = formButton(items, this, kAgreementBox, &LoginLayer::ifAgreeProvisionItemCallBack);
    if (agreementAccepted_) tick->selected();
    eng::MenuItemImage* link = formButton(items, this, kAgreementLink, &LoginLayer::clickProtocolItemCallBack);
    link->setScale(kAgreementLinkScale);
    formButton(items, this, kClearNormal, kClearSelected, kRegisterClearAt, &LoginLayer::changePasswordConfiguration,
               kRegisterClearTag);
    showHidePair(items, this, kRegisterPasswordShowTag, kRegisterPasswordShowAt, kRegisterPasswordShowAt);
    showHidePair(items, this, kRegisterRepeatShowTag, kRegisterRepeatShowAt, kRegisterRepeatShowAt);
    addMenu(panel, items);
}

void LoginLayer::clickProtocolItemCallBack(eng::Object*) {
    eng::LayerColor* popup = eng::LayerColor::create(eng::Color4B(0, 0, 0, kPopupDim));
    addChild(popup, kPopupZ, kAgreementPopupTag);
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    blocker->setAnchorPoint(Point(0, 0));
    blocker->setPosition(0, 0);
    eng::Menu* blockerMenu = eng::Menu::create(blocker);
    blockerMenu->setPosition(0, 0);
    popup->addChild(blockerMenu);

    eng::Sprite* panel = eng::Sprite::create(kPopupPanel.file);
    panel->setPosition(design(kPopupPanel.at.x, kPopupPanel.at.y));
    popup->addChild(panel);
    addPicture(panel, kPopupTitle);
    std::vector<eng::MenuItem*> items;
    formButton(items, this, kPopupConfirm, &LoginLayer::ifAgreeProvisionItemCallBack);
    eng::Menu* confirm = eng::Menu::createWithArray(items);
    confirm->setPosition(0, 0);
    confirm->setScale(kPopupConfirmMenuScale);
    panel->addChild(confirm, kPopupConfirmZ);

    const Dictionary* help = eng::plist::readDictionary(kHelpFile);
    const std::string text = help ? help->stringForKey(kAgreementKey) : std::string();
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, "Arial", kAgreementFontSize, kAgreementTextBox, eng::TextHAlignment::Left);
    label->setColor(kBoxTextColour);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(0, 0);
    eng::Layer* page = eng::Layer::create();
    page->setContentSize(label->getContentSize());
    page->addChild(label);
    eng::ScrollView* view = eng::ScrollView::create(kAgreementView, page);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setTouchPriority(kAgreementViewPriority);
    view->setPosition(kAgreementViewAt);
    view->setContentOffset(Point(0, kAgreementView.height - label->getContentSize().height));
    panel->addChild(view);
}

void LoginLayer::ifAgreeProvisionItemCallBack(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (button && button->getTag() == kAgreementBoxTag) {
        agreementAccepted_ = !agreementAccepted_;
        if (agreementAccepted_) {
            button->selected();
        } else {
            button->unselected();
        }
        return;
    }
    removeChildByTag(kAgreementPopupTag);
}

void LoginLayer::clickRegisterButton(eng::Object*) {
    const std::string account = textOf(registerAccount_);
    if (!agreementAccepted_) return showMessage("请仔细阅读并同意接受《用户协议》");
    if (!isValidEmail(account)) return showMessage("邮箱格式错误");
    if (!registerPasswordVerify(textOf(registerPassword_), textOf(registerRepeat_)))
        return showMessage("密码输入不符!密码须大于5位或小于17位,不能包含空格");
    RequestParam params;
    params.addParam("email", account);
    params.addParam("password", textOf(registerPassword_));
    params.addParam("plat", eng::ChannelSdk::instance().getChannelId());
    registerSlot();
    restartLoginCookies();
    sendToAccountServer("account!register", params.toString("&"));
}

void LoginLayer::registerCallBack(Dictionary* reply) {
    if (reply->hasKey("info")) return showMessage("此邮箱已被注册过");
    if (!reply->hasKey("email")) return showMessage("帐号或密码格式输入错误,请重新输入");
    showMessage("注册成功");
    if (registerAccount_) {
        store().setStringForKey(kEmailKey, registerAccount_->getText());
        store().flush();
    }
    if (registerPassword_) storePassword(registerPassword_->getText());
    const std::string shareSign = store().getStringForKey(kShareSignKey);
    if (!shareSign.empty()) {
        RequestParam params;
        params.addParam("src", shareSign);
        params.addParam("playerAccount", store().getStringForKey(kOnlineAccountKey));
        params.addParam("device", store().getStringForKey(kDeviceKey));
        sendToAccountServer("account!linkUser", params.toString("&"));
    }
    closeCallbackRegister();
}

void LoginLayer::closeCallbackRegister() {
    storeLoginMode(kModeAccount);
    getServerList(0);
}

void LoginLayer::clickRegisterBackButton(eng::Object*) { createLogIDLayer(); }

// ======== Password change form ========

void LoginLayer::clickChangePasswordButton(eng::Object*) { creatModifPasswordLayer(); }

void LoginLayer::creatModifPasswordLayer() {
    eng::Layer* panel = showOnly(kChangePasswordPanel);
    addFormFrame(panel, kFormIconY, &LoginLayer::clickChangePasswordBackButton);
    for (const Picture& label : kChangeLabels) addPicture(panel, label);
    addUnderlines(panel, kChangeUnderlines, std::size(kChangeUnderlines));
    const std::string email = store().getStringForKey(kEmailKey);
    eng::EditBox* account = addFormBox(panel, kChangeBoxWidth, kChangeAccountAt.x, kChangeAccountAt.y,
                                       email.empty() ? "账号" : email, false, kChangeAccountTag);
    account->setText(email);
    addFormBox(panel, kChangeBoxWidth, kChangeOldAt.x, kChangeOldAt.y, "请输入旧密码", true, kChangeOldTag);
    addFormBox(panel, kChangeBoxWidth, kChangeNewAt.x, kChangeNewAt.y, "请输入新密码", true, kChangeNewTag);
    addFormBox(panel, kChangeBoxWidth, kChangeRepeatAt.x, kChangeRepeatAt.y, "请再次输入新密码", true,
               kChangeRepeatTag);

    std::vector<eng::MenuItem*> items;
    formButton(items, this, kChangeSubmit, &LoginLayer::clickChangePasswordSubmitButton);
    formButton(items, this, kClearNormal, kClearSelected, kChangeClearAt, &LoginLayer::changePasswordConfiguration,
               kChangeClearTag);
    showHidePair(items, this, kChangeOldShowTag, kChangeOldShowAt, kChangeOldShowAt);
    showHidePair(items, this, kChangeNewShowTag, kChangeNewShowAt, kChangeNewShowAt);
    showHidePair(items, this, kChangeRepeatShowTag, kChangeRepeatShowAt, kChangeRepeatHideAt);
    addMenu(panel, items);
}

void LoginLayer::clickChangePasswordSubmitButton(eng::Object*) {
    eng::Layer* panel = panels_[kChangePasswordPanel].get();
    auto text = [panel](int tag) { return textOf(dynamic_cast<eng::EditBox*>(panel->getChildByTag(tag))); };
    if (!isValidEmail(text(kChangeAccountTag))) return showMessage("邮箱格式错误");
    if (!isJudgedPassword(text(kChangeOldTag))) return showMessage("密码格式错误");
    if (!isJudgedPassword(text(kChangeNewTag))) return showMessage("密码格式错误");
    if (text(kChangeNewTag) != text(kChangeRepeatTag)) return showMessage("新密码与确认密码不符");
    RequestParam params;
    params.addParam("account", text(kChangeAccountTag));
    params.addParam("password", text(kChangeOldTag));
    params.addParam("newPassword", text(kChangeNewTag));
    sendToAccountServer("account!modify", params.toString("&"));
}

void LoginLayer::changePasswordCallBack(Dictionary* reply) {
    // Only the success code counts: a refusal keeps the stored password and says why.
    if (!reply || !reply->hasKey("res") || reply->intForKey("res") != kAccepted) {
        const std::string info = reply ? reply->stringForKey("info") : std::string();
        return showMessage(info.empty() ? "网络异常,请重新操作" : info);
    }
    showMessage("恭喜!修改密码成功");
    const auto* repeat = dynamic_cast<eng::EditBox*>(panels_[kChangePasswordPanel]->getChildByTag(kChangeRepeatTag));
    if (repeat) storePassword(repeat->getText());
    createEnterGameLayer(0);
}

void LoginLayer::clickChangePasswordBackButton(eng::Object*) { createLogIDLayer(); }

// ======== Password recovery form ========

void LoginLayer::clickForgotPasswordButton(eng::Object*) { creatForgetPasswordLayer(); }

void LoginLayer::creatForgetPasswordLayer() {
    eng::Layer* panel = showOnly(kForgetPasswordPanel);
    addFormFrame(panel, kRecoveryIconY, &LoginLayer::clickRetrievePasswordBackButton);
    addPicture(panel, kRecoveryLabel);
    addPicture(panel, kUnderline, kRecoveryUnderline);
    addFormBox(panel, kRecoveryBoxWidth, kRecoveryBoxAt.x, kRecoveryBoxAt.y, "请输入账号", false, kRecoveryBoxTag);
    std::vector<eng::MenuItem*> items;
    formButton(items, this, kClearNormal, kClearSelected, kRecoveryClearAt, &LoginLayer::clearInputString);
    formButton(items, this, kRecoverySubmit, &LoginLayer::clickRetrievePasswordSubmitButton);
    addMenu(panel, items);
}

void LoginLayer::clearInputString(eng::Object*) {
    if (auto* box = dynamic_cast<eng::EditBox*>(panels_[kForgetPasswordPanel]->getChildByTag(kRecoveryBoxTag)))
        box->setText("");
}

void LoginLayer::clickRetrievePasswordSubmitButton(eng::Object*) {
    const auto* box = dynamic_cast<eng::EditBox*>(panels_[kForgetPasswordPanel]->getChildByTag(kRecoveryBoxTag));
    const std::string account = textOf(box);
    if (!isValidEmail(account)) return showMessage("邮箱格式错误,请重新输入");
    RequestParam params;
    params.addParam("account", account);
    sendToAccountServer("account!forget", params.toString("&"));
}

void LoginLayer::forgotPasswordCallBack(Dictionary*) {
    showMessage("密码已发送至您的邮箱,请到邮箱获取");
    createLogIDLayer();
}

void LoginLayer::clickRetrievePasswordBackButton(eng::Object*) { createLogIDLayer(); }
