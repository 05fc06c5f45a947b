#pragma once
// The wild-monster encounter: the popup of a monster square over the board. It shows the
// monster's cards from the shared battle set-up (enemyInfoGlobal_dic), the fight's extra goal
// and four buttons: fight (into the card battle), fight again after a lost fight (paid with
// sobering items, treasure 170), flee and the deck editor. Holds the WildCase slot while it
// lives, so the reply of its paid retry reaches it.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"

namespace eng {
class MenuItem;
}

class WildCase : public eng::Layer, public MyScrollViewDelegate {
public:
    static WildCase* create();
    bool init() override;
    ~WildCase() override;
    const char* describe() const override { return "WildCase"; }
    void onEnter() override;

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    void selectFace(eng::Object* sender);
    void selectFaceAgain(eng::Object* sender);
    void defineBuyXJZ(eng::Object* sender);
    void selectFlee(eng::Object* sender);
    void toFSB(eng::Object* sender);
    void selectorCard(eng::Object* sender);
    void buyXJZCallBack(eng::Dictionary* reply);

    // The monster cards' content layer: width for `count` cards, and card n's lower-left spot.
    static float contentWidth(int count);
    static eng::Point cardSpot(int n);

    eng::Layer* boxLayer = nullptr;
    bool opensAnimated = false;
    bool needsExtra = false;
    eng::MenuItem* fleeButton = nullptr;
    eng::MenuItem* fightButton = nullptr;
    eng::MenuItem* fightAgainButton = nullptr;
    eng::Array* monsterCards() const { return monsterCards_.get(); }

    static constexpr const char* kUseTreasureTag = "treasure!useTreasure";
    static constexpr const char* kEmptyDeckText = "您当前出战卡组没有装备卡牌,请前往封神榜编组卡牌";
    static constexpr const char* kNoCopperText = "您的铜钱数量不够";

private:
    WildCase() = default;
    void addGoal(const eng::Dictionary* setup, const eng::Point& at);
    void addCards();
    eng::RefPtr<eng::Array> monsterCards_;
    eng::LayerColor* dimLayer_ = nullptr;
};
