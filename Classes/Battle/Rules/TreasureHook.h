#pragma once
// The treasures used in a battle act at the start of every fight, after the formations; the
// battle calls this only while its used-treasure list is not empty.

namespace battle {

class Battle;

class TreasureHook {
public:
    virtual ~TreasureHook() = default;
    virtual void atFightStart(Battle& battle) = 0;
};

}  // namespace battle
