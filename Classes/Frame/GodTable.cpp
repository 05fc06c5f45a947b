/*
 * Holds the fixed data of each god and works out from it what attaching or detaching does to the
 * player's counters. GodPresence copies the player's values into an AttachedGod, calls attach or
 * detach and copies the result back. In both counters -1 means that nothing is counted.
 */
#include "Frame/GodTable.h"

#include <iterator>

namespace {
// Columns: id, name, steps on arrival, timed, vigour period in minutes. GlobalTickRules accepts
// only 10, 15 and 20 as periods.
const GodTable::Row kRows[] = {
    {10, "小财神", 20, false, 15},
    {20, "大财神", 20, false, 15},
    {30, "小福神", 20, false, 15},
    {40, "大福神", 20, false, 15},
    {50, "送子观音", 20, false, 15},
    {60, "天兵", -1, false, 15},
    {70, "天将", -1, false, 15},
    {80, "仙长", -1, true, 10},
    {90, "虾兵", -1, false, 15},
    {100, "蟹将", -1, false, 15},
    {110, "衰神", -1, true, 20},
    {120, "死神", 20, false, 15},
    {130, "穷神", 20, false, 15},
    {510, "百宝箱", -1, false, 15},  // a treasure chest, never attached
};
}  // namespace

const GodTable::Row* GodTable::find(int godId) {
    for (const Row& row : kRows) {
        if (row.id == godId) return &row;
    }
    return nullptr;
}

std::string GodTable::name(int godId) {
    const Row* row = find(godId);
    // Id 0, no god, has no row and gives an empty name.
    return row ? row->name : "";
}

int GodTable::vigourPeriodFor(int godId) {
    const Row* row = find(godId);
    return row ? row->vigourPeriod : kNormalPeriod;
}

void AttachedGod::attach(int godId, const eng::Dictionary* reply) {
    const GodTable::Row* row = GodTable::find(godId);
    god = godId;
    if (row && row->timed) {
        steps = -1;
        if (reply && reply->hasKey("godRemainTime")) {
            // The reply counts in milliseconds: 5400000 becomes 5400 seconds.
            const long long millis = reply->int64ForKey("godRemainTime");
            // As the player data stores it: no positive time means no timer.
            seconds = millis > 0 ? millis / 1000 : -1;
            vigourPeriod = row->vigourPeriod;
        }
        return;
    }
    // God 120 gets 20 steps, god 60 and an unknown id get -1.
    steps = row ? row->stepsOnArrival : -1;
    seconds = -1;
    vigourPeriod = GodTable::kNormalPeriod;
}

void AttachedGod::detach() {
    god = 0;
    steps = -1;
    seconds = -1;
    vigourPeriod = GodTable::kNormalPeriod;
}
