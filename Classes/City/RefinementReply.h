#pragma once
// What a refining reply of the alchemy room says, read without any screen: the refinements
// left in the visit and, for each refined card, its new level and experience (-1 where the
// reply gives none). Entries that name no card, and a "cards" that is not a list, are left
// out with a log line; a "remainTimes" that is not a number leaves the count as it was.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Values.h"

class RefinementReply {
public:
    struct Card {
        int card = 0;
        int level = -1;       // "cardLevel"
        int experience = -1;  // "cardExp"
        bool changesNothing() const { return level == -1 && experience == -1; }
    };

    static std::optional<int> refinementsLeft(const eng::Dictionary* reply);
    static std::vector<Card> cards(const eng::Dictionary* reply);
    // One line of the result box: "<name>获得<gained>经验。".
    static std::string line(const std::string& cardName, long long gained);
};
