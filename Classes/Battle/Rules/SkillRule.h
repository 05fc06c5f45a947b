#pragma once
// One row of the skill table: a skill, the chain it is released in, the picture of its name
// and the one function that is its behaviour. The chain alone decides which release reaches a
// skill: a skill released with another kind than its chain's does nothing.
#include <vector>

namespace battle {

class SkillCast;

using SkillRelease = void (*)(SkillCast&);

struct SkillRule {
    int id = 0;
    const char* name = "";
    int chain = 0;                // SkillKind: 0 befall, 3 auto, 5 battle, 11 magic
    int nameCode = 0;             // the name record's code for the own side
    const char* picture = "";     // its name picture, "" for none
    const char* releaseLog = nullptr;  // the line logged at every release, null for none
    SkillRelease release = nullptr;
};

// The rule of `skillId` in the chain of `kind`; null when the chain holds no such skill.
const SkillRule* findSkillRule(int kind, int skillId);
// Every row, in the table's order.
const std::vector<SkillRule>& skillRules();
// Skills no release reaches but that the rules know: flying (40) and GangYi (460).
bool isPassiveSkill(int skillId);

}  // namespace battle
