#pragma once
// The cumulative recharge (kind 20): the tiers of gold bought in the period, each with its
// first award and its claim, the period's countdown and the card prize shown large.
#include "Events/ActivityPanel.h"

class MyMenu;
class MyScrollView;

class CumulativeRechargePanel : public ActivityPanel {
public:
    static constexpr int kCode = 4;
    static constexpr float kRowHeight = 130;
    static CumulativeRechargePanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "CumulativeRechargePanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;
    Countdown* countdown() override { return &countdown_; }

    MyScrollView* list() const { return list_; }

private:
    void addTier(const eng::Dictionary* tier, float y, eng::Node* content, MyMenu* claims, MyMenu* cards);
    void showPrize(int cardId, int gold);

    Countdown countdown_;
    MyScrollView* list_ = nullptr;
    eng::Node* prize_ = nullptr;
};
