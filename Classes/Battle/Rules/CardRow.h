#pragma once
// One card type of the card table, as the battle needs it; filled once at the edge.
#include <string>

namespace battle {

struct CardRow {
    int id = 0;
    std::string name;
    int attack = 0;
    int hp = 0;
    int star = 0;
    int element = 0;  // 10 metal, 20 wood, 30 water, 40 fire, 50 earth
    int group = 0;    // formation group
    int zeroSkill = 0;
    int fiveSkill = 0;
    int tenSkill = 0;
};

}  // namespace battle
