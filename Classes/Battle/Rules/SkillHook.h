#pragma once
// Where the fight hands over to the skills, the element counters and the formations. The
// round cycle calls these at the moments and with the arguments the rules fix; the plain hook
// does nothing, so a battle without them fights plain strikes.

#include "PlaybackRecord.h"

namespace battle {

class Battle;
struct BattleCard;

class SkillHook {
public:
    virtual ~SkillHook() = default;
    // Releases one skill of the card of that side in box 1-6, in the chain of `kind`.
    virtual void cardSkill(Battle&, int /*skillId*/, int /*kind*/, bool /*isUser*/, int /*box*/) {}
    // The formations of one side at the start of a fight.
    virtual void formations(Battle&, bool /*isUser*/) {}
    // The element counters of the two cards of a box, before their duel.
    virtual void elementCounters(Battle&, int /*box*/) {}
    // LongXi's extra records inside a strike step: phase 1 marks, phase 2 damages.
    virtual void specialSkill(Battle&, int /*skillId*/, bool /*isUser*/, int /*box*/, PlaybackStep& /*step*/,
                              int /*phase*/) {}
    // The attacker's skills after a strike of one card on another.
    virtual void afterStrike(Battle&, int /*attackerTag*/, int /*targetTag*/, bool /*attackerIsUser*/) {}
    // The death skills of a killed field card, still in its box. Answers true when a skill
    // already decided where the card goes; otherwise the battle sends it to the grave.
    virtual bool deathSkills(Battle&, int /*killerTag*/, int /*deadTag*/, bool /*deadIsUser*/, bool /*noRevive*/) {
        return false;
    }
    // A card was just made from a stack entry, its skill slots filled from the card table.
    virtual void cardMade(Battle&, BattleCard&) {}
};

}  // namespace battle
