#include "BattleTables.h"

#include <utility>

namespace battle {

void BattleTables::setGrowth(Growth attack, Growth hp) {
    attack_ = std::move(attack);
    hp_ = std::move(hp);
}

const CardRow* BattleTables::card(int id) const {
    const auto found = cards_.find(id);
    return found == cards_.end() ? nullptr : &found->second;
}

int BattleTables::skillKind(int skillId) const {
    if (skillId == 0) return kNoKind;
    const auto found = skills_.find(skillId);
    return found == skills_.end() ? kNoKind : found->second.kind;
}

// Without a growth formula a card keeps its table value at every level.
int BattleTables::attackAt(int base, int level, int hierarchy) const {
    return attack_ ? attack_(base, level, hierarchy) : base;
}

int BattleTables::hpAt(int base, int level, int hierarchy) const {
    return hp_ ? hp_(base, level, hierarchy) : base;
}

}  // namespace battle
