/*
 * Lets the player write a mail and posts it to the game server. init lays the cover, the frame and
 * three edit boxes; the content box only takes input, and its text is copied to the label in the
 * scroll view. Edit box events come back to the composer as their delegate: typing updates the
 * label, and finishing filters the text first. The send checks receiver and title, registers the
 * composer and posts; the answer then closes it.
 */
#include "Player/SendMail.h"

#include <vector>

#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SensitiveCharacter.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Player/MailRules.h"
#include "Other/ScreenExits.h"
#include "Player/SocialScreenParts.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (the frame's own points) ----
const char* const kFrame = "InterfaceUI/SettingPic/MailPic/mailBg.png";
const eng::Point kFrameAt{340, 480};  // design
// Indices into kFrameRows and into the nodes placed from it, so both lists must keep the same
// order.
enum FrameRow { kTitleRow, kAddresseeRow, kReceiverFieldRow, kReceiverIconRow, kThemeRow, kTitleFieldRow,
                kTitleIconRow, kBackdropRow };
// Rows at {0, 0} get their real position in addFrame, because it depends on the size of the frame
// or of a field.
const std::vector<layout::Row> kFrameRows = {
    layout::picture("InterfaceUI/SettingPic/MailPic/SendMailTitle.png", {0, 0}),
    layout::picture("InterfaceUI/SettingPic/MailPic/Addressee.png", {100, 815}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/mailBg2.png", {230, 813}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/editIcon.png", {0, 0}),
    layout::picture("InterfaceUI/SettingPic/MailPic/Theme.png", {100, 750}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/mailBg2.png", {230, 748}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/editIcon.png", {0, 0}),
    layout::picture("InterfaceUI/SettingPic/MailPic/LettersBackdrop.png", {0, 0}),
};
const char* const kCloseNormal = "InterfaceUI/SettingPic/MailPic/closeBt1.png";
const char* const kClosePressed = "InterfaceUI/SettingPic/MailPic/closeBt2.png";
const char* const kSendNormal = "InterfaceUI/SettingPic/MailPic/Send0.png";
const char* const kSendPressed = "InterfaceUI/SettingPic/MailPic/Send1.png";
const eng::Point kCloseFromTopRight{140, 50};
constexpr float kTitleBelowTop = 80, kCentreLeft = 15, kBackdropBelowMiddle = 50, kSendY = 110;
constexpr float kIconInset = 10, kIconAbove = 3;
constexpr int kCloseZ = 5;

constexpr unsigned char kDimOpacity = 170;
constexpr float kFieldX = 240, kFieldHeight = 45, kReceiverWidth = 215, kTitleWidth = 360;
constexpr float kFieldFont = 30;
const eng::Color3B kPlaceholderColour{0, 54, 79};
const eng::Size kContentBox{500, 500};
constexpr float kContentBoxFont = 1;  // the box shows nothing; the label shows its text
const eng::Size kLabelBox{500, 400};
const eng::Size kScrollSize{510, 400};
const eng::Point kScrollAt{110, 290};
const eng::Color3B kContentColour{70, 23, 0};
constexpr int kBoxZ = 1, kScrollZ = 2;

// ---- Texts ----
const char* const kNoReceiver = "请填写收件人名称!";
const char* const kNoTitle = "请填写邮件主题内容!";
const char* const kSent = "邮件已发送!";

// Puts the icon near the field's right end. The full field width is added because the field rows
// are anchored at their left edge: a field at x 230, 400 wide, with an icon 30 wide gives 230 +
// 400 - 30 - 10 = 590.
void placeIcon(eng::Node* icon, const eng::Node* field) {
    const eng::Point at = field->getPosition();
    icon->setPosition(at.x + field->getContentSize().width - icon->getContentSize().width - kIconInset, at.y + kIconAbove);
}
}  // namespace

SendMail* SendMail::create(const std::string& receiver) { return eng::makeAutoreleased<SendMail>(receiver); }

// The player can close the composer before the answer arrives, so the registry slot taken by the
// send is given up here.
SendMail::~SendMail() {
    ScreenRegistry::leave(listener()->registry.sendMail, this);
    listener()->removeTexturesScheduler();
}

// The cover goes in before the frame and the boxes, which belong on top of it. The button
// callbacks are bound weakly, so they do not keep the composer alive.
bool SendMail::init(const std::string& receiver) {
    if (!eng::Layer::init()) return false;
    socialparts::addCover(this, kDimOpacity, eng::bindWeak(this, &SendMail::clickingBlankButtonAfter), kBlockerMenuTag);

    eng::Sprite* frame = eng::Sprite::create(kFrame);
    frame->setPosition(layout::designPoint(kFrameAt));
    addChild(frame);
    addFrame(frame);

    receiverBox_ = addField(kReceiverWidth, receiver);
    // The name is also the placeholder, so it remains visible as a hint after the player empties
    // the field, although the send then asks for a receiver.
    receiverBox_->setPlaceHolder(receiver);
    titleBox_ = addField(kTitleWidth, "");

    // The boxes are children of the layer, not of the frame, so frame points have to be shifted by
    // the frame's lower left corner. A frame centred at (340, 480) and 600 x 900 large has its
    // corner at (40, 30), which puts the receiver box at (280, 843).
    const eng::Point frameOrigin = frame->getPosition() - eng::Point(frame->getContentSize().width / 2,
                                                                     frame->getContentSize().height / 2);
    receiverBox_->setPosition(frameOrigin + eng::Point(kFieldX, kFrameRows[kReceiverFieldRow].at.y));
    titleBox_->setPosition(frameOrigin + eng::Point(kFieldX, kFrameRows[kTitleFieldRow].at.y));

    contentBox_ = eng::EditBox::create(kContentBox);
    contentBox_->setFont("Arial", kContentBoxFont);
    contentBox_->setDelegate(this);
    const eng::Size frameSize = frame->getContentSize();
    // The same point addFrame gives the backdrop, here in the layer's coordinates; a change to one
    // has to be made to the other.
    contentBox_->setPosition(frameOrigin + eng::Point(frameSize.width / 2 - kCentreLeft,
                                                      frameSize.height / 2 - kBackdropBelowMiddle));
    addChild(contentBox_, kBoxZ, kContentBoxTag);

    contentLabel_ = eng::LabelTTF::create("", "Arial", kFieldFont, kLabelBox, eng::TextHAlignment::Left,
                                          eng::TextVAlignment::Top);
    contentLabel_->setColor(kContentColour);
    contentLabel_->setAnchorPoint(eng::Point(0, 0));
    contentLabel_->setPosition(0, 0);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(kLabelBox);
    content->addChild(contentLabel_);
    contentScroll_ = MyScrollView::create(kScrollSize, content);
    contentScroll_->setDirection(kMyScrollViewDirectionVertical);
    contentScroll_->setBounceable(false);
    contentScroll_->setPosition(layout::designPoint(kScrollAt));
    // Above the content box, so that the label's text is drawn over it.
    addChild(contentScroll_, kScrollZ, kContentScrollTag);
    return true;
}

// Works in the frame's own coordinates, measuring from its size so that title, backdrop and
// buttons follow a frame picture of another size. Each button gets its own menu from popupMenu,
// whose priority puts it before the cover.
void SendMail::addFrame(eng::Node* frame) {
    const eng::Size size = frame->getContentSize();
    const layout::Placed placed = layout::place(frame, kFrameRows);
    placed.at(kTitleRow)->setPosition(size.width / 2 - kCentreLeft, size.height - kTitleBelowTop);
    placeIcon(placed.at(kReceiverIconRow), placed.at(kReceiverFieldRow));
    placeIcon(placed.at(kTitleIconRow), placed.at(kTitleFieldRow));
    placed.at(kBackdropRow)->setPosition(size.width / 2 - kCentreLeft, size.height / 2 - kBackdropBelowMiddle);

    auto* close = eng::MenuItemImage::create(kCloseNormal, kClosePressed, eng::bindWeak(this, &SendMail::closeButtonAfter));
    close->setPosition(size.width - kCloseFromTopRight.x, size.height - kCloseFromTopRight.y);
    frame->addChild(socialparts::popupMenu(close), kCloseZ);
    auto* send = eng::MenuItemImage::create(kSendNormal, kSendPressed, eng::bindWeak(this, &SendMail::clickingSendButtonAfter));
    send->setPosition(size.width / 2 - kCentreLeft, kSendY);
    frame->addChild(socialparts::popupMenu(send));
}

// Serves receiver and title alike. The box comes back without a position; init sets it once the
// frame's corner is known.
eng::EditBox* SendMail::addField(float width, const std::string& text) {
    eng::EditBox* box = eng::EditBox::create(eng::Size(width, kFieldHeight));
    box->setFont("Arial", kFieldFont);
    box->setFontColor(socialparts::kTextColour);
    box->setPlaceholderFontColor(kPlaceholderColour);
    box->setText(text);
    box->setAnchorPoint(eng::Point(0, 0.5f));
    box->setDelegate(this);
    addChild(box, kBoxZ);
    return box;
}

// Editing resumes from the label, since that is the text the player sees.
void SendMail::editBoxEditingDidBegin(eng::EditBox* box) {
    if (box == contentBox_) contentBox_->setText(contentLabel_->getString());
}

// The label follows each change with the text as typed; the word filter runs only in
// editBoxReturn.
void SendMail::editBoxTextChanged(eng::EditBox* box, const std::string&) {
    if (box == contentBox_) clickingdefineShowButtonAfter(nullptr);
}

// Applies to all three boxes. The filter changes the local copy in place, and writing it back
// before the label is refreshed makes the box, the label and the later send agree on the filtered
// text. Without a loaded filter the text stays as typed.
void SendMail::editBoxReturn(eng::EditBox* box) {
    if (!box) return;
    std::string text = box->getText();
    if (SensitiveCharacter::_pInstance) SensitiveCharacter::_pInstance->getLegalStr(text);
    else eng::log("写邮件: 敏感词库未载入, 文字未过滤");
    box->setText(text);
    if (box != contentBox_) return;
    clickingdefineShowButtonAfter(nullptr);
    contentBox_->setPlaceHolder("");
}

// Also called directly by the edit box handlers with a null sender, which is never read.
void SendMail::clickingdefineShowButtonAfter(eng::Object*) {
    const std::string& text = contentBox_->getText();
    contentLabel_->setString(text);
    // size() counts bytes, not characters: a Chinese character in UTF-8 usually counts as three.
    scrollAmount_ = MailRules::composerScroll(text.size());
    contentScroll_->setContentOffset(eng::Point(0, -scrollAmount_), false);
}

// Stops at the first empty field, receiver before title, with a message and nothing sent. The
// content is not checked, so a mail may have an empty text.
void SendMail::clickingSendButtonAfter(eng::Object*) {
    if (receiverBox_->getText().empty()) {
        listener()->addPopBox(kNoReceiver);
        return;
    }
    if (titleBox_->getText().empty()) {
        listener()->addPopBox(kNoTitle);
        return;
    }
    RequestParam params;
    params.addParam("receiverName", receiverBox_->getText());
    params.addParam("title", titleBox_->getText());
    params.addParam("content", contentBox_->getText());
    // Set before the request goes out, so that the composer is already registered when its answer
    // comes.
    listener()->registry.sendMail = this;
    screenexits::sendToGameServer(kSendTag, true, params.toString("&"));
}

void SendMail::sendMailCallBack(eng::Dictionary*) {
    // Removal from the parent may release the last reference; this holds the composer until the
    // method returns. The reply's contents are not read, its arrival is enough.
    eng::KeepAlive alive(this);
    // The composer goes with its first answer; a second one finds nothing left to close.
    if (!getParent()) {
        eng::log("写邮件: 邮件已发送, 再次的回复不处理");
        return;
    }
    listener()->addPopBox(kSent);
    removeFromParent();
}

void SendMail::closeButtonAfter(eng::Object*) {
    // The press comes from a button inside the layer being removed, so the layer has to outlive
    // the removal.
    eng::KeepAlive alive(this);
    removeFromParent();
}

// A press beside the controls leaves the composer open, so the draft is kept.
void SendMail::clickingBlankButtonAfter(eng::Object*) { eng::log("写邮件: 空白处"); }
