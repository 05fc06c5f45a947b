#pragma once
// The deck editor's five decks while the player edits them. Each entry is the player's own
// OwnedCard dictionary (the same object, not a copy), found by baseId in the card list; stored
// ids with no owned card are dropped, so the next save no longer carries them. Nothing here
// touches the stored decks until the save's reply arrives (storedForm).
#include <string>
#include <vector>

#include "engine/base/Values.h"

class UserInfo;

class WorkingDecks {
public:
    static constexpr int kDeckCount = 5;

    // Built from the player's stored decks; decks not stored stay empty.
    void build(const UserInfo& player);

    // The deck (1..5); an out-of-range number reads as an empty deck.
    const std::vector<eng::RefPtr<eng::Dictionary>>& deck(int number) const;
    int size(int number) const;
    std::vector<int> baseIds(int number) const;
    bool contains(int number, int baseId) const;

    // Adds the first owned card with that baseId at the front of the deck, or at its end (the
    // tutorial's order). False when the player owns no such card.
    bool add(int number, int baseId, bool atEnd, const UserInfo& player);
    // Removes the last entry holding that baseId. False when the deck holds none.
    bool remove(int number, int baseId);

    // The request text of "card!setFightCards": each deck's baseIds joined by ",", the five
    // decks joined by ";" (five empty decks give ";;;;").
    std::string wireFormat() const;
    // Five lists of baseIds as number objects, as the player data keeps its decks.
    eng::Array* storedForm() const;

    // The first OwnedCard with that baseId, or null; cards without a "baseId" are skipped.
    static eng::Dictionary* ownedCard(const UserInfo& player, int baseId);

private:
    std::vector<eng::RefPtr<eng::Dictionary>> decks_[kDeckCount];
    bool inRange(int number) const { return number >= 1 && number <= kDeckCount; }
};
