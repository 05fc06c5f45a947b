#pragma once
// The battle treasures' use rules, one row a treasure: what they take as target, how often
// one battle allows them, the banner shown while a target is chosen.
#include <string>
#include <vector>

namespace battle {

struct TreasureRow {
    enum class Target { None, Opponent, Own };
    int id = 0;
    Target target = Target::None;
    int uses = 0;
    const char* banner = "";
};

class TreasureRules {
public:
    static constexpr int kSpentMark = 5000;

    // Null for an id that is no battle treasure.
    static const TreasureRow* row(int propId);
    static int usesPerBattle(int propId);
    // Quick treasures act at once; the others wait for a target card.
    static bool isQuick(int propId);
    // Card types that no treasure may aim at or seal.
    static bool immune(int cardType);
    // How often the treasure was used in this battle: its own entries and its spent marks.
    static int usesIn(std::vector<int>& used, int propId);
    static bool usable(std::vector<int>& used, int propId);
    // The message when the limit is reached.
    static std::string limitMessage(int propId);
    // The request's "fightType" for the battle kind; empty where no treasure may be used.
    static std::string fightType(int sceneCode, bool ownCity);
};

}  // namespace battle
