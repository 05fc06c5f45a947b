// Battle skills: released by the box fight and the strike exchange around a strike.
#include "ElementCounter.h"
#include "SkillCast.h"
#include "SkillCodes.h"
#include "SkillEngine.h"
#include "SkillFunctions.h"
#include "SkillId.h"

namespace battle {
namespace skills {
namespace {
// ShiXue's and XiXue's gain: 60 and 30 more a grade, computed as the rules always did.
int gradeBonus(const BattleCard& card) { return static_cast<int>(card.hierarchy * 0.5 * 60 + 60); }

void gainShow(SkillCast& cast, PlaybackRecord gain) {
    cast.openShow();
    queue(cast.battle, [&] { return PlaybackStep{std::move(gain)}; });
    cast.closeShow();
}
}  // namespace

// Only its show: the first strike it gives is the strike order's.
void qiXi(SkillCast& cast) { cast.show(); }

void xiaoHun(SkillCast& cast) {
    cast.show();
    if (BattleCard* facing = cast.battle.cardInBox(!cast.isUser, cast.box)) facing->baseHp -= cast.caster.attack;
}

void tuXi(SkillCast& cast) {
    const int bonus = static_cast<int>(cast.caster.attack * 0.8);
    cast.caster.attack += bonus;
    gainShow(cast, steps::gainAttack(cast.caster, cast.isUser, bonus));
}

void shiXue(SkillCast& cast) {
    if (cast.caster.hp <= 0) return;
    const int bonus = gradeBonus(cast.caster);
    cast.caster.attack += bonus;
    cast.caster.baseAttack += bonus;
    gainShow(cast, steps::gainAttack(cast.caster, cast.isUser, bonus));
}

void chuanCi(SkillCast& cast) {
    cast.show();
    if (cast.isUser)
        cast.battle.bloodUpdate(false, -cast.caster.overflow, cast.caster.cardId, SkillId::chuanCi);
    else
        cast.battle.bloodUpdate(true, -cast.caster.overflow, 0, 0);
}

void xiXue(SkillCast& cast) {
    if (cast.caster.hp <= 0) return;
    const int bonus = gradeBonus(cast.caster);
    cast.caster.hp += bonus;
    cast.caster.baseHp += bonus;
    gainShow(cast, steps::gainHp(cast.caster, cast.isUser, bonus));
}

// Strikes the weakest card of the other side outside the cloud deck instead of the facing
// card; it ignores the JinGang guard, XiaoHun and LongXi, and stores no overflow.
void zuanDi(SkillCast& cast) {
    Battle& battle = cast.battle;
    if (cast.theirs().field.empty()) return;
    cast.caster.hasZuanDi = true;
    cast.show();
    const CardList targets = cast.candidates();
    if (targets.empty()) return;
    std::vector<int> hps;
    for (const BattleCard* target : targets) hps.push_back(target->hp);
    BattleCard& target = *targets[static_cast<std::size_t>(ElementCounter::getMin(hps))];
    const bool targetIsUser = !cast.isUser;
    const int targetTag = target.tag;
    battle.zuanDiIdx = cast.box;
    queue(battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser), steps::fx(target, targetIsUser, ActionCode::attacked)}; });
    queue(battle, [&] { return PlaybackStep{steps::back(cast.caster, cast.isUser), steps::shake(target, targetIsUser)}; });
    if (cast.isUser && cast.logging())
        cast.log("cardAction_array add user attack2,the count is %d", static_cast<int>(battle.playback().size()));
    if (target.holds(SkillId::lingDong)) {
        cast.engine.cardSkill(battle, SkillId::lingDong, SkillKind::autoSkill, targetIsUser, targetTag % 10);
        return;
    }
    battle.zuanDiIdx = Battle::kNoZuanDi;
    target.hp -= cast.caster.attack;
    queue(battle, [&] { return PlaybackStep{steps::lossHp(target, targetIsUser, cast.caster.attack)}; });
    cast.engine.afterStrike(battle, cast.casterTag(), targetTag, cast.isUser);
    if (target.hp <= 0 && battle.cardAt(targetTag) == &target)
        battle.checkDeathSkill(cast.casterTag(), targetTag, targetIsUser, false);
}

// Only its show: the splash is the engine's specialSkill.
void longXi(SkillCast& cast) { cast.show(); }

}  // namespace skills
}  // namespace battle
