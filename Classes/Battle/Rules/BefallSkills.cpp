// Befall skills: released once, in the fight of the round their card was placed.
#include "SkillCast.h"
#include "SkillFunctions.h"

namespace battle {
namespace skills {

void xiuXian(SkillCast& cast) {
    cast.openShow();
    cast.battle.powerAction(cast.isUser, 1);
    cast.closeShow();
}

// Puts one random hand card into the first empty box that will take it. With box 1 as the lone
// empty box and a card drawn that cannot fly, the loop ends with nothing placed and no show.
void zhuShuai(SkillCast& cast) {
    BattleSide& own = cast.mine();
    if (own.field.size() > 5 || own.hand.empty()) {
        cast.log("battle has not empty box or camp has not card");
        return;
    }
    for (int box = 1; box <= Battle::kBoxes; ++box) {
        if (cast.battle.cardInBox(cast.isUser, box)) continue;
        cast.log("the %d box is empty,take the card on it", box);
        const int chosen = own.hand[static_cast<std::size_t>(cast.pick(own.hand.size()))];
        // Only a flying card may take the cloud deck; otherwise the search goes on.
        if (box == 1 && !cast.battle.card(chosen)->flying) continue;
        cast.show();
        // The opponent's boxes are passed ten higher, so box 3 becomes 13.
        cast.battle.sentToBattle(chosen, cast.isUser ? box : box + 10, cast.isUser);
        return;
    }
}

void chiTui(SkillCast& cast) {
    if (cast.theirs().field.empty()) return;
    CardList targets = cast.candidates();
    if (targets.empty()) return;
    cast.show();
    bool reflected = false;
    for (int draw = 0; draw < 3; ++draw) {
        if (targets.empty()) {
            cast.log("%s battle layer is empty!!!", cast.isUser ? "PC" : "user");
            continue;
        }
        const std::size_t chosen = static_cast<std::size_t>(cast.pick(targets.size()));
        BattleCard& target = *targets[chosen];
        // Removed before the guard is asked, so a card that JinGang protects still uses up one of
        // the three draws and cannot be drawn twice.
        targets.erase(chosen);
        if (cast.jinGangStops(target, true)) continue;
        if (cast.huiGuangReflects(target)) reflected = true;
        cast.battle.sentToStack(target.instance, !cast.isUser);
    }
    // Done after the loop, so the caster goes back once however many targets reflected, and a
    // reflection does not cut the remaining draws short.
    if (reflected) cast.battle.sentToStack(cast.caster.instance, cast.isUser);
}

void yaoShu(SkillCast& cast) {
    CardList targets = cast.candidates();
    if (targets.empty()) return;
    cast.show();
    BattleCard& target = *targets[static_cast<std::size_t>(cast.pick(targets.size()))];
    if (cast.jinGangStops(target, true)) return;
    // The two reactions differ: after GangYi the caster goes to the grave and the skill ends with
    // the target unharmed, while after HuiGuang the caster goes to the grave and the kill below
    // still follows.
    if (cast.gangYiTurns(target)) {
        cast.battle.sentToGrave(cast.caster.instance, cast.isUser);
        return;
    }
    if (cast.huiGuangReflects(target)) cast.battle.sentToGrave(cast.caster.instance, cast.isUser);
    // The killed card does not come back through FuHuo.
    cast.battle.checkDeathSkill(cast.casterTag(), target.tag, !cast.isUser, true);
}

void hunYuan(SkillCast& cast) {
    queue(cast.battle, [&] { return PlaybackStep{steps::lunge(cast.caster, cast.isUser),
                           steps::fx(cast.caster, cast.isUser, ActionCode::skillLaunch),
                           steps::name(cast.caster, cast.isUser, cast.rule.nameCode, cast.rule.picture)}; });
    cast.battle.powerAction(!cast.isUser, -2);
    cast.closeShow();
}

}  // namespace skills
}  // namespace battle
