#pragma once
// Invite friends (kind 60): the player's invitation code and count, the share and rules
// buttons, and the invitation tiers with their awards and claims. Kept as built while shown.
#include "Events/ActivityPanel.h"

class MyMenu;

class InvitePanel : public ActivityPanel {
public:
    static constexpr int kCode = 6;
    static constexpr int kRulesZ = 100;
    static InvitePanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "InvitePanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;
    void friendInvitationRule(eng::Object* sender);

private:
    void addTier(const eng::Dictionary* tier, float y, int invited, eng::Node* content, MyMenu* menu);
};
