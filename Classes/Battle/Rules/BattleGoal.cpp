/*
 * Judges the extra goal in two stages. A fight start may set the goal 5 latch, and the final check
 * picks one condition by goal number, reading that latch or the battle's closing state. Other
 * scenes are logged and count as not met.
 */
#include "BattleGoal.h"

#include "Battle.h"
#include "RulesLog.h"

namespace battle {
namespace {
constexpr int kLastRoundOfGoal2 = 6;
constexpr int kGraveLimitOfGoal4 = 2;
}  // namespace

void BattleGoal::checkEmbattleCardByRound(const Battle& battle) {
    if (sceneCode_ != kWildMonsterScene) {
        writeLog(log_, "battle type must be monster");
        return;
    }
    // Nothing here resets the flag, so an empty field in round 2 does not undo a card seen in
    // round 1.
    if (battle.round() <= 2 && !battle.side(true).field.empty()) goal5Broken_ = true;
}

int BattleGoal::checkCompleteTarget(const Battle& battle, int ownHeroHp) const {
    if (sceneCode_ != kWildMonsterScene) {
        writeLog(log_, "battle type must be monster");
        return 0;
    }
    const BattleSide& opponent = battle.side(false);
    switch (randomGoal_) {
        case 1: return ownHeroHp == battle.side(true).hpMax ? 1 : 0;
        case 2: return battle.round() <= kLastRoundOfGoal2 ? 1 : 0;
        case 3: return opponent.field.empty() && opponent.stack.empty() && opponent.hand.empty() ? 1 : 0;
        case 4: return static_cast<int>(battle.side(true).grave.size()) <= kGraveLimitOfGoal4 ? 1 : 0;
        case 5: return goal5Broken_ ? 0 : 1;
        default: return 0;
    }
}

}  // namespace battle
