#pragma once
// The daily tab of the task overlay: the task rows in their scroll list, the three chests,
// the bar of done tasks with its count, and the refresh button while refreshes remain. Built
// from the overlay's daily list on its first showing and again after a refresh.
#include "Player/TaskTabPanel.h"

namespace eng {
class Array;
class Menu;
class MenuItem;
}  // namespace eng

class MyScrollView;

class DailyTaskPanel : public TaskTabPanel {
public:
    static constexpr int kRefreshIconTag = 1;
    static constexpr int kFlameTag = 9999;
    static constexpr int kNoticeZ = 10;
    static constexpr int kListZ = 99;
    static constexpr int kRowMenuPriority = -999;
    static constexpr int kListPriority = -900;
    static constexpr const char* kTextTable = "OtherPic/dailyTask.plist";

    static DailyTaskPanel* create(DailyTaskLayer* owner);
    const char* describe() const override { return "DailyTaskPanel"; }

    // The whole tab from the list (creatMRRWLayer), and its task rows (refreshMRRWLayer).
    void creatMRRWLayer(const eng::Array* list);
    void refreshMRRWLayer(const eng::Array* list);
    // The notice shown instead of rows while the day has no tasks.
    void showNoTasks();

    // A claimed task's button or chest, found again by its id: it goes dim and loses its
    // animation; false when the panel has no control of that id.
    bool markClaimed(int id);
    eng::MenuItem* claimControl(int id) const;
    eng::MenuItem* refreshButton() const { return refreshButton_; }
    MyScrollView* rowList() const { return rowList_; }

private:
    void addChests(const eng::Array* list);
    void addProgress(const eng::Array* list);

    eng::Menu* chestMenu_ = nullptr;
    eng::Menu* rowMenu_ = nullptr;
    eng::MenuItem* refreshButton_ = nullptr;
    MyScrollView* rowList_ = nullptr;
};
