#pragma once
// The rule the wind-fixing pearl and the sobering retry share: the n-th use of a treasure in
// one place takes n of it, and the ones the player lacks are paid for (the confirm text shows
// the mall's price of one, the money test a fixed sum a missing one). Plain rules, no nodes.
#include <string>

#include "engine/base/Values.h"

struct PaidUseRule {
    int uses = 0;      // the use about to be made here, from 1 (and the items it takes)
    int held = -1;     // items held; -1 without an entry
    int price = 0;     // the mall's price of one, 0 without an offer
    std::string unit;  // "元宝" or "铜钱", empty without an offer in the mall

    // `usedHere`: the uses already made in this place; `treasures`: the owned treasures;
    // `mall`: the mall table.
    static PaidUseRule of(int usedHere, int treasureId, const eng::Array* treasures, const eng::Array* mall);

    bool hasEntry() const { return held >= 0; }
    int heldOrNone() const { return held < 0 ? 0 : held; }
    int missing() const { return uses > heldOrNone() ? uses - heldOrNone() : 0; }
    bool needsPurchase() const { return missing() > 0; }
    // Whether `money` pays for the missing items at `perMissing` each.
    bool covers(int money, int perMissing) const {
        return static_cast<long long>(money) >= static_cast<long long>(missing()) * perMissing;
    }
};
