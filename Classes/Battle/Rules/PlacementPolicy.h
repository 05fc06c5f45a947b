#pragma once
// Who decides which hand cards go to which boxes for a side (the computer always, the own
// side in auto and skip mode). It places through Battle::place; without a policy a side
// places nothing.

namespace battle {

class Battle;

class PlacementPolicy {
public:
    virtual ~PlacementPolicy() = default;
    virtual void plan(Battle& battle, bool isUser) = 0;
};

}  // namespace battle
