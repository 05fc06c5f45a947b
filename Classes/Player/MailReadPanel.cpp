/*
 * Lays one mail out over the mail list: cover, frame and header first, then the text, buttons and
 * rewards that its box calls for. The order matters, because the text and the reward grid are
 * measured from the backdrop that addHeader stores, and the text block needs the height worked out
 * in init. The panel sends no request itself: its buttons are bound to handlers of the mail
 * screen. The screen calls rewardsAccepted when the server has confirmed, and that swaps the
 * accept button for the delete button.
 */
#include "Player/MailReadPanel.h"

#include <vector>

#include "Other/AwardBox.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Player/MailRules.h"
#include "Player/MailTransceiver.h"
#include "Player/SocialScreenParts.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
// ---- Layout (the frame's own points) ----
const char* const kFrame = "InterfaceUI/SettingPic/MailPic/mailBg.png";
const eng::Point kFrameAt{340, 480};  // design
// These values index the nodes placed from kHeader, so both lists must keep the same order.
enum HeaderRow { kSenderRow, kSenderFieldRow, kThemeRow, kThemeFieldRow, kBackdropRow };
const std::vector<layout::Row> kHeader = {
    layout::picture("InterfaceUI/SettingPic/MailPic/Sender.png", {100, 815}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/mailBg2.png", {230, 813}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/Theme.png", {100, 750}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/mailBg2.png", {230, 748}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("InterfaceUI/SettingPic/MailPic/LettersBackdrop.png", {0, 0}),
};
constexpr float kFieldTextX = 240, kFieldTextBelow = 9, kHeaderFont = 28;
const eng::Size kSenderBox{215, 50}, kThemeBox{430, 50};
const eng::Point kCloseFromTopRight{140, 50};
constexpr float kTitleBelowTop = 80, kCentreLeft = 15, kBackdropBelowMiddle = 50;
constexpr int kCloseZ = 5, kTextZ = 2, kRewardZ = 1;
constexpr unsigned char kDimOpacity = 125;

// Indexed by the box number worked out in init: 0 personal, 1 system, 2 reward centre.
const char* const kTitles[] = {"InterfaceUI/SettingPic/MailPic/PersonalMailTitle.png",
                               "InterfaceUI/SettingPic/MailPic/SystemMailTitle.png",
                               "InterfaceUI/SettingPic/MailPic/ReceiveAwardsTitle.png"};
const char* const kCloseNormal = "InterfaceUI/SettingPic/MailPic/closeBt1.png";
const char* const kClosePressed = "InterfaceUI/SettingPic/MailPic/closeBt2.png";
const char* const kReplyNormal = "InterfaceUI/SettingPic/MailPic/Reply0.png";
const char* const kReplyPressed = "InterfaceUI/SettingPic/MailPic/Reply1.png";
const char* const kAddFriendNormal = "InterfaceUI/SettingPic/MailPic/AddFriendMail0.png";
const char* const kAddFriendPressed = "InterfaceUI/SettingPic/MailPic/AddFriendMail1.png";
const char* const kDeleteNormal = "InterfaceUI/SettingPic/MailPic/DeleteMore0.png";
const char* const kDeletePressed = "InterfaceUI/SettingPic/MailPic/DeleteMore1.png";
const char* const kAcceptNormal = "InterfaceUI/ControlPic/Charge0.png";
const char* const kAcceptPressed = "InterfaceUI/ControlPic/Charge1.png";
const char* const kRewardBox = "InterfaceUI/SettingPic/MailPic/RewardBox.png";
const char* const kDownArrow = "InterfaceUI/ControlPic/DownArrow.png";
const eng::Point kReplyAt{100, 75}, kAddFriendAt{540, 75};
constexpr float kPlainDeleteY = 105, kRewardDeleteY = 110;

// The text block and its views.
constexpr float kTextFont = 28, kTextWidth = 500;
constexpr float kTextViewX = 100;
const eng::Size kTallTextView{510, 507}, kShortTextView{510, 375};
// The starting scroll offset is this base less the text's height, so each base belongs to the view
// of the same name above.
constexpr float kTallOffsetBase = 508, kShortOffsetBase = 400;
constexpr float kTallTextAbove = 10, kShortTextAbove = 5;

// The reward grid.
constexpr float kGridX = 120, kGridWidth = 500, kGridBelowMiddle = 50, kArrowBelow = 12;
constexpr float kRewardScale = 1.4f;
}  // namespace

MailReadPanel* MailReadPanel::create(MailTransceiver* screen, int mailType, const eng::Dictionary* mail,
                                     const eng::Dictionary* reply) {
    return eng::makeAutoreleased<MailReadPanel>(screen, mailType, mail, reply);
}

// Refuses to build without a screen, a mail or a reply, so the steps below use all three without
// testing them again.
bool MailReadPanel::init(MailTransceiver* screen, int mailType, const eng::Dictionary* mail,
                         const eng::Dictionary* reply) {
    if (!eng::Layer::init() || !screen || !mail || !reply) return false;
    screen_ = screen;
    socialparts::addCover(this, kDimOpacity, eng::bindWeak(screen, &MailTransceiver::clickingBlankButtonAfter));
    frame_ = eng::Sprite::create(kFrame);
    frame_->setPosition(layout::designPoint(kFrameAt));
    addChild(frame_, 0, kFrameTag);
    addHeader(mail);

    if (!reply->hasKey("content")) eng::log("读邮件: 回复没有 content, 正文为空");
    // The time takes the first line of the text itself, so its line break is counted in the height
    // as well.
    text_ = mail->stringForKey("time") + "\n" + reply->stringForKey("content");
    textHeight_ = MailRules::textHeight(text_);

    const eng::Size size = frame_->getContentSize();
    // The backdrop's middle less half its height is its lower edge, from which the text and the
    // rewards are stacked upwards.
    const float backdropBottom = backdrop_->getPosition().y - backdrop_->getContentSize().height / 2;
    const int box = mailType == MailRules::kPersonal ? 0 : mailType == MailRules::kSystem ? 1 : 2;
    eng::Sprite* title = eng::Sprite::create(kTitles[box]);
    title->setPosition(size.width / 2 - kCentreLeft, size.height - kTitleBelowTop);
    frame_->addChild(title);

    // Personal and system mails are finished inside this branch. They leave deleteButton_,
    // rewardView_ and awardList_ unset, so users of those must expect null.
    if (mailType != MailRules::kRewardCentre) {
        if (mailType == MailRules::kPersonal) {
            addButton(kReplyNormal, kReplyPressed, kReplyAt, &MailTransceiver::clickingReplyButtonAfter);
            addButton(kAddFriendNormal, kAddFriendPressed, kAddFriendAt, &MailTransceiver::clickingaddFriendButtonAfter);
        }
        addButton(kDeleteNormal, kDeletePressed, {size.width / 2, kPlainDeleteY}, &MailTransceiver::removePersonalMail);
        addText(kTallTextView, backdropBottom + kTallTextAbove, kTallOffsetBase);
        return true;
    }
    // Kept in a member and made before addRewards, which may hide this button and put the accept
    // button in its place.
    deleteButton_ = addButton(kDeleteNormal, kDeletePressed, {size.width / 2 - kCentreLeft, kRewardDeleteY},
                              &MailTransceiver::removePersonalMail);
    const auto* awards = reply->get<eng::Array>("awards");
    if (!awards) {
        // A reward-centre mail without rewards still shows its text.
        addText(kTallTextView, backdropBottom + kTallTextAbove, kTallOffsetBase);
        return true;
    }
    // The flag in the reply goes before the one in the record. Only a flag that is present and 0
    // means the rewards still wait; with no flag at all the rewards are shown without an accept
    // button and delete stays visible.
    const eng::Object* accept = reply->hasKey("isAccept") ? reply->objectForKey("isAccept") : mail->objectForKey("isAccept");
    addRewards(awards, accept && eng::readInt(accept) == 0);
    return true;
}

// Fills the frame's upper part and sets backdrop_, so it has to run before anything that measures
// from the backdrop.
void MailReadPanel::addHeader(const eng::Dictionary* mail) {
    const eng::Size size = frame_->getContentSize();
    const layout::Placed placed = layout::place(frame_, kHeader);
    backdrop_ = placed.get<eng::Sprite>(kBackdropRow);
    // The row gives only {0, 0}, because the real place depends on the frame's size, known once
    // its picture is loaded.
    backdrop_->setPosition(size.width / 2 - kCentreLeft, size.height / 2 - kBackdropBelowMiddle);
    const auto field = [&](const char* text, const eng::Size& box, int row) {
        eng::LabelTTF* label = eng::LabelTTF::create(text, "", kHeaderFont, box, eng::TextHAlignment::Left,
                                                     eng::TextVAlignment::Center);
        label->setColor(socialparts::kTextColour);
        label->setAnchorPoint(eng::Point(0, 0.5f));
        // The height comes from the placed field picture, so moving a row in kHeader moves its
        // text too: the sender field at 813 puts the text at 804.
        label->setPosition(kFieldTextX, placed.at(row)->getPosition().y - kFieldTextBelow);
        frame_->addChild(label);
    };
    field(mail->stringForKey("sender").c_str(), kSenderBox, kSenderFieldRow);
    field(mail->stringForKey("title").c_str(), kThemeBox, kThemeFieldRow);

    // The screen's closeButtonAfter serves its own close button as well and tells the two apart by
    // tag. kCloseTag here must differ from the screen's, or closing a mail would leave the whole
    // screen.
    auto* close = eng::MenuItemImage::create(kCloseNormal, kClosePressed, eng::bindWeak(screen_, &MailTransceiver::closeButtonAfter));
    close->setTag(kCloseTag);
    close->setPosition(size.width - kCloseFromTopRight.x, size.height - kCloseFromTopRight.y);
    frame_->addChild(socialparts::popupMenu(close), kCloseZ);
}

// Gives each button a menu of its own in the frame and returns the item, so the caller can later
// hide it or reuse its position.
eng::MenuItem* MailReadPanel::addButton(const char* normal, const char* pressed, const eng::Point& at,
                                        void (MailTransceiver::*action)(eng::Object*)) {
    auto* item = eng::MenuItemImage::create(normal, pressed, eng::bindWeak(screen_, action));
    item->setPosition(at);
    frame_->addChild(socialparts::popupMenu(item));
    return item;
}

// Needs text_ and textHeight_ from init. The label and the scrolled layer get the same size, so
// the scroll range matches the estimated height of the text; y is where the view stands in the
// frame.
void MailReadPanel::addText(const eng::Size& view, float y, float offsetBase) {
    textLabel_ = eng::LabelTTF::create(text_, "", kTextFont, {kTextWidth, textHeight_}, eng::TextHAlignment::Left,
                                       eng::TextVAlignment::Top);
    textLabel_->setColor(socialparts::kTextColour);
    textLabel_->setAnchorPoint(eng::Point(0, 0));
    textLabel_->setPosition(0, 0);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({kTextWidth, textHeight_});
    content->addChild(textLabel_);
    textView_ = MyScrollView::create(view, content);
    textView_->setDirection(kMyScrollViewDirectionVertical);
    textView_->setBounceable(false);
    textView_->setPosition(kTextViewX, y);
    // Offsets count from the lower edge, so this brings the top of the text into view first. In
    // the tall view a text 1008 high starts at 508 - 1008 = -500, and one 144 high at 364, which
    // lifts it to the top.
    textView_->setContentOffset({0, offsetBase - textHeight_}, false);
    frame_->addChild(textView_, kTextZ);
}

// Stacks the reward box on the backdrop's lower edge, the shorter text view above it and the
// scrolling grid over the box. The box comes first because the text's place depends on its height.
void MailReadPanel::addRewards(const eng::Array* awards, bool waiting) {
    const float backdropBottom = backdrop_->getPosition().y - backdrop_->getContentSize().height / 2;
    const int count = static_cast<int>(awards->count());
    const MailRules::RewardGrid grid = MailRules::rewardGrid(count);
    eng::Sprite* box = eng::Sprite::create(kRewardBox);
    box->setAnchorPoint(eng::Point(0.5f, 0));
    box->setPosition(backdrop_->getPosition().x, backdropBottom);
    box->setScaleY(grid.boxScaleY);
    frame_->addChild(box, kRewardZ);
    const float boxHeight = box->getContentSize().height;
    addText(kShortTextView, backdropBottom + kShortTextAbove + boxHeight, kShortOffsetBase);

    // The accept button stands exactly where delete was, so waiting rewards can't be thrown away
    // from the reader. Its menu carries a tag, by which acceptMenu finds it again.
    if (waiting) {
        deleteButton_->setVisible(false);
        auto* accept = eng::MenuItemImage::create(kAcceptNormal, kAcceptPressed,
                                                  eng::bindWeak(screen_, &MailTransceiver::clickingChargeButtonAfter));
        accept->setPosition(deleteButton_->getPosition());
        frame_->addChild(socialparts::popupMenu(accept), 0, kAcceptMenuTag);
    }

    awardList_.reset(eng::Array::create());
    eng::Layer* cells = eng::Layer::create();
    cells->setContentSize({kGridWidth, grid.height});
    const eng::Point gridAt{kGridX, backdropBottom + boxHeight / 2 - kGridBelowMiddle};
    // The visible rectangle of the cells' menus is given in world points while gridAt is in the
    // frame's, so it is converted. The frame must already have its position here.
    const eng::Point windowAt = frame_->convertToWorldSpace(gridAt);
    for (int i = 0; i < count; ++i) {
        const auto* award = dynamic_cast<const eng::Dictionary*>(awards->objectAtIndex(static_cast<std::size_t>(i)));
        if (!award) {
            eng::log("读邮件: 第 %d 个奖励不是记录, 略过", i + 1);
            continue;
        }
        eng::Dictionary* copy = eng::Dictionary::create();
        // Just these four keys are carried over, and one that is absent in the reply stays absent
        // in the copy.
        for (const char* key : {"item", "awardId", "num", "star"})
            if (award->hasKey(key)) copy->setObject(award->objectForKey(key), key);
        // The copy is added before the cell is made, so awardList_ also holds a reward whose cell
        // could not be created.
        awardList_->addObject(copy);
        AwardBox* cell = AwardBox::createBox(award->intForKey("item"), award->intForKey("awardId"), award->intForKey("num"),
                                             award->intForKey("star"), 1);
        if (!cell) continue;
        cell->setScale(kRewardScale);
        // The place goes by the index in the reply, so a skipped entry leaves a gap instead of
        // shifting the later rewards.
        cell->setPosition(MailRules::rewardPoint(i, grid.height));
        // The rectangle is the shown window of the grid, the same for each cell, and not the
        // cell's own area.
        if (cell->boxMenu)
            cell->boxMenu->settingVisibleRect(static_cast<int>(windowAt.x), static_cast<int>(windowAt.y),
                                              static_cast<int>(kGridWidth), static_cast<int>(grid.viewHeight));
        cells->addChild(cell);
    }
    rewardView_ = MyScrollView::create({kGridWidth, grid.viewHeight}, cells);
    rewardView_->setDirection(kMyScrollViewDirectionVertical);
    rewardView_->setBounceable(false);
    rewardView_->setPosition(gridAt);
    // Starts at the first row. Twelve rewards give a content of 420 in a view of 220, so the
    // offset is -200; up to ten rewards both heights are equal and it is 0.
    rewardView_->setContentOffset({0, grid.viewHeight - grid.height}, false);
    frame_->addChild(rewardView_, kRewardZ);
    // With ten rewards or fewer there is nothing to scroll, and rewardArrow_ stays null.
    if (!grid.arrow) return;
    rewardArrow_ = eng::Sprite::create(kDownArrow);
    rewardArrow_->setPosition(gridAt.x + kGridWidth / 2, gridAt.y - kArrowBelow);
    frame_->addChild(rewardArrow_, kRewardZ);
}

// Looked up by tag on each call instead of being stored, so after the menu's removal it gives null
// and not a stale pointer.
eng::Node* MailReadPanel::acceptMenu() const { return frame_ ? frame_->getChildByTag(kAcceptMenuTag) : nullptr; }

// Both parts are tested, so a mail without these buttons or a second call does no harm.
void MailReadPanel::rewardsAccepted() {
    if (deleteButton_) deleteButton_->setVisible(true);
    if (eng::Node* menu = acceptMenu()) menu->removeFromParent();
}
