#pragma once
// How well a hand card answers the enemy card facing the box it would enter: best when it
// survives the enemy's blow and kills first or in fewer blows; good, general or bad when both
// kill each other in one blow (or in as many blows), by the two cards' skill sums (the worth
// of a card: the smaller sum trades better); none otherwise. Ratios are integer divisions; a
// ratio whose divisor is 0 or less counts as false, so an attack of 0 never divides.
#include <vector>

namespace battle {

class Battle;
struct BattleCard;
class RulesLog;

class PlacementRating {
public:
    enum class Tier { Best, Good, General, Bad, None };
    // The position a rating answers with when no candidate reaches a tier or the box is empty.
    static constexpr int kNoAnswer = 10;

    static Tier rate(const BattleCard& mine, const BattleCard& enemy);
    static int skillSum(const BattleCard& card);
    // The position of the first candidate reaching the highest tier against the card standing
    // at the enemy's field tag; kNoAnswer when none does or no card stands there.
    static int embattleLogic(const Battle& battle, const std::vector<int>& candidates, int enemyTag, RulesLog* log);
};

}  // namespace battle
