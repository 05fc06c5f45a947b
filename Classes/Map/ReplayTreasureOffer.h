#pragma once
// The wind-fixing pearl (treasure 90) replays the event of the square the player stands on; the
// n-th replay on one square takes n pearls, and missing pearls are bought for gold. The confirm
// text shows the mall's price, while the gold test counts 65 gold a missing pearl (the rule
// PaidUseRule). Shared by the board and the item bag.
#include <string>

#include "Map/PaidUseRule.h"
#include "Other/TreasureIds.h"
#include "engine/base/Values.h"

class ReplayTreasureOffer : public PaidUseRule {
public:
    static constexpr int kTreasure = TreasureId::kWindFixingPearl;
    static constexpr int kGoldPerMissingPearl = 65;

    // `replaysHere`: "dfzUseTimes"; `treasures`: the owned treasures; `mall`: the mall table.
    static ReplayTreasureOffer of(int replaysHere, const eng::Array* treasures, const eng::Array* mall);

    bool goldCovers(int gold) const { return covers(gold, kGoldPerMissingPearl); }

    // The board's question: the uses line, an empty line, the holding line.
    std::string boardText() const;
    // The item bag's question: the uses line followed directly by the holding line.
    std::string bagText() const;
};
