/*
 * Builds one row of sprites and labels for each series in the main-line list, and keeps a row
 * current as its steps are claimed. creatZXRWLayer lays everything out from the server-style
 * entries of id and status, then fills the texts through updateMainTaskLabel. A claim press goes
 * to the owner layer; showNextStep later moves that row on without a rebuild. Child tags tie it
 * together: labels are found by series number, claim buttons by the id of the step they stand for.
 */
#include "Player/MainTaskPanel.h"

#include <string>

#include "Other/Layout.h"
#include "Player/DailyTaskLayer.h"
#include "Player/DailyTaskRules.h"
#include "Player/TaskFlash.h"
#include "Player/TaskNodes.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"

using TaskNodes::addSprite;

namespace {
const eng::Color3B kTextColour{39, 51, 51};
const char* const kHelpFile = "OtherPic/help.plist";
const char* const kTextsKey = "zhuXianTask";

// ---- Layout (design points; a row's offsets from its base line) ----
const eng::Size kPanelBlocker{640, 480};
const eng::Point kPanelCentre{320, 530};
constexpr float kFirstRowY = 628, kRowStep = 110;
const char* const kClaim = "InterfaceUI/TaskPic/ReceiveTasks0.png";
const char* const kClaimPressed = "InterfaceUI/TaskPic/ReceiveTasks1.png";
const char* const kOpen = "InterfaceUI/TaskPic/ReceiveTasks2.png";
const char* const kClaimed = "InterfaceUI/TaskPic/ReceiveTasks3.png";
const eng::Rect kButtonRect{0, 0, 75, 75};
const char* const kRowBox = "InterfaceUI/TaskPic/taskBox2.png";
const char* const kTipIcon = "InterfaceUI/TaskPic/tipIcon.png";
const char* const kRewardIcons[] = {
    "InterfaceUI/ActivityPic/SmallCoins.png", "InterfaceUI/ActivityPic/SmallLQ.png", "InterfaceUI/ActivityPic/SmallElement.png",
};
const eng::Point kClaimAt{542, 1}, kBoxAt{97, -40}, kTipAt{122, 20};
const eng::Point kRewardAt{417, -30}, kDescriptionAt{137, 8}, kProgressAt{207, -30}, kIconAt{387, -16};
constexpr float kLabelSize = 22, kIconScale = 0.8f;

// Adds the row's base line to the offset before the conversion to screen points, so the reward
// label (-30) of row 1 sits at design y 518 - 30 = 488.
eng::Point onRow(const eng::Point& offset, float y) { return layout::designPoint(offset.x, y + offset.y); }

void addLabel(eng::Node* parent, const eng::Point& at, int tag) {
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", kLabelSize);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setColor(kTextColour);
    label->setPosition(at);
    parent->addChild(label, 4, tag);
}

// A tag with no label behind it is skipped silently, which covers a series whose row was not
// built.
void setText(eng::Node* parent, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(parent->getChildByTag(tag))) label->setString(text);
}
}  // namespace

MainTaskPanel* MainTaskPanel::create(DailyTaskLayer* owner) { return eng::makeAutoreleased<MainTaskPanel>(owner); }

// Can be called again: the old children go first, and claimMenu_, which pointed at one of them, is
// replaced before it is used.
void MainTaskPanel::creatZXRWLayer(const eng::Array* list) {
    removeAllChildren();
    eng::MenuItem* still = eng::MenuItem::createWithSize(kPanelBlocker);
    still->setPosition(layout::designPoint(kPanelCentre));
    addChild(layout::menuAtOrigin(still));
    claimMenu_ = layout::menuAtOrigin(eng::Menu::create());
    addChild(claimMenu_, 2);
    // A null list gives no rows, and the upper limit keeps r within the per-row tables such as
    // kRewardIcons.
    const int rows = list ? std::min(static_cast<int>(list->count()), DailyTaskRules::kSeriesCount) : 0;
    if (rows < DailyTaskRules::kSeriesCount) eng::log("主线任务: 列表只有 %d 个系列", rows);
    for (int r = 0; r < rows; ++r) {
        const auto* entry = list->at<eng::Dictionary>(static_cast<std::size_t>(r));
        const int id = entry ? entry->intForKey("id") : 0;
        const int status = entry ? entry->intForKey("status") : 0;
        const float y = kFirstRowY - kRowStep * static_cast<float>(r);
        // A null entry reads as id 0 and status 0, so it gets the plain icon here. A status other
        // than 0 or 1 with a real id gets neither icon nor button.
        if (id == 0 || status == 0) {
            addSprite(this, kOpen, onRow(kClaimAt, y), 2);
        } else if (status == 1) {
            eng::MenuItemImage* claim = eng::MenuItemImage::create(
                kClaim, kClaimPressed, eng::bindWeak(owner_, &DailyTaskLayer::chickMainTaskReceiveRewardAfter));
            // The tag is the step's id, not the row; claimButton searches by it.
            claim->setTag(id);
            claim->setPosition(onRow(kClaimAt, y));
            claimMenu_->addChild(claim);
            TaskFlash::addOnButton(claim, kFlameTag);
        }
        addSprite(this, kRowBox, onRow(kBoxAt, y), 1, eng::Point(0, 0))->setTag(kBoxTag + r);
        addSprite(this, kTipIcon, onRow(kTipAt, y), 1);
        addLabel(this, onRow(kRewardAt, y), kRewardLabelTag + r);
        addLabel(this, onRow(kDescriptionAt, y), kDescriptionTag + r);
        addLabel(this, onRow(kProgressAt, y), kProgressTag + r);
        addSprite(this, kRewardIcons[r], onRow(kIconAt, y), 4)->setScale(kIconScale);
        // Must follow the addLabel calls, since the texts are set by looking the labels up by tag.
        // The row goes in with the id because an id of 0 is the same in every row.
        updateMainTaskLabel(DailyTaskRules::rowId(r, id), status);
    }
}

void MainTaskPanel::updateMainTaskLabel(int id, int status) {
    const int series = DailyTaskRules::seriesOf(id);
    const eng::Dictionary* help = eng::plist::readDictionary(kHelpFile);
    const auto labels = DailyTaskRules::mainLabels(id, status, owner_ ? owner_->getCardKindCount() : 0,
                                                   help ? help->get<eng::Dictionary>(kTextsKey) : nullptr);
    // Leaves the old texts standing when the id yields no series or no labels.
    if (series < 0 || !labels) {
        eng::log("主线任务: id %d 不属于任何系列", id);
        return;
    }
    setText(this, kRewardLabelTag + series, labels->reward);
    setText(this, kDescriptionTag + series, labels->description);
    setText(this, kProgressTag + series, labels->progress);
}

eng::MenuItem* MainTaskPanel::claimButton(int id) const {
    return claimMenu_ ? dynamic_cast<eng::MenuItem*>(claimMenu_->getChildByTag(id)) : nullptr;
}

// Texts change first, so they are updated even when the row has no claim button and the method
// returns early.
void MainTaskPanel::showNextStep(int claimedId, int nextId, int nextStatus) {
    updateMainTaskLabel(nextId, nextStatus);
    auto* button = dynamic_cast<eng::MenuItemSprite*>(claimButton(claimedId));
    if (!button) return;
    const bool complete = nextId == 0 || nextId == -1 || nextId == -2;
    // With the series complete or the next step still open, the button is disabled and loses its
    // flame. Otherwise it stays enabled with the flame on, ready for the next claim.
    if (complete || nextStatus == 0) {
        button->setDisabledImage(eng::Sprite::create(complete ? kClaimed : kOpen, kButtonRect));
        button->setEnabled(false);
        if (eng::Node* flame = button->getChildByTag(kFlameTag)) button->removeChild(flame, true);
    }
    // Comes after the lookup by claimedId; from here on claimButton finds this button only under
    // nextId.
    button->setTag(nextId);
}
