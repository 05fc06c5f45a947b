// Magic skills: released in the WangZhe and magic phases before the box fights, from a
// distance, on cards, heroes and zones of either side.
#include <algorithm>
#include <utility>

#include "SkillCast.h"
#include "SkillCodes.h"
#include "SkillEngine.h"
#include "SkillFunctions.h"
#include "SkillId.h"

namespace battle {
namespace skills {
namespace {
constexpr int kCloudDeck = 1;

// The opponent's boxes are tagged ten higher, so its box 3 is tag 13.
int boxTag(bool isUser, int box) { return isUser ? box : box + 10; }
int heroTag(bool ownHero) { return ownHero ? RecordTag::ownHero : RecordTag::oppHero; }

// Damage turned back by a HuiGuang card on the caster, who loses it in HP and base HP; a caster
// killed so dies through its death skills, the reflecting card as its killer.
void reflectOnCaster(SkillCast& cast, const BattleCard& reflector, int damage, bool alsoBase) {
    cast.log("%s card has HuiGuang-auto skill", cast.them());
    cast.huiGuangReflects(reflector);
    cast.caster.hp -= damage;
    if (alsoBase) cast.caster.baseHp -= damage;
    queue(cast.battle, [&] { return PlaybackStep{steps::shake(cast.caster, cast.isUser), steps::lossHp(cast.caster, cast.isUser, damage)}; });
    if (cast.caster.hp <= 0) {
        cast.log("the %s card is died,sent to groveyard", cast.me());
        cast.battle.checkDeathSkill(reflector.tag, cast.casterTag(), cast.isUser, false);
    }
}

// A target of a single-target damage skill has died: its death skills, the caster its killer.
void killIfDead(SkillCast& cast, BattleCard& target, int targetTag) {
    // The tag was taken before the damage. If death skills set off by a reflection have already
    // removed the target, another card or none stands there, and the target must not die a second
    // time.
    if (target.hp > 0 || cast.battle.cardAt(targetTag) != &target) return;
    cast.battle.checkDeathSkill(cast.casterTag(), targetTag, !cast.isUser, false);
}

// The other side's cards that a many-target skill killed, from the last in field order to
// the first, each through its death skills.
using TaggedList = FieldList<std::pair<BattleCard*, int>>;

// The index counts down inside the condition, which is safe for an unsigned type and skips an
// empty list. The box is checked again for each card because the death skills of one may already
// have removed another.
void killTheDead(SkillCast& cast, const TaggedList& struck) {
    for (std::size_t i = struck.size(); i-- > 0;)
        if (struck[i].first->hp <= 0 && cast.battle.cardAt(struck[i].second) == struck[i].first)
            cast.battle.checkDeathSkill(cast.casterTag(), struck[i].second, !cast.isUser, false);
}

// Records each card's tag now, so that killTheDead can later tell whether the card still stands
// where it was struck.
TaggedList withTags(const CardList& cards) {
    TaggedList tagged;
    for (BattleCard* card : cards) tagged.push_back({card, card->tag});
    return tagged;
}

// YeHuo and MShengHuo: fire on every candidate, a new roll a card.
void fire(SkillCast& cast, int adviserRoll, int span, int floor, int fxCode) {
    if (cast.theirs().field.empty()) return;
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    const bool shown = cast.battle.recording();
    // Each list is queued as one step covering all the targets, in place of separate steps for
    // each card.
    PlaybackStep first, shakes, losses, reflections;
    if (shown)
        first = {steps::lunge(cast.caster, cast.isUser), steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture),
                 steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch)};
    int reflected = 0;
    bool anyReflection = false;
    for (BattleCard* target : targets) {
        cast.log("check %s card has JinGang auto-skill", cast.them());
        if (target->jinGang) {
            cast.log("%s card has JinGang auto-skill", cast.them());
            if (shown) first.push_back(steps::fx(*target, !cast.isUser, SkillCode::jinGang));
            continue;
        }
        const int roll = cast.inAdviserBox() ? adviserRoll : cast.pick(static_cast<std::size_t>(span)) + floor;
        // The roll is halved as an integer before it is multiplied: a roll of 75 at hierarchy 2
        // gives 75 + 37 * 2 = 149.
        const int damage = roll + roll / 2 * cast.caster.hierarchy;
        target->hp -= damage;
        if (shown) first.push_back(steps::fx(*target, !cast.isUser, fxCode));
        if (shown) shakes.push_back(steps::shake(*target, !cast.isUser));
        if (shown) losses.push_back(steps::lossHp(*target, !cast.isUser, damage));
        if (SkillCast::reflects(*target)) {
            if (shown) reflections.push_back(steps::fx(*target, !cast.isUser, SkillCode::huiGuang));
            if (shown) reflections.push_back(steps::name(*target, !cast.isUser, ActionCode::autoSkillName, "HuiGuang"));
            // Two reflecting cards hit for 120 and 90 cost the caster a single loss of 210.
            reflected += damage;
            anyReflection = true;
        }
    }
    // The tags must be read before killTheDead starts, since death skills can move cards. Cards
    // spared by JinGang are in this list too, but without damage they do not count as killed by
    // the fire.
    const TaggedList struck = withTags(targets);
    cast.battle.queueStep(std::move(first));
    cast.battle.queueStep(std::move(shakes));
    cast.battle.queueStep(std::move(losses));
    cast.closeShow();
    killTheDead(cast, struck);
    if (!anyReflection) return;
    cast.battle.queueStep(std::move(reflections));
    cast.caster.hp -= reflected;
    queue(cast.battle, [&] { return PlaybackStep{steps::shake(cast.caster, cast.isUser), steps::lossHp(cast.caster, cast.isUser, reflected)}; });
    // Burnt by its own fire, the caster goes to the grave without its death skills.
    if (cast.caster.hp <= 0) cast.battle.sentToGrave(cast.caster.instance, cast.isUser);
}

// Sheng and Qiang: the element follows the ids, metal, wood, water, fire, earth.
int elementOf(int skillId, int firstId) { return ((skillId - firstId) / 10 + 1) * 10; }

// Raises HP or attack of each own field card of the element, the caster included when its element
// matches. Without such a card nothing is shown.
void elementBonus(SkillCast& cast, int element, bool hp) {
    CardList raised;
    for (int id : cast.mine().field)
        if (cast.battle.card(id)->element == element) raised.push_back(cast.battle.card(id));
    if (raised.empty()) return;
    // The bonus is larger in the caster's first round on the field: a three-star card gains 240
    // then, and 90 in later rounds.
    const int per = cast.caster.roundsOnField == 0 ? 80 : 30;
    const bool shown = cast.battle.recording();
    PlaybackStep gains;
    for (BattleCard* card : raised) {
        const int bonus = per * card->star;
        if (hp) {
            // The base value rises by the same amount, so the gain outlasts a reset to base
            // values.
            card->hp += bonus;
            card->baseHp += bonus;
            if (shown) gains.push_back(steps::gainHp(*card, cast.isUser, bonus));
        } else {
            card->attack += bonus;
            card->baseAttack += bonus;
            if (shown) gains.push_back(steps::gainAttack(*card, cast.isUser, bonus));
        }
    }
    // The gains are built above but queued after this step, so the caster's lunge comes first in
    // the playback.
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture)}; });
    cast.battle.queueStep(std::move(gains));
    cast.closeShow();
}

// The first step of a skill aimed at a card: [lunge, name, flight], and for an opponent caster
// of ShiHun and FeiJu also its launch frame.
PlaybackStep aimedStart(SkillCast& cast, PlaybackRecord flight, bool launchForOpponent) {
    PlaybackStep first{steps::lunge(cast.caster, cast.isUser),
                       steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture), std::move(flight)};
    if (launchForOpponent && !cast.isUser && cast.battle.recording()) first.push_back(steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch));
    return first;
}
}  // namespace

// Sends hand cards of the caster's element into the empty boxes from 2 up, each chosen at random,
// until either the boxes or the cards run out.
void wangZhe(SkillCast& cast) {
    BattleSide& own = cast.mine();
    if (own.hand.empty() || own.field.size() > 5) return;
    // Five cards with the cloud deck empty means boxes 2 to 6 are full, and this skill does not
    // fill the cloud deck.
    if (own.field.size() == 5 && !cast.battle.cardInBox(cast.isUser, kCloudDeck)) return;
    // A separate list of ids, so drawing and erasing here does not depend on what sentToBattle
    // does to the hand.
    std::vector<int> kin;
    for (int id : own.hand)
        if (cast.battle.card(id)->element == cast.caster.element) kin.push_back(id);
    if (kin.empty()) return;
    cast.show();
    for (int box = 2; box <= Battle::kBoxes; ++box) {
        if (cast.battle.cardInBox(cast.isUser, box)) continue;
        cast.log("in battleLayer,box %d is empty", box - 1);
        // The loop goes on without cards only to log the remaining empty boxes.
        if (kin.empty()) {
            cast.log("the camp is empty!!!");
            continue;
        }
        const auto chosen = kin.begin() + cast.pick(kin.size());
        cast.log("take a card to battle! the empty box is %d", box);
        cast.battle.sentToBattle(*chosen, boxTag(cast.isUser, box), cast.isUser);
        kin.erase(chosen);
    }
}

// Strikes only the card on the other side's cloud deck. JinGang stops the damage after the bolt
// has been shown; HuiGuang lets it through and turns the same amount back.
void lanJie(SkillCast& cast) {
    BattleCard* cloud = cast.battle.cardInBox(!cast.isUser, kCloudDeck);
    if (!cloud) {
        cast.log("the %s cloud is empty!!!", cast.them());
        return;
    }
    BattleCard& target = *cloud;
    // Kept from before the damage, for killIfDead to check against once the reflection has run.
    const int targetTag = target.tag;
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser), steps::aim(cast.caster, cast.isUser, target, SkillCode::magicBolt),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture)}; });
    // The opponent's caster comes back after the damage; ours before it.
    if (cast.isUser) cast.closeShow();
    cast.log("check %s card has JinGang auto-skill", cast.them());
    if (target.jinGang) {
        cast.log("%s card has JinGang auto-skill", cast.them());
        queue(cast.battle, [&] { return PlaybackStep{steps::fx(target, !cast.isUser, SkillCode::jinGang)}; });
        if (!cast.isUser) cast.closeShow();
        return;
    }
    // The roll is 75 to 149 in the adviser box, otherwise 50 to 99. A roll of 60 with three stars
    // is a strength of 180, and at hierarchy 2 the damage is 180 + 90 * 2 = 360.
    const int roll = cast.inAdviserBox() ? cast.pick(75) + 75 : cast.pick(50) + 50;
    const int strength = roll * cast.caster.star;
    const int damage = strength + strength / 2 * cast.caster.hierarchy;
    target.hp -= damage;
    target.baseHp -= damage;
    queue(cast.battle, [&] { return PlaybackStep{steps::shake(target, !cast.isUser)}; });
    queue(cast.battle, [&] { return PlaybackStep{steps::lossHp(target, !cast.isUser, damage)}; });
    if (!cast.isUser) cast.closeShow();
    cast.log("check %s card has HuiGuang-autoSkill", cast.them());
    // The reflection is settled before the target's death, so a target killed by the bolt still
    // turns it back, and both cards can die.
    if (SkillCast::reflects(target))
        reflectOnCaster(cast, target, damage, true);
    else
        cast.log("%s card do not has HuiGuang auto skill", cast.them());
    if (target.hp <= 0) cast.log("%s cloud is died,should sent to grave", cast.isUser ? "PC" : "user");
    killIfDead(cast, target, targetTag);
}

void zhiYu(SkillCast& cast) {
    const BattleSide& own = cast.mine();
    // A hero at full HP ends the skill before anything is drawn or shown.
    if (own.hp >= own.hpMax) return;
    // The + 1 makes the upper end reachable and keeps the argument above zero at level 0: level 2
    // heals 350 to 550, level 0 exactly 350.
    int heal = 350 + cast.pick(static_cast<std::size_t>(100 * cast.caster.level + 1));
    // Adds 30 percent with the fraction cut off: 455 becomes 591.
    if (cast.inAdviserBox()) heal = static_cast<int>(heal + heal * 0.3);
    cast.show();
    cast.battle.bloodUpdate(cast.isUser, heal, 0, 0);
}

// Draws one card from the grave and puts it in the first box that can take it; when none can, the
// card goes to the stack.
void fengShen(SkillCast& cast) {
    BattleSide& own = cast.mine();
    if (own.grave.empty()) {
        cast.log("grave not have card!!!");
        return;
    }
    cast.show();
    const int chosen = own.grave[static_cast<std::size_t>(cast.pick(own.grave.size()))];
    // Only the card's flying flag is read here, not its skill slots.
    const bool flying = cast.battle.card(chosen)->flying;
    // Five cards with an empty cloud deck leave only that box, which a card without the flag
    // cannot take.
    if (own.field.size() == 5 && !cast.battle.cardInBox(cast.isUser, kCloudDeck) && !flying) {
        cast.battle.sentToStack(chosen, cast.isUser);
        return;
    }
    if (own.field.size() >= 6) {
        cast.log("battle cards is full,so send grave card back to his mother");
        cast.battle.sentToStack(chosen, cast.isUser);
        return;
    }
    // The search runs upward from the cloud deck, so with boxes 1 and 4 empty a flyer lands on 1
    // and any other card on 4.
    for (int box = 1; box <= Battle::kBoxes; ++box) {
        if (cast.battle.cardInBox(cast.isUser, box)) continue;
        cast.log("the %d box is empty,take the card on it", box);
        if (box == kCloudDeck && !flying) continue;
        cast.battle.sentToBattle(chosen, boxTag(cast.isUser, box), cast.isUser);
        return;
    }
}

void huiHun(SkillCast& cast) {
    BattleSide& own = cast.mine();
    // pick chooses an index, so an empty grave has to be ruled out before the draw.
    if (own.grave.empty()) {
        cast.log("the graveyard is empty!!!");
        return;
    }
    cast.show();
    cast.battle.sentToStack(own.grave[static_cast<std::size_t>(cast.pick(own.grave.size()))], cast.isUser);
}

// Charms one random candidate. The outcome depends on the order of the tests: JinGang stops it,
// GangYi puts the charm on the caster instead, and HuiGuang leaves the target charmed and charms
// the caster as well.
void meiHuo(SkillCast& cast) {
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    cast.log("is not adviser");
    const int roll = cast.pick(100);
    // Rolls 0 to 69 succeed, a 70 percent chance; in the adviser box the roll is still drawn but
    // cannot fail.
    if (roll > 69 && !cast.inAdviserBox()) {
        cast.log("release false!!");
        return;
    }
    cast.log("release success!!");
    BattleCard& target = *targets[static_cast<std::size_t>(cast.pick(targets.size()))];
    // A target already charmed or locked uses up the cast: no other card is drawn and nothing is
    // shown.
    if (target.charmed || target.locked) return;
    cast.show();
    cast.log("check %s card has JinGang auto-skill", cast.them());
    if (cast.jinGangStops(target)) {
        cast.log("%s card has JinGang auto-skill", cast.them());
        return;
    }
    // isUser is the side of the card being charmed, not of the caster, so a charm turned back must
    // pass the caster's own side.
    const auto charm = [&](BattleCard& card, bool isUser) {
        card.charmed = true;
        queue(cast.battle, [&] { return PlaybackStep{steps::shake(card, isUser), steps::fx(card, isUser, SkillCode::charmMark)}; });
    };
    if (cast.gangYiTurns(target)) {
        cast.log("%s card has GangYi auto-skill", cast.them());
        charm(cast.caster, cast.isUser);
        return;
    }
    charm(target, !cast.isUser);
    if (cast.huiGuangReflects(target)) charm(cast.caster, cast.isUser);
}

void weiWu(SkillCast& cast) {
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    const int roll = cast.pick(100);
    // Succeeds on 0 to 89 in the adviser box and on 0 to 64 elsewhere, that is 90 and 65 percent.
    // A failure shows nothing.
    if (roll > (cast.inAdviserBox() ? 89 : 64)) return;
    cast.log("release success!!");
    cast.show();
    BattleCard& target = *targets[static_cast<std::size_t>(cast.pick(targets.size()))];
    if (cast.jinGangStops(target, true)) {
        cast.log("%s card has JinGang auto-skill", cast.them());
        return;
    }
    // GangYi sends the caster to its stack and spares the target; with HuiGuang below, both cards
    // go.
    if (cast.gangYiTurns(target)) {
        cast.log("%s card has GangYi auto-skill", cast.them());
        cast.battle.sentToStack(cast.caster.instance, cast.isUser);
        return;
    }
    if (cast.huiGuangReflects(target)) cast.battle.sentToStack(cast.caster.instance, cast.isUser);
    cast.battle.sentToStack(target.instance, !cast.isUser);
}

// Hits one random candidate for HP only; base HP is untouched, for the target as well as for a
// caster hit by the reflection.
void shanDian(SkillCast& cast) {
    if (cast.theirs().field.empty()) {
        cast.log("%s battle layer is empty!!", cast.isUser ? "PC" : "user");
        return;
    }
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    BattleCard& target = *targets[static_cast<std::size_t>(cast.pick(targets.size()))];
    const int targetTag = target.tag;
    const int level = cast.caster.level;
    // Level 0 deals a flat 100 without a draw, which also avoids pick(0). Level 3 deals 100 to
    // 249.
    int damage = level == 0 ? 100 : cast.pick(static_cast<std::size_t>(50 * level)) + 100;
    if (cast.inAdviserBox()) {
        if (cast.isUser) cast.log("is adviser,att add 0.5");
        // Half as much again, cut to a whole number: 101 becomes 151.
        damage = static_cast<int>(damage * 1.5);
    }
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture),
                           steps::aim(cast.caster, cast.isUser, target, SkillCode::lightning)}; });
    cast.closeShow();
    cast.log("check %s card has JinGang auto-skill", cast.them());
    if (cast.jinGangStops(target)) {
        cast.log("%s card has JinGang auto-skill", cast.them());
        return;
    }
    target.hp -= damage;
    queue(cast.battle, [&] { return PlaybackStep{steps::shake(target, !cast.isUser)}; });
    queue(cast.battle, [&] { return PlaybackStep{steps::lossHp(target, !cast.isUser, damage)}; });
    cast.log("check %s card has HuiGuang-autoSkill", cast.them());
    // The last argument is false because the target lost no base HP either.
    if (SkillCast::reflects(target))
        reflectOnCaster(cast, target, damage, false);
    else
        cast.log("%s card do not has HuiGuang auto skill", cast.them());
    if (target.hp <= 0) cast.log("the %s card is died,sent to groveyard", cast.them());
    killIfDead(cast, target, targetTag);
}

// Strikes the other side's hero directly, so no card's JinGang or HuiGuang is asked. With three
// stars the damage is 450, or 480 from the adviser box.
void shiHun(SkillCast& cast) {
    const int damage = (cast.inAdviserBox() ? 160 : 150) * cast.caster.star;
    // The hero struck is our own exactly when the opponent casts; this picks both the hero's tag
    // and the shake shown.
    const bool otherHeroOwn = !cast.isUser;
    queue(cast.battle, [&] {
        return aimedStart(cast, steps::aimHero(cast.caster, cast.isUser, heroTag(otherHeroOwn), SkillCode::magicBolt), true);
    });
    queue(cast.battle, [&] { return PlaybackStep{steps::back(cast.caster, cast.isUser),
                           PlaybackRecord::hero(heroTag(otherHeroOwn), otherHeroOwn ? ActionCode::ownShake : ActionCode::oppShake)}; });
    // Damage goes in as a negative change. Only a loss of the opponent's hero names the source
    // card and a cause; for our own hero both are zero.
    if (cast.isUser)
        cast.battle.bloodUpdate(false, -damage, cast.caster.cardId, 210);
    else
        cast.battle.bloodUpdate(true, -damage, 0, 0);
}

// Poisons as many different cards as the caster has stars, or all candidates if there are fewer.
// JinGang is not tested here, and both HP and base HP are lost.
void liuDu(SkillCast& cast) {
    if (cast.theirs().field.empty()) return;
    CardList pool = cast.candidates();
    if (pool.empty()) return;
    const int h = cast.caster.hierarchy;
    // At hierarchy 2 each card loses 200 from the adviser box and 160 - 40 = 120 from elsewhere.
    const int damage = cast.inAdviserBox() ? 50 * h + 100 : 30 * h + 60;
    const bool shown = cast.battle.recording();
    PlaybackStep first, shakes, losses, reflections;
    if (shown)
        first = {steps::lunge(cast.caster, cast.isUser), steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture),
                 steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch)};
    int reflected = 0;
    const BattleCard* lastReflector = nullptr;
    for (int drawn = 0; drawn < cast.caster.star && !pool.empty(); ++drawn) {
        const std::size_t chosen = static_cast<std::size_t>(cast.pick(pool.size()));
        BattleCard& target = *pool[chosen];
        // Removing the entry keeps a card from being drawn twice. The list holds pointers, so the
        // target reference stays valid.
        pool.erase(chosen);
        target.hp -= damage;
        target.baseHp -= damage;
        if (shown) first.push_back(steps::fx(target, !cast.isUser, SkillCode::poison));
        if (shown) shakes.push_back(steps::shake(target, !cast.isUser));
        if (shown) losses.push_back(steps::lossHp(target, !cast.isUser, damage));
        cast.log("check %s card has HuiGuang-autoSkill", cast.them());
        if (SkillCast::reflects(target)) {
            // The reflected damage is charged as one sum, but a death needs one killer, so the
            // last reflecting card drawn is named.
            lastReflector = &target;
            if (shown) reflections.push_back(steps::fx(target, !cast.isUser, SkillCode::huiGuang));
            if (shown) reflections.push_back(steps::name(target, !cast.isUser, ActionCode::autoSkillName, "HuiGuang"));
            reflected += damage;
        }
    }
    cast.battle.queueStep(std::move(first));
    cast.battle.queueStep(std::move(shakes));
    cast.battle.queueStep(std::move(losses));
    cast.closeShow();
    // Here the caster pays before the poisoned cards die, the reverse of the order in fire.
    if (lastReflector) {
        cast.battle.queueStep(std::move(reflections));
        cast.caster.hp -= reflected;
        cast.caster.baseHp -= reflected;
        queue(cast.battle, [&] { return PlaybackStep{steps::shake(cast.caster, cast.isUser), steps::lossHp(cast.caster, cast.isUser, reflected)}; });
        if (cast.caster.hp <= 0) {
            cast.log("the %s card is died,sent to groveyard", cast.me());
            cast.battle.checkDeathSkill(lastReflector->tag, cast.casterTag(), cast.isUser, false);
        }
    }
    // The field is read again because the caster's death skills may have changed it; the tags are
    // therefore current ones.
    killTheDead(cast, withTags(cast.otherField()));
}

// Draws from the whole opposing field instead of the candidates and does not test JinGang.
void feiJu(SkillCast& cast) {
    if (cast.theirs().field.empty()) return;
    const CardList field = cast.otherField();
    BattleCard& target = *field[static_cast<std::size_t>(cast.pick(field.size()))];
    const int targetTag = target.tag;
    const int h = cast.caster.hierarchy;
    // At hierarchy 2 this is 300 from the adviser box and 200 from any other.
    const int damage = cast.inAdviserBox() ? 75 * h + 150 : 50 * h + 100;
    target.hp -= damage;
    target.baseHp -= damage;
    queue(cast.battle, [&] { return aimedStart(cast, steps::aim(cast.caster, cast.isUser, target, SkillCode::magicBolt), true); });
    queue(cast.battle, [&] { return PlaybackStep{steps::shake(target, !cast.isUser)}; });
    queue(cast.battle, [&] { return PlaybackStep{steps::lossHp(target, !cast.isUser, damage)}; });
    cast.closeShow();
    cast.log("check %s card has HuiGuang-autoSkill", cast.them());
    // The target lost base HP as well, so the reflection takes it from the caster too.
    if (SkillCast::reflects(target))
        reflectOnCaster(cast, target, damage, true);
    else
        cast.log("%s card do not has HuiGuang auto skill", cast.them());
    killIfDead(cast, target, targetTag);
}

// Rolls 50 to 149, or a fixed 200 in the adviser box, which at hierarchy 1 makes 300 damage a
// card.
void yeHuo(SkillCast& cast) { fire(cast, 200, 100, 50, SkillCode::fire); }

// Rolls 150 to 449, or a fixed 600 in the adviser box.
void mShengHuo(SkillCast& cast) { fire(cast, 600, 300, 150, SkillCode::strongFire); }

void daoFa(SkillCast& cast) {
    const bool shown = cast.battle.recording();
    PlaybackStep gains;
    bool raised = false;
    for (int id : cast.mine().field) {
        BattleCard& card = *cast.battle.card(id);
        // The comparison is by card id, not by instance, so other copies of the caster's card on
        // the field get nothing either.
        if (card.cardId == cast.caster.cardId) continue;
        // Only the current values rise; unlike in elementBonus the base values stay, so a reset to
        // base drops this gain.
        card.attack += 500;
        card.hp += 500;
        raised = true;
        if (shown) gains.push_back(steps::gainAttack(card, cast.isUser, 500));
        if (shown) gains.push_back(steps::gainHp(card, cast.isUser, 500));
    }
    // A flag of its own is needed because gains stays empty when nothing is being recorded.
    if (!raised) return;
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture)}; });
    cast.battle.queueStep(std::move(gains));
    cast.closeShow();
}

void jiaSuo(SkillCast& cast) {
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    BattleCard* chosen = nullptr;
    // Makes at most as many draws as there are targets, and a locked card can be drawn again. With
    // three targets, two of them locked, all three draws may hit locked cards, and the skill then
    // ends without being shown.
    for (std::size_t draw = 0; draw < targets.size() && !chosen; ++draw) {
        BattleCard* drawn = targets[static_cast<std::size_t>(cast.pick(targets.size()))];
        if (!drawn->locked) chosen = drawn;
    }
    if (!chosen) return;
    BattleCard& target = *chosen;
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture)}; });
    cast.closeShow();
    cast.log("check %s card has JinGang auto-skill", cast.them());
    if (cast.jinGangStops(target)) {
        cast.log("%s card has JinGang auto-skill", cast.them());
        return;
    }
    // Takes the side of the card being locked, since HuiGuang makes the same step serve the
    // caster.
    const auto lock = [&](BattleCard& card, bool isUser) {
        card.locked = true;
        queue(cast.battle, [&] { return PlaybackStep{steps::shake(card, isUser), steps::fx(card, isUser, SkillCode::lockMark)}; });
    };
    lock(target, !cast.isUser);
    // The target stays locked; HuiGuang only adds the lock on the caster.
    if (cast.huiGuangReflects(target)) lock(cast.caster, cast.isUser);
}

void deDao(SkillCast& cast) {
    BattleSide& own = cast.mine();
    // The discount adds up: each cast raises it by one, whether or not the hand holds cards.
    own.costDiscount += 1;
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture),
                           steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch)}; });
    // Only our own hand gets the mana and price steps; for an opponent caster just the opening and
    // closing steps are queued. The discount itself applies to either side.
    if (cast.isUser && !own.hand.empty() && cast.battle.recording()) {
        const bool shown = true;
        PlaybackStep mana, cheaper;
        for (int id : own.hand) {
            if (shown) mana.push_back(steps::fx(*cast.battle.card(id), true, ActionCode::mana));
            if (shown) cheaper.push_back(steps::name(*cast.battle.card(id), true, ActionCode::highName, "sub1"));
        }
        cast.battle.queueStep(std::move(mana));
        cast.battle.queueStep(std::move(cheaper));
    }
    cast.closeShow();
}

// Raises HP: rule id 320 gives element 20.
void sheng(SkillCast& cast) { elementBonus(cast, elementOf(cast.rule.id, 310), true); }

// Raises attack by the same rule, counted from 360, so id 400 gives element 50.
void qiang(SkillCast& cast) { elementBonus(cast, elementOf(cast.rule.id, 360), false); }

}  // namespace skills
}  // namespace battle
