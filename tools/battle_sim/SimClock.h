#pragma once
// A clock for headless battles: every reading moves the time on by a fixed step, so a battle
// that reads it the same number of times sees the same times and fights the same way.
#include "BattleClock.h"

namespace battlesim {

class SimClock : public battle::BattleClock {
public:
    explicit SimClock(long long start = 1'700'000'000'000LL, long long step = 7919) : now_(start), step_(step) {}
    long long nowMillis() override;
    void reset(long long start) { now_ = start; }

private:
    long long now_;
    long long step_;
};

}  // namespace battlesim
