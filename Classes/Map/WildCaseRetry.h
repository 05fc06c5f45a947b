#pragma once
// The paid retry of a lost wild-monster fight: the n-th retry of an encounter takes n sobering
// items (treasure 170); items the player lacks are paid for. The confirm text shows the mall's
// price, while the copper test counts 5000 copper a missing item. Plain rules, no nodes.
#include <string>

#include "Other/TreasureIds.h"
#include "engine/base/Values.h"

class WildCaseRetry {
public:
    static constexpr int kSoberingItem = TreasureId::kSoberingItem;
    static constexpr int kCopperPerMissingItem = 5000;

    struct Offer {
        int needed = 0;     // items this retry takes
        int held = 0;       // items held (0 without an entry)
        bool needsExtra = false;
        std::string text;   // the confirm box's text
    };
    // `uses`: the retries already paid in this encounter ("xjzUseTimes").
    static Offer offer(int uses, const eng::Array* ownedTreasures, const eng::Array* mall);
    // Whether the player's copper covers the missing items.
    static bool copperCovers(int uses, int held, int copper);
    // The quantity of a treasure the player holds (0 without an entry).
    static int heldQuantity(const eng::Array* ownedTreasures, int treasureId);
    // Whether the player's current deck holds at least one card.
    static bool currentDeckHasCards(const eng::Array* decks, int defaultDeck);
};
