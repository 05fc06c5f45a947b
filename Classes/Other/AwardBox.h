#pragma once
// The framed icon of one reward (a RewardItem) with its quantity and a shine, in the reward
// lists of the events and tasks screens. A tap opens its detail: the card detail popup for a
// specific card, otherwise the item detail popup.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
}
class MyMenu;

class AwardBox : public eng::Layer {
public:
    // RewardType codes.
    static constexpr int kCardReward = 40;

    // The last argument is not used.
    static AwardBox* createBox(int type, int realId, int quantity, int paramInt, int unused);
    // From a reward dictionary: "realId", "paramInt", "type", "quantity".
    static AwardBox* createBox(const eng::Dictionary* reward, int unused);
    const char* describe() const override { return "AwardBox"; }

    bool initBox();
    void onClickItemCallback(eng::Object* sender);
    // A specific card (type 40 without a star class) opens the card detail popup.
    bool isSpecificCard() const { return type == kCardReward && paramInt == 0; }
    // The scale that fits an icon into a share of a frame, keeping its proportions.
    static float fitScale(const eng::Size& icon, const eng::Size& frame, float share);

    eng::MenuItem* boxItem = nullptr;
    MyMenu* boxMenu = nullptr;
    int realId = 0;
    int quantity = 0;
    int paramInt = 0;
    int type = 0;

private:
    static AwardBox* make(int type, int realId, int quantity, int paramInt);
};
