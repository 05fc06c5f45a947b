/*
 * Runs the popup for the current guided task. init() builds the widgets and refreshInterface fills
 * them from a task number and its status. A claim sets claimPending_ and sends the task id;
 * receiveTasksCallBack uses up that flag, writes the progress, the status and the next curTask
 * into the shared UserInfo, then either refreshes the same widgets or lets showStageEnd swap them
 * for a banner. After that swap the widget pointers are null.
 */
#include "Player/TaskLayer.h"

#include <string>
#include <vector>

#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Frame/Globals.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Player/GuidedTasks.h"
#include "Player/TaskFlash.h"
#include "Player/TaskNodes.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"

namespace {

const eng::Color3B kTextColour{39, 51, 51};
constexpr unsigned char kDimOpacity = 170;
constexpr float kDimSeconds = 0.1f;
const char* const kHelpFile = "OtherPic/help.plist";
const char* const kNoNetwork = "网络异常,请重新操作";

// ---- Layout (design points) ----
const layout::Row kNoviceTitle = layout::picture("InterfaceUI/TaskPic/guideNewer.png", {160, 606}, 0, layout::kNoTag, {0.5f, 0}).inDesign();
const layout::Row kAdvancedTitle = layout::picture("InterfaceUI/TaskPic/guideJinjie.png", {160, 455}, 0, layout::kNoTag, {0.5f, 0}).inDesign();
const char* const kNovicePanelTitle = "InterfaceUI/TaskPic/newTitle.png";
const char* const kAdvancedPanelTitle = "InterfaceUI/TaskPic/jinTitle.png";
const layout::Row kPanel = layout::picture("InterfaceUI/TaskPic/TaskDescription.png", {320, 450}, 0, TaskLayer::kPanelTag).inDesign();
const char* const kTaskBox = "InterfaceUI/TaskPic/taskBox.png";
const char* const kTipIcon = "InterfaceUI/TaskPic/tipIcon.png";
const eng::Point kTipOnBox{20, 95};
constexpr float kPanelTitleBelowTop = 23;

// Indices into kRewardRows, in the same order. They serve only while init() holds the placed rows;
// later lookups go by tag.
enum RewardRow { kFirstReward, kSecondReward, kFirstLabel, kSecondLabel, kProgress };
const char* const kRewardStandIn = "InterfaceUI/ActivityPic/SmallGold.png";
const eng::Point kFirstRewardAt{330, 405}, kSecondRewardAt{430, 405};
// The labels are anchored at their left middle, so the first one starts at x 330 + 25 = 355 and
// runs to the right.
const eng::Point kLabelBesideReward{25, 0};
const std::vector<layout::Row> kRewardRows = {
    layout::picture(kRewardStandIn, kFirstRewardAt, 0, TaskLayer::kFirstRewardTag).inDesign(),
    layout::picture(kRewardStandIn, kSecondRewardAt, 0, TaskLayer::kSecondRewardTag).inDesign(),
    layout::label("", "Arial", 23, kFirstRewardAt + kLabelBesideReward, 1, TaskLayer::kFirstLabelTag, {0, 0.5f}).withColour(kTextColour).inDesign(),
    layout::label("", "Arial", 23, kSecondRewardAt + kLabelBesideReward, 1, TaskLayer::kSecondLabelTag, {0, 0.5f}).withColour(kTextColour).inDesign(),
    layout::label("", "Arial", 23, {220, 406}, 1, TaskLayer::kProgressTag).withColour(kTextColour).inDesign(),
};
constexpr float kRewardScale = 0.85f;

const char* const kClose = "InterfaceUI/ControlPic/Close4Bt1.png";
const char* const kClosePressed = "InterfaceUI/ControlPic/Close4Bt2.png";
// Measured from the panel's top-right corner: 57 to the left and 25 down.
const eng::Point kCloseFromPanelCorner{-57, -25};
const char* const kClaim = "InterfaceUI/TaskPic/ReceiveTasks0.png";
const char* const kClaimPressed = "InterfaceUI/TaskPic/ReceiveTasks1.png";
const char* const kClaimDisabled = "InterfaceUI/TaskPic/ReceiveTasks2.png";
const eng::Point kClaimAt{538, 450};
constexpr int kFlashZ = 5;

const eng::Size kTextBox{385, 70};
constexpr float kTextSize = 22;
const eng::Point kTextAboveBox{0, 15};

// ---- The stage-end banners ----
const char* const kNoviceEnd = "InterfaceUI/ControlPic/language.png";
const char* const kChainEnd = "InterfaceUI/ControlPic/language1.png";
const eng::Point kBannerAt{320, 555};
constexpr float kBannerWait = 1.6f, kBannerGrow = 0.8f, kBannerFade = 1.6f, kBannerScale = 1.2f;

// A null node or one that is not a label is ignored, which lets callers pass the result of
// getChildByTag unchecked.
void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(node)) label->setString(text);
}
}  // namespace

TaskLayer* TaskLayer::create() {
    // This also refuses the -1 that receiveTasksCallBack stores after the last task, so a finished
    // chain opens no popup.
    if (UserInfo::shareSingleton()->curTask < GuidedTasks::kFirstTask) {
        eng::log("引导任务: curTask %d 没有任务可显示", UserInfo::shareSingleton()->curTask);
        return nullptr;
    }
    return eng::makeAutoreleased<TaskLayer>();
}

TaskLayer::~TaskLayer() { ScreenRegistry::leave(listener()->registry.taskLayer, this); }

bool TaskLayer::init() {
    if (!eng::Layer::init()) return false;
    const UserInfo* player = UserInfo::shareSingleton();
    ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, 0);
    // A touch outside the panel closes the popup.
    ModalShape::addBlocker(this, eng::kMenuDefaultPriority, eng::bindWeak(this, &TaskLayer::removeMyself));
    // What showStageEnd must throw away goes under contentLayer. The dimmer and the blocker hang
    // on the popup itself, so they outlast the content and a touch can still close the popup while
    // a banner shows.
    contentLayer = eng::Layer::create();
    contentLayer->setAnchorPoint(eng::Point(0, 0));
    contentLayer->setPosition(eng::Point(0, 0));
    addChild(contentLayer);

    const bool novice = GuidedTasks::isNovice(player->curTask);
    layout::place(contentLayer, {novice ? kNoviceTitle : kAdvancedTitle});
    addPanel(contentLayer, novice);

    const layout::Placed rewards = layout::place(contentLayer, kRewardRows);
    // Both sprites start hidden with the same picture; refreshInterface gives them the task's own
    // pictures and shows the ones in use.
    for (const RewardRow row : {kFirstReward, kSecondReward}) {
        rewards.at(row)->setScale(kRewardScale);
        rewards.at(row)->setVisible(false);
    }
    setText(rewards.at(kProgress), player->process);

    eng::Node* panel = contentLayer->getChildByTag(kPanelTag);
    const eng::Size panelSize = panel->getContentSize();
    // The panel's position is its centre, so adding half its size gives the top-right corner.
    const eng::Point corner = panel->getPosition() + eng::Point(panelSize.width / 2, panelSize.height / 2);
    eng::MenuItemImage* close = eng::MenuItemImage::create(kClose, kClosePressed, eng::bindWeak(this, &TaskLayer::removeMyself));
    close->setPosition(corner + kCloseFromPanelCorner);
    claimButton = eng::MenuItemImage::create(kClaim, kClaimPressed, kClaimDisabled,
                                             eng::bindWeak(this, &TaskLayer::chickReceiveTasksAfter));
    claimButton->setPosition(layout::designPoint(kClaimAt));
    // With the menu at the origin, its items use the coordinates of contentLayer. The flame below
    // relies on this when it copies the claim button's position.
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    menu->addChild(close);
    menu->addChild(claimButton);
    contentLayer->addChild(menu, 1);

    // The flame is a sibling of the menu, not a child of the button, and its z of 5 puts it above
    // the menu's 1. It stays hidden until refreshInterface finds a reward waiting.
    claimFlash = TaskFlash::create();
    claimFlash->setPosition(claimButton->getPosition());
    claimFlash->setScale(TaskFlash::kButtonScale);
    claimFlash->setRotation(TaskFlash::kButtonRotation);
    claimFlash->setVisible(false);
    contentLayer->addChild(claimFlash, kFlashZ);

    taskText = eng::LabelTTF::create("", "Arial", kTextSize, kTextBox, eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    taskText->setColor(kTextColour);
    taskText->setPosition(eng::Point(panelSize.width / 2, panelSize.height / 2) + kTextAboveBox);  // the box's centre
    panel->addChild(taskText, 1);

    // Comes last because refreshInterface skips widgets that are still null, so an earlier call
    // would leave them unfilled.
    refreshInterface(player->curTask, GuidedTasks::statusOf(player->taskStatus.get(), player->curTask));
    return true;
}

// Runs before init() looks the panel up by kPanelTag to place the close button and the task text.
void TaskLayer::addPanel(eng::Node* content, bool novice) {
    const layout::Placed placed = layout::place(content, {kPanel});
    eng::Node* panel = placed.at(0);
    const eng::Size size = panel->getContentSize();
    // Touches on the panel neither close the popup nor reach anything below.
    eng::MenuItem* still = eng::MenuItem::createWithSize(size);
    still->setAnchorPoint(eng::Point(0, 0));
    still->setPosition(eng::Point(0, 0));
    panel->addChild(layout::menuAtOrigin(still));
    eng::Sprite* title = eng::Sprite::create(novice ? kNovicePanelTitle : kAdvancedPanelTitle);
    title->setPosition(eng::Point(size.width / 2, size.height - kPanelTitleBelowTop));
    panel->addChild(title);
    eng::Sprite* box = eng::Sprite::create(kTaskBox);
    box->setPosition(eng::Point(size.width / 2, size.height / 2));
    panel->addChild(box);
    eng::Sprite* tip = eng::Sprite::create(kTipIcon);
    // The tip is a child of the box, so this point counts from the box's bottom-left corner.
    tip->setPosition(kTipOnBox);
    box->addChild(tip);
}

void TaskLayer::refreshInterface(int task, int status) {
    // After showStageEnd there is nothing left to fill.
    if (!contentLayer) return;
    const eng::Dictionary* help = eng::plist::readDictionary(kHelpFile);
    if (taskText) taskText->setString(GuidedTasks::text(help, task));
    // A task without a row keeps the reward pictures and labels of the previous call; text,
    // progress and flame are still updated.
    if (const GuidedTasks::Row* row = GuidedTasks::row(task)) {
        eng::Node* first = contentLayer->getChildByTag(kFirstRewardTag);
        eng::Node* second = contentLayer->getChildByTag(kSecondRewardTag);
        TaskNodes::showPicture(first, row->first.picture);
        if (first) first->setVisible(true);
        setText(contentLayer->getChildByTag(kFirstLabelTag), row->first.label);
        // A task with a single reward has no second picture. Its sprite is hidden, because the
        // previous task may have shown it, and its label is overwritten in either case.
        if (row->second.picture) {
            TaskNodes::showPicture(second, row->second.picture);
            if (second) second->setVisible(true);
        } else if (second) {
            second->setVisible(false);
        }
        setText(contentLayer->getChildByTag(kSecondLabelTag), row->second.label);
    }
    setText(contentLayer->getChildByTag(kProgressTag), UserInfo::shareSingleton()->process);
    // Status 1 means the reward waits; receiveTasksCallBack stores 2 once it has been taken.
    const bool claimable = status == 1;
    if (claimFlash) claimFlash->setVisible(claimable);
    if (claimButton && !claimable) claimButton->setEnabled(false);
}

void TaskLayer::chickReceiveTasksAfter(eng::Object*) {
    const int task = UserInfo::shareSingleton()->curTask;
    if (task < GuidedTasks::kFirstTask) return;
    RequestParam params;
    params.addParam("id", std::to_string(task));
    // Set before sending, so the reply finds it. Two quick presses send two requests but leave one
    // flag: the first good reply clears it and the second is dropped.
    claimPending_ = true;
    // The popup registers here and not in init(), so the entry points at the popup that sent the
    // claim.
    listener()->registry.taskLayer = this;
    listener()->sendRequest(serverUrl_str + kClaimTag, kClaimTag, true, params.toString("&"));
}

void TaskLayer::receiveTasksCallBack(eng::Dictionary* reply) {
    // The pop box, the reward popup and the HUD links run code outside this class, so the layer is
    // held until the method ends.
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    // claimPending_ stays set on this path, so a later good reply is still accepted.
    if (!reply || reply->empty()) {
        l->addPopBox(kNoNetwork);
        return;
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (!claimPending_ || player->curTask < GuidedTasks::kFirstTask) {
        // A second copy of a reply, or one without a claim of this popup: the chain moves once.
        eng::log("引导任务: 没有待领的任务 (curTask %d), 这次领奖回复不处理", player->curTask);
        return;
    }
    claimPending_ = false;
    // The reward popup is given this layer, not contentLayer, so that showStageEnd does not take
    // it away with the content.
    TaskNodes::addRewardPopup(this, reply, kRewardPopupZ);
    // Stored before refreshInterface runs, since that reads the progress back from UserInfo.
    // Without the key the old text stays.
    if (reply->hasKey("process")) {
        player->process = reply->stringForKey("process");
        if (contentLayer) setText(contentLayer->getChildByTag(kProgressTag), player->process);
    }
    eng::Array* statuses = player->taskStatus.get();
    const int claimed = player->curTask;
    // Tasks count from 1 and the array from 0: task 3 is at index 2. The check above guarantees at
    // least 1, so the subtraction cannot wrap; a missing or shorter array is left alone.
    if (statuses && static_cast<std::size_t>(claimed) <= statuses->count())
        statuses->replaceObjectAtIndex(static_cast<std::size_t>(claimed - 1), eng::Double::create(2));
    player->curTask = claimed + 1;
    MainInterface* hud = l->registry.mainInterface;
    // Tested before the novice stage, so the end of the chain wins if both match. If count() gives
    // 20, claiming task 20 makes curTask 21 and ends the chain.
    if (player->curTask == GuidedTasks::count(statuses) + 1) {
        showStageEnd(kChainEnd);
        // Marks the chain as finished: create() and both claim methods turn away values below the
        // first task.
        player->curTask = -1;
    } else if (player->curTask == GuidedTasks::kLastNoviceTask + 1) {
        // curTask already holds the first task after the novice stage, so the next popup opens on
        // it.
        if (hud) l->links.showAdvancedTaskButton(hud);
        showStageEnd(kNoviceEnd);
    } else {
        refreshInterface(player->curTask, GuidedTasks::statusOf(statuses, player->curTask));
    }
    // Comes after curTask has settled in each of the three cases; without a HUD it is skipped.
    if (hud) l->links.refreshActivityIcon(hud);
}

void TaskLayer::showStageEnd(const char* picture) {
    if (contentLayer) {
        // The button, text and flame live under contentLayer and go with it, so their pointers are
        // cleared too, and the getters then return null.
        contentLayer->removeFromParent();
        contentLayer = nullptr;
        claimButton = nullptr;
        taskText = nullptr;
        claimFlash = nullptr;
    }
    eng::Sprite* banner = eng::Sprite::create(picture);
    banner->setPosition(layout::designPoint(kBannerAt));
    // Scale and opacity start at 0, so nothing shows during the wait.
    banner->setScale(0);
    banner->setOpacity(0);
    addChild(banner);
    // After 1.6 s the banner grows to 1.2 times its size in 0.8 s while the fade takes 1.6 s, so
    // it is fully opaque 3.2 s after the call. It has no closing step and stays until the popup is
    // removed.
    banner->runAction(eng::Sequence::create(
        eng::DelayTime::create(kBannerWait),
        eng::Spawn::create(eng::ScaleTo::create(kBannerGrow, kBannerScale), eng::FadeIn::create(kBannerFade))));
}

void TaskLayer::removeMyself(eng::Object*) {
    // The close button that calls this sits inside the layer, and removal can drop the last
    // reference, so the layer is held until the return.
    eng::KeepAlive alive(this);
    removeFromParent();
}
