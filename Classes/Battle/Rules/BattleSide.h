#pragma once
// One side of a battle: its hero and its zones. Zones hold instance ids of the battle's cards.
#include <vector>

#include "SeenCards.h"
#include "StackEntry.h"

namespace battle {

struct BattleSide {
    bool isUser = true;
    int level = 0;
    int hp = 0;
    int hpMax = 0;
    int mp = 0;
    int mpMax = 0;
    int costDiscount = 0;
    int startHp = 0;
    float hpPercent = 100;
    float mpPercent = 100;

    std::vector<StackEntry> stack;
    std::vector<int> hand;   // at most five, in hand order
    std::vector<int> field;
    std::vector<int> grave;
    SeenCards seen;  // card type -> the newest battle card of that type drawn
};

}  // namespace battle
