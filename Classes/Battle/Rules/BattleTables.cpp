/*
 * Fills the battle's card and skill tables and serves the lookups for ids outside the dense
 * ranges. A row goes into a map by its id, and a row within the dense range is also copied into
 * vectors, which the header's inline lookups read instead of the map, so both copies have to be
 * written together.
 */
#include "BattleTables.h"

#include <utility>

namespace battle {

void BattleTables::setGrowth(Growth attack, Growth hp) {
    attack_ = std::move(attack);
    hp_ = std::move(hp);
}

void BattleTables::addCard(const CardRow& row) {
    cards_[row.id] = row;
    if (row.id <= 0 || row.id >= kDenseCardIds) return;
    const std::size_t id = static_cast<std::size_t>(row.id);
    if (denseIndex_.size() <= id) denseIndex_.resize(id + 1, 0);
    // A card added again overwrites its row in place. Indices are stored one higher, so 0 can mean
    // no row.
    if (denseIndex_[id] != 0) {
        denseRows_[static_cast<std::size_t>(denseIndex_[id] - 1)] = row;
        return;
    }
    denseRows_.push_back(row);
    denseIndex_[id] = static_cast<int>(denseRows_.size());
}

const CardRow* BattleTables::sparseCard(int id) const {
    const auto found = cards_.find(id);
    return found == cards_.end() ? nullptr : &found->second;
}

void BattleTables::addSkill(const SkillRow& row) {
    skills_[row.id] = row;
    if (row.id <= 0 || row.id >= kDenseSkillIds) return;
    if (kinds_.size() <= static_cast<std::size_t>(row.id)) kinds_.resize(static_cast<std::size_t>(row.id) + 1, kNoKind);
    kinds_[static_cast<std::size_t>(row.id)] = row.kind;
}

int BattleTables::sparseSkillKind(int skillId) const {
    const auto found = skills_.find(skillId);
    return found == skills_.end() ? kNoKind : found->second.kind;
}

}  // namespace battle
