/*
 * Compares hand cards with one enemy card by the blows each side needs to kill the other, and
 * answers with the position of the best match. embattleLogic fetches the cards from the battle and
 * passes each pair to rate, which turns to skillSum only to split even exchanges. Nothing is kept
 * between calls and the battle is only read.
 */
#include "PlacementRating.h"

#include "Battle.h"
#include "RulesLog.h"

namespace battle {
namespace {

// x / y < u / v, counted false when a divisor is 0 or less.
bool ratioLess(int x, int y, int u, int v) { return y > 0 && v > 0 && x / y < u / v; }
bool ratioEqual(int x, int y, int u, int v) { return y > 0 && v > 0 && x / y == u / v; }
bool ratioGreater(int x, int y, int u, int v) { return y > 0 && v > 0 && x / y > u / v; }

const char* tierText(PlacementRating::Tier tier) {
    switch (tier) {
        case PlacementRating::Tier::Best: return "have best project!";
        case PlacementRating::Tier::Good: return "have good project!";
        case PlacementRating::Tier::General: return "have general project!";
        case PlacementRating::Tier::Bad: return "have bad project!";
        case PlacementRating::Tier::None: break;
    }
    return "";
}

}  // namespace

int PlacementRating::skillSum(const BattleCard& card) { return card.skills[0] + card.skills[1] + card.skills[2]; }

PlacementRating::Tier PlacementRating::rate(const BattleCard& mine, const BattleCard& enemy) {
    const int a = mine.attack, h = mine.hp, s = skillSum(mine);
    const int A = enemy.attack, H = enemy.hp, S = skillSum(enemy);
    // Integer quotients stand for blows: with H 10, a 4, h 9 and A 3 this compares 10 / 4 = 2 with
    // 9 / 3 = 3 and gives Best.
    if (A < h && (a >= H || ratioLess(H, a, h, A))) return Tier::Best;
    // Both kill each other in one blow, or both need as many blows.
    const bool even = (A >= h && a >= H) || (A < h && a < H && ratioEqual(H, a, h, A));
    if (!even) return Tier::None;
    if (s < S) return Tier::Good;
    if (s == S) return Tier::General;
    return Tier::Bad;
}

int PlacementRating::embattleLogic(const Battle& battle, const std::vector<int>& candidates, int enemyTag, RulesLog* log) {
    const BattleCard* enemy = battle.cardAt(enemyTag);
    if (!enemy) return kNoAnswer;
    Tier bestTier = Tier::None;
    int answer = kNoAnswer;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const BattleCard* mine = battle.card(candidates[i]);
        if (!mine) continue;
        const Tier tier = rate(*mine, *enemy);
        // Tiers are declared from Best down to None, so a smaller value is better; the strict
        // comparison keeps the earliest candidate on a tie.
        if (tier < bestTier) {
            bestTier = tier;
            // This is an index into candidates, not an instance id, so it goes stale once the list
            // changes.
            answer = static_cast<int>(i);
        }
        // Feeds the log alone; the answer is not affected.
        const bool worse = (enemy->attack >= mine->hp && mine->attack < enemy->hp) ||
                           (enemy->attack < mine->hp && mine->attack < enemy->hp &&
                            ratioGreater(enemy->hp, mine->attack, mine->hp, enemy->attack));
        if (worse) writeLog(log, "have worse project!");
    }
    if (bestTier != Tier::None) writeLog(log, "%s", tierText(bestTier));
    return answer;
}

}  // namespace battle
