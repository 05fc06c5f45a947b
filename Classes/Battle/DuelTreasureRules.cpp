/*
 * Holds a fixed table of battle treasures and finds the row for an id. Rows are filled by
 * position, so their columns must keep the field order of DuelTreasureRow; two swapped flags would
 * still compile. The target groups are for the reader only, as the lookup ignores them. Only Gain
 * rows carry nonzero gains: 290 adds 500 attack and no hp, while the Heal row 450 holds zeros.
 */
#include "Battle/DuelTreasureRules.h"

#include <algorithm>
#include <iterator>

namespace {
using Icon = DuelTreasureRow::Icon;
using Local = DuelTreasureRow::Local;

// id, icon, permanent, spends, announces, local effect, attack gain, hp gain
const DuelTreasureRow kRows[] = {
    // Without a target.
    {220, Icon::Head, false, true, true, Local::None, 0, 0},
    {230, Icon::Head, false, false, false, Local::Revival, 0, 0},
    {280, Icon::Head, true, true, true, Local::None, 0, 0},
    {300, Icon::Head, true, true, true, Local::None, 0, 0},
    {320, Icon::None, false, true, true, Local::AllFly, 0, 0},
    {330, Icon::Head, true, true, true, Local::None, 0, 0},
    {350, Icon::Head, false, true, true, Local::None, 0, 0},
    {360, Icon::Head, false, true, true, Local::None, 0, 0},
    {370, Icon::Head, false, true, true, Local::None, 0, 0},
    {380, Icon::None, false, true, true, Local::None, 0, 0},
    {400, Icon::None, false, true, true, Local::CostCut, 0, 0},
    {420, Icon::None, false, true, true, Local::None, 0, 0},
    {440, Icon::Head, false, false, false, Local::None, 0, 0},
    {460, Icon::None, false, false, false, Local::Redraw, 0, 0},
    // On a rival card.
    {210, Icon::Card, false, true, false, Local::None, 0, 0},
    {240, Icon::Card, false, true, false, Local::None, 0, 0},
    {260, Icon::Card, true, true, false, Local::Seal, 0, 0},
    {480, Icon::Card, false, true, false, Local::None, 0, 0},
    {490, Icon::Card, true, true, false, Local::None, 0, 0},
    // On an own card.
    {250, Icon::Card, true, true, false, Local::Gain, 500, 500},
    {270, Icon::Card, true, true, false, Local::Gain, 380, 380},
    {290, Icon::Card, true, true, false, Local::Gain, 500, 0},
    {310, Icon::Card, true, true, false, Local::Gain, 400, 0},
    {340, Icon::Card, true, true, false, Local::Gain, 250, 250},
    {390, Icon::Card, true, true, false, Local::Gain, 200, 200},
    {410, Icon::Card, true, true, false, Local::Gain, 100, 100},
    {430, Icon::Card, true, true, false, Local::Gain, 0, 500},
    {450, Icon::None, false, true, false, Local::Heal, 0, 0},
    {470, Icon::Card, true, false, false, Local::None, 0, 0},
};
}  // namespace

const DuelTreasureRow* DuelTreasureRules::row(int propId) {
    // A linear search that stops at the first match, so a second row with the same id would never
    // be used.
    const auto found =
        std::find_if(std::begin(kRows), std::end(kRows), [propId](const DuelTreasureRow& r) { return r.id == propId; });
    // Points into the static table: the row stays valid for the whole run and the caller must not
    // free it.
    return found == std::end(kRows) ? nullptr : &*found;
}
