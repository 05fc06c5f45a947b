// The round cycle: drawing, filling the hands, placing, the flow between rounds and the start
// of the next round.
#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "Battle.h"
#include "HandPlacement.h"
#include "PlacementPolicy.h"
#include "SkillHook.h"
#include "SkillId.h"

namespace battle {
namespace {
// Hand tags are base plus place, so the own hand starts at 21 and the opponent's at 31, clear of
// the board tags (the box number, plus 10 for the opponent).
constexpr int kOwnHandTag = 20;
constexpr int kOppHandTag = 30;
// Counted from zero, so the first 21 stack entries qualify.
constexpr int kMaxWangZheIndex = 20;
constexpr int kCityAttackScene = 7;
constexpr int kTutorialFixedDraws = 129;
// The gods that change an own card's attack in a city attack.
constexpr int kGodPlus100 = 60;
constexpr int kGodPlus200 = 70;
constexpr int kGodMinus50 = 90;
constexpr int kGodHalves = 100;
}  // namespace

// Both hands are drawn before addCards, because its planning step starts with the opponent's
// policy and should find both sides dealt.
void Battle::start() {
    drawCards(true);
    drawCards(false);
    addCards();
}

// Works only from manual mode (0). The opponent has already planned when the phase is Placing, so
// just the own side is planned here; in another phase the new mode takes effect at the next
// planPlacements.
void Battle::switchToAuto() {
    if (mode_ != 0 || over()) return;
    mode_ = 1;
    if (phase_ == Phase::Placing) {
        if (policy_) policy_->plan(*this, true);
        phase_ = Phase::ReadyToFight;
    }
}

void Battle::skip() {
    if (mode_ != 0 || over()) return;
    mode_ = 2;
    if (phase_ == Phase::Placing) {
        if (policy_) policy_->plan(*this, true);
        phase_ = Phase::ReadyToFight;
    }
    // Nothing is shown in skip mode: the rounds follow one another in this loop, which ends
    // because every round ends the battle or brings the round limit nearer.
    while (phase_ == Phase::ReadyToFight) fight();
}

// Placing is accepted as well as ReadyToFight, so a manual player can start the fight with
// whatever has been placed so far.
void Battle::fight() {
    if (phase_ != Phase::ReadyToFight && phase_ != Phase::Placing) return;
    applyPlacements();
    // With no card on either field there is nothing to fight or play back, so the next round
    // starts at once.
    if (own_.field.empty() && opponent_.field.empty()) {
        roundAgain();
        return;
    }
    goBattle();
    if (over()) return;
    // Skip mode goes straight on to the next round; the other modes wait in Playback until
    // playbackDone moves the battle on.
    if (mode_ == 2)
        roundAgain();
    else
        phase_ = Phase::Playback;
}

void Battle::playbackDone() {
    if (phase_ != Phase::Playback) return;
    if (heroFell())
        endBattle(!ownHeroFellFirst());
    else
        roundAgain();
}

void Battle::heroFellInPlayback(bool ownHero) {
    if (phase_ == Phase::Playback) endBattle(!ownHero);
}

// Every check comes before the first change, so a refused placement leaves hand, field and mp
// untouched. On success the card joins the field list at once, but its tag changes only in
// applyPlacements.
bool Battle::place(bool isUser, int instance, int box) {
    BattleSide& own = side(isUser);
    BattleCard* placed = card(instance);
    if (over() || !placed || box < 1 || box > kBoxes) return false;
    const auto held = std::find(own.hand.begin(), own.hand.end(), instance);
    if (held == own.hand.end()) return false;
    if (cardInBox(isUser, box)) return false;
    // A card placed this round still carries its hand tag, so a box claimed since the last fight
    // has to be looked up in the pending records.
    const bool boxTaken = std::any_of(placements_.begin(), placements_.end(), [&](const PlacementRecord& r) {
        return r.player == (isUser ? PlacementRecord::kOwn : PlacementRecord::kOpponent) &&
               r.cardTag == (isUser ? box : box + 10);
    });
    if (boxTaken) return false;
    own.mp -= placed->cost;
    own.hand.erase(held);
    own.field.push_back(instance);
    // Box 2 gives 10% attack and box 4 gives 15% HP, with the fraction cut off: attack 155 becomes
    // 170, HP 210 becomes 241. The shown values stay behind until applyPlacements copies them.
    if (box == 2) placed->attack = static_cast<int>(placed->attack + placed->attack * 0.1);
    if (box == 4) placed->hp = static_cast<int>(placed->hp + placed->hp * 0.15);
    PlacementRecord record;
    record.player = isUser ? PlacementRecord::kOwn : PlacementRecord::kOpponent;
    record.cardId = placed->cardId;
    record.instance = instance;
    record.cardTag = isUser ? box : box + 10;
    placements_.push_back(std::move(record));
    return true;
}

// The placements take effect on the board when they have been shown, just before the fight.
void Battle::applyPlacements() {
    for (const PlacementRecord& record : placements_) {
        // Drawn records only tell which cards came to the hand; they put nothing on the board.
        if (record.player == PlacementRecord::kDrawn) continue;
        BattleCard* placed = card(record.instance);
        if (!placed) continue;
        placed->tag = record.cardTag;
        enterBox(*placed, record.player == PlacementRecord::kOwn);
        // Copied after enterBox, so a change it makes to the card's values is shown too.
        placed->shownAttack = placed->attack;
        placed->shownHp = placed->hp;
    }
    placements_.clear();
    // The hands close up behind the cards that left them.
    HandPlacement::closeHandGaps(*this, true);
    HandPlacement::closeHandGaps(*this, false);
}

// ---- Drawing ----

// Cards are plain values: the blocks free them without running a destructor.
static_assert(std::is_trivially_destructible<BattleCard>::value, "a battle card owns nothing");

// Cards are built in place inside fixed-size blocks. A full set of blocks gets another one instead
// of being enlarged, so references to existing cards stay valid while new ones are made.
BattleCard& Battle::newCard() {
    if (cardCount_ == cardBlocks_.size() * kCardBlock) cardBlocks_.emplace_back(new CardPlace[kCardBlock]);
    const std::size_t index = cardCount_++;
    BattleCard& made = *new (&cardBlocks_[index / kCardBlock][index % kCardBlock]) BattleCard();
    // Instances count from 1, one above the storage index, which leaves 0 free to mean no card.
    made.instance = static_cast<int>(index) + 1;
    return made;
}

// What the rounds read of a card's slots again and again, read once as it is made: the skill
// phases its slots take part in, whether a strike reads them, and the skills marked apart.
void Battle::markSkills(BattleCard& made) {
    // Starts from a clean state, then adds bits slot by slot, so a card can take part in several
    // phases. The skill kinds must be filled in before this runs.
    made.phases = 0;
    made.flying = made.hasZuanDi = made.hasChuanCi = made.hasShiXue = made.hasHuiGuang = false;
    for (int slot = 0; slot < BattleCard::kSlots; ++slot) {
        const int skill = made.skills[slot];
        if (skill == 0) continue;
        if (made.skillKinds[slot] == SkillKind::befall) made.phases |= BattleCard::kBefall;
        if (made.skillKinds[slot] == SkillKind::magic) made.phases |= BattleCard::kMagic;
        if (isStrikeSkill(skill)) made.phases |= BattleCard::kStrike;
        switch (skill) {
            // These skills join the pre-auto phase by their id, whatever kind the table gives
            // them.
            case SkillId::lianGong:
            case SkillId::zhaoCai: made.phases |= BattleCard::kPreAuto; break;
            case SkillId::jinGang: made.phases |= BattleCard::kPreAuto | BattleCard::kBefall; break;
            case SkillId::huiGuang:
                made.phases |= BattleCard::kBefall;
                made.hasHuiGuang = true;
                break;
            case SkillId::flying: made.flying = true; break;
            case SkillId::zuanDi: made.hasZuanDi = true; break;
            case SkillId::chuanCi: made.hasChuanCi = true; break;
            case SkillId::shiXue: made.hasShiXue = true; break;
            default: break;
        }
    }
}

// The card keeps the entry's base id as its identity, while its values and skills come from the
// row of valuesId(). Without such a row the fields set from it keep their defaults.
int Battle::makeCard(const StackEntry& entry, bool isUser) {
    BattleCard& made = newCard();
    made.cardId = entry.baseId;
    made.level = entry.level;
    made.hierarchy = entry.hierarchy;
    made.valuesFrom = entry.valuesId();
    if (const CardRow* row = tables_.card(entry.valuesId())) {
        made.star = row->star;
        made.element = row->element;
        made.group = row->group;
        made.skills[0] = row->zeroSkill;
        // The second skill opens at level 5 and the third at level 10, so a level 7 card holds the
        // first two.
        made.skills[1] = entry.level >= 5 ? row->fiveSkill : 0;
        made.skills[2] = entry.level >= 10 ? row->tenSkill : 0;
        made.attack = tables_.attackAt(row->attack, entry.level, entry.hierarchy);
        made.hp = tables_.hpAt(row->hp, entry.level, entry.hierarchy);
    }
    // The hook runs before the kinds and phases are worked out, so they follow the skills as it
    // leaves them.
    if (skills_) skills_->cardMade(*this, made);
    for (int slot = 0; slot < BattleCard::kSlots; ++slot) made.skillKinds[slot] = tables_.skillKind(made.skills[slot]);
    markSkills(made);
    if (isUser && setup_.sceneCode == kCityAttackScene) {
        switch (setup_.attachedGod) {
            case kGodPlus100: made.attack += 100; break;
            case kGodPlus200: made.attack += 200; break;
            case kGodMinus50: made.attack -= 50; break;
            // An odd value rounds up: 155 loses 77 and keeps 78.
            case kGodHalves: made.attack -= made.attack / 2; break;
            default: break;
        }
    }
    // Taken last, so the initial values include the god's change and a later reset of a hand card
    // keeps it.
    made.shownAttack = made.baseAttack = made.initialAttack = made.attack;
    made.shownHp = made.baseHp = made.initialHp = made.hp;
    return made.instance;
}

// Searches from the back of the stack and returns the last match, or -1. It reads the table with
// the same level 5 and 10 limits as makeCard, because a stack entry is not yet a card.
int Battle::wangZheIndex() const {
    for (int index = static_cast<int>(opponent_.stack.size()) - 1; index >= 0; --index) {
        const StackEntry& entry = opponent_.stack[static_cast<std::size_t>(index)];
        const CardRow* row = tables_.card(entry.valuesId());
        if (!row) continue;
        const bool carries = row->zeroSkill == SkillId::wangZhe || (entry.level >= 5 && row->fiveSkill == SkillId::wangZhe) ||
                             (entry.level >= 10 && row->tenSkill == SkillId::wangZhe);
        if (carries) return index;
    }
    return -1;
}

int Battle::drawIndex(bool isUser, int drawNumber) {
    const int size = static_cast<int>(side(isUser).stack.size());
    if (isUser && tutorialStep_ == kTutorialFixedDraws) {
        // The tutorial deals a known hand: the third entry, then the first three times.
        if (drawNumber == 0 && size > 2) return 2;
        // Index 0 works three times because drawCards erases what it deals: a stack A B C D E
        // gives C, A, B, D.
        if (drawNumber >= 1 && drawNumber <= 3) return 0;
    }
    // The opponent's first draw of a drawCards call takes a wangZhe card if the one found lies
    // within the index limit; otherwise it is rolled like the rest.
    if (!isUser && drawNumber == 0) {
        const int wangZhe = wangZheIndex();
        if (wangZhe >= 0 && wangZhe <= kMaxWangZheIndex) return wangZhe;
    }
    reseed();
    return roll(size);
}

void Battle::drawCards(bool isUser) {
    BattleSide& drawer = side(isUser);
    // The count is fixed before the loop starts. If the hand is already full, it is zero and the
    // stack is left alone.
    const int count = std::min(static_cast<int>(drawer.stack.size()), kHandLimit - static_cast<int>(drawer.hand.size()));
    for (int draw = 0; draw < count; ++draw) {
        const int index = drawIndex(isUser, draw);
        // Copied, because the erase on the next line would leave a reference pointing at another
        // entry.
        const StackEntry entry = drawer.stack[static_cast<std::size_t>(index)];
        drawer.stack.erase(drawer.stack.begin() + index);
        const int instance = makeCard(entry, isUser);
        drawer.hand.push_back(instance);
        drawer.seen[entry.baseId] = instance;
    }
}

// ---- Hands ----

int Battle::costAt(const BattleCard& card, int handPlace, const BattleSide& owner) const {
    // Places 1 and 2 add 1, places 3 and 4 add 2, later ones 3. A 3-star card in place 4 with a
    // discount of 1 costs 3 + 2 - 1 = 4; the result never drops below 0.
    const int extra = handPlace <= 2 ? 1 : handPlace <= 4 ? 2 : 3;
    return std::max(card.star + extra - owner.costDiscount, 0);
}

void Battle::addHand(bool isUser) {
    BattleSide& owner = side(isUser);
    const int handBase = isUser ? kOwnHandTag : kOppHandTag;
    PlacementRecord drawn;
    drawn.player = PlacementRecord::kDrawn;
    for (std::size_t index = 0; index < owner.hand.size() && index < kHandLimit; ++index) {
        BattleCard& held = *card(owner.hand[index]);
        // A nonzero tag marks a card already laid out, which keeps its place and cost. roundAgain
        // clears the tags to have the whole hand laid out and priced again.
        if (held.tag != 0) continue;
        const int place = static_cast<int>(index) + 1;
        held.tag = held.handTag = handBase + place;
        held.cost = costAt(held, place, owner);
        // Own cards in auto mode are gathered into a single drawn record, which enters placements_
        // ahead of the placements planned afterwards.
        if (isUser && mode_ == 1) {
            PlacementRecord toHand;
            toHand.player = PlacementRecord::kDrawn;
            toHand.cardId = held.cardId;
            toHand.instance = held.instance;
            toHand.cardTag = held.tag;
            drawn.cards.push_back(toHand);
        }
    }
    if (!drawn.cards.empty()) placements_.push_back(drawn);
}

// The hands are laid out first, since place() charges the cost that addHand sets.
void Battle::addCards() {
    addHand(true);
    addHand(false);
    planPlacements();
}

// The opponent plans in every mode, the own side only in auto and skip. Manual mode then waits in
// Placing for the player.
void Battle::planPlacements() {
    if (over()) return;
    if (policy_) policy_->plan(*this, false);
    if (mode_ != 0 && policy_) policy_->plan(*this, true);
    phase_ = mode_ == 0 ? Phase::Placing : Phase::ReadyToFight;
}

// ---- The next round ----

bool Battle::sideEmpty(const BattleSide& owner) const {
    // The grave does not count: a side with nothing but dead cards is empty.
    return owner.hand.empty() && owner.field.empty() && owner.stack.empty();
}

void Battle::resetFieldCard(BattleCard& fielded, bool isUser) {
    fielded.roundsOnField += 1;
    fielded.charmed = fielded.jinGang = fielded.jinGang2 = false;
    if (!fielded.lastingLock) fielded.locked = false;
    // The opponent's seals last one fight; the own side's seals stay.
    if (isUser)
        fielded.flying = false;
    else
        fielded.sealed = false;
    // The halving goes into the base values, so it lasts for later rounds, and it must come before
    // the box bonus. A base attack of 155 becomes 78, which box 2 then raises to 85.
    if (fielded.halveNextRound) {
        fielded.baseAttack -= fielded.baseAttack / 2;
        fielded.baseHp -= fielded.baseHp / 2;
        fielded.halveNextRound = false;
    }
    // The last digit is the box on both sides: tag 4 and tag 14 both mean box 4.
    const int box = fielded.tag % 10;
    // Attack and HP restart from the base, so damage or boosts from the last fight that did not
    // reach the base values are gone. The box bonus is added afresh and does not pile up.
    fielded.attack = fielded.baseAttack;
    if (box == 2) fielded.attack = static_cast<int>(fielded.attack + fielded.attack * 0.1);
    fielded.hp = fielded.baseHp;
    if (box == 4) fielded.hp = static_cast<int>(fielded.hp + fielded.hp * 0.15);
    fielded.shownAttack = fielded.attack;
    fielded.shownHp = fielded.hp;
    fielded.roundAttackBonus = 0;
    clampLabels(fielded);
}

// Unlike a field card, a hand card returns to its initial values, base included, and gets flying
// back if it holds that skill.
void Battle::resetHandCard(BattleCard& held) {
    if (!held.lastingLock) held.locked = false;
    held.charmed = held.jinGang = held.jinGang2 = held.halveNextRound = false;
    held.flying = held.holds(SkillId::flying);
    held.baseAttack = held.attack = held.shownAttack = held.initialAttack;
    held.baseHp = held.hp = held.shownHp = held.initialHp;
    held.roundAttackBonus = 0;
    clampLabels(held);
}

void Battle::roundAgain() {
    if (over()) return;
    // The own side is tested first, so the battle is lost when both sides have run out of cards.
    if (sideEmpty(own_)) {
        endBattle(false);
        return;
    }
    if (sideEmpty(opponent_)) {
        endBattle(true);
        return;
    }
    round_ += 1;
    // The round equal to the limit is still played; going past it counts as a defeat.
    if (round_ > kRoundLimit) {
        endBattle(false);
        return;
    }
    playback_.clear();
    for (BattleSide* hero : {&own_, &opponent_}) {
        // The maximum grows by 1 a round and mp is refilled to it, so unspent mp is not carried
        // over.
        hero->mpMax += 1;
        hero->mp = hero->mpMax;
    }
    powerUpdate(true);
    powerUpdate(false);
    // Boxes 2 and 4, the ones with a bonus, open in round 2, and boxes 5 and 6 in round 3.
    if (round_ == 2) boxOpen_[2] = boxOpen_[4] = true;
    if (round_ == 3) boxOpen_[5] = boxOpen_[6] = true;
    // Cards that went back to the stack leave the board; most rounds send none there.
    if (sentToStack_ > 0)
        forEachCard([](BattleCard& any) {
            if (onWayToStack(any.tag)) any.tag = 0;
        });
    // The counter only tells whether the sweep above is needed, so it starts again from zero.
    sentToStack_ = 0;
    // An opponent card that never reached its box is no field card.
    opponent_.field.erase(std::remove_if(opponent_.field.begin(), opponent_.field.end(),
                                         [&](int id) { return card(id)->tag >= 21; }),
                          opponent_.field.end());
    // The reset reads the box from the tag, so it has to follow the removal of opponent cards that
    // still carry a hand tag.
    for (int id : own_.field) resetFieldCard(*card(id), true);
    for (int id : opponent_.field) resetFieldCard(*card(id), false);
    HandPlacement::resetCardPosInCamp(*this);
    for (BattleSide* owner : {&own_, &opponent_})
        for (int id : owner->hand) {
            resetHandCard(*card(id));
            // The hands are laid out again from the first place.
            card(id)->tag = 0;
        }
    // Drawing comes after the old hand is reset and its tags cleared, so addCards numbers and
    // prices old and new cards together, then plans the new round.
    drawCards(true);
    drawCards(false);
    addCards();
}

}  // namespace battle
