#pragma once
// The popup of the boss rewards by rank, opened from the damage ranking and from the fight: the
// table is one picture in a scrolled view, not data.
#include "engine/core/Layer.h"

class BossRewardTable : public eng::Layer {
public:
    static constexpr int kCloseButtonTag = 2;
    static BossRewardTable* create();
    bool init() override;
    const char* describe() const override { return "BossRewardTable"; }
    // Closes the popup that holds the pressed button.
    void deleteAttendanceTable(eng::Object* sender);
};
