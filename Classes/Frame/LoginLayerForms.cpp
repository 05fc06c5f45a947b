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

// ---- Layout: form points lie on the form's panel (the design screen); popup points on its panel ----
namespace {


// A form's button row and what pressing it does.
struct FormButton {
    layout::Row row;
    void (LoginLayer::*action)(eng::Object*);
};

// Shared by every form.
const layout::Row kBackdrop = layout::picture("InterfaceUI/LogPic/loginTY.png", {322, 575});
// The y value is a default: addFormFrame replaces it with the height its form asks for, 776 for
// most forms and 766 for recovery.
const layout::Row kFormIcon = layout::picture("InterfaceUI/LogPic/zfIcon.png", {322, 776});
constexpr float kRecoveryIconY = 766;
const layout::Row kReturn = layout::button("InterfaceUI/LogPic/Return0.png", "InterfaceUI/LogPic/Return1.png", {502, 840});
constexpr const char* kAccountLabel = "InterfaceUI/LogPic/zhBZ.png";
constexpr const char* kOldPasswordLabel = "InterfaceUI/LogPic/lzhBZ.png";
constexpr const char* kPasswordLabel = "InterfaceUI/LogPic/NewPassword.png";
constexpr const char* kUnderline = "InterfaceUI/LogPic/xhx.png";
constexpr float kBoxHeight = 70;
constexpr float kBoxFontSize = 28;
const eng::Color3B kBoxTextColour{65, 65, 65};

// Button tags of the clear and show/hide buttons (a show tag's hide partner is tag + 1).
constexpr int kChangeClearTag = 101;
// Show tags go up in twos to leave room for their hide partners: 102 and 103, 104 and 105, 106 and
// 107. A tag placed in such a gap would be taken for a hide button.
constexpr int kChangeOldShowTag = 102;
constexpr int kChangeNewShowTag = 104;
constexpr int kChangeRepeatShowTag = 106;
constexpr int kRegisterClearTag = 111;
constexpr int kRegisterPasswordShowTag = 112;
constexpr int kRegisterRepeatShowTag = 114;
// The login, registration and change forms share one handler and one tag switch, so these numbers
// must differ across the forms and not just within one menu.
constexpr int kLoginClearTag = 211;
constexpr int kLoginPasswordShowTag = 212;

// By default the handler finds the box to clear from the tag. The recovery form passes its own
// action instead, since its clear button carries no tag.
FormButton clearButton(const Point& at, int tag, void (LoginLayer::*action)(eng::Object*) = &LoginLayer::changePasswordConfiguration) {
    return {layout::button("InterfaceUI/LogPic/qcslBT0.png", "InterfaceUI/LogPic/qcslBT1.png", at, 0, tag), action};
}
// The box starts masked, so its show button is visible and the hide partner is not.
FormButton showButton(const Point& at, int showTag) {
    return {layout::button("InterfaceUI/LogPic/xsBT0.png", "InterfaceUI/LogPic/xsBT1.png", at, 0, showTag),
            &LoginLayer::changePasswordConfiguration};
}
// Takes the show tag and adds one itself, so both halves of a pair are built with the same
// argument: 212 gives a hide button tagged 213. Sharing one position makes the pair look like a
// single toggle.
FormButton hideButton(const Point& at, int showTag) {
    return {layout::button("InterfaceUI/LogPic/ycBT0.png", "InterfaceUI/LogPic/ycBT1.png", at, 0, showTag + 1).hidden(),
            &LoginLayer::changePasswordConfiguration};
}

// Account login form.
const std::vector<layout::Row> kLoginPictures = {
    layout::picture(kAccountLabel, {173, 660}), layout::picture(kPasswordLabel, {173, 550}),
    layout::picture(kUnderline, {348, 635}),    layout::picture(kUnderline, {348, 525}),
    layout::picture(kUnderline, {320, 370}),
};
constexpr float kLoginBoxWidth = 260;
const Point kLoginAccountBoxAt{337, 653};
const Point kLoginPasswordBoxAt{337, 546};
const std::vector<FormButton> kLoginButtons = {
    {layout::button("InterfaceUI/LogPic/Log0.png", "InterfaceUI/LogPic/Log1.png", {320, 440}), &LoginLayer::clickLogButton},
    {layout::button("InterfaceUI/LogPic/bt_cjzh0.png", "InterfaceUI/LogPic/bt_cjzh1.png", {185, 320}),
     &LoginLayer::clickCreateIdButton},
    {layout::button("InterfaceUI/LogPic/bt_xgma0.png", "InterfaceUI/LogPic/bt_xgma1.png", {320, 320}),
     &LoginLayer::clickChangePasswordButton},
    {layout::button("InterfaceUI/LogPic/bt_wjma0.png", "InterfaceUI/LogPic/bt_wjma1.png", {450, 320}),
     &LoginLayer::clickForgotPasswordButton},  // only where the e-mail is checked
    clearButton({475, 655}, kLoginClearTag),
    showButton({473, 546}, kLoginPasswordShowTag),
    hideButton({473, 546}, kLoginPasswordShowTag),
};
// Hint used when a password is stored. It is a fixed run of dots, so it says nothing about the
// real length.
constexpr const char* kStoredPasswordPlaceholder = "●●●●●●●";

// Registration form.
const std::vector<layout::Row> kRegisterPictures = {
    layout::picture(kAccountLabel, {177, 670}), layout::picture(kPasswordLabel, {174, 585}),
    layout::picture(kPasswordLabel, {175, 490}), layout::picture(kUnderline, {348, 645}),
    layout::picture(kUnderline, {348, 556}),    layout::picture(kUnderline, {348, 464}),
};
constexpr float kRegisterBoxWidth = 260;
const Point kRegisterAccountAt{345, 665};
const Point kRegisterPasswordAt{345, 576};
const Point kRegisterRepeatAt{345, 484};
constexpr float kAgreementLinkScale = 1.3f;
const std::vector<FormButton> kRegisterButtons = {
    {layout::button("InterfaceUI/LogPic/Register0.png", "InterfaceUI/LogPic/Register1.png", {320, 330}),
     &LoginLayer::clickRegisterButton},
    {layout::button("InterfaceUI/ControlPic/xuanKuang0.png", "InterfaceUI/ControlPic/xuanKuang1.png", {200, 408}, 0,
                    LoginLayer::kAgreementBoxTag),
     &LoginLayer::ifAgreeProvisionItemCallBack},
    {layout::button("InterfaceUI/LogPic/protocolLabel0.png", "InterfaceUI/LogPic/protocolLabel1.png", {360, 408})
         .scaled(kAgreementLinkScale),
     &LoginLayer::clickProtocolItemCallBack},
    clearButton({473, 665}, kRegisterClearTag),
    showButton({473, 580}, kRegisterPasswordShowTag),
    hideButton({473, 580}, kRegisterPasswordShowTag),
    showButton({473, 488}, kRegisterRepeatShowTag),
    hideButton({473, 488}, kRegisterRepeatShowTag),
};

// Agreement popup.
constexpr unsigned char kPopupDim = 150;
constexpr int kPopupZ = 9999;
const layout::Row kPopupPanel = layout::picture("InterfaceUI/LogPic/loginTY.png", {320, 575}).inDesign();
const layout::Row kPopupTitle = layout::picture("InterfaceUI/LogPic/protocolLabel2.png", {220, 570});
// Shares its callback with the agreement tick box. Its tag has to differ from kAgreementBoxTag,
// because that difference is what makes the callback close the popup and not flip the consent.
const FormButton kPopupConfirm{
    layout::button("InterfaceUI/ControlPic/yhxyQD0.png", "InterfaceUI/ControlPic/yhxyQD1.png", {275, 50}, 0, 753),
    &LoginLayer::ifAgreeProvisionItemCallBack};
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
const std::vector<layout::Row> kChangePictures = {
    layout::picture(kAccountLabel, {180, 680}),  layout::picture(kOldPasswordLabel, {180, 600}),
    layout::picture(kPasswordLabel, {180, 520}), layout::picture(kPasswordLabel, {180, 440}),
    layout::picture(kUnderline, {350, 657}),     layout::picture(kUnderline, {350, 577}),
    layout::picture(kUnderline, {350, 497}),     layout::picture(kUnderline, {350, 417}),
};
constexpr float kChangeBoxWidth = 255;
// The boxes of this form have no members in the class; the handlers find them on the panel by
// these tags, so each must stay unique among the panel's children.
constexpr int kChangeAccountTag = 5;
constexpr int kChangeOldTag = 6;
constexpr int kChangeNewTag = 7;
constexpr int kChangeRepeatTag = 8;
const Point kChangeAccountAt{342, 675};
const Point kChangeOldAt{342, 595};
const Point kChangeNewAt{342, 515};
const Point kChangeRepeatAt{342, 435};
const std::vector<FormButton> kChangeButtons = {
    {layout::button("InterfaceUI/LogPic/xgmaBT0.png", "InterfaceUI/LogPic/xgmaBT1.png", {320, 335}),
     &LoginLayer::clickChangePasswordSubmitButton},
    clearButton({473, 675}, kChangeClearTag),
    showButton({473, 595}, kChangeOldShowTag),
    hideButton({473, 595}, kChangeOldShowTag),
    showButton({473, 515}, kChangeNewShowTag),
    hideButton({473, 515}, kChangeNewShowTag),
    showButton({473, 436}, kChangeRepeatShowTag),
    hideButton({473, 435}, kChangeRepeatShowTag),
};

// Password recovery form.
const std::vector<layout::Row> kRecoveryPictures = {
    layout::picture(kAccountLabel, {162, 620}),
    layout::picture(kUnderline, {340, 597}),
};
constexpr float kRecoveryBoxWidth = 270;
constexpr int kRecoveryBoxTag = 1;
const Point kRecoveryBoxAt{335, 615};
const std::vector<FormButton> kRecoveryButtons = {
    clearButton({470, 615}, layout::kNoTag, &LoginLayer::clearInputString),
    {layout::button("InterfaceUI/LogPic/zhmmBT0.png", "InterfaceUI/LogPic/zhmmBT1.png", {326, 378}),
     &LoginLayer::clickRetrievePasswordSubmitButton},
};

// Stored keys.
constexpr const char* kEmailKey = "email_string_key";
// A non-empty value makes registerCallBack send one more request, "account!linkUser", after a
// successful registration.
constexpr const char* kShareSignKey = "superiorShareSign";
constexpr const char* kOnlineAccountKey = "onlineAccount";
constexpr const char* kDeviceKey = "deviceInformationMEID";

// The reply code of an accepted account request.
constexpr int kAccepted = 0;

eng::UserDefault& store() { return eng::UserDefault::instance(); }

// Places a form's buttons in one menu and wires each to its action.
layout::Placed placeButtons(eng::Node* panel, LoginLayer* target, const std::vector<FormButton>& buttons,
                            const layout::MenuPlacement& menu = {}) {
    // The rows are built in the order of the buttons, so index i means the same button in both
    // lists when the actions are wired below. A row that is not a menu item must not be put in
    // such a list.
    std::vector<layout::Row> rows;
    for (const FormButton& b : buttons) rows.push_back(b.row);
    const layout::Placed placed = layout::place(panel, rows, menu);
    for (std::size_t i = 0; i < buttons.size(); ++i) placed.get<eng::MenuItem>(i)->setTarget(target, buttons[i].action);
    return placed;
}

// A missing box reads as empty text, so a submit handler ends in its normal "wrong format" message
// and needs no null check of its own.
std::string textOf(const eng::EditBox* box) { return box ? box->getText() : std::string(); }

// The one list of show tags, from which the hide tags are derived. A new masked box needs its show
// tag here and a pair of cases in boxForButton.
bool isShowTag(int tag) {
    return tag == kChangeOldShowTag || tag == kChangeNewShowTag || tag == kChangeRepeatShowTag ||
           tag == kRegisterPasswordShowTag || tag == kRegisterRepeatShowTag || tag == kLoginPasswordShowTag;
}

// Tag 103 is a hide tag because 102 is a show tag. Tag 102 is not, since 101 is a clear tag.
bool isHideTag(int tag) { return isShowTag(tag - 1); }

bool isClearTag(int tag) { return tag == kChangeClearTag || tag == kRegisterClearTag || tag == kLoginClearTag; }

// Called only after the server has accepted a login, a registration or a change, so a refused
// password never replaces the stored one. The flush writes it out at once.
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
// The static checks forward to AccountRules, so a changed rule belongs there and then holds for
// every form.
bool LoginLayer::registerPasswordVerify(const std::string& password, const std::string& repeat) {
    return AccountRules::registerPasswordVerify(password, repeat);
}

// ======== Shared form parts ========

eng::EditBox* LoginLayer::addFormBox(eng::Node* panel, float width, float x, float y, const std::string& placeholder,
                                     bool password, int tag) {
    // The empty sprite leaves the box without a visible frame; the form's underline picture marks
    // the field instead.
    eng::EditBox* box = eng::EditBox::create(Size(width, kBoxHeight), eng::Scale9Sprite::create());
    box->setFont(box->getFontName(), kBoxFontSize);
    box->setFontColor(kBoxTextColour);
    box->setPlaceHolder(placeholder);
    // Password boxes start masked, prefilled or not; the show button reveals them.
    if (password) box->setInputFlag(eng::EditBoxInputFlag::Password);
    box->setDelegate(this);
    box->setPosition(x, y);
    // The change and recovery forms pass a tag because they look their boxes up on the panel. The
    // login and registration boxes are kept in members.
    if (tag != layout::kNoTag) box->setTag(tag);
    panel->addChild(box);
    // The panel holds the box and the caller gets a plain pointer, which must not be used once
    // showOnly has emptied the panel.
    return box;
}

void LoginLayer::addFormFrame(eng::Node* panel, float iconY, void (LoginLayer::*onReturn)(eng::Object*)) {
    // A copy, so that moving the icon for one form leaves the shared row untouched.
    layout::Row icon = kFormIcon;
    icon.at.y = iconY;
    layout::place(panel, {kBackdrop, icon});
    // The return button gets a menu of its own, apart from the form's buttons, which are placed by
    // a later call.
    placeButtons(panel, this, {{kReturn, onReturn}});
}

// Maps a clear, show or hide tag to its edit box. Both tags of a pair lead to the same box, so 112
// and 113 each give the registration password. An unknown tag gives null.
eng::EditBox* LoginLayer::boxForButton(int tag) const {
    // Used only under the change form's tags, whose buttons exist only while this panel is filled.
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

// One handler for the clear, show and hide buttons of three forms; the tag alone says which box is
// meant and what to do. A sender that is no node, or a tag without a box, is ignored.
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
    // The remaining tags must belong to a hide button. Pressing 212 reveals the login password,
    // hides 212 and shows 213; pressing 213 masks it again and swaps them back.
    if (!show && !isHideTag(tag)) return;
    // Shown in the clear it is still kept out of the keyboard's learning.
    box->setInputFlag(show ? eng::EditBoxInputFlag::Sensitive : eng::EditBoxInputFlag::Password);
    button->setVisible(false);
    // The partner is looked up in the button's own menu, which works because placeButtons puts all
    // of a form's buttons into one menu.
    if (eng::Node* menu = button->getParent()) {
        if (eng::Node* partner = menu->getChildByTag(show ? tag + 1 : tag - 1)) partner->setVisible(true);
    }
}

// ======== Account login form ========

void LoginLayer::createLogIDLayer() {
    // Must come first: it empties the panels and resets the box members, so boxes assigned before
    // it would be lost.
    eng::Layer* panel = showOnly(kAccountLoginPanel);
    addFormFrame(panel, kFormIcon.at.y, &LoginLayer::clickCancelButton);
    layout::place(panel, kLoginPictures);

    const std::string email = store().getStringForKey(kEmailKey);
    accountBox_ = addFormBox(panel, kLoginBoxWidth, kLoginAccountBoxAt.x, kLoginAccountBoxAt.y,
                             email.empty() ? "帐号" : email, false);
    // An empty address leaves the hint visible. A stored one serves as text and as hint, so it can
    // still be read after the box is cleared.
    accountBox_->setText(email);
    // The address comes from the plain user defaults, the password only from the protected store.
    const std::string password = eng::SecureStore::instance().getString(kPasswordKey);
    passwordBox_ = addFormBox(panel, kLoginBoxWidth, kLoginPasswordBoxAt.x, kLoginPasswordBoxAt.y,
                              password.empty() ? "请输入密码" : kStoredPasswordPlaceholder, true);
    passwordBox_->setText(password);

    // The recovery button is recognised by its action and not by its index, so the table can be
    // reordered freely. When need_email_valid_int is 0, six of the seven buttons remain.
    std::vector<FormButton> buttons;
    for (const FormButton& b : kLoginButtons)
        if (need_email_valid_int != 0 || b.action != &LoginLayer::clickForgotPasswordButton) buttons.push_back(b);
    placeButtons(panel, this, buttons);
}

// The checks run from missing to malformed, and the first failure ends the method with its own
// message. Nothing is stored here; that waits for accountLoginVerification.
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
    // A reply without a result code is dropped silently, while a refusal shows the server's own
    // text. Neither changes the stored mode, address or password.
    if (!reply->hasKey("res")) return;
    if (reply->intForKey("res") != kAccepted) return showMessage(reply->stringForKey("info"));
    // The box is gone if the player left the form while the request was running; the stored
    // address then stays as it was. The password below is guarded in the same way.
    if (accountBox_) {
        store().setStringForKey(kEmailKey, accountBox_->getText());
        store().flush();
    }
    if (passwordBox_) storePassword(passwordBox_->getText());
    // The mode is stored before the server list is fetched, so whatever follows already sees an
    // account player.
    storeLoginMode(kModeAccount);
    getServerList(0);
}

// ======== Registration form ========

void LoginLayer::clickCreateIdButton(eng::Object*) { creatAccountLayer(); }

void LoginLayer::creatAccountLayer() {
    // Rebuilding the form starts with empty fields, but agreementAccepted_ belongs to the scene
    // and keeps the player's last choice.
    eng::Layer* panel = showOnly(kRegisterPanel);
    addFormFrame(panel, kFormIcon.at.y, &LoginLayer::clickRegisterBackButton);
    layout::place(panel, kRegisterPictures);
    registerAccount_ = addFormBox(panel, kRegisterBoxWidth, kRegisterAccountAt.x, kRegisterAccountAt.y, "账号", false);
    registerPassword_ =
        addFormBox(panel, kRegisterBoxWidth, kRegisterPasswordAt.x, kRegisterPasswordAt.y, "请输入密码", true);
    registerRepeat_ =
        addFormBox(panel, kRegisterBoxWidth, kRegisterRepeatAt.x, kRegisterRepeatAt.y, "请再次输入密码", true);

    const layout::Placed buttons = placeButtons(panel, this, kRegisterButtons);
    auto* tick = dynamic_cast<eng::MenuItem*>(buttons.byTag(kAgreementBoxTag));
    // A newly created tick box is drawn unticked, so the kept state has to be applied by hand. It
    // starts as true, and so the box is ticked the first time.
    if (agreementAccepted_ && tick) tick->selected();
}

void LoginLayer::clickProtocolItemCallBack(eng::Object*) {
    eng::LayerColor* popup = eng::LayerColor::create(eng::Color4B(0, 0, 0, kPopupDim));
    // Added to the login layer with a high z order, so it covers the registration panel and leaves
    // the typed fields beneath it intact.
    addChild(popup, kPopupZ, kAgreementPopupTag);
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    blocker->setAnchorPoint(Point(0, 0));
    blocker->setPosition(0, 0);
    eng::Menu* blockerMenu = eng::Menu::create(blocker);
    blockerMenu->setPosition(0, 0);
    popup->addChild(blockerMenu);

    // The title is placed inside row 0, the popup's panel, which is why at(0) yields the parent
    // for the button and the text view.
    eng::Node* panel = layout::place(popup, {kPopupPanel, kPopupTitle.inside(0)}).at(0);
    placeButtons(panel, this, {kPopupConfirm}, {kPopupConfirmZ}).menu->setScale(kPopupConfirmMenuScale);

    const Dictionary* help = eng::plist::readDictionary(kHelpFile);
    // If the help file cannot be read the text is empty, but the popup still opens and can be
    // closed.
    const std::string text = help ? help->stringForKey(kAgreementKey) : std::string();
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, "Arial", kAgreementFontSize, kAgreementTextBox, eng::TextHAlignment::Left);
    label->setColor(kBoxTextColour);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(0, 0);
    eng::Layer* page = eng::Layer::create();
    // The page takes the label's size because the scroll range follows from the content; a page
    // without a size would leave the long text out of reach.
    page->setContentSize(label->getContentSize());
    page->addChild(label);
    eng::ScrollView* view = eng::ScrollView::create(kAgreementView, page);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setTouchPriority(kAgreementViewPriority);
    view->setPosition(kAgreementViewAt);
    // Starts at the top of the text. Coordinates grow upwards, so offset 0 would show the end;
    // with a label 3200 high the offset is 465 - 3200 = -2735.
    view->setContentOffset(Point(0, kAgreementView.height - label->getContentSize().height));
    panel->addChild(view);
}

// Serves two buttons. The tick box flips the consent and stays on the form; any other sender, such
// as the popup's confirm button, removes the popup and leaves the consent unchanged.
void LoginLayer::ifAgreeProvisionItemCallBack(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (button && button->getTag() == kAgreementBoxTag) {
        // The flag is flipped first and the picture then follows it, so the drawn tick and the
        // value checked by clickRegisterButton cannot drift apart.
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
    // Consent is tested before the fields, so a player without it is asked for it first, whatever
    // was typed.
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
    // The reply has no result code: an "info" key means refusal, an "email" key means success, and
    // neither means rejected input. "info" is tested first, so it wins if both are present.
    if (reply->hasKey("info")) return showMessage("此邮箱已被注册过");
    if (!reply->hasKey("email")) return showMessage("帐号或密码格式输入错误,请重新输入");
    showMessage("注册成功");
    if (registerAccount_) {
        store().setStringForKey(kEmailKey, registerAccount_->getText());
        store().flush();
    }
    if (registerPassword_) storePassword(registerPassword_->getText());
    const std::string shareSign = store().getStringForKey(kShareSignKey);
    // Only a player with a stored share sign is linked. The request runs beside the login, and the
    // next step does not wait for its answer.
    if (!shareSign.empty()) {
        RequestParam params;
        params.addParam("src", shareSign);
        params.addParam("playerAccount", store().getStringForKey(kOnlineAccountKey));
        params.addParam("device", store().getStringForKey(kDeviceKey));
        sendToAccountServer("account!linkUser", params.toString("&"));
    }
    closeCallbackRegister();
}

// Ends a registration as accountLoginVerification ends a login: the new player is in account mode
// at once and need not type the data again.
void LoginLayer::closeCallbackRegister() {
    storeLoginMode(kModeAccount);
    getServerList(0);
}

// The registration, change and recovery forms all step back to the account login form and not to
// the mode selection.
void LoginLayer::clickRegisterBackButton(eng::Object*) { createLogIDLayer(); }

// ======== Password change form ========

void LoginLayer::clickChangePasswordButton(eng::Object*) { creatModifPasswordLayer(); }

void LoginLayer::creatModifPasswordLayer() {
    eng::Layer* panel = showOnly(kChangePasswordPanel);
    addFormFrame(panel, kFormIcon.at.y, &LoginLayer::clickChangePasswordBackButton);
    layout::place(panel, kChangePictures);
    const std::string email = store().getStringForKey(kEmailKey);
    // Only the address is prefilled. The old password has to be typed even when one is stored,
    // unlike on the login form.
    eng::EditBox* account = addFormBox(panel, kChangeBoxWidth, kChangeAccountAt.x, kChangeAccountAt.y,
                                       email.empty() ? "账号" : email, false, kChangeAccountTag);
    account->setText(email);
    addFormBox(panel, kChangeBoxWidth, kChangeOldAt.x, kChangeOldAt.y, "请输入旧密码", true, kChangeOldTag);
    addFormBox(panel, kChangeBoxWidth, kChangeNewAt.x, kChangeNewAt.y, "请输入新密码", true, kChangeNewTag);
    addFormBox(panel, kChangeBoxWidth, kChangeRepeatAt.x, kChangeRepeatAt.y, "请再次输入新密码", true,
               kChangeRepeatTag);

    placeButtons(panel, this, kChangeButtons);
}

void LoginLayer::clickChangePasswordSubmitButton(eng::Object*) {
    eng::Layer* panel = panels_[kChangePasswordPanel].get();
    // Reads a box by its tag; a missing box gives empty text, which the checks below reject.
    auto text = [panel](int tag) { return textOf(dynamic_cast<eng::EditBox*>(panel->getChildByTag(tag))); };
    if (!isValidEmail(text(kChangeAccountTag))) return showMessage("邮箱格式错误");
    if (!isJudgedPassword(text(kChangeOldTag))) return showMessage("密码格式错误");
    if (!isJudgedPassword(text(kChangeNewTag))) return showMessage("密码格式错误");
    // Compared after the new password has passed the rules, so an equal repeat needs no check of
    // its own.
    if (text(kChangeNewTag) != text(kChangeRepeatTag)) return showMessage("新密码与确认密码不符");
    RequestParam params;
    // The change and recovery requests name the address "account", whereas login and registration
    // send it as "email".
    params.addParam("account", text(kChangeAccountTag));
    params.addParam("password", text(kChangeOldTag));
    params.addParam("newPassword", text(kChangeNewTag));
    sendToAccountServer("account!modify", params.toString("&"));
}

void LoginLayer::changePasswordCallBack(Dictionary* reply) {
    // Only the success code counts: a refusal keeps the stored password and says why.
    if (!reply || !reply->hasKey("res") || reply->intForKey("res") != kAccepted) {
        // A null reply, or one without a text, leaves info empty and so gives the general network
        // message; otherwise the server's reason is shown.
        const std::string info = reply ? reply->stringForKey("info") : std::string();
        return showMessage(info.empty() ? "网络异常,请重新操作" : info);
    }
    showMessage("恭喜!修改密码成功");
    // The repeat box stands for the new password, since the submit handler demanded that both be
    // equal. It is read before the view changes, while the form's boxes still exist.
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
    layout::place(panel, kRecoveryPictures);
    addFormBox(panel, kRecoveryBoxWidth, kRecoveryBoxAt.x, kRecoveryBoxAt.y, "请输入账号", false, kRecoveryBoxTag);
    placeButtons(panel, this, kRecoveryButtons);
}

void LoginLayer::clearInputString(eng::Object*) {
    // This form has a single box, so the target is fixed and the button's tag plays no part.
    if (auto* box = dynamic_cast<eng::EditBox*>(panels_[kForgetPasswordPanel]->getChildByTag(kRecoveryBoxTag)))
        box->setText("");
}

void LoginLayer::clickRetrievePasswordSubmitButton(eng::Object*) {
    const auto* box = dynamic_cast<eng::EditBox*>(panels_[kForgetPasswordPanel]->getChildByTag(kRecoveryBoxTag));
    // With no box on the panel the account is empty, fails the e-mail check, and nothing is sent.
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
