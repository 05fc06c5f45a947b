#pragma once
// The boss's damage ranking: a popup over the lobby with the player's own rank and damage and
// one row a ranked player (the killing blow marked), and the reward table behind a button.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Sprite;
}

class MeritoriousRank : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kRowsViewTag = 30;
    static constexpr int kOwnRankTag = 31;
    static constexpr int kOwnDamageTag = 32;
    static constexpr float kRowHeight = 160;

    static MeritoriousRank* create();
    bool init() override;
    ~MeritoriousRank() override;
    const char* describe() const override { return "MeritoriousRank"; }

    void sendDamageRankingRequest();
    void damageRankingCallBack(eng::Dictionary* reply);
    void closeButtonAfter(eng::Object* sender);
    void clickTrophyListAfter(eng::Object* sender);
    // No control calls it.
    void deleteMeritoriousReward(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    int ownRank() const { return ownRank_; }
    int ownDamage() const { return ownDamage_; }

private:
    void addRow(eng::Node* content, const eng::Dictionary* entry, int index, int count);

    int ownRank_ = 0;
    int ownDamage_ = 0;
    eng::Sprite* background_ = nullptr;
};
