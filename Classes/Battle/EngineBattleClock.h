#pragma once
// The battle's reseeding reads the engine's clock, which tests pin and move.
#include "Battle/Rules/BattleClock.h"

class EngineBattleClock : public battle::BattleClock {
public:
    long long nowMillis() override;
};
