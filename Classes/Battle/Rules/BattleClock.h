#pragma once
// Where the battle reads the time of day when it reseeds its generator: milliseconds since
// the epoch. The game hands in its own clock; a scripted clock replays a battle exactly.

namespace battle {

class BattleClock {
public:
    virtual ~BattleClock() = default;
    virtual long long nowMillis() = 0;
};

}  // namespace battle
