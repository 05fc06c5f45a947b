/*
 * Reads the player's chosen deck out of the stored decks and turns its entries into card baseIds.
 * isValid() is the gate that deckNumber() and stored() both go through; baseIds() passes the
 * result of stored() to numbersOf(), which takes null as an empty list and filters the entries
 * through entryId().
 */
#include "Cards/CurrentDeck.h"

#include "Frame/UserInfo.h"
#include "engine/base/Log.h"

bool CurrentDeck::isValid(const UserInfo& player) {
    const int count = player.decks ? static_cast<int>(player.decks->count()) : 0;
    return player.defaultDeck >= 1 && player.defaultDeck <= kDeckCount && count >= kDeckCount;
}

int CurrentDeck::deckNumber(const UserInfo& player) { return isValid(player) ? player.defaultDeck : 1; }

eng::Array* CurrentDeck::stored(const UserInfo& player) {
    if (!isValid(player)) {
        eng::log("current deck %d of %d stored decks reads as empty", player.defaultDeck,
                 player.decks ? static_cast<int>(player.decks->count()) : 0);
        return nullptr;
    }
    // isValid() has bounded the index: defaultDeck 1 reads entry 0 and 5 reads entry 4, and at
    // least five entries exist.
    eng::Array* deck = player.decks->at<eng::Array>(static_cast<std::size_t>(player.defaultDeck - 1));
    if (!deck) eng::log("current deck %d is not a list, read as empty", player.defaultDeck);
    return deck;
}

std::vector<int> CurrentDeck::baseIds(const UserInfo& player) { return numbersOf(stored(player)); }

std::vector<int> CurrentDeck::numbersOf(const eng::Array* deck) {
    std::vector<int> ids;
    if (!deck) return ids;
    for (const auto& entry : *deck) {
        int id = 0;
        if (entryId(entry.get(), &id)) ids.push_back(id);
    }
    return ids;
}

// On false the caller's baseId is left as it was, so it must not be used.
bool CurrentDeck::entryId(const eng::Object* entry, int* baseId) {
    const bool number = dynamic_cast<const eng::Double*>(entry) || dynamic_cast<const eng::Integer*>(entry) ||
                        dynamic_cast<const eng::Float*>(entry);
    if (!number) {
        eng::log("deck entry is not a number, skipped");
        return false;
    }
    *baseId = eng::readInt(entry);
    return true;
}
