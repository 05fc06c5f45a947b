// The lobby chat: the two views drawn from the listener's histories, sending, the partner.
#include "Battle/UserChat.h"

#include <algorithm>
#include <vector>

#include "Battle/DuelPopupRules.h"
#include "Battle/HallWallet.h"
#include "Battle/ImmortalAssembly.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RealtimeSettings.h"
#include "Frame/SensitiveCharacter.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }

// Menu, list and blocker stand at -520, -515 and -510. The blocker must keep the highest number of
// the three, or it would take the touches meant for the buttons and the list.
constexpr int kBlockerPriority = -510, kMenuPriority = -520, kListPriority = -515;
constexpr unsigned char kDim = 140;
constexpr float kDimSeconds = 0.1f, kOpenSeconds = 0.1f;
const eng::Point kCorner{0, 0};

constexpr float kCloseScale = 0.7f;
// The panel on the window's bottom centre, and what stands on it (panel coordinates).
const layout::Row kPanelRow =
    layout::picture("ImmortalWitsPic/chatBasema.png", {0, 0}, 1, UserChat::kPanelTag, {0.5f, 0}).fromBottomCentre();
const std::vector<layout::Row> kPanelPictures = {
    layout::picture("ImmortalWitsPic/editDT.png", {8, 12}, 0, layout::kNoTag, kCorner),
};
// Names the positions in kPanelButtons, so both must keep the same order. A swapped row would give
// a button another one's target.
enum PanelButton { kCloseRow, kPublicRow, kPrivateRow, kSendRow };
const std::vector<layout::Row> kPanelButtons = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {605, 460})
        .scaled(kCloseScale),
    layout::button("ImmortalWitsPic/worldChat0.png", "ImmortalWitsPic/worldChat1.png", {145, 532}, 0, UserChat::kPublicView),
    layout::button("ImmortalWitsPic/privateChat0.png", "ImmortalWitsPic/privateChat1.png", {360, 532}, 0,
                   UserChat::kPrivateView),
    layout::button("ImmortalWitsPic/sendText0.png", "ImmortalWitsPic/sendText1.png", {586, 48}),
};
// The unread mark on the private view's button (button coordinates).
const layout::Row kMarkRow = layout::picture("CityInUI/RedIcon.png", {176, 40}, 1);
const eng::Size kTextFieldSize{500, 50};
const eng::Point kTextFieldAt{28, 25}, kListAt{18, 85};
const eng::Size kListSize{590, 410};

// One line of the list, from the line's base y.
constexpr float kMessageFont = 24, kMessageWidth = 212, kCaptionFont = 24, kCaptionRise = 5, kBubbleWidthScale = 1.1f;
// The message is 212 wide, so an own line's text runs from x 248 to 460 and ends 15 short of the
// bubble's right edge at 475. Changing the width means moving these as well.
constexpr float kOwnBubbleX = 475, kOwnMessageX = 248, kOwnCaptionX = 472;
constexpr float kOtherBubbleX = 108, kOtherMessageX = 130, kOtherCaptionX = 118;
constexpr float kPrivateMessageX = 120, kPrivateCaptionX = 112;
constexpr float kOwnHeadX = 530, kOtherHeadX = 55, kFirstLineY = 10;
// The sender's head (its picture by the line, its place beside the caption) and its box over it.
const std::vector<layout::Row> kHeadRows = {
    layout::picture("", {0, 0}, 2).scaled(0.71f),
    layout::picture("ImmortalWitsPic/headBox.png", {0, 0}, 3).offsetFrom(0).scaled(0.85f),
};
constexpr float kListWidth = 580;
const eng::Color3B kOwnPrivateCaption{112, 128, 144};
const eng::Color3B kOtherPrivateCaption{147, 119, 219};
const eng::Color3B kPlaceHolderColour{80, 80, 80};

// A missing line counts as false.
bool flag(const eng::Dictionary* line, const char* key) { return line && eng::readBool(line->objectForKey(key)); }

std::string titled(const std::string& title, const std::string& server, const std::string& name) {
    return "[" + title + "]" + server + "." + name;
}
}  // namespace

UserChat* UserChat::create() { return eng::makeAutoreleased<UserChat>(); }

// Pairs with init, which enters this popup in the registry; the slot must not keep pointing at a
// destroyed popup.
UserChat::~UserChat() { ScreenRegistry::leave(listener()->registry.userChat, this); }

void UserChat::onEnter() {
    eng::Layer::onEnter();
    // Grows to full size from whatever scale the layer has on entering; the starting scale is not
    // set here.
    runAction(eng::ScaleTo::create(kOpenSeconds, 1));
}

bool UserChat::init() {
    if (!eng::Layer::init()) return false;
    // Registered by raw pointer, which holds no reference; the destructor takes it out again.
    listener()->registry.userChat = this;
    const eng::Size w = eng::Director::instance().winSize();
    setContentSize(w);
    ModalShape::addDimmer(this, kDim, kDimSeconds, 0);
    ModalShape::addBlocker(this, kBlockerPriority);

    eng::Node* panel = layout::place(this, {kPanelRow}).at(0);
    layout::place(panel, kPanelPictures);
    textField_ = eng::EditBox::create(kTextFieldSize, eng::Scale9Sprite::create());
    textField_->setAnchorPoint(kCorner);
    textField_->setPosition(kTextFieldAt);
    panel->addChild(textField_, 1, kTextFieldTag);

    const layout::Placed buttons = layout::place(panel, kPanelButtons, layout::MenuPlacement(1, kMenuPriority));
    menu_ = buttons.menu;
    menu_->setTag(kMenuTag);
    buttons.get<eng::MenuItem>(kCloseRow)->setTarget(this, &UserChat::clickCloseButtonResponse);
    buttons.get<eng::MenuItem>(kSendRow)->setTarget(this, &UserChat::clickSendButtonResponse);
    for (PanelButton row : {kPublicRow, kPrivateRow}) {
        buttons.get<eng::MenuItem>(row)->setTarget(this, &UserChat::chatInterfaceSwitching);
        // The popup offers no visible switch between its views.
        buttons.at(row)->setVisible(false);
    }
    // The mark is a child of the private button, so it moves with it. It starts from the hall's
    // unread flag, and without a hall it stays hidden.
    mark_ = layout::place(buttons.at(kPrivateRow), {kMarkRow}).get<eng::Sprite>(0);
    ImmortalAssembly* hall = HallWallet::hall();
    mark_->setVisible(hall && hall->unreadPrivate);

    content_ = eng::Layer::create();
    view_ = eng::ScrollView::create(kListSize, content_);
    view_->setDirection(eng::ScrollViewDirection::Vertical);
    view_->setTouchPriority(kListPriority);
    view_->setPosition(kListAt);
    panel->addChild(view_, 1);

    // Draws the first list through the same path as a tap. It must stay last, because the switch
    // uses menu_, textField_, content_ and view_, all set above.
    chatInterfaceSwitching(buttons.at(kPublicRow));
    return true;
}

// ---- Views ----

void UserChat::chatInterfaceSwitching(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    const bool toPublic = button->getTag() == kPublicView;
    auto* publicButton = dynamic_cast<eng::MenuItem*>(menu_->getChildByTag(kPublicView));
    auto* privateButton = dynamic_cast<eng::MenuItem*>(menu_->getChildByTag(kPrivateView));
    if (toPublic) {
        publicButton->selected();
        privateButton->unselected();
    } else {
        privateButton->selected();
        publicButton->unselected();
    }
    const int wanted = toPublic ? kPublicView : kPrivateView;
    if (wanted == shownView_) return;
    // Stored before drawing; clickSendButtonResponse later goes by this value to choose between a
    // public and a private message.
    shownView_ = wanted;
    if (toPublic) switchToPublicInterface();
    else switchToPrivateInterface();
}

void UserChat::switchToPublicInterface() {
    clearList();
    textField_->setPlaceHolder("");
    drawHistory(realtime()->chat.publicHistory.get(), false);
}

void UserChat::switchToPrivateInterface() {
    // Only the picture is hidden here. The hall's unread flag stays up until
    // clickCloseButtonResponse lowers it.
    mark_->setVisible(false);
    clearList();
    textField_->setPlaceholderFontColor(kPlaceHolderColour);
    // Ids from 0 up are valid partners; a negative one means none is chosen. The partner's data is
    // read afresh here, so the name shown belongs to the current id.
    if (partnerId_ >= 0) {
        readPartner();
        textField_->setPlaceHolder("您对：" + titled(partnerTitle_, partnerServer_, partnerName_) + "说");
    } else {
        textField_->setPlaceHolder("您还未选择聊天对象！");
    }
    drawHistory(realtime()->chat.privateHistory.get(), true);
}

void UserChat::showPrivateMark() { mark_->setVisible(true); }

void UserChat::clearList() { content_->removeAllChildren(); }

// Fills the three cached partner fields from the realtime user's variables. The placeholder is
// built from them, and sending checks partnerName_ against the id, so this must follow a change of
// partnerId_.
void UserChat::readPartner() {
    eng::Dictionary* variables = eng::Dictionary::create();
    realtime()->getSFSUserInfo(partnerId_, variables);
    partnerName_ = variables->stringForKey("nickname");
    partnerServer_ = variables->stringForKey("serverName");
    partnerTitle_ = VelaSFSListener::levelConvertTitle(variables->intForKey("title"));
}

// Newest line at the bottom; each line a bubble scaled to its message, the sender's caption
// above it and the sender's head beside.
void UserChat::drawHistory(const eng::Array* history, bool privateView) {
    // y is the base of the current line and climbs by the line's height. Walking the history from
    // its end puts the last entry lowest; an empty or null history draws nothing.
    float y = kFirstLineY;
    const std::size_t count = history ? history->count() : 0;
    for (std::size_t i = count; i-- > 0;) {
        const auto* line = dynamic_cast<const eng::Dictionary*>(history->objectAtIndex(i));
        // A broken entry is logged and skipped before y moves, so it leaves no gap in the list.
        if (!line) {
            eng::log("大厅聊天: 第 %zu 行不是字典, 略过", i);
            continue;
        }
        const bool mine = flag(line, "isMe");
        // Only the width is fixed; the height of 0 lets the text wrap to as many lines as it
        // needs. The resulting height t then decides the bubble's vertical scale and the text's
        // rise.
        eng::LabelTTF* message = eng::LabelTTF::create(line->stringForKey("message"), "Arial", kMessageFont,
                                                       {kMessageWidth, 0}, eng::TextHAlignment::Center);
        const float t = message->getContentSize().height;
        const float s = duelpopups::bubbleScale(t);
        // Anchored at its top left, the text hangs down from the height given by messageRise.
        message->setAnchorPoint({0, 1});

        eng::Sprite* bubble = eng::Sprite::create(mine ? "ImmortalWitsPic/textFrame3.png" : "ImmortalWitsPic/textFrame1.png");
        bubble->setAnchorPoint(mine ? eng::Point{1, 0} : kCorner);
        bubble->setPosition({mine ? kOwnBubbleX : kOtherBubbleX, y});
        bubble->setScaleX(kBubbleWidthScale);
        bubble->setScaleY(s);
        content_->addChild(bubble, 0);

        const float otherMessageX = privateView ? kPrivateMessageX : kOtherMessageX;
        message->setPosition({mine ? kOwnMessageX : otherMessageX, y + duelpopups::messageRise(s, t)});
        content_->addChild(message, 1);

        std::string caption;
        // Public lines name the sender for own and foreign messages alike. Private lines depend on
        // direction: an own one names the receiver from the line's receiver fields, a received one
        // gives just the sender's nickname.
        if (!privateView) {
            caption = titled(VelaSFSListener::levelConvertTitle(line->intForKey("title")), line->stringForKey("serverName"),
                             line->stringForKey("nickname"));
        } else if (mine) {
            caption = "您对" +
                      titled(line->stringForKey("titleName"), line->stringForKey("chatServerName"),
                             line->stringForKey("nameReceiving")) +
                      "说";
        } else {
            caption = line->stringForKey("nickname") + "对您说";
        }
        eng::LabelTTF* label = eng::LabelTTF::create(caption, "Arial", kCaptionFont);
        label->setAnchorPoint(mine ? eng::Point{1, 0} : kCorner);
        const float otherCaptionX = privateView ? kPrivateCaptionX : kOtherCaptionX;
        // The caption clears the scaled bubble: on the first line, y 10 with scale 1 gives 10 + 64
        // + 5 = 79, and scale 2 gives 143. The head uses the same height.
        const float captionY = y + 64 * s + kCaptionRise;
        label->setPosition({mine ? kOwnCaptionX : otherCaptionX, captionY});
        if (privateView) label->setColor(mine ? kOwnPrivateCaption : kOtherPrivateCaption);
        content_->addChild(label, 1);

        const std::string head = numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", line->intForKey("head"));
        // A copy, because the shared rows are constant and each line needs its own picture and
        // place. The box is placed relative to row 0, so moving the head moves it too.
        std::vector<layout::Row> heads = kHeadRows;
        heads[0] = heads[0].withFile(head.c_str());
        heads[0].at = {mine ? kOwnHeadX : kOtherHeadX, captionY};
        layout::place(content_, heads);

        y += duelpopups::lineHeight(s);
    }
    // The container is never lower than the view: an empty history ends at y 10 and still gets
    // 410. Taller lists take their real height and can be scrolled.
    view_->setContainerSize({kListWidth, std::max(y, kListSize.height)});
}

// ---- Sending ----

void UserChat::clickSendButtonResponse(eng::Object*) {
    std::string text = textField_->getText();
    // Runs before the empty check, so the check sees the text as the filter leaves it. Without a
    // filter instance the text goes on as typed.
    if (SensitiveCharacter::_pInstance) SensitiveCharacter::_pInstance->getLegalStr(text);
    if (shownView_ == kPrivateView) {
        // In the private view the partner is checked before the text, so a missing partner is
        // reported even when the field is empty. Each refusal returns early and leaves the typed
        // text in the field.
        if (partnerId_ < 0) {
            listener()->addPopBox("您没有聊天对象！");
            return;
        }
        // The cached name must still lead to the stored id; if it leads to another or to none, the
        // partner is reported as offline and nothing is sent.
        if (realtime()->getSFSUserId(partnerName_) != partnerId_) {
            listener()->addPopBox("该玩家不在线！");
            return;
        }
    }
    if (text.empty()) {
        listener()->addPopBox("请输入发送内容！");
        return;
    }
    if (shownView_ == kPrivateView) realtime()->sendSFSPrivateMessage(text, partnerId_);
    else realtime()->sendSFSPublicMessage(text, RealtimeSettings::kLobbyRoom);
    textField_->setText("");
}

// ---- Partner ----

void UserChat::selectPlayerPictureEnterPrivateChat(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    partnerId_ = node->getTag();
    eng::Dictionary* own = eng::Dictionary::create();
    realtime()->getSFSUserInfo(realtime()->getMyUserId(), own);
    if (realtime()->getSFSUserId(own->stringForKey("nickname")) == partnerId_) {
        chatInterfaceSwitching(menu_->getChildByTag(kPrivateView));
    } else {
        listener()->addPopBox("该玩家不在线！");
    }
}

void UserChat::privateChatSelectPlayerPicture(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    // The id is stored first because readPartner looks the partner up by it. The view is not
    // switched here, only the placeholder changes.
    partnerId_ = node->getTag();
    readPartner();
    textField_->setPlaceHolder("您对：" + titled(partnerTitle_, partnerServer_, partnerName_) + "说");
}

void UserChat::clickCloseButtonResponse(eng::Object*) {
    // Closing marks private messages as read in the hall, whichever view was shown. Removal comes
    // last, since it can destroy this popup.
    if (ImmortalAssembly* hall = HallWallet::hall()) hall->unreadPrivate = false;
    removeFromParent();
}
