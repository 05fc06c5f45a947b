/*
 * Runs the player's manual placements as a pair of opposite moves over the same state: a card's
 * tag, the side's hand and field lists, and its MP. Each move tests everything first and returns
 * the first refusal, so a refused move changes nothing. The tag tells where a card stands (a box
 * number or a hand place), while the lists tell which zone owns it, so both must change together.
 * The two hand helpers work on one each: closeHandGaps rewrites tags and leaves the list,
 * resetCardPosInCamp reorders the list and leaves tags.
 */
#include "HandPlacement.h"

#include <algorithm>

#include "Battle.h"
#include "SkillId.h"

namespace battle {
namespace {

// Hand places count from one above these bases: the first own place is 21, the opponent's 31.
constexpr int kOwnHandTag = 20;
constexpr int kOppHandTag = 30;

// The tutorial's drags: the card at a hand place, at a step.
struct TutorialDrag {
    int step;
    int handTag;
};
const TutorialDrag kTutorialDrags[] = {{133, 21}, {136, 21}, {139, 21}, {138, 22}};

// The boxes the tutorial keeps a card out of, by step.
struct TutorialBox {
    int box;
    bool (*refuses)(int step);
};
// The first row for a box decides, so a box needs a single row. At step 136 boxes 3, 4 and 5 are
// refused; at step 138 only box 4 of these stays open. Step 0 refuses none.
const TutorialBox kTutorialBoxes[] = {
    {2, [](int step) { return step > 136; }},
    {3, [](int step) { return step > 133; }},
    {4, [](int step) { return step > 0 && step <= 136; }},
    {5, [](int step) { return step != 0; }},
    {6, [](int step) { return step == 138; }},
};

bool contains(const std::vector<int>& zone, int instance) {
    return std::find(zone.begin(), zone.end(), instance) != zone.end();
}

// A card being taken back is still in the field list, so it cannot block its own place.
bool handPlaceTaken(const Battle& battle, bool isUser, int handTag) {
    const auto& hand = battle.side(isUser).hand;
    return std::any_of(hand.begin(), hand.end(), [&](int id) { return battle.card(id)->tag == handTag; });
}

}  // namespace

bool HandPlacement::mayFly(const Battle& battle, const BattleCard& card) {
    return card.skills[1] == SkillId::flying || card.skills[2] == SkillId::flying || card.flying ||
           (battle.tutorialStep() == 0 && card.skills[0] == SkillId::flying);
}

// Inside the tutorial, a step without a row refuses every drag.
bool HandPlacement::dragAllowed(int tutorialStep, int handTag) {
    if (tutorialStep == 0) return true;
    return std::any_of(std::begin(kTutorialDrags), std::end(kTutorialDrags),
                       [&](const TutorialDrag& drag) { return drag.step == tutorialStep && drag.handTag == handTag; });
}

bool HandPlacement::tutorialRefuses(int tutorialStep, int box) {
    for (const TutorialBox& row : kTutorialBoxes)
        if (row.box == box) return row.refuses(tutorialStep);
    return false;
}

HandPlacement::Refusal HandPlacement::check(const Battle& battle, int instance, int box) {
    if (battle.phase() != Battle::Phase::Placing) return Refusal::NotNow;
    const BattleSide& own = battle.side(true);
    const BattleCard* card = battle.card(instance);
    if (!card || !contains(own.hand, instance)) return Refusal::NotInHand;
    // The range test must come first so that cardAt only sees a real box number; a box out of
    // range is also reported as Occupied.
    if (box < 1 || box > Battle::kBoxes || battle.cardAt(box)) return Refusal::Occupied;
    if (!battle.boxOpen(box)) return Refusal::Closed;
    if (box == 1 && !mayFly(battle, *card)) return Refusal::CannotFly;
    if (box != 1 && tutorialRefuses(battle.tutorialStep(), box)) return Refusal::Tutorial;
    if (card->cost > own.mp) return Refusal::TooDear;
    return Refusal::None;
}

HandPlacement::Refusal HandPlacement::place(Battle& battle, int instance, int box) {
    const Refusal refusal = check(battle, instance, box);
    if (refusal != Refusal::None) return refusal;
    BattleSide& own = battle.side(true);
    BattleCard& card = *battle.card(instance);
    own.mp -= card.cost;
    battle.retag(card, true, box);
    own.field.push_back(instance);
    // check has proved the card is in the hand, so find cannot return end(), which erase must not
    // be given.
    own.hand.erase(std::find(own.hand.begin(), own.hand.end(), instance));
    // Fractions are cut off: attack 155 becomes 170, and in box 4 HP 210 becomes 241. The base
    // values stay as they were, which lets takeBack undo the bonus.
    if (box == 2) card.attack = card.shownAttack = static_cast<int>(card.attack + card.attack * 0.1);
    if (box == 4) card.hp = card.shownHp = static_cast<int>(card.hp + card.hp * 0.15);
    return Refusal::None;
}

HandPlacement::TakeBack HandPlacement::takeBack(Battle& battle, int instance) {
    BattleSide& own = battle.side(true);
    BattleCard* card = battle.card(instance);
    if (battle.phase() != Battle::Phase::Placing || !card || !contains(own.field, instance)) return TakeBack::NotOnField;
    if (card->roundsOnField != 0) return TakeBack::HasFought;
    if (handPlaceTaken(battle, true, card->handTag)) return TakeBack::PlaceTaken;
    battle.retag(*card, true, card->handTag);
    card->attack = card->shownAttack = card->baseAttack;
    card->hp = card->shownHp = card->baseHp;
    own.mp += card->cost;
    battle.powerUpdate(true);
    own.hand.push_back(instance);
    own.field.erase(std::find(own.field.begin(), own.field.end(), instance));
    return TakeBack::Done;
}

void HandPlacement::closeHandGaps(Battle& battle, bool isUser) {
    const int base = isUser ? kOwnHandTag : kOppHandTag;
    const int last = base + Battle::kHandLimit;
    // The hand's cards on a hand place, read once and sorted by place (stable); a hand holds at
    // most five.
    BattleCard* placed[Battle::kHandLimit];
    int count = 0;
    bool distinct = true;
    for (int id : battle.side(isUser).hand) {
        BattleCard* held = battle.card(id);
        // Cards tagged outside the hand places are left alone; the count test keeps the array
        // within bounds.
        if (held->tag <= base || held->tag > last || count == Battle::kHandLimit) continue;
        int at = count++;
        for (; at > 0 && placed[at - 1]->tag > held->tag; --at) placed[at] = placed[at - 1];
        // Insertion puts equal tags side by side, so comparing with the left neighbour finds each
        // duplicate.
        if (at > 0 && placed[at - 1]->tag == held->tag) distinct = false;
        placed[at] = held;
    }
    if (distinct) {
        // One card a place: the cards close up in place order.
        for (int i = 0; i < count; ++i) placed[i]->tag = base + 1 + i;
        return;
    }
    // Place by place: an empty one takes the first card on the nearest place after it.
    for (int place = base + 1; place <= last; ++place) {
        BattleCard* next = nullptr;
        bool taken = false;
        for (int i = 0; i < count && !taken; ++i) {
            taken = placed[i]->tag == place;
            // The strict comparison keeps the first card on a tie: tags 21, 23, 23 become 21, 22,
            // 23.
            if (placed[i]->tag > place && (!next || placed[i]->tag < next->tag)) next = placed[i];
        }
        if (!taken && next) next->tag = place;
    }
}

void HandPlacement::resetCardPosInCamp(Battle& battle) {
    auto& hand = battle.side(true).hand;
    // Cards without a hand place get a key past the last one and so sort to the end.
    const auto place = [&](int id) {
        const int tag = battle.card(id)->tag;
        return tag > kOwnHandTag && tag <= kOwnHandTag + Battle::kHandLimit ? tag : kOwnHandTag + Battle::kHandLimit + 1;
    };
    // A stable insertion sort by hand place: a hand is a handful of cards.
    for (std::size_t i = 1; i < hand.size(); ++i) {
        const int id = hand[i];
        const int key = place(id);
        std::size_t j = i;
        for (; j > 0 && place(hand[j - 1]) > key; --j) hand[j] = hand[j - 1];
        hand[j] = id;
    }
}

}  // namespace battle
