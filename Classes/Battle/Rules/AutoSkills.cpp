// Auto skills: released by the round cycle, the strike code and the death hook at their own
// moments, never by a phase of their own.
#include <algorithm>

#include "SkillCast.h"
#include "SkillCodes.h"
#include "SkillEngine.h"
#include "SkillFunctions.h"
#include "SkillId.h"

namespace battle {
namespace skills {

void zhaoCai(SkillCast& cast) {
    if (!cast.isUser) {
        cast.log("PC can't release auto skill:\tZhaoCai");
        return;
    }
    std::vector<int>& counted = cast.battle.zhaoCaiIds;
    if (std::find(counted.begin(), counted.end(), cast.caster.cardId) != counted.end()) return;
    counted.push_back(cast.caster.cardId);
    cast.battle.zhaoCaiCount += 1;
}

void fuHuo(SkillCast& cast) {
    if (cast.pick(100) > 69) {
        cast.battle.sentToGrave(cast.caster.instance, cast.isUser);
        return;
    }
    cast.log("sent user card to camp or base");
    cast.show();
    if (cast.mine().hand.size() >= static_cast<std::size_t>(Battle::kHandLimit)) cast.log("camp is full,sent card to base");
    cast.battle.sentToHand(cast.caster.instance, cast.isUser);
}

void wuXiang(SkillCast& cast) {
    BattleCard* facing = cast.battle.cardInBox(!cast.isUser, cast.box);
    if (!facing || facing->roundAttackBonus == 0) return;
    const int bonus = facing->roundAttackBonus;
    facing->attack -= bonus;
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture),
                           steps::fx(cast.caster, cast.isUser, SkillCode::shield)}; });
    queue(cast.battle, [&] { return PlaybackStep{steps::lossAttack(*facing, !cast.isUser, bonus)}; });
    cast.closeShow();
}

void jinGang(SkillCast& cast) { cast.caster.jinGang = cast.caster.jinGang2 = true; }

// The curse itself is laid by the death hook, which knows the killer.
void siZhou(SkillCast& cast) { cast.show(); }

void yuanLing(SkillCast& cast) {
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    cast.show();
    const float fraction = static_cast<float>(cast.pick(15) + 20) / 100.0f;
    const bool shown = cast.battle.recording();
    PlaybackStep marks, shakes, losses;
    for (BattleCard* target : targets) {
        if (target->jinGang) {
            if (shown) marks.push_back(steps::fx(*target, !cast.isUser, SkillCode::jinGang));
            continue;
        }
        if (shown) marks.push_back(steps::shake(*target, !cast.isUser));
        if (shown) marks.push_back(steps::fx(*target, !cast.isUser, SkillCode::yuanLing));
        if (shown) shakes.push_back(steps::shake(*target, !cast.isUser));
        const int loss = static_cast<int>(static_cast<float>(target->baseHp) * fraction);
        if (shown) losses.push_back(steps::lossHp(*target, !cast.isUser, loss));
        target->hp -= loss;
    }
    cast.battle.queueStep(std::move(marks));
    if (!shakes.empty()) {
        cast.battle.queueStep(std::move(shakes));
        cast.battle.queueStep(std::move(losses));
    }
    // Killed by the curse of a dying card: no death skills of their own.
    for (BattleCard* target : targets)
        if (target->hp <= 0) cast.battle.sentToGrave(target->instance, !cast.isUser);
}

void siShi(SkillCast& cast) {
    cast.show();
    const int loss = 2 * cast.caster.attack;
    if (cast.isUser)
        cast.battle.bloodUpdate(false, -loss, cast.caster.cardId, 300);
    else
        cast.battle.bloodUpdate(true, -loss, 0, 0);
}

// The struck card evades six times in ten. A hit that came through ZuanDi is the ZuanDi
// striker's: it keeps its overflow (a ChuanCi after it carries that to the hero), while the
// card that stands in the struck card's box takes no part, so neither its XiaoHun nor its
// LongXi act.
void lingDong(SkillCast& cast) {
    Battle& battle = cast.battle;
    BattleCard& struck = cast.caster;
    const int roll = cast.pick(100);
    cast.log("zuanDi_idx is %d", battle.zuanDiIdx);
    if (roll >= 40) {
        battle.zuanDiIdx = Battle::kNoZuanDi;
        queue(battle, [&] { return PlaybackStep{steps::fx(struck, cast.isUser, SkillCode::dodge),
                          steps::name(struck, cast.isUser, ActionCode::autoSkillName, "LingDong")}; });
        return;
    }
    const bool viaZuanDi = battle.zuanDiIdx <= 9;
    const int attackerBox = viaZuanDi ? battle.zuanDiIdx : cast.box;
    battle.zuanDiIdx = Battle::kNoZuanDi;
    BattleCard* attacker = battle.cardInBox(!cast.isUser, attackerBox);
    if (!attacker) return;
    const bool attackerIsUser = !cast.isUser;
    if (attacker->attack > struck.hp) attacker->overflow = attacker->attack - struck.hp;
    if (!viaZuanDi) {
        if (battle.carries(*attacker, SkillId::xiaoHun, Battle::SlotRead::Strike))
            cast.engine.cardSkill(battle, SkillId::xiaoHun, SkillKind::battleSkill, attackerIsUser, cast.box);
    }
    struck.hp -= attacker->attack;
    const bool shown = battle.recording();
    PlaybackStep hit;
    if (!viaZuanDi && battle.carries(*attacker, SkillId::longXi, Battle::SlotRead::Strike))
        cast.engine.specialSkill(battle, SkillId::longXi, attackerIsUser, cast.box, hit, 2);
    if (shown) hit.push_back(steps::lossHp(struck, cast.isUser, attacker->attack));
    battle.queueStep(std::move(hit));
    const int attackerTag = attackerIsUser ? attackerBox : attackerBox + 10;
    cast.engine.afterStrike(battle, attackerTag, cast.casterTag(), attackerIsUser);
    if (struck.hp > 0 || battle.cardAt(cast.casterTag()) != &struck) return;
    if (!cast.isUser)
        battle.sentToGrave(struck.instance, false);
    else if (attackerBox != cast.box)
        // Struck through ZuanDi from another box: no fight of its own box will see it die, so
        // it dies here, as from a ZuanDi hit it did not evade.
        battle.checkDeathSkill(attackerTag, cast.casterTag(), true, false);
}

void lianGong(SkillCast& cast) {
    int partners = 0;
    for (int id : cast.mine().field)
        if (cast.battle.card(id)->element == cast.caster.element) ++partners;
    cast.log("add count = %d", partners);
    if (partners <= 1) return;
    const int bonus = 50 * (partners - 1) * cast.caster.star;
    cast.caster.attack += bonus;
    cast.caster.hp += bonus;
    cast.openShow();
    queue(cast.battle, [&] { return PlaybackStep{steps::gainAttack(cast.caster, cast.isUser, bonus), steps::gainHp(cast.caster, cast.isUser, bonus)}; });
    cast.closeShow();
}

void siDou(SkillCast& cast) {
    const int old = cast.caster.attack;
    cast.caster.attack = 2 * old;
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture)}; });
    queue(cast.battle, [&] { return PlaybackStep{steps::gainAttack(cast.caster, cast.isUser, old)}; });
    cast.closeShow();
}

void huiGuang(SkillCast& cast) { cast.caster.hasHuiGuang = true; }

}  // namespace skills
}  // namespace battle
