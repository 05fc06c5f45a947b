#pragma once
// Fills the battle's typed tables from the loaded card and skill tables and the rule
// formulas, once per battle.
#include "Battle/Rules/BattleTables.h"

namespace eng {
class Array;
}

class BattleTableReader {
public:
    static battle::BattleTables fromLoadedTables();
    static battle::BattleTables read(const eng::Array* cards, const eng::Array* skills);
};
