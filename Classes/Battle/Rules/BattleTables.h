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

    void addCard(const CardRow& row);
    void addSkill(const SkillRow& row);
    void setGrowth(Growth attack, Growth hp);

    const CardRow* card(int id) const {
        if (id > 0 && id < kDenseCardIds) {
            const std::size_t at = static_cast<std::size_t>(id);
            return at < denseIndex_.size() && denseIndex_[at] != 0 ? &denseRows_[static_cast<std::size_t>(denseIndex_[at] - 1)] : nullptr;
        }
        return sparseCard(id);
    }
    // The chain of a skill; kNoKind for no skill or a skill without a row (never released).
    int skillKind(int skillId) const {
        if (skillId > 0 && skillId < kDenseSkillIds)
            return static_cast<std::size_t>(skillId) < kinds_.size() ? kinds_[static_cast<std::size_t>(skillId)] : kNoKind;
        return skillId == 0 ? kNoKind : sparseSkillKind(skillId);
    }
    // Without a growth formula a card keeps its table value at every level.
    int attackAt(int base, int level, int hierarchy) const { return attack_ ? attack_(base, level, hierarchy) : base; }
    int hpAt(int base, int level, int hierarchy) const { return hp_ ? hp_(base, level, hierarchy) : base; }

private:
    std::unordered_map<int, CardRow> cards_;
    const CardRow* sparseCard(int id) const;
    int sparseSkillKind(int skillId) const;
    // The rows again by card id, for the ids of the game's range: read for every card drawn.
    // Indices into a list rather than pointers, so that a copy of the tables reads its own rows.
    static constexpr int kDenseCardIds = 8192;
    std::vector<CardRow> denseRows_;
    std::vector<int> denseIndex_;  // card id -> index + 1 in denseRows_, 0 for none
    std::unordered_map<int, SkillRow> skills_;
    // The chains again by skill id, for the ids of the game's range: read for every slot of
    // every card drawn.
    static constexpr int kDenseSkillIds = 4096;
    std::vector<int> kinds_;
    Growth attack_;
    Growth hp_;
};

}  // namespace battle
