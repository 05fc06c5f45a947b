/*
 * Finds and moves the cards of a duel side and works out mode, seat, hand cost and box opening. A
 * card's values stay in cards, while the hand, field and grave lists hold only its type id, so a
 * move between zones leaves the values alone. A lookup by slot goes from the ids in the field list
 * to their records in cards.
 */
#include "Battle/DuelModel.h"

#include <algorithm>

namespace {

void removeFrom(std::vector<int>& zone, int typeId) { zone.erase(std::remove(zone.begin(), zone.end(), typeId), zone.end()); }

}  // namespace

// The pointer leads into the cards vector, so do not keep it across a change that makes the vector
// grow.
DuelCard* DuelSide::card(int typeId) {
    for (DuelCard& c : cards)
        if (c.typeId == typeId) return &c;
    return nullptr;
}

const DuelCard* DuelSide::card(int typeId) const { return const_cast<DuelSide*>(this)->card(typeId); }

DuelCard* DuelSide::cardAtSlot(int slot) {
    for (int typeId : field) {
        DuelCard* c = card(typeId);
        if (c && c->slot == slot) return c;
    }
    return nullptr;
}

DuelZone DuelSide::zoneOf(int typeId) const {
    auto holds = [typeId](const std::vector<int>& zone) { return std::find(zone.begin(), zone.end(), typeId) != zone.end(); };
    if (holds(hand)) return DuelZone::Hand;
    if (holds(field)) return DuelZone::Field;
    if (holds(grave)) return DuelZone::Grave;
    return DuelZone::None;
}

// The place is worked out before the erase, in the pile as it stands now: taking 9 from 7, 9, 9
// gives place 2 and leaves 7, 9.
std::optional<std::pair<DuelPileCard, int>> DuelSide::takeFromPile(int typeId) {
    const auto found = std::find_if(stack.begin(), stack.end(), [typeId](const DuelPileCard& c) { return c.id == typeId; });
    if (found == stack.end()) return std::nullopt;
    const std::pair<DuelPileCard, int> taken{*found, static_cast<int>(found - stack.begin()) + 1};
    stack.erase(found);
    return taken;
}

// Clearing all three lists first keeps an id in one zone at most. None only removes, and a
// repeated put moves the id to the end.
void DuelSide::put(int typeId, DuelZone zone) {
    removeFrom(hand, typeId);
    removeFrom(field, typeId);
    removeFrom(grave, typeId);
    if (zone == DuelZone::Hand) hand.push_back(typeId);
    if (zone == DuelZone::Field) field.push_back(typeId);
    if (zone == DuelZone::Grave) grave.push_back(typeId);
}

int DuelModel::modeOfGroup(const std::string& group) {
    if (group == "game10") return 2;
    if (group == "game20") return 3;
    if (group == "game30") return 4;
    return 1;
}

int DuelModel::seatOf(int reported) { return reported == 1 || reported == 2 ? reported : 0; }

// Star 3 with a cut of 1 in place 4 costs 3 - 1 + 2 = 4.
int DuelModel::handCost(int star, int costCut, int handPlace) {
    const int placeCost = handPlace <= 2 ? 1 : handPlace <= 4 ? 2 : 3;
    return std::max(0, star - costCut + placeCost);
}

// The flags outlast the call, so a first call with round 3 returns both groups and the next call
// returns none.
std::vector<int> DuelModel::openBoxes(int roundNumber) {
    std::vector<int> opened;
    if (roundNumber > 1 && !boxes24Open) {
        boxes24Open = true;
        opened.insert(opened.end(), {2, 4, 12, 14});
    }
    if (roundNumber >= 3 && !boxes56Open) {
        boxes56Open = true;
        opened.insert(opened.end(), {5, 6, 15, 16});
    }
    return opened;
}
