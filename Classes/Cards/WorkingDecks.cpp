/*
 * Holds the five decks as lists of references to the player's own card dictionaries and turns them
 * into the two forms a save needs. build fills the decks from the stored ids and has to run before
 * editing; add and remove then change one deck at a time. wireFormat and storedForm read the decks
 * as they stand and change nothing. Deck numbers run from 1 to 5 outside and from 0 to 4 in the
 * array.
 */
#include "Cards/WorkingDecks.h"

#include "Cards/CurrentDeck.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"

namespace {
const std::vector<eng::RefPtr<eng::Dictionary>> kNoDeck;

int baseIdOf(const eng::Dictionary& card) { return card.intForKey("baseId"); }
}  // namespace

eng::Dictionary* WorkingDecks::ownedCard(const UserInfo& player, int baseId) {
    if (!player.cards) return nullptr;
    for (const auto& item : *player.cards) {
        auto* card = dynamic_cast<eng::Dictionary*>(item.get());
        if (!card || !card->hasKey("baseId")) {
            eng::log("owned card without baseId skipped");
            continue;
        }
        if (baseIdOf(*card) == baseId) return card;
    }
    return nullptr;
}

void WorkingDecks::build(const UserInfo& player) {
    // Clearing comes before the check for stored decks, so a player without any gets five empty
    // decks and not those of an earlier build.
    for (auto& deck : decks_) deck.clear();
    if (!player.decks) return;
    for (int i = 0; i < kDeckCount; ++i) {
        const auto* stored = player.decks->at<eng::Array>(static_cast<std::size_t>(i));
        if (!stored) {
            // The typed read gives null both for a missing deck and for one of another type; the
            // untyped read tells them apart, and just the second case is logged.
            if (player.decks->objectAtIndex(static_cast<std::size_t>(i)))
                eng::log("stored deck %d is not a list, edited as empty", i + 1);
            continue;
        }
        for (int id : CurrentDeck::numbersOf(stored)) {
            if (eng::Dictionary* card = ownedCard(player, id)) {
                // A stored id that occurs twice makes two entries sharing one dictionary, in the
                // stored order.
                decks_[i].emplace_back(card);
            } else {
                eng::log("deck %d holds card %d that the player does not own, dropped", i + 1, id);
            }
        }
    }
}

const std::vector<eng::RefPtr<eng::Dictionary>>& WorkingDecks::deck(int number) const {
    // kNoDeck lives as long as the program, so the returned reference is valid for a bad number
    // too.
    return inRange(number) ? decks_[number - 1] : kNoDeck;
}

int WorkingDecks::size(int number) const { return static_cast<int>(deck(number).size()); }

std::vector<int> WorkingDecks::baseIds(int number) const {
    std::vector<int> ids;
    for (const auto& card : deck(number)) ids.push_back(baseIdOf(*card));
    return ids;
}

bool WorkingDecks::contains(int number, int baseId) const {
    for (const auto& card : deck(number))
        if (baseIdOf(*card) == baseId) return true;
    return false;
}

bool WorkingDecks::add(int number, int baseId, bool atEnd, const UserInfo& player) {
    if (!inRange(number)) return false;
    eng::Dictionary* card = ownedCard(player, baseId);
    if (!card) {
        eng::log("card %d is not owned, not added to deck %d", baseId, number);
        return false;
    }
    auto& target = decks_[number - 1];
    // A card already in the deck goes in a second time; contains answers that question beforehand.
    target.insert(atEnd ? target.end() : target.begin(), eng::RefPtr<eng::Dictionary>(card));
    return true;
}

bool WorkingDecks::remove(int number, int baseId) {
    if (!inRange(number)) return false;
    auto& target = decks_[number - 1];
    for (auto it = target.rbegin(); it != target.rend(); ++it) {
        if (baseIdOf(**it) == baseId) {
            // base() of a reverse iterator points one past its element, so stepping on first gives
            // the forward iterator of the element itself. Removing 7 from 7, 3, 7 leaves 7, 3.
            target.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

std::string WorkingDecks::wireFormat() const {
    std::string text;
    for (int i = 0; i < kDeckCount; ++i) {
        // The separator is written for empty decks too, so each deck keeps its place: decks of 3
        // and 5, none, 8, none, none give "3,5;;8;;".
        if (i > 0) text += ";";
        bool first = true;
        for (const auto& card : decks_[i]) {
            if (!first) text += ",";
            text += std::to_string(baseIdOf(*card));
            first = false;
        }
    }
    return text;
}

eng::Array* WorkingDecks::storedForm() const {
    eng::Array* decks = eng::Array::create();
    for (const auto& deck : decks_) {
        eng::Array* ids = eng::Array::create();
        for (const auto& card : deck) ids->addObject(eng::Integer::create(baseIdOf(*card)));
        // Empty decks are added as empty lists, so position i stays deck i + 1, which is how build
        // reads them back.
        decks->addObject(ids);
    }
    return decks;
}
