#pragma once
// The arena's plain rules: the ranking rows kept from the server's list, where the list scrolls
// to show the player's own row, the extra challenge bought or taken with the yellow banner
// (treasure 205), and the battle set-up of a challenge. No nodes.
#include <string>

#include "Other/TreasureIds.h"
#include "Other/TreasureOffer.h"
#include "engine/base/Values.h"

class ArenaRules {
public:
    static constexpr float kRowHeight = 140;
    static constexpr double kBattleBackground = 70;

    // Rows the list shows at once on a window this high.
    static int visibleRows(float windowHeight);
    // The list's vertical offset that shows the own row `ownRow` (1-based from the top) of
    // `rowCount`: the own row at the bottom edge once it lies below the first screenful, the
    // top of the list otherwise.
    static float ownRowOffset(int ownRow, int rowCount, int visible);

    // A row of the list: the entry's keys the screen shows and sends ("fightAble" only when the
    // server gave it). Null for an entry that is no dictionary.
    static eng::Dictionary* rankRow(const eng::Object* entry);
    static bool isChallengeable(const eng::Dictionary& row) { return row.hasKey("fightAble"); }

    // The battle set-up of a challenge of `row` answered by `reply`: the opponent's id, the
    // reply's deck as {"level", "baseId", "hierarchy"}, the row's nickname, head and level, and
    // the arena's background. Null, with a log line, when the reply holds no card to fight.
    static eng::Dictionary* challengeSetup(const eng::Dictionary& row, const eng::Dictionary& reply);

    // The extra challenge: the banners held, or else the mall's price of one.
    struct ExtraChallenge : TreasureOffer {
        // The confirm box's question; empty when the banner must be bought and is not sold.
        std::string question() const;
    };
    static ExtraChallenge extraChallenge(const eng::Array* treasures, const eng::Array* mall);
    // The banners held: the "quantity" of the treasure list's entry, 0 without one.
    static int bannersHeld(const eng::Array* treasures);
};
