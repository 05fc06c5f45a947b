#pragma once
// The skill engine: releases a card's skill through the chain of its kind (each skill is one
// row of the skill table with its own function), runs the death skills of a killed card, the
// after-strike skills and LongXi's splash, and hands the element counters and formations to
// their own rules. One engine may serve any number of battles: all it keeps of its own is the
// log sink and which unknown skills it has already reported.
#include <set>

#include "RulesLog.h"
#include "SkillHook.h"

namespace battle {

class SkillEngine : public SkillHook {
public:
    explicit SkillEngine(RulesLog* log = nullptr) : log_(log) {}

    RulesLog* log() const { return log_; }

    void cardSkill(Battle& battle, int skillId, int kind, bool isUser, int box) override;
    void formations(Battle& battle, bool isUser) override;
    void elementCounters(Battle& battle, int box) override;
    void specialSkill(Battle& battle, int skillId, bool isUser, int box, PlaybackStep& step, int phase) override;
    void afterStrike(Battle& battle, int attackerTag, int targetTag, bool attackerIsUser) override;
    bool deathSkills(Battle& battle, int killerTag, int deadTag, bool deadIsUser, bool noRevive) override;
    void cardMade(Battle& battle, BattleCard& card) override;

private:
    RulesLog* log_;
    std::set<int> reported_;

    void siZhou(Battle& battle, BattleCard& dead, bool deadIsUser, int box, int killerTag);
};

}  // namespace battle
