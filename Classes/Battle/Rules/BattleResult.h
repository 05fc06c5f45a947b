#pragma once
// The result of a battle as the game server reads it, before scrambling: the outcome, the
// opponent's level and HP lost, its grave, the treasures used (spent marks lowered, in the
// list too), the ZhaoCai releases and, for a won wild-monster battle, the extra goal.
#include <string>

namespace battle {

class Battle;

class BattleResult {
public:
    static constexpr int kNoGoalPart = -1;
    // `goalPart` 0 or 1 adds the goal's part; kNoGoalPart leaves it out.
    static std::string text(Battle& battle, bool win, int goalPart = kNoGoalPart);
    // "notLostCard": the own grave is empty and the own hero still stands.
    static bool notLostCard(const Battle& battle);
    static bool notLostBlood(const Battle& battle);
};

}  // namespace battle
