#pragma once
// The skill engine every card battle of the game fights with, writing into the game's log. One
// for the process, so that a skill the skill table lacks is reported once, not once a battle:
// a screen hands it to its battle with `battle.setSkillHook(&BattleSkills::engine())`.
#include "Battle/Rules/SkillEngine.h"

class BattleSkills {
public:
    static battle::SkillEngine& engine();
};
