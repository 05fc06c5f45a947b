#pragma once
// The stamina hand-out (kind 50): the noon (502) and evening (503) hand-outs, each claimable
// in its hours, past, claimed or still to come. Rebuilt by every reply.
#include "Events/ActivityPanel.h"

class StaminaPanel : public ActivityPanel {
public:
    static constexpr int kCode = 5;
    static constexpr int kNoon = 502, kEvening = 503;
    static constexpr int kNoonGlowTag = 224, kEveningGlowTag = 324;
    static constexpr int kWordTagOffset = 777;
    static StaminaPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "StaminaPanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;

private:
    void addHandOut(const eng::Dictionary* handOut, std::size_t index, eng::Menu* menu);
};
