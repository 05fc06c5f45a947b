/*
 * Turns a battle's state into one line of text and answers two checks on the own side's losses.
 * The text walks the opponent's grave and the used treasures through one joining helper, and it
 * edits the battle's treasure list on the way, hence the non-const Battle.
 */
#include "BattleResult.h"

#include "Battle.h"
#include "TreasureRules.h"

namespace battle {
namespace {
// Entries joined by ",", the part closed by ";" (an empty part is ";" alone).
template <class Each>
std::string part(std::size_t count, Each&& entry) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += entry(i);
    }
    return text + ';';
}
}  // namespace

std::string BattleResult::text(Battle& battle, bool win, int goalPart) {
    const BattleSide& opponent = battle.side(false);
    std::string result = win ? "1;" : "0;";
    result += std::to_string(opponent.level) + ',' + std::to_string(opponent.startHp - opponent.hp) + ';';
    result += part(opponent.grave.size(), [&](std::size_t i) {
        const BattleCard& dead = *battle.card(opponent.grave[i]);
        return std::to_string(dead.cardId) + '!' + std::to_string(dead.star) + '!' + std::to_string(dead.level) + '!' +
               std::to_string(dead.hierarchy);
    });
    std::vector<int>& used = battle.usedTreasures();
    // The reference changes the list itself, so this has to run before the ids are written below.
    // An id equal to the mark stays as it is.
    for (int& id : used)
        if (id > TreasureRules::kSpentMark) id -= TreasureRules::kSpentMark;
    result += part(used.size(), [&](std::size_t i) { return std::to_string(used[i]) + "!1"; });
    // No semicolon closes this part; the goal part brings its own in front.
    result += std::to_string(battle.zhaoCaiCount);
    if (goalPart != kNoGoalPart) result += ';' + std::to_string(goalPart);
    return result;
}

bool BattleResult::notLostCard(const Battle& battle) {
    return battle.side(true).grave.empty() && battle.side(true).hp > 0;
}

bool BattleResult::notLostBlood(const Battle& battle) { return battle.side(true).hp == battle.side(true).hpMax; }

}  // namespace battle
