#pragma once
// What the result side of a battle learns from it: every fight start (the goals watch the
// field then) and the end, which comes exactly once.

namespace battle {

class Battle;

class BattleObserver {
public:
    virtual ~BattleObserver() = default;
    virtual void fightStarted(const Battle&) {}
    virtual void battleOver(const Battle&, bool /*win*/) {}
};

}  // namespace battle
