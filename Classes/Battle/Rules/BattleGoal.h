#pragma once
// The extra goal of a wild-monster battle (SceneCode 12): watched at every fight start (goal 5
// breaks when an own card stands on the field in rounds 1 and 2) and judged at the end.
#include "BattleObserver.h"
#include "RulesLog.h"

namespace battle {

class BattleGoal : public BattleObserver {
public:
    static constexpr int kWildMonsterScene = 12;

    BattleGoal(int sceneCode, int randomGoal, RulesLog* log = nullptr)
        : sceneCode_(sceneCode), randomGoal_(randomGoal), log_(log) {}

    void fightStarted(const Battle& battle) override { checkEmbattleCardByRound(battle); }
    void checkEmbattleCardByRound(const Battle& battle);
    // 1 met, 0 not; `ownHeroHp` is the HP the player saw (the hero HP itself in skip mode).
    int checkCompleteTarget(const Battle& battle, int ownHeroHp) const;
    int randomGoal() const { return randomGoal_; }
    bool goal5Broken() const { return goal5Broken_; }

private:
    int sceneCode_;
    int randomGoal_;
    RulesLog* log_;
    bool goal5Broken_ = false;
};

}  // namespace battle
