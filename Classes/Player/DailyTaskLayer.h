#pragma once
// The task overlay the HUD opens from its daily-task button: two tabs, the daily tasks (six
// tasks with their claim buttons, three chests, the bar of done tasks and the refresh for 60
// gold; DailyTaskPanel) and the main line (three endless series at their current steps;
// MainTaskPanel). The layer keeps both lists, talks to the server and, when it closes, tells
// the HUD whether anything is left to claim.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
}

class DailyTaskPanel;
class MainTaskPanel;

class DailyTaskLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kMainLineTab = 1, kDailyTab = 2;
    static constexpr int kBackgroundTag = 677, kTitleTag = 678, kTabMenuTag = 777;
    static constexpr int kTabMenuPriority = -999;
    static constexpr int kRewardPopupZ = 99;
    static constexpr const char* kListTag = "gu!gainDailyTasks";
    static constexpr const char* kRefreshTag = "gu!refreshDailyTasks";
    static constexpr const char* kDailyClaimTag = "gu!gainDailyTaskAward";
    static constexpr const char* kMainClaimTag = "gu!gainMainTaskAward";

    static DailyTaskLayer* create();
    bool init() override;
    ~DailyTaskLayer() override;
    const char* describe() const override { return "DailyTaskLayer"; }
    void onEnter() override;

    void requestInfoAllTasks();
    void dailyTaskListCallBack(eng::Dictionary* reply);
    void receiveReceiveRewardCallBack(eng::Dictionary* reply);
    void mainTaskReceiveRewardCallBack(eng::Dictionary* reply);

    // ---- Menu callbacks ----
    void clickZXRWbuttonAndMRRWbuttonAfter(eng::Object* sender);
    void chickReceiveRewardAfter(eng::Object* sender);
    void chickMainTaskReceiveRewardAfter(eng::Object* sender);
    void refreshTaskInterface(eng::Object* sender);
    void taskRefreshRequest(eng::Object* sender);
    void removeMyself(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView* view) override;
    void scrollViewDidZoom(MyScrollView* view) override;
    void scrollViewMoveOver(MyScrollView* view) override;

    DailyTaskPanel* getDailyPanel() const { return dailyPanel; }
    MainTaskPanel* getMainLinePanel() const { return mainLinePanel; }
    const eng::Array* getDailyTaskList() const { return dailyTaskList.get(); }
    const eng::Array* getMainTaskList() const { return mainTaskList.get(); }
    int getCardKindCount() const { return cardKindCount; }
    bool isRefreshPending() const { return refreshPending; }
    // The tab button of the frame, null before the frame is built.
    eng::MenuItem* tabButton(int tab) const;

private:
    void initLayer(int tab);
    void pressTab(int tab);

    int cardKindCount = 0;
    DailyTaskPanel* dailyPanel = nullptr;
    MainTaskPanel* mainLinePanel = nullptr;
    int pressedMainButton = 0;   // the tag (id) of the main-line claim button last pressed
    int pressedDailyButton = 0;  // the tag (id) of the daily claim button or chest last pressed
    eng::RefPtr<eng::Array> dailyTaskList;
    eng::RefPtr<eng::Array> mainTaskList;
    bool refreshPending = false;
    bool frameBuilt_ = false;
};
