#pragma once
// What a card face shows, worked out from the card and skill tables and the rule formulas
// alone: attack and hit points for a level and grade, star, element, group, the skills a face
// carries, their kinds, the marks derived from them, and the pictures of card and grade badge.
// Knows nothing of nodes, so the faces, the battles and tests share one set of rules.
#include <string>

#include "engine/base/Values.h"

class CardRules {
public:
    // Skills unlock at these levels on a battle face.
    static constexpr int kFiveSkillLevel = 5;
    static constexpr int kTenSkillLevel = 10;
    // Skill ids that give a battle card a mark of its own.
    static constexpr int kFlyingSkill = 40;
    static constexpr int kChuanCiSkill = 60;
    static constexpr int kZuanDiSkill = 190;
    static constexpr int kJinGangSkill = 200;
    static constexpr int kHuiGuangSkill = 270;
    static constexpr int kShiXueSkill = 440;
    // Monsters share one picture.
    static constexpr int kFirstMonsterId = 1000;
    static constexpr int kLastMonsterId = 1030;
    static constexpr int kMonsterPictureId = 424;

    // The values of a card of the table at a level and grade. Without a table entry every value
    // stays 0 (and `found` false).
    struct Values {
        bool found = false;
        int attack = 0;
        int hp = 0;
        int star = 0;
        int type = 0;
        int group = 0;
        int zeroSkill = 0;
        int fiveSkill = 0;
        int tenSkill = 0;
    };

    // The marks a battle card takes from its skills.
    struct SkillMarks {
        bool flying = false;
        bool zuanDi = false;
        bool shiXue = false;
        bool chuanCi = false;
        bool huiGuang = false;
    };

    // Every skill of the table entry, whatever the level (plain and centred faces).
    static Values plainValues(int baseId, int level, int hierarchy);
    // The five skill only from level 5, the ten skill only from level 10 (battle faces).
    static Values battleValues(int baseId, int level, int hierarchy);
    // Attack and hit points alone, for a changed level or grade.
    static int attackFor(int baseId, int level, int hierarchy);
    static int hpFor(int baseId, int level, int hierarchy);
    // The "value" of the skill's entry in the skill table; 0 for no skill or no entry.
    static int skillKind(int skillId);
    // The skill's entry in the skill table, or null.
    static const eng::Dictionary* skillEntry(int skillId);
    static SkillMarks marksOf(int zeroSkill, int fiveSkill, int tenSkill);

    // "Jin", "Mu", "Shui", "Huo" or "Tu" by the card type id.
    static const char* elementName(int baseId);
    static std::string badgePicture(int baseId, int hierarchy);
    static std::string cardPicture(int baseId);
    // Monsters (ids 1000 to 1030) show card 424.
    static std::string battleCardPicture(int baseId);
    static std::string headPicture(int baseId);

private:
    static const eng::Dictionary* cardEntry(int baseId);
};
