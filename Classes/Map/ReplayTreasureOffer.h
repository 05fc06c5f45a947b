#pragma once
// The wind-fixing pearl (treasure 90) replays the event of the square the player stands on; the
// n-th replay on one square takes n pearls, and missing pearls are bought for gold. The confirm
// text shows the mall's price, while the gold test counts 65 gold a missing pearl. Plain rules
// over the player's counters and the mall table, shared by the board and the item bag.
#include <string>

#include "engine/base/Values.h"

class ReplayTreasureOffer {
public:
    static constexpr int kTreasure = 90;
    static constexpr int kGoldPerMissingPearl = 65;

    int uses = 0;        // the replay about to be made on this square, from 1 (and the pearls it takes)
    int held = -1;       // pearls held; -1 without an entry
    int price = 0;       // the mall's price of one pearl, 0 without an offer
    std::string unit;    // "元宝" or "铜钱", empty without an offer in the mall

    // `replaysHere`: "dfzUseTimes"; `treasures`: the owned treasures; `mall`: the mall table.
    static ReplayTreasureOffer of(int replaysHere, const eng::Array* treasures, const eng::Array* mall);

    bool hasEntry() const { return held >= 0; }
    int heldOrNone() const { return held < 0 ? 0 : held; }
    int missing() const { return uses > heldOrNone() ? uses - heldOrNone() : 0; }
    bool needsPurchase() const { return missing() > 0; }
    bool goldCovers(int gold) const {
        return static_cast<long long>(gold) >= static_cast<long long>(missing()) * kGoldPerMissingPearl;
    }

    // The board's question: the uses line, an empty line, the holding line.
    std::string boardText() const;
    // The item bag's question: the uses line followed directly by the holding line.
    std::string bagText() const;
};
