// The battle's moves that treasures make between fights: they change the state at once and
// leave what the player sees to the screen that applied the treasure.
#include <algorithm>

#include "Battle.h"

namespace battle {
namespace {
constexpr int kFirstSummonedId = 1000;
constexpr int kOwnHandTag = 20;
constexpr int kOppHandTag = 30;
}  // namespace

void Battle::treasureBlood(bool isUser, int delta) {
    if (over()) return;
    BattleSide& hero = side(isUser);
    if (delta > 0) delta = std::min(delta, hero.hpMax - hero.hp);
    if (!isUser && delta < 0) hpLog_.push_back({0, 0, std::max(delta, -hero.hp)});
    const bool wasAlive = hero.hp > 0;
    hero.hp = std::clamp(hero.hp + delta, 0, std::max(hero.hpMax, 0));
    hero.hpPercent = barPercent(hero.hp, hero.hpMax);
    if (wasAlive && hero.hp == 0) endBattle(!isUser);
}

void Battle::treasureKill(int instance, bool isUser) {
    const std::size_t queued = playback_.size();
    sentToGrave(instance, isUser);
    // The screen flies the card to the grave itself; no record is played for it.
    if (playback_.size() > queued) playback_.resize(queued);
}

bool Battle::treasureRevive(int instance, int box, bool isUser) {
    const std::size_t queued = playback_.size();
    sentToBattle(instance, box, isUser);
    if (playback_.size() > queued) playback_.resize(queued);
    return contains(side(isUser).field, instance);
}

int Battle::summon(bool isUser, int valuesFrom, int box) {
    if (box < 1 || box > kBoxes || cardInBox(isUser, box)) return 0;
    const int instance = makeCard({kFirstSummonedId + round_, 0, 0, valuesFrom}, isUser);
    BattleSide& owner = side(isUser);
    owner.seen[card(instance)->cardId] = instance;
    // A card made in the battle enters its box the way a hand card does.
    owner.hand.push_back(instance);
    sentToBattle(instance, box, isUser);
    return contains(owner.field, instance) ? instance : 0;
}

void Battle::redrawHand(bool isUser) {
    BattleSide& owner = side(isUser);
    std::vector<int> old = owner.hand;
    owner.hand.clear();
    for (int id : old) card(id)->tag = 0;
    drawCards(isUser);
    // The old hand goes back under the stack in a random order.
    while (!old.empty()) {
        reseed();
        const std::size_t pick = static_cast<std::size_t>(roll(static_cast<int>(old.size())));
        const BattleCard& back = *card(old[pick]);
        owner.stack.push_back({back.cardId, back.level, back.hierarchy, back.valuesFrom});
        old.erase(old.begin() + static_cast<long>(pick));
    }
    if (owner.hand.size() < kHandLimit) drawCards(isUser);
    const int handBase = isUser ? kOwnHandTag : kOppHandTag;
    for (std::size_t index = 0; index < owner.hand.size(); ++index) {
        BattleCard& held = *card(owner.hand[index]);
        const int place = static_cast<int>(index) + 1;
        held.tag = handBase + place;
        held.cost = costAt(held, place, owner);
    }
}

}  // namespace battle
