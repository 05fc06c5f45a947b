#pragma once
// The combination of a formation group: its explanation and member cards from the combination
// table (entry group / 10 - 1), which members the player owns and which of those stand in the
// deck. A group without a usable entry gives no text and no members.
#include <string>
#include <vector>

#include "engine/base/Values.h"

class UserInfo;

struct CombinationMember {
    int cardId = 0;
    std::string name;
    bool owned = false;
    bool inDeck = false;  // only ever for an owned member
};

struct Combination {
    bool found = false;
    std::string explain;
    std::vector<CombinationMember> members;
};

class CombinationRules {
public:
    // The table's entry of the group, or null (with a log line) when the group has none.
    static const eng::Dictionary* entryFor(const eng::Array* table, int group);
    // The group's combination; `deck` is the baseIds the deck mark is read against.
    static Combination combination(const eng::Array* table, int group, const UserInfo& player,
                                   const std::vector<int>& deck);
    // Reads the shipped combination table.
    static eng::Array* loadTable();
};
