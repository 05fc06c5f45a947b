/*
 * Draws the daily tab from one list that holds the tasks first and the chests after them.
 * creatMRRWLayer clears the panel and rebuilds it in full: touch blocker, refresh button, chests,
 * progress bar, then the scrolling task rows. Rows and chests that can be claimed call the owning
 * layer, with the entry's id as the button's tag. When the server confirms a claim, the layer
 * calls markClaimed, which finds the control by that id and changes it in place without a rebuild.
 */
#include "Player/DailyTaskPanel.h"

#include <string>
#include <vector>

#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Player/DailyTaskLayer.h"
#include "Player/DailyTaskRules.h"
#include "Player/TaskFlash.h"
#include "Player/TaskNodes.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

using TaskNodes::addSprite;

namespace {
const eng::Color3B kTextColour{39, 51, 51};

// ---- The tab (design points) ----
const eng::Size kPanelBlocker{640, 600};
const eng::Point kPanelCentre{320, 530};
const char* const kNoTasksNotice = "InterfaceUI/TaskPic/noticeBg.png";
const eng::Point kNoticeAt{320, 550};
enum RefreshRow { kRefreshRow };
const std::vector<layout::Row> kRefreshRows = {
    layout::button("InterfaceUI/ControlPic/pandaBt1.png", "InterfaceUI/ControlPic/pandaBt2.png", {125, 775}).inDesign(),
};
const char* const kRefreshIcon = "InterfaceUI/ControlPic/pandaRefreshIcon.png";
const eng::Point kRefreshIconAt{66, 46};

// ---- The chests ----
const eng::Size kChestSize{85, 85};
// Indexed by chest slot, so DailyTaskRules::kChestCount must not exceed the number of points here.
const eng::Point kChestsAt[] = {{185, 306}, {321, 306}, {458, 306}};
const char* const kChestSheet = "InterfaceUI/SpecialPic/circleSpecial.plist";
const char* const kChestFrame = "circleAward%d.png";
constexpr int kChestFrames = 15;
constexpr float kChestFrameSeconds = 0.15f;
const eng::Point kChestCircleAt{-14, -14};
constexpr float kChestCircleScale = 0.75f;
const char* const kClaimedMark = "InterfaceUI/ControlPic/statusLQ.png";
// Half of kChestSize on both axes, 85 / 2 = 42.5, which centres the mark on the chest; the two
// change together.
const eng::Point kClaimedMarkAt{42.5f, 42.5f};

// ---- The bar and its count ----
const char* const kBar = "InterfaceUI/TaskPic/dayProgress.png";
const eng::Point kBarAt{320, 250};
constexpr float kBarSeconds = 1.5f;
const std::vector<layout::Row> kProgressRows = {
    layout::picture("InterfaceUI/TaskPic/numBg.png", {110, 245}).inDesign(),
    layout::picture("InterfaceUI/TaskPic/progressIcon1.png", {180, 245}).inDesign(),
    layout::picture("InterfaceUI/TaskPic/progressIcon2.png", {318, 245}).inDesign(),
    layout::picture("InterfaceUI/TaskPic/progressIcon3.png", {456, 245}).inDesign(),
    layout::picture("InterfaceUI/TaskPic/upArrow.png", {320, 700}).inDesign(),
    layout::picture("InterfaceUI/TaskPic/downArrow.png", {320, 360}).inDesign(),
};
const char* const kCountFont = "InterfaceUI/GuessCardPic/Font.png";
constexpr unsigned kCountCellWidth = 23, kCountCellHeight = 31;
// The font picture holds its characters in code order from '+', so '/' is cell 4 and '0' is cell
// 5. The text "3/6" uses cells 8, 4 and 11.
constexpr char kCountFirstChar = '+';
constexpr float kCountScale = 0.8f;
const eng::Point kCountAboveBg{0, 5};
// The same point as the numBg.png row in kProgressRows; moving one without the other pulls the
// count off its plate.
const eng::Point kNumBgAt{110, 245};

// ---- The task rows ----
constexpr float kRowWidth = 450, kRowHeight = 110, kRowTopGap = 90;
const eng::Size kViewSize{500, 320};
const eng::Point kViewAt{90, 370};
const char* const kRowBox = "InterfaceUI/TaskPic/taskBox2.png";
const char* const kTipIcon = "InterfaceUI/TaskPic/tipIcon.png";
const char* const kExpIcon = "InterfaceUI/TaskPic/expIcon.png";
const char* const kClaim = "InterfaceUI/TaskPic/ReceiveTasks0.png";
const char* const kClaimPressed = "InterfaceUI/TaskPic/ReceiveTasks1.png";
const char* const kOpen = "InterfaceUI/TaskPic/ReceiveTasks2.png";
const char* const kClaimed = "InterfaceUI/TaskPic/ReceiveTasks3.png";
const eng::Rect kClaimedRect{0, 0, 75, 75};
const eng::Point kBoxAt{10, 0}, kTipAt{35, 60}, kExpAt{280, 10}, kClaimAt{450, 39};
const eng::Point kProgressAt{130, 10}, kDetailsAt{50, 46}, kPrizeAt{320, 8};

// The x of a row offset is counted from the content's left edge, and only the y is relative to the
// row.
eng::Point onRow(const eng::Point& offset, float y) { return eng::Point(offset.x, y + offset.y); }

eng::LabelTTF* addText(eng::Node* parent, const std::string& text, float size, const eng::Point& at) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setColor(kTextColour);
    label->setPosition(at);
    parent->addChild(label, 4);
    return label;
}

}  // namespace

DailyTaskPanel* DailyTaskPanel::create(DailyTaskLayer* owner) { return eng::makeAutoreleased<DailyTaskPanel>(owner); }

// Adds the notice without clearing anything, so the caller must have an empty panel, as both
// callers in DailyTaskLayer do.
void DailyTaskPanel::showNoTasks() {
    addSprite(this, kNoTasksNotice, layout::designPoint(kNoticeAt), kNoticeZ);
}

void DailyTaskPanel::creatMRRWLayer(const eng::Array* list) {
    removeAllChildren();
    // These point at children that have just been removed, so they are reset before the rebuild.
    // refreshButton_ stays null when the player has no refresh left.
    chestMenu_ = rowMenu_ = nullptr;
    refreshButton_ = nullptr;
    rowList_ = nullptr;
    // Touches on the panel go no further.
    eng::MenuItem* still = eng::MenuItem::createWithSize(kPanelBlocker);
    still->setPosition(layout::designPoint(kPanelCentre));
    addChild(layout::menuAtOrigin(still));
    if (UserInfo::shareSingleton()->ableRefreshDailyTask > 0) {
        const layout::Placed refresh = layout::place(this, kRefreshRows);
        refreshButton_ = refresh.get<eng::MenuItem>(kRefreshRow);
        refreshButton_->setCallback(eng::bindWeak(owner_, &DailyTaskLayer::refreshTaskInterface));
        addSprite(refreshButton_, kRefreshIcon, kRefreshIconAt, 0)->setTag(kRefreshIconTag);
    }
    addChests(list);
    addProgress(list);
    refreshMRRWLayer(list);
}

void DailyTaskPanel::addChests(const eng::Array* list) {
    chestMenu_ = layout::menuAtOrigin(eng::Menu::create());
    addChild(chestMenu_, 1);
    // The number of tasks is also the index of the first chest. With nine entries of which six are
    // tasks, k runs from 6 to 8 and slot from 0 to 2. A null list counts as empty and gives an
    // empty menu.
    const int first = DailyTaskRules::taskCount(list);
    const int count = list ? static_cast<int>(list->count()) : 0;
    for (int k = first, slot = 0; k < count && slot < DailyTaskRules::kChestCount; ++k, ++slot) {
        const auto* entry = list->at<eng::Dictionary>(static_cast<std::size_t>(k));
        // An entry that is not a dictionary still takes its slot, as a disabled chest with id 0.
        const int id = entry ? entry->intForKey("id") : 0;
        const int status = entry ? entry->intForKey("status") : 0;
        eng::MenuItem* chest = eng::MenuItem::createWithSize(kChestSize, eng::bindWeak(owner_, &DailyTaskLayer::chickReceiveRewardAfter));
        chest->setTag(id);
        chest->setPosition(layout::designPoint(kChestsAt[slot]));
        chestMenu_->addChild(chest);
        // Status 1 means ready to claim: the chest stays enabled and gets the turning circle.
        // Other chests are disabled, and status 2 adds the claimed mark.
        if (status == 1) {
            eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
            cache.addSpriteFramesWithFile(kChestSheet);
            std::vector<eng::SpriteFrame*> frames;
            // Frames absent from the sheet are skipped; if none is found the circle is added
            // without an animation.
            for (int f = 1; f <= kChestFrames; ++f)
                if (eng::SpriteFrame* frame = cache.spriteFrameByName(numberedName(kChestFrame, f))) frames.push_back(frame);
            eng::Sprite* circle = eng::Sprite::createWithSpriteFrameName(numberedName(kChestFrame, 1));
            circle->setAnchorPoint(eng::Point(0, 0));
            circle->setPosition(kChestCircleAt);
            circle->setScale(kChestCircleScale);
            if (!frames.empty())
                circle->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kChestFrameSeconds))));
            // The circle carries the chest's own id as its tag, which is how markClaimed finds and
            // removes it.
            chest->addChild(circle, 5, id);
            continue;
        }
        chest->setEnabled(false);
        if (status == 2) addSprite(chest, kClaimedMark, kClaimedMarkAt, 1);
    }
}

void DailyTaskPanel::addProgress(const eng::Array* list) {
    const int done = DailyTaskRules::doneCount(list);
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(kBar));
    bar->setType(eng::ProgressTimerType::Bar);
    // With the midpoint at the left and change along x only, the bar fills from left to right. It
    // starts at 0 and runs to its value in kBarSeconds.
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPosition(layout::designPoint(kBarAt));
    bar->setPercentage(0);
    addChild(bar);
    bar->runAction(eng::ProgressTo::create(kBarSeconds, DailyTaskRules::barPercent(done)));
    layout::place(this, kProgressRows);
    // The total is the literal 6 and does not follow the list, so four done tasks always read
    // "4/6".
    eng::LabelAtlas* count = eng::LabelAtlas::create(std::to_string(done) + "/6", kCountFont, kCountCellWidth,
                                                     kCountCellHeight, kCountFirstChar);
    count->setAnchorPoint(layout::kCentre);
    count->setScale(kCountScale);
    count->setPosition(layout::designPoint(kNumBgAt + kCountAboveBg));
    addChild(count);
}

void DailyTaskPanel::refreshMRRWLayer(const eng::Array* list) {
    const eng::Array* texts = eng::plist::readArray(kTextTable);
    // An unreadable text table does not stop the build: boxes, icons and claim buttons are still
    // made.
    if (!texts) eng::log("每日任务: %s 读不到, 任务没有文字", kTextTable);
    const int tasks = DailyTaskRules::taskCount(list);
    const float contentH = kRowHeight * static_cast<float>(tasks);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kRowWidth, contentH));
    rowList_ = MyScrollView::create(kViewSize, content);
    rowList_->setDirection(kMyScrollViewDirectionVertical);
    rowList_->setPosition(layout::designPoint(kViewAt));
    rowList_->setTouchPriority(kListPriority);
    rowList_->setDelegate(owner_);
    // Six tasks make the content 660 high in a view of 320, so the offset is 320 - 660 = -340,
    // which lines up the top edges of content and view.
    rowList_->setContentOffset(eng::Point(0, kViewSize.height - contentH), false);  // the top row first
    addChild(rowList_, kListZ);
    rowMenu_ = layout::menuAtOrigin(eng::Menu::create(), kRowMenuPriority);
    // The menu lies inside the content, so the claim buttons scroll with their rows.
    content->addChild(rowMenu_, 5);
    for (int k = 0; k < tasks; ++k) {
        const auto* entry = list->at<eng::Dictionary>(static_cast<std::size_t>(k));
        // A bad entry leaves a gap, because the height of each row comes from its index and not
        // from the rows drawn so far.
        if (!entry) continue;
        const int id = entry->intForKey("id");
        const int status = entry->intForKey("status");
        const int total = entry->intForKey("totalNum");
        // Rows run downwards from the top. With six tasks, y is 660 - 90 = 570 for the first row
        // and 570 - 550 = 20 for the last.
        const float y = contentH - kRowTopGap - kRowHeight * static_cast<float>(k);
        addSprite(content, kRowBox, onRow(kBoxAt, y), 1, eng::Point(0, 0))->setTag(id);
        addSprite(content, kTipIcon, onRow(kTipAt, y), 0);
        addSprite(content, kExpIcon, onRow(kExpAt, y), 4, eng::Point(0, 0));
        // Only status 1 gives a button. Other rows get a plain picture, claimed for status 2 and
        // open for the rest, so claimControl finds no control for them.
        if (status == 1) {
            eng::MenuItemImage* claim =
                eng::MenuItemImage::create(kClaim, kClaimPressed, eng::bindWeak(owner_, &DailyTaskLayer::chickReceiveRewardAfter));
            claim->setTag(id);
            claim->setPosition(onRow(kClaimAt, y));
            rowMenu_->addChild(claim);
            TaskFlash::addOnButton(claim, kFlameTag);
        } else {
            addSprite(content, status == 2 ? kClaimed : kOpen, onRow(kClaimAt, y), 2);
        }
        addText(content, DailyTaskRules::progressText(id, entry->intForKey("process"), total), 22, onRow(kProgressAt, y));
        // A task without a row in the table keeps its box and progress but has no details or prize
        // text.
        if (const eng::Dictionary* text = findRow(texts, id)) {
            addText(content, DailyTaskRules::detailsText(text->stringForKey("details"), total), 23, onRow(kDetailsAt, y));
            addText(content, text->stringForKey("prizesNum1"), 22, onRow(kPrizeAt, y));
        }
    }
}

// Looks among the task buttons first and then the chests, so an id must be unique across both.
// Before the first build both menus are null and the result is null.
eng::MenuItem* DailyTaskPanel::claimControl(int id) const {
    for (eng::Menu* menu : {rowMenu_, chestMenu_}) {
        if (!menu) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(id))) return item;
    }
    return nullptr;
}

bool DailyTaskPanel::markClaimed(int id) {
    eng::MenuItem* control = claimControl(id);
    // False tells the layer that the reply fits no control, and it then gives no reward.
    if (!control) return false;
    control->setEnabled(false);
    // Ids up to kLastTaskId are task rows and higher ones are chests, which decides what has to be
    // swapped.
    if (id <= DailyTaskRules::kLastTaskId) {
        if (auto* button = dynamic_cast<eng::MenuItemSprite*>(control))
            button->setDisabledImage(eng::Sprite::create(kClaimed, kClaimedRect));
        if (eng::Node* flame = control->getChildByTag(kFlameTag)) control->removeChild(flame, true);
        return true;
    }
    if (eng::Node* circle = control->getChildByTag(id)) control->removeChild(circle, true);
    addSprite(control, kClaimedMark, kClaimedMarkAt, 1);
    return true;
}
