#include "ScriptedPlacement.h"

#include "Battle.h"

namespace battlesim {

void ScriptedPlacement::script(bool isUser, int round, std::vector<ScriptedMove> moves) {
    (isUser ? own_ : opponent_)[round] = std::move(moves);
}

void ScriptedPlacement::plan(battle::Battle& battle, bool isUser) {
    const auto& scripts = isUser ? own_ : opponent_;
    const auto found = scripts.find(battle.round());
    if (found == scripts.end()) {
        firstFit(battle, isUser);
        return;
    }
    for (const ScriptedMove& move : found->second) placeType(battle, isUser, move);
}

bool ScriptedPlacement::placeType(battle::Battle& battle, bool isUser, const ScriptedMove& move) {
    const battle::BattleSide& side = battle.side(isUser);
    for (int instance : side.hand) {
        const battle::BattleCard* card = battle.card(instance);
        if (card->cardId == move.cardId && card->cost <= side.mp) return battle.place(isUser, instance, move.box);
    }
    return false;
}

void ScriptedPlacement::firstFit(battle::Battle& battle, bool isUser) {
    // Bit b: box b is open and empty.
    unsigned free = 0;
    for (int box = 1; box <= battle::Battle::kBoxes; ++box)
        if (battle.boxOpen(box) && !battle.cardInBox(isUser, box)) free |= 1u << box;
    // A copy, as the hand shrinks with every placement; a hand holds at most five cards.
    int hand[battle::Battle::kHandLimit];
    int held = 0;
    for (int instance : battle.side(isUser).hand)
        if (held < battle::Battle::kHandLimit) hand[held++] = instance;
    for (int position = 0; position < held && free != 0; ++position) {
        const int instance = hand[position];
        const battle::BattleCard* card = battle.card(instance);
        if (card->cost > battle.side(isUser).mp) continue;
        // The first free box from the card's first allowed one; the card stays in the hand if
        // that box refuses it.
        const unsigned allowed = free & ~((1u << (card->flying ? 1 : 2)) - 1);
        if (allowed == 0) continue;
        const int box = __builtin_ctz(allowed);
        if (battle.place(isUser, instance, box)) free &= ~(1u << box);
    }
}

}  // namespace battlesim
