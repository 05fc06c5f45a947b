#include "SkillEngine.h"

#include "Battle.h"
#include "ElementCounter.h"
#include "Formations.h"
#include "SkillCast.h"
#include "SkillCodes.h"
#include "SkillId.h"
#include "SkillRule.h"

namespace battle {
namespace {
constexpr int kFuHuo = 110;
constexpr int kSiShi = 300;
constexpr int kSiZhou = 490;
constexpr int kYuanLing = 500;
constexpr int kXiXue = 80;

bool heroesStanding(const Battle& battle) {
    return !battle.over() && battle.side(true).hp > 0 && battle.side(false).hp > 0;
}
}  // namespace

void SkillEngine::cardSkill(Battle& battle, int skillId, int kind, bool isUser, int box) {
    if (!heroesStanding(battle)) return;
    const SkillRule* rule = findSkillRule(kind, skillId);
    if (!rule) return;
    BattleCard* caster = battle.cardInBox(isUser, box);
    if (!caster) return;
    if (rule->releaseLog) writeLog(log_, "%s", rule->releaseLog);
    SkillCast cast(battle, *this, *rule, isUser, box, *caster, log_);
    rule->release(cast);
}

void SkillEngine::formations(Battle& battle, bool isUser) { Formations::checkEmbattle(battle, isUser, log_); }

void SkillEngine::elementCounters(Battle& battle, int box) { ElementCounter::propertySub(battle, box, log_); }

// LongXi's splash on the neighbours of the struck card: phase 1 marks them, phase 2 takes half
// the striker's attack from each, left first; the cloud deck is never splashed.
void SkillEngine::specialSkill(Battle& battle, int skillId, bool isUser, int box, PlaybackStep& step, int phase) {
    if (skillId != SkillId::longXi || (phase != 1 && phase != 2)) return;
    writeLog(log_, "release battle skill:\tLongXi");
    const BattleCard* striker = battle.cardInBox(isUser, box);
    if (!striker || !battle.cardInBox(!isUser, box)) return;
    BattleCard* neighbours[2] = {box >= 3 ? battle.cardInBox(!isUser, box - 1) : nullptr,
                                 box < Battle::kBoxes ? battle.cardInBox(!isUser, box + 1) : nullptr};
    const int damage = striker->attack / 2;
    const int strikerTag = isUser ? box : box + 10;
    const bool shown = battle.recording();
    for (BattleCard* neighbour : neighbours) {
        if (!neighbour) continue;
        if (phase == 1) {
            if (shown) step.push_back(steps::fx(*neighbour, !isUser, ActionCode::attacked));
            continue;
        }
        if (shown) step.push_back(steps::of(*neighbour, !isUser, ActionCode::oppShake));
        if (shown) step.push_back(steps::lossHp(*neighbour, !isUser, damage));
        neighbour->hp -= damage;
        if (neighbour->hp <= 0) battle.checkDeathSkill(strikerTag, neighbour->tag, !isUser, false);
    }
}

// After a strike: the attacker's ShiXue and XiXue, and its ChuanCi when the strike killed.
void SkillEngine::afterStrike(Battle& battle, int attackerTag, int targetTag, bool attackerIsUser) {
    const BattleCard* attacker = battle.cardAt(attackerTag);
    if (!attacker) attacker = battle.cardAt(attackerTag + 50);
    if (!attacker || attacker->hp < 1) return;
    const auto carries = [&](int skillId) { return battle.carries(*attacker, skillId, Battle::SlotRead::Strike); };
    // Most strikers hold none of the three: without a log to write, nothing is left to do.
    if (!log_ && !attacker->hasShiXue && !attacker->hasChuanCi && !carries(SkillId::shiXue) && !carries(kXiXue) &&
        !carries(SkillId::chuanCi))
        return;
    const BattleCard* target = battle.cardAt(targetTag);
    if (!target) target = battle.cardAt(targetTag + 50);
    const int box = attackerTag < 11 ? attackerTag : attackerTag - 10;
    writeLog(log_, "check attack card has ShiXue-battle skill?");
    if (carries(SkillId::shiXue) || attacker->hasShiXue) {
        writeLog(log_, "attak card has ShiXue-battle skill");
        cardSkill(battle, SkillId::shiXue, SkillKind::battleSkill, attackerIsUser, box);
    } else {
        writeLog(log_, "atk card don't has ShiXue-battle skill");
    }
    writeLog(log_, "check atk card has XiXue-battle skill?");
    if (carries(kXiXue)) {
        writeLog(log_, "atk card has XiXue-battle skill");
        cardSkill(battle, kXiXue, SkillKind::battleSkill, attackerIsUser, box);
    } else {
        writeLog(log_, "atk card don't has XiXue-battle skill");
    }
    if (!target || target->hp > 0) return;
    writeLog(log_, "check atk card has ChuanCi-battle skill?");
    if (carries(SkillId::chuanCi) || attacker->hasChuanCi) {
        writeLog(log_, "atk card has ChuanCi-battle skill");
        cardSkill(battle, SkillId::chuanCi, SkillKind::battleSkill, attackerIsUser, box);
    } else {
        writeLog(log_, "atk card not has ChuanCi-battle skill");
    }
}

// The death skills of a killed card still in its box: SiShi, SiZhou and YuanLing, then FuHuo,
// which decides where the card goes. Without FuHuo the battle sends it to the grave.
bool SkillEngine::deathSkills(Battle& battle, int killerTag, int deadTag, bool deadIsUser, bool noRevive) {
    writeLog(log_, "death card tag = %d", deadTag);
    const int box = deadTag % 10;
    BattleCard* dead = battle.cardInBox(deadIsUser, box);
    if (!dead) return false;
    const auto carries = [&](int skillId) { return battle.carries(*dead, skillId, Battle::SlotRead::Strike); };
    const bool revives = !noRevive && carries(kFuHuo);
    if (carries(kSiShi)) cardSkill(battle, kSiShi, SkillKind::autoSkill, deadIsUser, box);
    if (carries(kSiZhou)) siZhou(battle, *dead, deadIsUser, box, killerTag);
    if (carries(kYuanLing)) cardSkill(battle, kYuanLing, SkillKind::autoSkill, deadIsUser, box);
    if (!revives) return false;
    cardSkill(battle, kFuHuo, SkillKind::autoSkill, deadIsUser, box);
    // Once the battle is decided FuHuo no longer acts: the card then goes to the grave.
    return battle.cardInBox(deadIsUser, box) != dead;
}

// The killer, when it still stands, is cursed: at the next round start its base values halve.
void SkillEngine::siZhou(Battle& battle, BattleCard& /*dead*/, bool deadIsUser, int box, int killerTag) {
    BattleCard* killer = battle.cardAt(killerTag);
    if (!killer || killer->hp <= 0) return;
    cardSkill(battle, kSiZhou, SkillKind::autoSkill, deadIsUser, box);
    killer->halveNextRound = true;
    const bool killerIsUser = killerTag <= 9;
    queue(battle, [&] { return PlaybackStep{steps::of(*killer, killerIsUser, ActionCode::oppShake), steps::fx(*killer, killerIsUser, SkillCode::curseMark)}; });
}

// A skill the skill table does not hold is reported once and left out of the card.
void SkillEngine::cardMade(Battle& battle, BattleCard& card) {
    for (int& skillId : card.skills) {
        if (skillId == 0 || battle.tables().skillKind(skillId) != BattleTables::kNoKind) continue;
        if (reported_.insert(skillId).second)
            writeLog(log_, "skill %d of card %d is not in the skill table; the card fights without it", skillId, card.cardId);
        skillId = 0;
    }
}

}  // namespace battle
