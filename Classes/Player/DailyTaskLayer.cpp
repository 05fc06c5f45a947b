/*
 * Runs the task overlay between the game server and its two panels. Entering the scene requests
 * the lists; the reply fills dailyTaskList and mainTaskList, empties the panels, builds the frame
 * once and presses a tab, which draws the panel that is still empty. A claim press keeps the
 * button's tag, and the reply handler uses that tag to find the button, show the reward and update
 * the stored list. Those lists have to stay current, because closing the layer derives the
 * player's claim status from them.
 */
#include "Player/DailyTaskLayer.h"

#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/WarnBox.h"
#include "Player/DailyTaskPanel.h"
#include "Player/DailyTaskRules.h"
#include "Player/MainTaskPanel.h"
#include "Player/TaskNodes.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {

constexpr unsigned char kDimOpacity = 170;
constexpr float kDimSeconds = 0.1f;

// ---- The frame (design points) ----
const char* const kMainBackground = "InterfaceUI/TaskPic/taskBg.png";
const char* const kDailyBackground = "InterfaceUI/TaskPic/taskBg2.png";
const char* const kMainTitle = "InterfaceUI/TaskPic/mainTitle.png";
const char* const kDailyTitle = "InterfaceUI/TaskPic/dayTitle.png";
const eng::Point kBackgroundAt{320, 770};
const eng::Point kTitleAt{320, 750};
// These values are positions in kTabRows, so the enum and the table must keep the same order.
enum TabRow { kMainTabRow, kDailyTabRow, kCloseRow };
const std::vector<layout::Row> kTabRows = {
    layout::button("InterfaceUI/ControlPic/ZXRWbutton0.png", "InterfaceUI/ControlPic/ZXRWbutton1.png", {62, 440}, 0,
                   DailyTaskLayer::kMainLineTab).inDesign(),
    layout::button("InterfaceUI/ControlPic/MRRWbutton0.png", "InterfaceUI/ControlPic/MRRWbutton1.png", {62, 640}, 0,
                   DailyTaskLayer::kDailyTab).inDesign(),
    layout::button("InterfaceUI/ControlPic/Close4Bt1.png", "InterfaceUI/ControlPic/Close4Bt2.png", {580, 745}).inDesign(),
};

// ---- Texts ----
const char* const kNoGold = "不足60元宝";
// The 60 is written into this text and into kNoGold, while the check uses
// DailyTaskRules::kRefreshPrice; a new price means changing all three.
const char* const kRefreshConfirm = "刷新每日活动需要消耗 60 元宝，您确定刷新吗？";
const char* const kRefreshLimit = "每日刷新次数已达到上限，无法再次刷新！";

}  // namespace

DailyTaskLayer* DailyTaskLayer::create() { return eng::makeAutoreleased<DailyTaskLayer>(); }

DailyTaskLayer::~DailyTaskLayer() { ScreenRegistry::leave(listener()->registry.dailyTaskLayer, this); }

bool DailyTaskLayer::init() {
    if (!eng::Layer::init()) return false;
    // Both lists exist from here on, so the later empty() calls need no null check. The panels
    // stay without content until a tab is pressed.
    dailyTaskList.reset(eng::Array::create());
    mainTaskList.reset(eng::Array::create());
    cardKindCount = cardGlobal_array ? static_cast<int>(cardGlobal_array->count()) : 0;
    dailyPanel = DailyTaskPanel::create(this);
    addChild(dailyPanel, 1);
    mainLinePanel = MainTaskPanel::create(this);
    addChild(mainLinePanel, 1);
    return true;
}

void DailyTaskLayer::onEnter() {
    eng::Layer::onEnter();
    requestInfoAllTasks();
}

// The layer enters itself in the registry before each request it sends, here as well as for claims
// and refreshes.
void DailyTaskLayer::requestInfoAllTasks() {
    listener()->registry.dailyTaskLayer = this;
    listener()->sendRequest(serverUrl_str + kListTag, kListTag, false, std::string());
}

void DailyTaskLayer::scrollViewDidScroll(MyScrollView*) { eng::log("每日任务: 列表滚动"); }
void DailyTaskLayer::scrollViewDidZoom(MyScrollView*) { eng::log("每日任务: 列表缩放"); }
void DailyTaskLayer::scrollViewMoveOver(MyScrollView*) { eng::log("每日任务: 列表拖动结束"); }

void DailyTaskLayer::dailyTaskListCallBack(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    if (!reply) return;
    // Gold spent on a refresh comes back negative; it is applied before anything is rebuilt.
    if (reply->hasKey("addedGold") && reply->intForKey("addedGold") < 0) {
        listener()->gainGold(reply->intForKey("addedGold"));
        // Removed once applied, so the same reply cannot take the gold a second time if it is read
        // again. A reply with -60 takes 60 here; zero or a positive amount is left alone.
        reply->removeObjectForKey("addedGold");
    }
    // A key holding something other than an array is logged and then treated like a missing one,
    // which keeps the old list.
    for (const char* key : {"dailyTasks", "mainTasks"})
        if (reply->hasKey(key) && !reply->get<eng::Array>(key)) eng::log("每日任务: %s 不是数组, 不读", key);
    if (const eng::Array* daily = reply->get<eng::Array>("dailyTasks")) {
        dailyTaskList.reset(DailyTaskRules::displayOrder(daily));
        // An empty panel is the sign for the tab handler to draw it again from the new list.
        dailyPanel->removeAllChildren();
        // After a refresh the panel is redrawn at once and the method returns, so the main line
        // and the open tab stay as they are.
        if (refreshPending) {
            refreshPending = false;
            if (dailyTaskList->empty()) dailyPanel->showNoTasks();
            else dailyPanel->creatMRRWLayer(dailyTaskList.get());
            return;
        }
    } else if (refreshPending) {
        // The flag is dropped here too; otherwise the next ordinary list would be taken for the
        // answer to this refresh.
        refreshPending = false;
        eng::log("每日任务: 刷新回复没有 dailyTasks, 面板不变");
        return;
    }
    if (const eng::Array* mainTasks = reply->get<eng::Array>("mainTasks")) {
        mainTaskList->removeAllObjects();
        copyOtherArray(mainTasks, mainTaskList.get());
        mainLinePanel->removeAllChildren();
    }
    const bool hasDaily = !dailyTaskList->empty();
    // The daily tab opens only when there are daily tasks and the player's status is not 1; in the
    // other cases the main line does. initLayer has to come before pressTab, which looks for its
    // button in the menu built there.
    if (hasDaily && UserInfo::shareSingleton()->dailyTaskStatus != 1) {
        initLayer(kDailyTab);
        pressTab(kDailyTab);
    } else {
        initLayer(hasDaily ? kDailyTab : kMainLineTab);
        pressTab(kMainLineTab);
    }
}

void DailyTaskLayer::initLayer(int tab) {
    if (frameBuilt_) return;  // built once, on the first list
    frameBuilt_ = true;
    ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, 0);
    ModalShape::addBlocker(this, eng::kMenuDefaultPriority);
    eng::Sprite* background = eng::Sprite::create(tab == kMainLineTab ? kMainBackground : kDailyBackground);
    // Anchored at the middle of its top edge, so kBackgroundAt gives the top of the frame and
    // pictures of different heights hang from the same line.
    background->setAnchorPoint(eng::Point(0.5f, 1));
    background->setPosition(layout::designPoint(kBackgroundAt));
    addChild(background, 0, kBackgroundTag);
    eng::Sprite* title = eng::Sprite::create(tab == kMainLineTab ? kMainTitle : kDailyTitle);
    title->setPosition(layout::designPoint(kTitleAt));
    addChild(title, 0, kTitleTag);
    const layout::Placed tabs = layout::place(this, kTabRows, layout::MenuPlacement(1, kTabMenuPriority));
    tabs.menu->setTag(kTabMenuTag);
    for (const TabRow row : {kMainTabRow, kDailyTabRow})
        tabs.get<eng::MenuItem>(row)->setCallback(eng::bindWeak(this, &DailyTaskLayer::clickZXRWbuttonAndMRRWbuttonAfter));
    tabs.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &DailyTaskLayer::removeMyself));
}

eng::MenuItem* DailyTaskLayer::tabButton(int tab) const {
    eng::Node* menu = getChildByTag(kTabMenuTag);
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tab)) : nullptr;
}

// Activating the button runs the same handler as a finger would, so switching tabs has one path.
// Before the frame is built there is no button and nothing happens.
void DailyTaskLayer::pressTab(int tab) {
    if (eng::MenuItem* button = tabButton(tab)) button->activate();
}

void DailyTaskLayer::clickZXRWbuttonAndMRRWbuttonAfter(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    if (!pressed) return;
    const int tab = pressed->getTag();
    // The pressed tab keeps its selected look and the other loses it, which shows the open tab.
    pressed->selected();
    if (eng::MenuItem* other = tabButton(tab == kMainLineTab ? kDailyTab : kMainLineTab)) other->unselected();
    eng::Node* background = getChildByTag(kBackgroundTag);
    eng::Node* title = getChildByTag(kTitleTag);
    if (tab == kMainLineTab) {
        TaskNodes::showPicture(background, kMainBackground);
        TaskNodes::showPicture(title, kMainTitle);
        // Drawn on the first visit and again after a new list has emptied the panel; otherwise
        // switching only changes visibility.
        if (mainLinePanel->getChildren().empty()) mainLinePanel->creatZXRWLayer(mainTaskList.get());
        dailyPanel->setVisible(false);
        mainLinePanel->setVisible(true);
        return;
    }
    TaskNodes::showPicture(title, kDailyTitle);
    // Without daily tasks only the title changes: the background keeps its present picture and the
    // panel shows the notice.
    if (!dailyTaskList->empty()) {
        TaskNodes::showPicture(background, kDailyBackground);
        if (dailyPanel->getChildren().empty()) dailyPanel->creatMRRWLayer(dailyTaskList.get());
    } else if (dailyPanel->getChildren().empty()) {
        dailyPanel->showNoTasks();
    }
    dailyPanel->setVisible(true);
    mainLinePanel->setVisible(false);
}

void DailyTaskLayer::chickReceiveRewardAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    // The reply handler takes the id from here and not from the reply, so the tag must be kept
    // before sending.
    pressedDailyButton = button->getTag();
    RequestParam params;
    params.addParam("id", std::to_string(pressedDailyButton));
    listener()->registry.dailyTaskLayer = this;
    listener()->sendRequest(serverUrl_str + kDailyClaimTag, kDailyClaimTag, true, params.toString("&"));
}

void DailyTaskLayer::receiveReceiveRewardCallBack(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    if (!reply) return;
    const int id = pressedDailyButton;
    // The button is found again by its id; a reply without one pressed (or a second reply for
    // the same claim) pays nothing twice.
    if (id == 0 || !dailyPanel->markClaimed(id)) {
        eng::log("每日任务: 领奖回复找不到按钮 %d, 不处理", id);
        return;
    }
    pressedDailyButton = 0;
    TaskNodes::addRewardPopup(this, reply, kRewardPopupZ);
    // The stored entry becomes claimed as well, so a redraw shows it so and removeMyself does not
    // work from the old status.
    for (const auto& object : *dailyTaskList) {
        auto* entry = dynamic_cast<eng::Dictionary*>(object.get());
        if (entry && entry->intForKey("id") == id) entry->setDouble(2, "status");
    }
}

void DailyTaskLayer::chickMainTaskReceiveRewardAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (!button) return;
    pressedMainButton = button->getTag();
    RequestParam params;
    params.addParam("id", std::to_string(pressedMainButton));
    listener()->registry.dailyTaskLayer = this;
    listener()->sendRequest(serverUrl_str + kMainClaimTag, kMainClaimTag, true, params.toString("&"));
}

void DailyTaskLayer::mainTaskReceiveRewardCallBack(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    if (!reply) return;
    const int claimed = pressedMainButton;
    if (claimed == 0 || !mainLinePanel->claimButton(claimed)) {
        eng::log("主线任务: 领奖回复找不到按钮 %d, 不处理", claimed);
        return;
    }
    const auto* next = reply->get<eng::Dictionary>("nextMainTask");
    const int nextId = next ? next->intForKey("id") : 0;
    // Everything is checked before anything changes: a next step without id or status gives -1,
    // just like an id outside the series, and the handler stops with the pressed id still kept.
    const int series = next && next->hasKey("id") && next->hasKey("status") ? DailyTaskRules::seriesOf(nextId) : -1;
    if (series < 0) {
        eng::log("主线任务: 领奖回复的 nextMainTask 缺失或 id 不在任何系列, 不处理");
        return;
    }
    pressedMainButton = 0;
    TaskNodes::addRewardPopup(this, reply, kRewardPopupZ);
    const int nextStatus = next->intForKey("status");
    // The series number doubles as the index into mainTaskList, so that list must hold its entries
    // in series order. The finished step is overwritten by the next one.
    if (auto* entry = mainTaskList->at<eng::Dictionary>(static_cast<std::size_t>(series))) {
        entry->setDouble(nextId, "id");
        entry->setDouble(nextStatus, "status");
    }
    mainLinePanel->showNextStep(claimed, nextId, nextStatus);
}

void DailyTaskLayer::refreshTaskInterface(eng::Object*) {
    const UserInfo* player = UserInfo::shareSingleton();
    if (player->gold < DailyTaskRules::kRefreshPrice) {
        listener()->addPopBox(kNoGold);
    } else if (player->ableRefreshDailyTask > 0) {
        listener()->addWarnBox(kRefreshConfirm, eng::bindWeak(this, &DailyTaskLayer::taskRefreshRequest));
    } else {
        listener()->addPopBox(kRefreshLimit);
    }
}

void DailyTaskLayer::taskRefreshRequest(eng::Object* sender) {
    // Set before sending, so the reply is handled as a refresh. The count of refreshes left drops
    // on sending, not on the reply: from 1 it goes to 0, and while it stays 0 creatMRRWLayer
    // leaves the button out.
    refreshPending = true;
    listener()->registry.dailyTaskLayer = this;
    listener()->sendRequest(serverUrl_str + kRefreshTag, kRefreshTag, false, std::string());
    UserInfo::shareSingleton()->ableRefreshDailyTask -= 1;
    WarnBox::closeHolding(sender);
}

void DailyTaskLayer::removeMyself(eng::Object*) {
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    const int state = DailyTaskRules::claimState(dailyTaskList.get(), mainTaskList.get());
    UserInfo* player = UserInfo::shareSingleton();
    // The status is stored and the icon redrawn only when the HUD is registered and the state has
    // changed.
    if (l->registry.mainInterface && player->dailyTaskStatus != state) {
        player->dailyTaskStatus = state;
        l->links.refreshActivityIcon(l->registry.mainInterface);
    }
    removeFromParent();
}
