#pragma once
// The main-line tab of the task overlay: one row a series (cities conquered, cities fully
// built, cards collected) with its reward text and icon, the step's description and progress,
// and a claim button while the step's reward waits. Built on the tab's first showing.
#include "Player/TaskTabPanel.h"

namespace eng {
class Array;
class Menu;
class MenuItem;
}  // namespace eng


class MainTaskPanel : public TaskTabPanel {
public:
    static constexpr int kFlameTag = 9999;
    static constexpr int kBoxTag = 1000;        // + the row
    static constexpr int kRewardLabelTag = 1;   // + the series
    static constexpr int kDescriptionTag = 11;  // + the series
    static constexpr int kProgressTag = 21;     // + the series

    static MainTaskPanel* create(DailyTaskLayer* owner);
    const char* describe() const override { return "MainTaskPanel"; }

    // The rows of the list's entries (creatZXRWLayer); a list shorter than three builds fewer.
    void creatZXRWLayer(const eng::Array* list);
    // The three labels of the series the id belongs to; any other id changes nothing.
    void updateMainTaskLabel(int id, int status);
    // After a claim: the button of `claimedId` takes the next step's id and state.
    void showNextStep(int claimedId, int nextId, int nextStatus);
    eng::MenuItem* claimButton(int id) const;

private:
    eng::Menu* claimMenu_ = nullptr;
};
