#pragma once
// The first-recharge reward (kind 10): the awards of the first top-up and the button that
// leads to the top-up, claims them or shows them claimed.
#include "Events/ActivityPanel.h"

class FirstRechargePanel : public ActivityPanel {
public:
    static constexpr int kCode = 3;
    static FirstRechargePanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "FirstRechargePanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;

private:
    void addAwardRow(eng::Node* dialog);
    void addStatus(int status, int id, eng::Node* dialog, eng::Menu* menu);
};
