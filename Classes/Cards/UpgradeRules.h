#pragma once
// The element upgrade's arithmetic, apart from the nodes: the copper the materials cost, the
// experience they give, the level the card would reach, the attack and hit points it would
// gain, and how a typed count is read. Materials are numbered as the screen's buttons are:
// 1 metal, 2 wood, 3 water, 4 fire, 5 earth (the ElementCode / 10) and 6 the card's spirit
// stones.
#include <array>
#include <string>

namespace eng {
class Dictionary;
}

class UpgradeRules {
public:
    static constexpr int kStones = 6;
    static constexpr int kMaterialCount = 6;
    // No preview walks further than this many levels, whatever the rule table holds.
    static constexpr int kLevelWalkLimit = 1000;

    // The counts put in, by material number - 1.
    using Materials = std::array<int, kMaterialCount>;

    // "cardUpNeedCoin" of the rule table: copper per element unit, experience per unit of
    // another element and of the card's own element.
    struct Rates {
        long long deplete = 0;
        long long exp = 0;
        long long sameExp = 0;
        static Rates fromRules(const eng::Dictionary* rules);
    };

    struct Card {
        int level = 0;
        long long experience = 0;
        int star = 0;
        int elementCode = 0;  // 10 .. 50
        int hierarchy = 0;
        int baseAttack = 0;
        int baseHp = 0;
    };

    struct Preview {
        long long copperCost = 0;
        long long experienceGained = 0;
        int newLevel = 0;
        int levelsGained = 0;
        int attackGained = 0;
        int hpGained = 0;
    };

    // Spirit stones cost no copper.
    static long long copperCost(const Materials& m, const Rates& rates);
    // The card's own element at sameExp, the other four at exp, the stones by their star; 0 for
    // a card of no known element.
    static long long experienceGained(const Materials& m, const Rates& rates, const Card& card);
    // Reaching a level's need exactly reaches that level. The walk stops at the first level
    // whose need is 0 or less (a rule table that ends early) and after kLevelWalkLimit levels.
    static int levelReached(int level, long long experience, long long gained, int star);
    static Preview preview(const Materials& m, const Rates& rates, const Card& card);

    // What a typed text makes of a material's count.
    struct Typed {
        enum class Kind { Empty, NotDigits, Zero, Count };
        Kind kind = Kind::Empty;
        int count = 0;  // capped at the stock; a digit string of any length never wraps
    };
    static Typed readTyped(const std::string& text, int stock);
};
