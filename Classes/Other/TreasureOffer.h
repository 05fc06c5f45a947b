#pragma once
// A treasure a screen uses from the bag or, when the bag holds none, buys from the mall on the
// spot: how many the bag holds, and the mall's price and currency of one. Plain rules, no nodes.
#include "engine/base/Values.h"

struct TreasureOffer {
    enum class Refusal { None, NotSold, ShortOfGold, ShortOfCopper };
    int held = 0;        // in the bag (an entry of quantity 0 or less holds none)
    bool sold = false;   // the mall lists the treasure with a price and a currency
    int price = 0;
    bool inGold = true;  // the mall's "unit" 1; any other unit is copper

    // The bag's entry ("baseId") and the mall's ("goods_id") of the treasure.
    static TreasureOffer of(int treasureId, const eng::Array* treasures, const eng::Array* mall);
    bool mustBuy() const { return held <= 0; }
    // Why the player cannot go on with what they hold, None when they can.
    Refusal refusal(int gold, int copper) const;
};
