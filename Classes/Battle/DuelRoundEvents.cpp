/*
 * Replays a duel round that is already decided: the events change the duel model behind m_ and
 * append their steps to steps_. The build method walks sections 0 to 5 and then the attacks,
 * handing each group to a reader that uses the look-ups, step builders and model moves defined
 * here. Those moves queue their own steps, so the order of calls is the order of playback. Deaths
 * come from the record, not from the model's health. Once bloodUpdate sets ended_, build stops
 * taking further groups.
 */
#include "Battle/DuelRoundEvents.h"

#include <algorithm>
#include <cstdio>

#include "Frame/BarPercent.h"
#include "engine/base/Log.h"

namespace {

constexpr int kGraveOwn = 50;
constexpr int kGraveRival = 60;
constexpr int kStackOwn = 70;
constexpr int kStackRival = 80;
constexpr int kFlash = 154;
// Both labels take attack in attackAdd and health in hpSub, so a health gain also travels in
// hpSub, as a positive number.
constexpr int kGainLabel = 132;
constexpr int kLossLabel = 133;

// The own tag must stay 0, because actionDicSet and moveActionDicSet tell the side by comparing
// cardTag with 0.
int side(bool own) { return own ? 0 : 10; }

std::string skillPicture(int skill) {
    char path[64];
    std::snprintf(path, sizeof path, "battle/skillName/skill%d.png", skill);
    return path;
}

}  // namespace

// ---- records ----

battle::PlaybackRecord DuelRoundEvents::actionDicSet(int cardTag, int cardId, int actionTag, int attackAdd, int hpSub) {
    return battle::PlaybackRecord::card(cardTag, cardId, instanceOf(cardTag == 0, cardId), actionTag, attackAdd, hpSub);
}

battle::PlaybackRecord DuelRoundEvents::actionDicSet(int cardTag, int cardId, int actionTag, const std::string& nameStr) {
    return battle::PlaybackRecord::name(cardTag, cardId, instanceOf(cardTag == 0, cardId), actionTag, nameStr);
}

battle::PlaybackRecord DuelRoundEvents::actionDicSet(int cardTag, int actionTag, int attackAdd, int hpSub) {
    battle::PlaybackRecord record = battle::PlaybackRecord::hero(cardTag, actionTag);
    record.attackAdd = attackAdd;
    record.hpSub = hpSub;
    return record;
}

battle::PlaybackRecord DuelRoundEvents::moveActionDicSet(int cardTag, int cardId, int cardId2, int actionTag) {
    // Ids up to 99 are hero tags such as 60 and 70 and get instance 0. A card target is taken to
    // stand opposite the actor, so an own actor (tag 0) aiming at type 230 gets 1000230.
    const bool targetIsCard = cardId2 > 99;
    return battle::PlaybackRecord::aim(cardTag, cardId, instanceOf(cardTag == 0, cardId), cardId2,
                                       targetIsCard ? instanceOf(cardTag != 0, cardId2) : 0, actionTag);
}

battle::PlaybackRecord DuelRoundEvents::on(const Found& card, int code, int attackAdd, int hpSub) {
    // An empty Found gives card id 0 instead of a null access, so steps can be built even for a
    // card that was not found.
    return actionDicSet(side(card.own), card.card ? card.card->typeId : 0, code, attackAdd, hpSub);
}

battle::PlaybackRecord DuelRoundEvents::nameOn(const Found& card, int code, const std::string& picture) {
    return actionDicSet(side(card.own), card.card ? card.card->typeId : 0, code, picture);
}

// ---- look-ups ----

DuelRoundEvents::Found DuelRoundEvents::getCardById(bool preferOwn, int cardId) {
    // Such an id states its own side, so preferOwn is ignored: 1003 is own box 3, and 1013 gives
    // tag 13, the rival's box 3.
    if (cardId > kSoulCardOffset) {
        const int tag = cardId - kSoulCardOffset;
        const bool own = tag < 10;
        return getCardByPosIdx(own, tag % 10);
    }
    // The same type can be on both sides, so the order decides which card is meant. A card that
    // the side knows but holds in no zone is passed over.
    for (bool own : {preferOwn, !preferOwn}) {
        DuelSide& s = m_.side(own);
        if (DuelCard* card = s.card(cardId); card && s.zoneOf(cardId) != DuelZone::None) return {card, own};
    }
    eng::log("duel playback: no card %d on either side", cardId);
    return {};
}

DuelRoundEvents::Found DuelRoundEvents::getCardByPosIdx(bool own, int box) {
    const int slot = box % 10 + (own ? 0 : 10);
    if (DuelCard* card = m_.side(own).cardAtSlot(slot)) return {card, own};
    eng::log("duel playback: no card in box %d", slot);
    return {};
}

// ---- step builders ----

void DuelRoundEvents::addCardDotShakeAction(const Found& card, int damage) {
    step({on(card, shake(card.own))});
    if (damage != 0) step({on(card, kLossLabel, 0, damage)});
}

void DuelRoundEvents::addCardNumAddAction(const Found& card, int kind, int value) {
    if (kind == 1) step({on(card, kGainLabel, 0, value)});
    else if (kind == 2) step({on(card, kGainLabel, value, 0)});
    else if (kind == 3) step({on(card, kGainLabel, value, 0), on(card, kGainLabel, 0, value)});
    else step({});
}

void DuelRoundEvents::addCardReleaseSkillAction(const Found& card, int skill, int nameCode, bool end) {
    // The end flag chooses one half of the frame, so a skill needs two calls, first with false and
    // then with true. Whatever is queued between them falls between rise and settle.
    if (end) step({on(card, settle(card.own))});
    else step({on(card, rise(card.own)), nameOn(card, nameCode, skillPicture(skill)), on(card, kFlash)});
}

void DuelRoundEvents::releaseSteps(const Found& card, int nameCode, const std::string& picture) {
    // Queues the opening only. Each caller adds the settle step itself once the skill's own steps
    // are in.
    step({on(card, rise(card.own)), nameOn(card, nameCode, picture), on(card, kFlash)});
}

void DuelRoundEvents::addDefSkillAction(const Found& card, int kind) {
    // Kinds 1 to 3 show an effect with a name, 4 and 5 an effect alone. Other values, 0 among
    // them, add nothing, so callers may pass the record's field unchecked.
    switch (kind) {
        case 1: step({on(card, 161), nameOn(card, 143, "battle/skillName/JinGang.png")}); break;
        case 2: step({on(card, 158), nameOn(card, 143, "battle/skillName/HuiGuang.png")}); break;
        case 3: step({on(card, 162), nameOn(card, 143, "battle/skillName/GangYi.png")}); break;
        case 4: step({on(card, 2380)}); break;
        case 5: step({on(card, 2420)}); break;
        default: break;
    }
}

void DuelRoundEvents::addBattleSkillAction(const Found& card, int skill, int value) {
    DuelCard* c = card.card;
    switch (skill) {
        case 10: case 470: case 480: case 190: addCardReleaseSkillAction(card, skill, 142, false); break;
        case 80:
            addCardReleaseSkillAction(card, skill, 142, false);
            if (c) c->hp += value, c->baseHp += value;
            step({on(card, kGainLabel, 0, value)});
            break;
        case 420:
            addCardReleaseSkillAction(card, skill, 143, false);
            if (c) c->attack += value;
            step({on(card, kGainLabel, value, 0)});
            break;
        case 440:
            addCardReleaseSkillAction(card, skill, 142, false);
            if (c) c->attack += value, c->baseAttack += value;
            step({on(card, kGainLabel, value, 0)});
            break;
        // Leaves before the closing call, since no opening was queued for this skill.
        default: return;
    }
    addCardReleaseSkillAction(card, skill, 142, true);
}

void DuelRoundEvents::addPropertyAction(bool preferOwn, int cardId, int value) {
    const Found card = getCardById(preferOwn, cardId);
    if (!card) return;
    card.card->attack += value;
    card.card->elementBonus += value;
    static const char* const kPictures[] = {"battle/skillName/JinKeMu.png", "battle/skillName/MuKeTu.png",
                                            "battle/skillName/ShuiKeHuo.png", "battle/skillName/HuoKeJin.png",
                                            "battle/skillName/TuKeShui.png"};
    // The tens of element pick the picture: 34 gives 3, which is index 2, ShuiKeHuo.png. The range
    // test below keeps the index inside the five entries.
    const int element = card.card->element / 10;
    const std::string picture = element >= 1 && element <= 5 ? kPictures[element - 1] : "";
    // The name shows on the own card of the same box.
    Found mine = getCardByPosIdx(true, card.card->slot % 10);
    step({nameOn(mine ? mine : card, 211, picture)});
    step({on(card, kGainLabel, value, 0)});
}

// ---- model moves ----

void DuelRoundEvents::sentToGrave(const Found& found) {
    DuelCard* card = found.card;
    if (!card) return;
    DuelSide& s = m_.side(found.own);
    card->hp = 0;
    card->elementBonus = 0;
    card->flying = card->dazed = card->halved = card->locked = false;
    card->slot = found.own ? kGraveOwn : kGraveRival;
    // Type ids from 1000 up join no grave and end in no zone. The grave is counted after this
    // call, so that the number in the step reflects the move.
    s.put(card->typeId, card->typeId >= kSoulCardOffset ? DuelZone::None : DuelZone::Grave);
    step({on(found, found.own ? 104 : 109, static_cast<int>(s.grave.size()), 0)});
}

void DuelRoundEvents::sentToStack(const Found& found) {
    DuelCard* card = found.card;
    if (!card) return;
    DuelSide& s = m_.side(found.own);
    card->slot = found.own ? kStackOwn : kStackRival;
    // The pile entry keeps type, level and hierarchy but no attack or health, so changes made to
    // those on the field do not go with it.
    if (card->typeId < kSoulCardOffset) s.stack.push_back({card->typeId, card->level, card->hierarchy});
    s.put(card->typeId, DuelZone::None);
    step({on(found, found.own ? 105 : 110, static_cast<int>(s.grave.size()), 0)});
}

void DuelRoundEvents::sentToBattle(const Found& found, int box) {
    DuelCard* card = found.card;
    if (!card) return;
    const int slot = box % 10 + (found.own ? 0 : 10);
    // Entering the field begins again from the start values, so earlier raises and wounds are
    // dropped. The base values are not touched here.
    card->attack = card->attackShown = card->startAttack;
    card->hp = card->hpShown = card->startHp;
    card->slot = slot;
    card->roundsOnField = 0;
    // Box 2 gives 10% more attack and box 4 gives 15% more health, on either side. The cast drops
    // the fraction: attack 25 becomes 27, health 30 becomes 34. The shown values keep the plain
    // start numbers.
    if (slot % 10 == 2) card->attack = static_cast<int>(card->attack + card->attack * 0.1);
    if (slot % 10 == 4) card->hp = static_cast<int>(card->hp + card->hp * 0.15);
    m_.side(found.own).put(card->typeId, DuelZone::Field);
    step({on(found, slot)});
}

void DuelRoundEvents::bloodUpdate(bool own, int change) {
    DuelSide& s = m_.side(own);
    const float before = BarPercent::clamped(s.blood, s.bloodMax);
    // A gain is cut to the room left: 28 of 30 with +5 applies 2.
    int applied = change > 0 ? std::min(change, s.bloodMax - s.blood) : change;
    if (s.blood + applied < 0) {
        // A loss beyond what is left is cut too: blood 5 with -8 applies -5 and leaves 0. In style
        // 2 that ends the duel without a blood step, and ended_ tells the callers to stop.
        applied = -s.blood;
        s.blood = 0;
        if (style_ == 2) {
            ended_ = true;
            return;
        }
    } else {
        s.blood += applied;
    }
    battle::PlaybackRecord record;
    record.kind = battle::PlaybackRecord::Kind::Blood;
    record.cardTag = own ? 103 : 105;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", s.blood, s.bloodMax);
    record.bloodStr = text;
    record.hpValue = applied;
    record.hpBox = own ? 101 : 102;
    record.fromPercent = before;
    record.toPercent = BarPercent::clamped(s.blood, s.bloodMax);
    step({record});
}

void DuelRoundEvents::powerAction(bool own, int change) {
    DuelSide& s = m_.side(own);
    // The maximum moves first and never drops below 0, which keeps the clamp's bounds in order.
    // From 3 of 5, a change of -4 gives a maximum of 1 and power 0, while the record carries the
    // full -4.
    s.powerMax = std::max(s.powerMax + change, 0);
    s.power = std::clamp(s.power + change, 0, s.powerMax);
    battle::PlaybackRecord record;
    record.kind = battle::PlaybackRecord::Kind::Power;
    record.cardTag = own ? 111 : 113;
    record.changeValue = change;
    record.box = own ? 101 : 102;
    step({record});
}

// ---- shared effects ----

void DuelRoundEvents::hitCard(const Found& card, int damage, bool alsoBase) {
    if (!card || damage <= 0) return;
    // Health may fall below 0 here. That removes nothing by itself, as a death follows from the
    // record's fields alone.
    card.card->hp -= damage;
    if (alsoBase) card.card->baseHp -= damage;
}

void DuelRoundEvents::raise(const Found& card, int attack, int hp, bool alsoBase) {
    if (!card) return;
    card.card->attack += attack;
    card.card->hp += hp;
    if (alsoBase) {
        card.card->baseAttack += attack;
        card.card->baseHp += hp;
    }
}

// ---- death ----

void DuelRoundEvents::checkDeathCard(int kind, const duel::Item& item, const Found& card) {
    const std::size_t at = kind == 1 ? 5 : kind == 2 ? 3 : 2;
    const int state = duel::field(item, at);
    // The skill plays before the card goes to the grave. States 2 and 3 come in here even without
    // a death skill, because the revival happens inside; states 1 and 4 then end in the grave.
    if (duel::field(item, at + 1) != 0 || state == 2 || state == 3) addDeathSkillAction(item, kind, card);
    if (state == 1 || state == 4) sentToGrave(card);
}

// The dying card's death skill, then its revival (death states 2 and 3).
void DuelRoundEvents::addDeathSkillAction(const duel::Item& item, int kind, const Found& given) {
    const std::size_t at = kind == 1 ? 5 : kind == 2 ? 3 : 2;
    const int state = duel::field(item, at);
    const int deathSkill = duel::field(item, at + 1);
    Found card = given;
    // Without a given card the item names it: a first field above 9 is a card id, otherwise field
    // 1 is an own box. If that fails too, nothing is played.
    if (!card) {
        const int first = duel::field(item, 0);
        card = first > 9 ? getCardById(true, first) : getCardByPosIdx(true, duel::field(item, 1));
    }
    if (!card) return;
    const bool other = !card.own;
    switch (deathSkill) {
        case 0: break;
        case 1:
            releaseSteps(card, 143, "battle/skillName/SiShi.png");
            step({on(card, settle(card.own))});
            bloodUpdate(other, -duel::field(item, at + 3));
            break;
        case 2: {
            releaseSteps(card, 143, "battle/skillName/SiZhou.png");
            step({on(card, settle(card.own))});
            const Found target = getCardById(other, duel::field(item, kind == 2 ? 5 : 4));
            if (target) {
                target.card->halved = true;
                step({on(target, shake(target.own)), on(target, 203)});
            }
            break;
        }
        case 3:
            releaseSteps(card, 143, "battle/skillName/YuanLing.png");
            step({on(card, settle(card.own))});
            // Pairs of target id and damage follow the death skill to the end of the item; for an
            // attack target (at is 2) they begin at fields 4 and 5. A damage of 0 means the target
            // is protected and shows defence 1 instead.
            for (std::size_t f = at + 2; f < item.size(); f += 2) {
                const Found target = getCardById(other, duel::field(item, f));
                const int damage = duel::field(item, f + 1);
                if (!target) continue;
                if (damage == 0) {
                    addDefSkillAction(target, 1);
                    continue;
                }
                hitCard(target, damage, false);
                step({on(target, 165), on(target, shake(target.own))});
                step({on(target, kLossLabel, 0, damage)});
            }
            break;
        default: eng::log("duel playback: death skill %d of card %d is not known", deathSkill, card.card->typeId); break;
    }
    if (state == 2 || state == 3) revive(card, state);
}

// FuHuo: back to the first free hand slot (state 2), or to the draw pile (state 3, and a
// state 2 whose hand is full).
void DuelRoundEvents::revive(const Found& card, int state) {
    releaseSteps(card, 143, "battle/skillName/FuHuo.png");
    step({on(card, settle(card.own))});
    DuelSide& s = m_.side(card.own);
    if (state == 2 && s.hand.size() < 5) {
        s.put(card.card->typeId, DuelZone::Hand);
        // Counted after put, so the card itself is included: an own card joining two others makes
        // three and gets slot 23.
        card.card->slot = (card.own ? 21 : 31) + static_cast<int>(s.hand.size()) - 1;
        card.card->hp = card.card->hpShown = card.card->baseHp = card.card->startHp;
        card.card->attack = card.card->attackShown = card.card->baseAttack = card.card->startAttack;
        card.card->roundsOnField = 0;
        step({on(card, card.card->slot)});
        return;
    }
    sentToStack(card);
}

// ---- the round ----

std::vector<battle::PlaybackStep> DuelRoundEvents::build(const duel::RoundRecord& record) {
    for (std::size_t s = 0; s < record.sections.size() && s < 6 && !ended_; ++s) {
        for (const duel::Group& group : record.sections[s]) {
            // A section with nothing in it may consist of one group holding a single blank field.
            // That is skipped in silence, while an empty group beside others is logged.
            if (group.empty() || (group.size() == 1 && (group[0].empty() || (group[0].size() == 1 && group[0][0].empty())))) {
                if (!record.sections[s].empty() && record.sections[s].size() > 1)
                    eng::log("duel playback: an empty group in section %zu, skipped", s);
                continue;
            }
            switch (s) {
                case 0: addPropAction(group); break;
                case 1: addWangZheSkillAction(group); break;
                case 2: addEmbattleAction(group); break;
                case 3: addLianGongSkillAction(group); break;
                default: addSkillAction(group); break;  // the two waves of skills
            }
            if (ended_) break;
        }
    }
    for (const std::vector<duel::Group>& attack : record.attacks) {
        if (ended_) break;
        addNormalAttackAction(attack);
    }
    // Nothing clears steps_, so a second build on the same object would return the earlier steps
    // as well.
    return steps_;
}

// Section 6: one box's attack, one or two sub-groups.
void DuelRoundEvents::addNormalAttackAction(const std::vector<duel::Group>& subGroups) {
    // Two sub-groups strike at the same time, so their records are merged into shared steps below.
    // Some skills also act differently in a pair.
    const bool pair = subGroups.size() == 2;
    struct Attacker {
        Found card;
        const duel::Group* group;
        bool baseHits = false;
    };
    std::vector<Attacker> attackers;
    for (const duel::Group& group : subGroups) {
        if (group.empty() || group[0].empty() || group[0][0].empty()) {
            eng::log("duel playback: an empty attack, skipped");
            continue;
        }
        // Actor fields: seat, box, the gain of skill 80, the gain of skill 440, then battle skill
        // ids from field 4 on.
        const duel::Item& actor = group[0];
        const bool own = ownSeat(duel::field(actor, 0));
        Attacker a{getCardByPosIdx(own, duel::field(actor, 1)), &group};
        // The battle skills come first; some end the group.
        for (std::size_t f = 4; f < actor.size(); ++f) {
            const int skillId = duel::field(actor, f);
            // Skills 80 and 440 wait until after the blows, where fields 2 and 3 give their
            // amounts. Skill 120 does nothing in a pair.
            if (skillId == 0 || skillId == 80 || skillId == 440 || (skillId == 120 && pair)) continue;
            if (skillId == 5) {
                addPropertyAction(own, group.size() > 1 ? duel::field(group[1], 0) : 0,
                                  group.size() > 1 ? duel::field(group[1], 1) : 0);
                return;
            }
            if (skillId == 120) {
                const Found target = group.size() > 1 ? getCardById(!own, duel::field(group[1], 0)) : Found{};
                const int loss = group.size() > 1 ? duel::field(group[1], 1) : 0;
                releaseSteps(a.card, 141, "battle/skillName/WuXiang.png");
                if (target) {
                    target.card->attack = std::max(0, target.card->attack - loss);
                    step({on(target, kLossLabel, loss, 0)});
                }
                step({on(a.card, settle(a.card.own))});
                return;
            }
            // In a pair, skill 470 makes this attacker's damage cut base health as well.
            if (pair && skillId == 470) a.baseHits = true;
            addCardReleaseSkillAction(a.card, skillId, 142, false);
            addCardReleaseSkillAction(a.card, skillId, 142, true);
        }
        attackers.push_back(a);
    }
    if (attackers.empty()) return;
    battle::PlaybackStep strike, shakes, labels;
    std::vector<battle::PlaybackStep> dodges;
    std::vector<std::pair<const duel::Item*, Found>> deaths;
    std::vector<std::pair<bool, int>> heroHits;
    for (const Attacker& a : attackers) {
        const bool own = ownSeat(duel::field((*a.group)[0], 0));
        const bool dazed = a.card && a.card.card->dazed;
        // A dazed attacker gets the other side's code: own 111 turns into 112, and rival 112 into
        // 111.
        strike.push_back(a.card ? on(a.card, (own != dazed) ? 111 : 112) : battle::PlaybackRecord{});
        for (std::size_t i = 1; i < a.group->size(); ++i) {
            const duel::Item& hit = (*a.group)[i];
            const int target = duel::field(hit, 0);
            const int damage = duel::field(hit, 1);
            // Targets 1 and 2 are seats and mean a hero; other values are card ids.
            if (target == 1 || target == 2) {
                heroHits.push_back({ownSeat(target), damage});
                continue;
            }
            const Found struck = getCardById(!own, target);
            if (!struck) continue;
            strike.push_back(on(struck, 151));
            // In a pair, zero damage is a dodge, with its own step and no shake or death check. A
            // lone attacker's zero damage still shakes the target.
            if (pair && damage == 0) {
                dodges.push_back({on(struck, 157), nameOn(struck, 141, "battle/skillName/LingDong.png")});
                continue;
            }
            hitCard(struck, damage, a.baseHits);
            shakes.push_back(on(struck, shake(struck.own)));
            if (damage != 0) labels.push_back(on(struck, kLossLabel, 0, damage));
            // Held back so that the strike, shakes and labels of both attackers are queued before
            // a card leaves.
            if (duel::field(hit, 2) != 0 || duel::field(hit, 3) != 0) deaths.push_back({&hit, struck});
        }
    }
    // Records without a card (an attacker not found) stay out.
    strike.erase(std::remove_if(strike.begin(), strike.end(), [](const battle::PlaybackRecord& r) { return r.actionTag == 0; }),
                 strike.end());
    if (!strike.empty()) step(strike);
    for (const auto& [heroOwn, damage] : heroHits) {
        step({actionDicSet(heroTag(heroOwn), shake(heroOwn), 0, damage)});
        bloodUpdate(heroOwn, -damage);
        // The duel is over, so deaths and closing skills are dropped.
        if (ended_) return;
    }
    for (battle::PlaybackStep& dodge : dodges) step(dodge);
    if (!shakes.empty()) step(shakes);
    if (!labels.empty()) step(labels);
    for (const auto& [hit, card] : deaths) checkDeathCard(3, *hit, card);
    for (const Attacker& a : attackers) {
        const duel::Item& actor = (*a.group)[0];
        if (!a.card) continue;
        if (duel::field(actor, 2) != 0) addBattleSkillAction(a.card, 80, duel::field(actor, 2));
        if (duel::field(actor, 3) != 0) addBattleSkillAction(a.card, 440, duel::field(actor, 3));
    }
}
