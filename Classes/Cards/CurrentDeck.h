#pragma once
// The deck battles and the deck screens read as the player's current one: entry defaultDeck - 1
// of the five stored decks. A defaultDeck outside 1..5, or fewer than five stored decks, reads
// as an empty current deck (and the deck editor edits deck 1), so a damaged login reply never
// picks a deck the player did not choose. Entries that are not numbers are skipped with a log
// line.
#include <vector>

#include "engine/base/Values.h"

class UserInfo;

class CurrentDeck {
public:
    static constexpr int kDeckCount = 5;

    // True when defaultDeck is 1..5 and five decks are stored.
    static bool isValid(const UserInfo& player);
    // The deck number the deck screens work on: defaultDeck when valid, else 1.
    static int deckNumber(const UserInfo& player);
    // The stored current deck, or null when it reads as empty.
    static eng::Array* stored(const UserInfo& player);
    // The baseIds of the current deck, in deck order; empty when it reads as empty.
    static std::vector<int> baseIds(const UserInfo& player);
    // The baseIds of any stored deck list; entries that are not numbers are skipped and logged.
    static std::vector<int> numbersOf(const eng::Array* deck);
    // A deck entry's baseId; false (with a log line) when the entry is not a number.
    static bool entryId(const eng::Object* entry, int* baseId);
};
