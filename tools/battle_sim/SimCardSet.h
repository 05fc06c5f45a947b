#pragma once
// The card set headless battles fight with: card types that together carry every skill and
// belong to every formation group, and the skill table that gives each skill its chain.
#include <vector>

#include "BattleTables.h"
#include "Rand48.h"
#include "StackEntry.h"

namespace battlesim {

class SimCardSet {
public:
    // The card and skill tables; growth: a tenth more attack and HP a level, a fifth a grade.
    static battle::BattleTables tables();
    // Every card type id of the set.
    static const std::vector<int>& cardIds();
    // A deck of `size` entries drawn by `random` from the set, at levels 0-10 and grades 0-3.
    static std::vector<battle::StackEntry> randomDeck(battle::Rand48& random, int size);
};

}  // namespace battlesim
