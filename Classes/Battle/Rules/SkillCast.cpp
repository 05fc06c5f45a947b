/*
 * Supplies the parts skills share: target lists from the other side's field, the show steps, and
 * the checks for a target's reactions. Steps join the battle's queue in call order, so openShow
 * belongs before the effect's own steps and closeShow after them. A reaction check queues its step
 * and returns true; applying the consequence is left to the caller.
 */
#include "SkillCast.h"

#include "SkillCodes.h"
#include "SkillEngine.h"

namespace battle {

CardList SkillCast::candidates() {
    CardList list;
    for (int id : theirs().field) {
        BattleCard* card = battle.card(id);
        // Opponent tags are the box plus 10, so the remainder drops box 1 on either side: tags 1
        // and 11.
        if (card->tag % 10 != 1) list.push_back(card);
    }
    return list;
}

CardList SkillCast::otherField() {
    CardList list;
    for (int id : theirs().field) list.push_back(battle.card(id));
    return list;
}

void SkillCast::openShow() { openShow(rule.nameCode, rule.picture); }

void SkillCast::openShow(int nameCode, const char* picture) {
    queue(battle, [&] { return PlaybackStep{steps::lunge(caster, isUser), steps::name(caster, isUser, nameCode, picture),
                      steps::fx(caster, isUser, ActionCode::skillLaunch)}; });
}

void SkillCast::closeShow() { queue(battle, [&] { return PlaybackStep{steps::back(caster, isUser)}; }); }

bool SkillCast::jinGangStops(const BattleCard& target, bool eitherGuard) {
    // jinGang2 counts only when the caller passes eitherGuard.
    if (!target.jinGang && !(eitherGuard && target.jinGang2)) return false;
    // The target stands opposite the caster, hence !isUser for its side.
    queue(battle, [&] { return PlaybackStep{steps::fx(target, !isUser, SkillCode::jinGang)}; });
    return true;
}

bool SkillCast::gangYiTurns(const BattleCard& target) {
    if (!target.holds(460)) return false;  // GangYi answers even while its card is sealed
    queue(battle, [&] { return PlaybackStep{steps::fx(target, !isUser, SkillCode::gangYi),
                      steps::name(target, !isUser, ActionCode::autoSkillName, "GangYi")}; });
    return true;
}

bool SkillCast::huiGuangReflects(const BattleCard& target) {
    // Unlike GangYi, a sealed card does not reflect.
    if (!reflects(target)) return false;
    queue(battle, [&] { return PlaybackStep{steps::fx(target, !isUser, SkillCode::huiGuang),
                      steps::name(target, !isUser, ActionCode::autoSkillName, "HuiGuang")}; });
    return true;
}

}  // namespace battle
