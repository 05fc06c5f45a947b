#pragma once
// One release of a skill: the battle, the releasing side, the box and the caster standing in
// it, with what every skill shares: the show around its effect, the candidate lists, random
// picks, the targets' reactions (JinGang, GangYi, HuiGuang) and the log.
#include <vector>

#include "Battle.h"
#include "CardList.h"
#include "RulesLog.h"
#include "SkillRule.h"
#include "SkillSteps.h"

namespace battle {

class SkillEngine;

class SkillCast {
public:
    SkillCast(Battle& battle, SkillEngine& engine, const SkillRule& rule, bool isUser, int box, BattleCard& caster,
              RulesLog* sink)
        : battle(battle), engine(engine), rule(rule), isUser(isUser), box(box), caster(caster), sink_(sink) {}

    Battle& battle;
    SkillEngine& engine;
    const SkillRule& rule;
    const bool isUser;
    const int box;
    BattleCard& caster;

    int casterTag() const { return isUser ? box : box + 10; }
    bool inAdviserBox() const { return box == Battle::kBoxes; }
    BattleSide& mine() { return battle.side(isUser); }
    BattleSide& theirs() { return battle.side(!isUser); }

    // The other side's field cards outside its cloud deck, in field order.
    CardList candidates();
    // The other side's whole field, in field order.
    CardList otherField();
    // A uniformly random index below `count` from the battle's generator.
    int pick(std::size_t count) { return battle.roll(static_cast<int>(count)); }

    // The skill show: [lunge, name, launch] before the effect, [return] after it.
    void openShow();
    void openShow(int nameCode, const char* picture);
    void closeShow();
    void show() {
        openShow();
        closeShow();
    }

    // A target's reactions to this skill, each queueing its own step. JinGang and GangYi end
    // the effect on the target; HuiGuang lets it land and turns it on the caster too.
    bool jinGangStops(const BattleCard& target, bool eitherGuard = false);
    bool gangYiTurns(const BattleCard& target);
    bool huiGuangReflects(const BattleCard& target);
    static bool reflects(const BattleCard& target) { return target.hasHuiGuang && !target.sealed; }

    // Log lines name the caster's side "user" or "pc", and the other side the other word.
    const char* me() const { return isUser ? "user" : "pc"; }
    const char* them() const { return isUser ? "pc" : "user"; }
    // A line for the engine's log; without a log nothing is formatted.
    template <typename... Args>
    void log(const char* format, Args... args) const {
        writeLog(sink_, format, args...);
    }
    bool logging() const { return sink_ != nullptr; }

private:
    RulesLog* sink_;
};

}  // namespace battle
