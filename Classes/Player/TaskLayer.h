#pragma once
// The guided-task popup the HUD opens over the board map: the current task of the chain, its
// text, progress and reward pictures, and the claim button, which flashes while the reward
// waits. A claim shows the reward popup and moves the chain on; the end of the novice stage
// and of the whole chain each show a banner instead of the next task.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
class Sprite;
}  // namespace eng

class TaskLayer : public eng::Layer {
public:
    static constexpr int kPanelTag = 555;
    static constexpr int kFirstRewardTag = 666, kSecondRewardTag = 777;
    static constexpr int kFirstLabelTag = 888, kSecondLabelTag = 999;
    static constexpr int kProgressTag = 5555;
    static constexpr int kRewardPopupZ = 101;
    static constexpr const char* kClaimTag = "gu!gainTaskAward";

    // Null while "curTask" is below 1: there is no task to show.
    static TaskLayer* create();
    bool init() override;
    ~TaskLayer() override;
    const char* describe() const override { return "TaskLayer"; }

    void refreshInterface(int task, int status);
    void chickReceiveTasksAfter(eng::Object* sender);
    void receiveTasksCallBack(eng::Dictionary* reply);
    void removeMyself(eng::Object* sender);

    eng::Layer* getContentLayer() const { return contentLayer; }
    eng::MenuItemImage* getClaimButton() const { return claimButton; }
    eng::LabelTTF* getTaskText() const { return taskText; }
    eng::Sprite* getClaimFlash() const { return claimFlash; }

private:
    void addPanel(eng::Node* content, bool novice);
    // The banner that replaces the content at the end of a stage.
    void showStageEnd(const char* picture);

    eng::Layer* contentLayer = nullptr;
    eng::MenuItemImage* claimButton = nullptr;
    eng::LabelTTF* taskText = nullptr;
    eng::Sprite* claimFlash = nullptr;
    bool claimPending_ = false;  // a claim was sent and its reply not yet taken
};
