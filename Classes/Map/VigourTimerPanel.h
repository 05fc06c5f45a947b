#pragma once
// The vigour timer panel under the HUD's vigour strip: how many refills were bought today,
// when the next point comes, when the bar is full, and the regeneration period with who sets
// it. The global tick refreshes its three value labels (tags 1, 2, 3) every second.
#include <string>

#include "engine/core/Layer.h"

class VigourTimerPanel : public eng::Layer {
public:
    static constexpr int kNextPointTag = 1;
    static constexpr int kUntilFullTag = 2;
    static constexpr int kPeriodTag = 3;

    static VigourTimerPanel* create();
    const char* describe() const override { return "VigourTimerPanel"; }

    // The three texts for the player's vigour now (vigour at the cap: no waiting).
    struct Values {
        std::string nextPoint, untilFull, period;
    };
    static Values values(int period, int minute, int second, int vigour, int cap);

private:
    bool init() override;
};
