#pragma once
// The typed tables a battle reads: card types, skills and the card growth formula (attack and
// hit points for a level and grade), filled once at the edge from the game's data tables.
#include <functional>
#include <unordered_map>
#include <vector>

#include "CardRow.h"
#include "SkillRow.h"

namespace battle {

class BattleTables {
public:
    // (table value, level, hierarchy) -> value at that level and grade.
    using Growth = std::function<int(int base, int level, int hierarchy)>;
    static constexpr int kNoKind = -1;

    void addCard(const CardRow& row) { cards_[row.id] = row; }
    void addSkill(const SkillRow& row);
    void setGrowth(Growth attack, Growth hp);

    const CardRow* card(int id) const;
    // The chain of a skill; kNoKind for no skill or a skill without a row (never released).
    int skillKind(int skillId) const;
    int attackAt(int base, int level, int hierarchy) const;
    int hpAt(int base, int level, int hierarchy) const;

private:
    std::unordered_map<int, CardRow> cards_;
    std::unordered_map<int, SkillRow> skills_;
    // The chains again by skill id, for the ids of the game's range: read for every slot of
    // every card drawn.
    static constexpr int kDenseSkillIds = 4096;
    std::vector<int> kinds_;
    Growth attack_;
    Growth hp_;
};

}  // namespace battle
