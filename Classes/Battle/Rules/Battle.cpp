#include "Battle.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "ActionCode.h"
#include "BattleClock.h"
#include "BattleObserver.h"
#include "SkillHook.h"
#include "SkillId.h"

namespace battle {
namespace {
constexpr int kDeadOffset = 50;
constexpr int kOwnStackTag = 70;
constexpr int kOppStackTag = 80;
constexpr int kFirstSummonedId = 1000;
constexpr int kOwnHandTag = 20;
constexpr int kOppHandTag = 30;
}  // namespace

Battle::Battle(BattleSetup setup, const BattleTables& tables, BattleClock& clock)
    : setup_(std::move(setup)), tables_(tables), clock_(clock) {
    own_.isUser = true;
    opponent_.isUser = false;
    mode_ = setup_.mode;
    tutorialStep_ = setup_.tutorialStep;
    random_.seed(setup_.seed);
    fillSide(own_, setup_.own, true);
    fillSide(opponent_, setup_.opponent, false);
    placements_.reserve(2 * kBoxes + 2);
    hpLog_.reserve(16);
}

void Battle::fillSide(BattleSide& side, const SideSetup& setup, bool isUser) {
    side.level = setup.level;
    side.hpMax = setup.hpMax;
    side.mpMax = setup.mpMax;
    side.mp = setup.mpMax;
    // The opponent may start below (or above) its maximum; the own hero starts full.
    side.hp = isUser ? setup.hpMax : setup.startHp;
    side.startHp = side.hp;
    side.hpPercent = isUser ? 100.0f : barPercent(side.hp, side.hpMax);
    side.stack = setup.deck;
    // Room for what the zones can hold, so a battle's moves do not allocate as it goes.
    side.hand.reserve(kHandLimit);
    side.field.reserve(2 * kBoxes);
    side.grave.reserve(side.stack.size() + kBoxes);
    side.seen.reserve(side.stack.size());
}

BattleCard* Battle::deadCardAt(int tag) {
    if (tag <= kDeadOffset) return nullptr;
    const int fieldTag = tag - kDeadOffset;
    if (fieldTag < 1 || fieldTag > 16 || fieldTag % 10 == 0 || fieldTag % 10 > kBoxes) return nullptr;
    const bool isUser = fieldTag < 10;
    // Several cards may have died in one box: the latest is the one a fight still speaks of.
    // It is kept as it dies; only once it has left that place is the board searched.
    if (BattleCard* last = lastDead_[isUser][fieldTag % 10]; last && last->tag == tag) return last;
    BattleCard* latest = nullptr;
    forEachCard([&](BattleCard& any) {
        if (any.tag == tag && (!latest || any.deathOrder > latest->deathOrder)) latest = &any;
    });
    return latest;
}

// cardInBox, the hottest lookup of a fight, reads an index: a card takes its box's tag only on
// entering the box (sentToBattle, applyPlacements) and leaves it only through the zone moves.

void Battle::retag(BattleCard& card, bool isUser, int tag) {
    leaveBox(card, isUser);
    card.tag = tag;
    if (onWayToStack(tag)) ++sentToStack_;
    if (tag % 10 >= 1 && tag % 10 <= kBoxes && tag == (isUser ? tag % 10 : tag % 10 + 10)) enterBox(card, isUser);
}

void Battle::enterBox(BattleCard& card, bool isUser) { boxCards_[isUser][card.tag % 10] = &card; }

void Battle::leaveBox(const BattleCard& card, bool isUser) {
    const int box = card.tag % 10;
    if (card.tag < kDeadOffset && box >= 1 && box <= kBoxes && boxCards_[isUser][box] == &card)
        boxCards_[isUser][box] = nullptr;
}




PlaybackRecord Battle::cardRecord(const BattleCard& card, bool isUser, int action, int attackAdd, int hpSub) const {
    return PlaybackRecord::card(sideCode(isUser), card.cardId, card.instance, action, attackAdd, hpSub);
}

void Battle::reseed() { random_.seed(static_cast<long>(clock_.nowMillis())); }

// ---- Zone moves ----

void Battle::sentToBattle(int instance, int boxTag, bool isUser) {
    BattleCard* moved = card(instance);
    BattleSide& own = side(isUser);
    const bool fromHand = contains(own.hand, instance);
    const bool fromGrave = !fromHand && moved && moved->tag > kDeadOffset;
    const int box = boxTag % 10;
    if (!moved || (!fromHand && !fromGrave) || box < 1 || box > kBoxes) return;
    if (recording()) queueStep({cardRecord(*moved, isUser, boxTag)});
    moved->hp = moved->shownHp = moved->initialHp;
    moved->attack = moved->shownAttack = moved->initialAttack;
    clampLabels(*moved);
    moved->tag = isUser ? box : box + 10;
    enterBox(*moved, isUser);
    own.field.push_back(instance);
    removeFrom(fromHand ? own.hand : own.grave, instance);
    if (box == 2) moved->attack = static_cast<int>(moved->attack + moved->attack * 0.1);
    if (box == 4) moved->hp = static_cast<int>(moved->hp + moved->hp * 0.15);
    if (moved->holds(SkillId::huiGuang)) moved->hasHuiGuang = true;
    if (moved->holds(SkillId::jinGang)) moved->jinGang = true;
}

void Battle::sentToGrave(int instance, bool isUser) {
    BattleCard* dead = card(instance);
    BattleSide& own = side(isUser);
    if (!dead || !contains(own.field, instance)) return;
    if (recording()) queueStep({cardRecord(*dead, isUser, isUser ? ActionCode::ownToGrave : ActionCode::oppToGrave, 0, dead->hp)});
    dead->hp = 0;
    dead->roundAttackBonus = 0;
    leaveBox(*dead, isUser);
    dead->tag += kDeadOffset;
    dead->deathOrder = ++deaths_;
    if (dead->tag % 10 >= 1 && dead->tag % 10 <= kBoxes) lastDead_[isUser][dead->tag % 10] = dead;
    dead->halveNextRound = dead->charmed = dead->locked = false;
    dead->jinGang = dead->jinGang2 = dead->flying = false;
    if (!isUser) dead->poisoned = false;
    // Cards made in the battle leave no trace on the own side.
    if (!isUser || dead->cardId < kFirstSummonedId) own.grave.push_back(instance);
    removeFrom(own.field, instance);
}

void Battle::sentToStack(int instance, bool isUser) {
    BattleCard* back = card(instance);
    BattleSide& own = side(isUser);
    const bool fromField = contains(own.field, instance);
    const bool fromGrave = contains(own.grave, instance);
    if (!back || (!fromField && !fromGrave)) return;
    if (recording()) queueStep({cardRecord(*back, isUser, isUser ? ActionCode::ownToStack : ActionCode::oppToStack)});
    leaveBox(*back, isUser);
    back->tag = back->tag % 10 + (isUser ? kOwnStackTag : kOppStackTag);
    ++sentToStack_;
    if (!isUser || back->cardId < kFirstSummonedId)
        own.stack.push_back({back->cardId, back->level, back->hierarchy, back->valuesFrom});
    removeFrom(fromField ? own.field : own.grave, instance);
}

void Battle::sentToHand(int instance, bool isUser) {
    BattleCard* back = card(instance);
    BattleSide& own = side(isUser);
    if (!back || !contains(own.field, instance)) return;
    if (own.hand.size() >= kHandLimit) {
        sentToStack(instance, isUser);
        return;
    }
    const int handBase = isUser ? kOwnHandTag : kOppHandTag;
    int place = 1;
    for (; place <= kHandLimit; ++place) {
        const bool taken = std::any_of(own.hand.begin(), own.hand.end(),
                                       [&](int id) { return card(id)->tag == handBase + place; });
        if (!taken) break;
    }
    if (recording()) queueStep({cardRecord(*back, isUser, handBase + place)});
    leaveBox(*back, isUser);
    back->tag = handBase + place;
    // What the hand shows is what the battle uses: a card back in the hand has not stood on
    // the field this round and carries its initial values.
    back->roundsOnField = 0;
    back->attack = back->shownAttack = back->initialAttack;
    back->hp = back->shownHp = back->initialHp;
    own.hand.push_back(instance);
    removeFrom(own.field, instance);
}

// ---- Heroes ----

void Battle::bloodUpdate(bool isUser, int delta, int sourceCardId, int causeId) {
    if (over()) return;  // the battle is decided: nothing changes its heroes any more
    BattleSide& hero = side(isUser);
    if (delta > 0) delta = std::min(delta, hero.hpMax - hero.hp);
    if (!isUser) {
        const int applied = delta < 0 ? std::max(delta, -hero.hp) : delta;
        hpLog_.push_back({sourceCardId, causeId, applied});
    }
    const bool wasAlive = hero.hp > 0;
    hero.hp = std::clamp(hero.hp + delta, 0, std::max(hero.hpMax, 0));
    const float from = hero.hpPercent;
    hero.hpPercent = barPercent(hero.hp, hero.hpMax);
    if (recording()) queueBlood(isUser, delta, from);
    if (!wasAlive || hero.hp != 0) return;
    // Skip mode shows nothing, so the first hero to fall ends the battle and the fight stops
    // there. Watched, the round is fought to its end and its playback ends the battle: the
    // result then holds every later HP change and every card that died after the fall.
    if (mode_ == 2)
        endBattle(!isUser);
    else if (fallen_ == Fallen::None)
        fallen_ = isUser ? Fallen::Own : Fallen::Opponent;
}

void Battle::queueBlood(bool isUser, int delta, float from) {
    const BattleSide& hero = side(isUser);
    PlaybackRecord record;
    record.kind = PlaybackRecord::Kind::Blood;
    record.cardTag = isUser ? RecordTag::ownHpBar : RecordTag::oppHpBar;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", hero.hp, hero.hpMax);
    record.bloodStr = text;
    record.hpValue = delta;
    record.hpBox = isUser ? RecordTag::ownHpFrame : RecordTag::oppHpFrame;
    record.fromPercent = from;
    record.toPercent = hero.hpPercent;
    queueStep({record});
}

void Battle::powerUpdate(bool isUser) {
    BattleSide& hero = side(isUser);
    hero.mpMax = std::max(hero.mpMax, 0);
    hero.mp = std::clamp(hero.mp, 0, hero.mpMax);
    hero.mpPercent = barPercent(hero.mp, hero.mpMax);
}

void Battle::powerAction(bool isUser, int value) {
    BattleSide& hero = side(isUser);
    hero.mp += value;
    hero.mpMax += value;
    powerUpdate(isUser);
    PlaybackRecord record;
    record.kind = PlaybackRecord::Kind::Power;
    record.cardTag = isUser ? RecordTag::ownMpBar : RecordTag::oppMpBar;
    record.changeValue = value;
    record.box = isUser ? RecordTag::ownHpFrame : RecordTag::oppHpFrame;
    if (recording()) queueStep({record});
}

void Battle::endBattle(bool win) {
    if (over()) return;
    phase_ = Phase::Over;
    won_ = win;
    if (observer_) observer_->battleOver(*this, win);
}

void Battle::checkDeathSkill(int killerTag, int deadTag, bool deadIsUser, bool noRevive) {
    const int box = deadTag % 10;
    BattleCard* dead = cardInBox(deadIsUser, box);
    if (!dead) return;
    const int instance = dead->instance;
    if (skills_ && skills_->deathSkills(*this, killerTag, deadIsUser ? box : box + 10, deadIsUser, noRevive)) return;
    sentToGrave(instance, deadIsUser);
}

std::string Battle::hpLogText() const {
    // "source,cause,change!" an entry; written by hand, as this runs once a battle in bulk runs.
    std::string text;
    text.reserve(hpLog_.size() * 16);
    char entry[3 * 12 + 3];
    for (const HpLogEntry& change : hpLog_) {
        char* end = entry;
        for (const int value : {change.sourceCardId, change.causeId, change.change}) {
            end = std::to_chars(end, entry + sizeof entry, value).ptr;
            *end++ = ',';
        }
        end[-1] = '!';
        text.append(entry, static_cast<std::size_t>(end - entry));
    }
    return text;
}

// ---- Helpers ----

float Battle::barPercent(int value, int maximum) {
    if (maximum <= 0) return 0;
    return 100.0f - static_cast<float>(maximum - value) / (static_cast<float>(maximum) / 100.0f);
}

}  // namespace battle
