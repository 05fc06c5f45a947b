/*
 * Decides which of two facing cards counters the other and rewards the winner. The element cycle
 * lives in counters; marker asks it in both directions for a dragged card, and propertySub uses it
 * to choose the winner, raise its attack and queue the banner and the gain. The index helpers at
 * the end are independent of the elements.
 */
#include "ElementCounter.h"

#include "ActionCode.h"
#include "Battle.h"
#include "RulesLog.h"
#include "SkillSteps.h"

namespace battle {
namespace {
struct CounterRow {
    int countering;
    int countered;
    const char* picture;
};

// Repeats the pairs of counters, here with their banners. A pair known to counters but absent here
// would still give the attack gain, with an empty picture name.
const CounterRow kCounters[] = {
    {10, 20, "battle/skillName/JinKeMu.png"},
    {20, 50, "battle/skillName/MuKeTu.png"},
    {50, 30, "battle/skillName/TuKeShui.png"},
    {30, 40, "battle/skillName/ShuiKeHuo.png"},
    {40, 10, "battle/skillName/HuoKeJin.png"},
};
}  // namespace

const char* ElementCounter::picture(int countering, int countered) {
    for (const CounterRow& row : kCounters)
        if (row.countering == countering && row.countered == countered) return row.picture;
    return "";
}

// The cycle in order: each element counters the next one.
bool ElementCounter::counters(int element, int other) {
    switch (element) {
        case 10: return other == 20;
        case 20: return other == 50;
        case 50: return other == 30;
        case 30: return other == 40;
        case 40: return other == 10;
        default: return false;
    }
}

ElementCounter::Marker ElementCounter::marker(int draggedElement, int opposingElement) {
    if (counters(draggedElement, opposingElement)) return Marker::Counters;
    if (counters(opposingElement, draggedElement)) return Marker::Countered;
    return Marker::None;
}

void ElementCounter::propertySub(Battle& battle, int box, RulesLog* log) {
    BattleCard* own = battle.cardInBox(true, box);
    BattleCard* opp = battle.cardInBox(false, box);
    if (!own || !opp) return;
    const bool ownWins = counters(own->element, opp->element);
    if (!ownWins && !counters(opp->element, own->element)) {
        writeLog(log, "nothing property add or sub");
        return;
    }
    BattleCard& winner = ownWins ? *own : *opp;
    // Tested on the winner alone: a locked winner gets neither gain nor banner, while a locked
    // loser makes no difference.
    if (winner.locked) return;
    // Half of the attack as it stands now, earlier gains included, with the fraction cut off: 325
    // gives 162, so the card strikes with 487.
    const int gain = static_cast<int>(winner.attack * 0.5);
    winner.attack += gain;
    winner.roundAttackBonus += gain;
    // The banner stands above the own card, whichever side wins the counter.
    const char* banner = ownWins ? picture(own->element, opp->element) : picture(opp->element, own->element);
    queue(battle, [&] { return PlaybackStep{PlaybackRecord::name(RecordTag::ownSide, own->cardId, own->instance, ActionCode::counterBanner, banner)}; });
    queue(battle, [&] { return PlaybackStep{PlaybackRecord::card(ownWins ? RecordTag::ownSide : RecordTag::oppSide, winner.cardId, winner.instance,
                                           ActionCode::gainLabel, gain, 0)}; });
}

// The strict comparison keeps the earliest of equal values: 300, 500, 500 gives 1. The 0 for an
// empty list is no usable index, so callers check for emptiness first.
int ElementCounter::getMax(const std::vector<int>& values) {
    int best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > values[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    return best;
}

int ElementCounter::getMin(const std::vector<int>& values) {
    int best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    return best;
}

}  // namespace battle
