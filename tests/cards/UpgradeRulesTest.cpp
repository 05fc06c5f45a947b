#include <gtest/gtest.h>

#include <limits>

#include "Cards/UpgradeRules.h"
#include "Frame/Globals.h"
#include "support/GameStateFixture.h"

namespace {

// Levels 0..9 need 10, 20, ... 100 x 2^(star - 1); stones give 5 x star experience each.
const char* const kRules = R"({
  "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
  "cardUpNeedCoin": {"deplete": 100, "exp": 10, "sameExp": 20, "scaleFloat": "1.15"},
  "lingShiExp": [5, 10, 15, 20, 25],
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.1, "hpHie": 0.05}
})";

class UpgradeRulesTest : public ::testing::Test {
protected:
    void SetUp() override { dataGlobal_dic = testkit::parseObject(kRules); }
    void TearDown() override { dataGlobal_dic.reset(); }

    static UpgradeRules::Card metalCard(int level, long long experience, int star = 1) {
        UpgradeRules::Card card;
        card.level = level;
        card.experience = experience;
        card.star = star;
        card.elementCode = 10;
        card.baseAttack = 100;
        card.baseHp = 300;
        return card;
    }
    UpgradeRules::Rates rates() const { return UpgradeRules::Rates::fromRules(dataGlobal_dic.get()); }
};

}  // namespace

TEST_F(UpgradeRulesTest, PreviewOfCostGainAndLevels) {
    struct Case {
        UpgradeRules::Materials m;  // metal, wood, water, fire, earth, stones
        int level;
        long long experience;
        int star;
        long long cost;
        long long gained;
        int levels;
        int attack;
        int hp;
    };
    const Case cases[] = {
        // 3 metal (own, 20 each) and 2 wood (10 each): +80 for 500 copper; level 0 needs 10,
        // then 20, 30: 80 reaches level 3 with 20 to spare (a card of 1 star).
        {{3, 2, 0, 0, 0, 0}, 0, 0, 1, 500, 80, 3, 30, 90},
        // Four stones of a two-star card: 4 x 10 experience, no copper.
        {{0, 0, 0, 0, 0, 4}, 0, 0, 2, 0, 40, 1, 10, 30},
        // Exactly what level 2 still needs (30 - 10): the level is reached.
        {{1, 0, 0, 0, 0, 0}, 2, 10, 1, 100, 20, 1, 10, 30},
        // One short of it: no level.
        {{0, 1, 0, 0, 0, 0}, 2, 11, 1, 100, 10, 0, 0, 0},
        {{0, 0, 0, 0, 0, 0}, 4, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = UpgradeRules::preview(c.m, rates(), metalCard(c.level, c.experience, c.star));
        const std::string what = "level " + std::to_string(c.level) + " exp " + std::to_string(c.experience);
        EXPECT_EQ(p.copperCost, c.cost) << what;
        EXPECT_EQ(p.experienceGained, c.gained) << what;
        EXPECT_EQ(p.levelsGained, c.levels) << what;
        EXPECT_EQ(p.attackGained, c.attack) << what;
        EXPECT_EQ(p.hpGained, c.hp) << what;
    }
    // A card of no known element gains nothing, whatever it is fed.
    UpgradeRules::Card odd = metalCard(0, 0);
    odd.elementCode = 60;
    EXPECT_EQ(UpgradeRules::experienceGained({3, 2, 0, 0, 0, 4}, rates(), odd), 0);
}

TEST_F(UpgradeRulesTest, ALevelTableThatEndsEarlyStopsTheWalk) {
    // Only three levels listed: the walk stops where the need becomes 0.
    dataGlobal_dic = testkit::parseObject(R"({"cardUpNeedExp": [10, 20, 30], "cardUpNeedCoin": {"scaleFloat": 0}})");
    EXPECT_EQ(UpgradeRules::levelReached(0, 0, 1000000, 1), 3);
    // No table at all: nothing to reach.
    dataGlobal_dic = testkit::parseObject("{}");
    EXPECT_EQ(UpgradeRules::levelReached(4, 0, std::numeric_limits<long long>::max(), 1), 4);
    // Past level 10 the needs grow by the scale, still bounded by the walk's limit.
    dataGlobal_dic = testkit::parseObject(kRules);
    const int reached = UpgradeRules::levelReached(0, 0, std::numeric_limits<long long>::max(), 1);
    EXPECT_GT(reached, 10);
    EXPECT_LE(reached, UpgradeRules::kLevelWalkLimit);
    // A card already at the integer's last level (a reply's) stays there.
    EXPECT_EQ(UpgradeRules::levelReached(std::numeric_limits<int>::max(), 0, std::numeric_limits<long long>::max(), 1),
              std::numeric_limits<int>::max());
    EXPECT_EQ(UpgradeRules::levelReached(2, std::numeric_limits<long long>::min(), 0, 1), 2);
}

TEST_F(UpgradeRulesTest, TypedCountsAreDigitsCappedAtTheStock) {
    using Kind = UpgradeRules::Typed::Kind;
    struct Case { const char* text; int stock; Kind kind; int count; };
    const Case cases[] = {
        {"", 9, Kind::Empty, 0},
        {"7", 9, Kind::Count, 7},
        {"12", 9, Kind::Count, 9},
        {"000", 9, Kind::Zero, 0},
        {"3a", 9, Kind::NotDigits, 0},
        {"-1", 9, Kind::NotDigits, 0},
        {" 4", 9, Kind::NotDigits, 0},
        // Far past any integer: the stock, never a wrapped or negative count.
        {"99999999999999999999999999", 42, Kind::Count, 42},
        {"4294967297", 2147483647, Kind::Count, 2147483647},
        {"5", 0, Kind::Count, 0},
    };
    for (const Case& c : cases) {
        const auto typed = UpgradeRules::readTyped(c.text, c.stock);
        EXPECT_EQ(typed.kind, c.kind) << c.text;
        EXPECT_EQ(typed.count, c.count) << c.text;
    }
}
