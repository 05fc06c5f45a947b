/*
 * Looks a formation group up in the combination table and turns its record into plain data: the
 * explanation text and one marked member per usable card id. combination() gets the record from
 * entryFor(), reads each member's id through memberId() and only then asks for ownership and a
 * place in the deck. Nothing is cached: table, player and deck come in with the call, and
 * loadTable() fills a new array each time.
 */
#include "Cards/CombinationRules.h"

#include <algorithm>
#include <cstdlib>

#include "Cards/WorkingDecks.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "engine/base/Log.h"

namespace {
constexpr int kGroupStep = 10;

// A member id given as decimal text (or a number); false when it is neither.
bool memberId(const eng::Object* value, int* id) {
    if (const auto* text = dynamic_cast<const eng::String*>(value)) {
        char* end = nullptr;
        const long parsed = std::strtol(text->c_str(), &end, 10);
        // Text such as "12a" is refused whole instead of giving 12. Empty text needs its own test,
        // because strtol then stops on the terminator and would pass as 0.
        if (text->length() == 0 || *end != '\0') return false;
        *id = static_cast<int>(parsed);
        return true;
    }
    if (dynamic_cast<const eng::Double*>(value) || dynamic_cast<const eng::Integer*>(value)) {
        *id = eng::readInt(value);
        return true;
    }
    return false;
}
}  // namespace

const eng::Dictionary* CombinationRules::entryFor(const eng::Array* table, int group) {
    // Group 10 reads entry 0 and group 30 entry 2; the remainder is dropped, so 35 reads entry 2
    // too. Groups 1 to 9 give -1 and are refused below.
    const int index = group / kGroupStep - 1;
    if (!table || group <= 0 || index < 0 || index >= static_cast<int>(table->count())) {
        eng::log("combination table holds no entry for group %d", group);
        return nullptr;
    }
    const auto* entry = table->at<eng::Dictionary>(static_cast<std::size_t>(index));
    if (!entry) eng::log("combination entry of group %d is not a record", group);
    return entry;
}

Combination CombinationRules::combination(const eng::Array* table, int group, const UserInfo& player,
                                          const std::vector<int>& deck) {
    Combination result;
    const eng::Dictionary* entry = entryFor(table, group);
    const auto* members = entry ? entry->get<eng::Array>("comb") : nullptr;
    // A record lacking either part leaves found false, so no half-filled combination is returned.
    if (!entry || !entry->hasKey("explain") || !members) {
        if (entry) eng::log("combination entry of group %d lacks its explanation or members", group);
        return result;
    }
    result.found = true;
    result.explain = entry->stringForKey("explain");
    for (const auto& item : *members) {
        const auto* member = dynamic_cast<const eng::Dictionary*>(item.get());
        CombinationMember shown;
        if (!member || !memberId(member->objectForKey("id"), &shown.cardId)) {
            eng::log("combination member of group %d without a card id, skipped", group);
            // One bad member is dropped alone; the others still show.
            continue;
        }
        shown.name = member->stringForKey("cardName");
        shown.owned = WorkingDecks::ownedCard(player, shown.cardId) != nullptr;
        shown.inDeck = shown.owned && std::find(deck.begin(), deck.end(), shown.cardId) != deck.end();
        result.members.push_back(shown);
    }
    return result;
}

eng::Array* CombinationRules::loadTable() {
    eng::Array* table = eng::Array::create();
    jiemi(DataTableFiles::kCardCombinations, table);
    return table;
}
