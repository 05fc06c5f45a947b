#pragma once
// The vigour refill with the jade qilin (treasure 80): how many pieces the day's next refill
// needs, what a missing piece costs, whether gold pays for missing pieces, and the question
// put to the player. Plain rules over the player's counters and the mall table.
#include <string>

#include "Other/TreasureIds.h"
#include "engine/base/Values.h"

class JadeQilinRefill {
public:
    static constexpr int kTreasure = TreasureId::kJadeQilin;
    static constexpr int kGoldPerMissingPiece = 50;

    struct Offer {
        int refill = 0;        // the day's refill about to be made, from 1
        int need = 0;          // pieces it takes
        int owned = -1;        // pieces the player has; -1: no entry at all
        int price = 0;         // per missing piece
        std::string unit;      // "元宝" or "铜钱", empty without an offer in the mall
        bool pays = false;     // missing pieces are paid for
        std::string question;  // the two lines of the confirm box
        int missing() const { return owned < 0 ? need : (owned < need ? need - owned : 0); }
        // Gold the player must hold before the refill is sent.
        int goldNeeded() const { return missing() * kGoldPerMissingPiece; }
    };

    static int piecesFor(int refill);
    // `usedToday`: "yqlUseTimes"; `treasures`: the player's owned treasures; `mall`: the mall table.
    static Offer offer(int usedToday, const eng::Array* treasures, const eng::Array* mall);
};
