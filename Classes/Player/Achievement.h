#pragma once
// The achievement screen: every achievement of the shipped table in the table's order, joined
// with the server's progress and state: the bar and its count while in progress, a full bar
// and a flashing claim button once reached, the plain reward base once claimed. The list opens
// at its first claimable row; the arrows tell whether more lies above or below.
#include <vector>

#include "Other/MyScrollViewDelegate.h"
#include "Player/AchievementRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace eng

class MyScrollView;

class Achievement : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kUpArrowTag = 100, kDownArrowTag = 200;
    static constexpr int kRewardPopupZ = 99;
    static constexpr int kCardDetailZ = 3;
    static constexpr const char* kListTag = "task!listTasks";
    static constexpr const char* kClaimTag = "task!gainAward";

    static eng::Scene* scene();
    static Achievement* create();
    bool init() override;
    ~Achievement() override;
    const char* describe() const override { return "Achievement"; }
    void onEnter() override;

    void getAchievementsServerRequest(float dt);
    void achievementServerCallBack(eng::Dictionary* reply);
    void receiveAward(eng::Object* sender);
    void receiveAwardServerCallBack(eng::Dictionary* reply);
    void clickCardPicButtonAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    MyScrollView* getListView() const { return listView; }
    eng::LabelTTF* getClaimedCountLabel() const { return claimedCountLabel; }
    int getRowCount() const { return rowCount; }
    // The claim button of an achievement's row, null when the row has none.
    eng::MenuItem* claimButtonOf(int id) const;

private:
    void addRow(eng::Node* content, const AchievementRow& row, float y);
    void addReward(eng::Node* content, const AchievementRow& row, float y);

    int claimingId = 0;
    MyScrollView* listView = nullptr;
    eng::LabelTTF* claimedCountLabel = nullptr;
    eng::MenuItem* claimingButton = nullptr;
    int rowCount = 0;
    bool claimPending_ = false;  // a claim was sent and its reply not yet taken
};
