#pragma once
// The summoning screen's rules apart from its nodes: whether a summon may be sent, where each
// offered card stands, and which entries of the server's offer can be shown.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class JulingjieRules {
public:
    enum class SummonCheck { Send, TooFewFlags, TooLittleGold };
    static constexpr int kPlaces = 5;

    // Flags first, then gold; a random summon (no chosen card) never needs gold.
    static SummonCheck check(int flags, int flagsNeeded, int chosenCard, int gold, int goldNeeded);
    // Offer i (0-based) from the window centre; a sixth or later offer shares the last place.
    static eng::Point placeFromCentre(int i);
    // The card ids of the offer "jlCards" that the screen can show, in order. Entries that are
    // not numbers, ids not in the card table and repeats are skipped with a log line each;
    // anything but a list gives none.
    static std::vector<int> offeredIds(const eng::Object* offer, const eng::Array* cardTable);
};
