#pragma once
// The recharge ranking (kind 90): the players who bought the most gold in the period, the
// prize card, the period's countdown, the player's own line and the switch that hides the
// player's name from the others. Rebuilt by every reply, also by "gu!hideName".
#include "Events/ActivityPanel.h"

namespace eng {
class ScrollView;
}

class RechargeRankPanel : public ActivityPanel {
public:
    static constexpr int kCode = 9;
    static constexpr int kListPriority = -129;
    static RechargeRankPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "RechargeRankPanel"; }
    void build(eng::Dictionary* reply) override;
    Countdown* countdown() override { return &countdown_; }
    void ifHideRankName(eng::Object* sender);

    eng::ScrollView* standing() const { return standing_; }
    eng::MenuItem* hideSwitch() const { return switch_; }
    // The rows the standing shows at once on a window of that height.
    static int visibleRows(float windowHeight);

private:
    void addPictures();
    void addPrize(int cardId);
    void addStanding(const eng::Array* rankers);
    void addOwnLine(const eng::Dictionary* mine);

    Countdown countdown_;
    eng::ScrollView* standing_ = nullptr;
    eng::MenuItem* switch_ = nullptr;
};
