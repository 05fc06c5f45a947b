#pragma once
// What the card detail popup shows of a card type at a level and grade, from the card and skill
// tables alone: description, group, attack and hit points, the three skills with their level
// locks, and the grade badge. A card missing from the table shows nothing but its picture.
#include <array>
#include <string>

class CardDetailRules {
public:
    struct Skill {
        int id = 0;          // 0: the place stays empty
        bool locked = false;
        std::string lockPicture;  // empty when unlocked
        std::string name;
        std::string memo;
    };

    struct Detail {
        bool found = false;
        std::string description;
        int group = 0;
        std::string attack;  // empty for a card missing from the table
        std::string hp;
        std::array<Skill, 3> skills;  // zero, five, ten
        std::string badge;  // empty at hierarchy 0
    };

    static Detail of(int cardId, int level, int hierarchy);
    // The level from which the skill of place 0, 1 or 2 is shown in colour.
    static int unlockLevel(int place);
    // The mark over a locked skill of place 1 or 2; empty for place 0, which never locks.
    static const char* lockPicture(int place);
};
