/*
 * Checks the formulas that turn a downloaded rule table into levels, caps, prices, experience and
 * card values. Most tests call free functions that read the table from dataGlobal_dic, which the
 * fixture fills before and empties after; the bounds test hands its own table to RuleFormulas
 * directly. The expected figures fix the rounding and the single precision steps as well as the
 * formulas. Missing entries and zero divisors must give a fallback, and oversized results the
 * nearest bound, so a bad table cannot crash the game.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Frame/Globals.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SquareTypeNames.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace {
// A rule table like the shipped one, as the reader delivers it (numbers as doubles).
const char* const kRules = R"({
  "blood": {"basis": 100, "level": 20},
  "vigor": {"basis": 50, "level": 5},
  "cardCaps": {"basis": 20, "level": 2, "caps": 60},
  "goodsCaps": {"basis": 10, "level": 3, "caps": 40},
  "power": {"basis": 3, "level": 10, "caps": 12, "levelCaps": 60},
  "cityInBuildUp": [{"basis": 100, "introduce": "议事厅"}, {"basis": 200, "introduce": "兵营"},
                    {"basis": 300, "introduce": "市场"}, {"basis": 400, "introduce": "四"},
                    {"basis": 500, "introduce": "五"}, {"basis": 600, "introduce": "六"},
                    {"basis": 700, "introduce": "七"}, {"basis": 800, "introduce": "城墙"}],
  "lingShiExp": [10, 30, 90],
  "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 1234],
  "cardUpNeedCoin": {"scaleFloat": "1.15"},
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.12, "hpHie": 0.06}
})";

// Loads the rule table into the global afresh for each test, so a test may change or remove
// entries without affecting the next one. The log is kept because several fallbacks are reported
// there.
class RuleFormulasTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataGlobal_dic = dynamic_cast<eng::Dictionary*>(eng::json::parse(kRules));
        // A failure here skips the test body, so the formulas are not run against a missing table;
        // TearDown still runs.
        ASSERT_TRUE(dataGlobal_dic);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        // The global lets go of the table first, and the drain then frees what the parser left in
        // the pool.
        dataGlobal_dic.reset();
        eng::AutoreleasePool::instance().drain();
    }
    bool logged(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
};
}  // namespace

TEST_F(RuleFormulasTest, LevelFormulasAndTheirCaps) {
    struct Case { const char* what; int got; int expected; };
    // Blood counts from level 1: 100 + 9 x 20 = 280 at level 10. The others add a whole-number
    // quotient: vigor at 23 is 50 + 23 / 5 = 54, and card caps at 79 are 20 + 39 = 59. Caps cut
    // off what lies above, while power jumps from 3 + 60 / 10 = 9 to its cap of 12 as soon as the
    // level passes 60.
    const Case cases[] = {
        {"blood at 1", backBlood(1), 100},
        {"blood at 10", backBlood(10), 280},
        {"vigor at 4", backVigorCaps(4), 50},
        {"vigor at 5", backVigorCaps(5), 51},
        {"vigor at 23", backVigorCaps(23), 54},
        {"card caps below the cap", backCardCaps(79), 59},
        {"card caps reaching the cap", backCardCaps(80), 60},
        {"card caps past the cap", backCardCaps(200), 60},
        {"goods caps", backGoodsCaps(9), 13},
        {"goods caps past the cap", backGoodsCaps(300), 40},
        {"power at levelCaps", backPower(60), 9},
        {"power past levelCaps", backPower(61), 12},
        {"power at 19", backPower(19), 4},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(RuleFormulasTest, CityBuildingsPriceDoublesPerLevel) {
    // The building number counts from 1 and the price is the basis times two to the power of the
    // level: 300 x 16 at level 4. Numbers 0 and 9 lie outside the table and cost 0.
    EXPECT_EQ(backCityBuildUpPrice(3, 0), 300);
    EXPECT_EQ(backCityBuildUpPrice(3, 4), 16 * 300);
    EXPECT_EQ(backCityBuildUpPrice(1, 1), 200);
    EXPECT_EQ(backCityBuildUpPrice(8, 10), 800 * 1024);
    EXPECT_EQ(backCityBuildUpPrice(9, 2), 0);
    EXPECT_EQ(backCityBuildUpPrice(0, 2), 0);
    // The text gets a tab in front, but an unknown building gives a string that is empty, without
    // the tab.
    EXPECT_EQ(backCityBuildIntroduce(2), "\t兵营");
    EXPECT_EQ(backCityBuildIntroduce(9), "");
}

TEST_F(RuleFormulasTest, SpiritStonesByStarClass) {
    // The star picks the entry, counted from 1, and the first argument multiplies it: 3 x 10 = 30,
    // and 2 x 90 = 180.
    EXPECT_EQ(backLingShiExp(3, 1), 30);
    EXPECT_EQ(backLingShiExp(2, 3), 180);
    EXPECT_EQ(backLingShiExp(2, 4), 0);  // no entry for star 4
    EXPECT_EQ(backLingShiExp(2, 0), 0);
    EXPECT_TRUE(logged("lingShiExp"));
}

TEST_F(RuleFormulasTest, NeedExpListsLevelsToNineThenScalesInSinglePrecision) {
    struct Case { int level; int star; long long expected; };
    // Levels 0 to 9 read the list entry of the same number, doubled for each star above the first:
    // level 3 with star 3 is 40 x 4 = 160. From level 10 on the last entry is scaled instead: 1234
    // x 1.15 = 1419.1, giving 1419.
    const Case cases[] = {
        {0, 1, 10},
        {3, 3, 160},     // E[3] x 2^2
        {9, 1, 1234},    // E[9]
        {10, 1, 1419},   // E[9] x 1.15, cut to hundredths of the factor
        {11, 1, 1632},
        {12, 2, 3753},   // 2 x E[9] with the factor applied three times in all
        {20, 3, 22964},
    };
    for (const auto& c : cases) EXPECT_EQ(backNeedExp(c.level, c.star), c.expected) << c.level << "/" << c.star;
    // The log shows the factor with six decimals and the level asked for.
    EXPECT_TRUE(logged("~~~1.150000"));
    EXPECT_TRUE(logged("----20"));

    // The factor is cut to hundredths in single precision: 1.07 gives 107, not 106.
    dataGlobal_dic->get<eng::Dictionary>("cardUpNeedCoin")->setString("1.07", "scaleFloat");
    // 1234 x 1.07 is 1320.38, so 1320; a factor taken as 1.06 would give 1308.
    EXPECT_EQ(backNeedExp(10, 1), 1320);
    EXPECT_EQ(backNeedExp(12, 2), 3023);
}

TEST_F(RuleFormulasTest, ExperienceGainedCountsEveryLevelPassedThrough) {
    struct Case { int oldLevel; long long oldExp; int newLevel; long long newExp; int star; long long expected; };
    // A new level of -1 means the level did not change. Otherwise the sum is the rest of the old
    // level, the full need of the levels between and the experience in the new one. From level 2
    // with 5 to level 5 with 7 that is (30 - 5) + 40 + 50 + 7 = 122.
    const Case cases[] = {
        {2, 5, -1, 25, 1, 20},            // level unchanged: only the bar moved
        {2, 5, 2, 25, 1, 20},             // the same level given explicitly
        {2, 5, 3, 7, 1, 30 - 5 + 7},      // one level up: the rest of level 2, then 7
        {2, 5, 5, 7, 1, 25 + 40 + 50 + 7},  // levels 3 and 4 passed whole
        {1, 0, 3, 0, 2, 40 + 60},         // star 2 doubles every need
        {4, 9, 2, 3, 1, 3 - 9},           // a lower level is not a rise
    };
    for (const auto& c : cases)
        EXPECT_EQ(backExperienceGained(c.oldLevel, c.oldExp, c.newLevel, c.newExp, c.star), c.expected)
            << c.oldLevel << "->" << c.newLevel;
}

// A level a reply may name, far beyond any card's, ends quickly with a bounded figure.
TEST_F(RuleFormulasTest, ALevelFarOffEndsTheWalkWithABound) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The growing value stops at a hundredth of the 64-bit maximum, so the walk ends early and
    // does not take two billion steps.
    EXPECT_EQ(backNeedExp(kMax, 1), std::numeric_limits<long long>::max() / 100);
    dataGlobal_dic->get<eng::Dictionary>("cardUpNeedCoin")->setString("1", "scaleFloat");
    EXPECT_EQ(backNeedExp(kMax, 1), backNeedExp(11, 1));  // a scale of 1 no longer moves the value
    // Here the bound would be a made-up gain, so an unreachable level counts as no experience and
    // is logged.
    EXPECT_EQ(backExperienceGained(1, 0, kMax, 5, 1), 0);
    EXPECT_TRUE(logged("experience gained: level 1 to 2147483647 is out of reach, counted as none"));
    // 1 minus the smallest 64-bit value does not fit, so the difference stops at the maximum
    // instead of wrapping to a negative number.
    EXPECT_EQ(backExperienceGained(5, std::numeric_limits<long long>::min(), 5, 1, 1), std::numeric_limits<long long>::max());
}

TEST_F(RuleFormulasTest, CardValuesKeepTheirFloatSteps) {
    struct Case { int base; int level; int hierarchy; int attack; int hp; };
    // The value is base x (1 + level x (basis + hierarchy x hie)), plus 0.1, cut to a whole
    // number. For 100, 10, 2 the attack is 100 x (1 + 10 x 0.2) = 300 and the hp 100 x (1 + 10 x
    // 0.24) = 340. The added 0.1 decides the third row: without it 1.9 would be cut to 1.
    const Case cases[] = {
        {100, 0, 0, 100, 100},
        {100, 10, 2, 300, 340},
        {1, 9, 0, 2, 2},          // 1.9000001 + 0.1 reaches 2
        {1234, 7, 3, 3393, 3825},
        {333, 30, 5, 3829, 4528},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(backCardAtt(c.base, c.level, c.hierarchy), c.attack) << c.base << "/" << c.level;
        EXPECT_EQ(backCardHp(c.base, c.level, c.hierarchy), c.hp) << c.base << "/" << c.level;
    }
    EXPECT_TRUE(logged("3393"));
}

TEST_F(RuleFormulasTest, MissingOrZeroDivisorsAndShortTablesGiveZeroAndALogLine) {
    // The zero and the removed entry both lead to a zero divisor, for which the formula must
    // return 0 before dividing.
    dataGlobal_dic->get<eng::Dictionary>("vigor")->setDouble(0, "level");
    dataGlobal_dic->get<eng::Dictionary>("cardCaps")->removeObjectForKey("level");
    dataGlobal_dic->removeObjectForKey("goodsCaps");
    dataGlobal_dic->get<eng::Dictionary>("power")->setDouble(0, "level");
    EXPECT_EQ(backVigorCaps(10), 0);
    EXPECT_EQ(backCardCaps(10), 0);
    EXPECT_EQ(backGoodsCaps(10), 0);
    EXPECT_EQ(backPower(10), 0);
    EXPECT_EQ(backPower(61), 12);  // past levelCaps the divisor is not needed
    EXPECT_TRUE(logged("vigor"));
    EXPECT_TRUE(logged("cardCaps"));

    // With three entries level 2 is the last one listed. Level 12 fails too, because the scaling
    // starts from the tenth entry, which is not there.
    eng::Array* shortTable = eng::Array::create();
    for (int e : {10, 20, 30}) shortTable->addObject(eng::Double::create(e));
    dataGlobal_dic->setObject(shortTable, "cardUpNeedExp");
    EXPECT_EQ(backNeedExp(2, 1), 30);
    EXPECT_EQ(backNeedExp(5, 1), 0);
    EXPECT_EQ(backNeedExp(12, 1), 0);
    EXPECT_EQ(backNeedExp(-1, 1), 0);

    dataGlobal_dic.reset();  // no rule table at all
    EXPECT_EQ(backBlood(5), 0);
    EXPECT_EQ(backVigorCaps(5), 0);
    EXPECT_EQ(backCityBuildUpPrice(1, 1), 0);
    // Without a table the growth rates count as zero, so a card keeps its base value instead of
    // dropping to 0.
    EXPECT_EQ(backCardAtt(100, 5, 1), 100);
}

TEST(RuleFormulasBounds, ATableFarOutsideTheGamesValuesGivesTheNearestBound) {
    // A downloaded table may hold anything: each result stops at the integer's bound.
    const auto* rules = dynamic_cast<eng::Dictionary*>(eng::json::parse(R"({
      "blood": {"basis": 2147483000, "level": 2147483000},
      "vigor": {"basis": -2147483000, "level": -1},
      "cityInBuildUp": [{"basis": 100}, {"basis": -100}],
      "lingShiExp": [2147483000],
      "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 2147483000],
      "cardUpNeedCoin": {"scaleFloat": "1e30"},
      "cardAttAndHp": {"attBasis": 1e30, "attHie": 0, "hpBasis": -1e30, "hpHie": 0}
    })"));
    ASSERT_NE(rules, nullptr);
    const RuleFormulas f(rules);
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr long long kMax64 = std::numeric_limits<long long>::max();
    EXPECT_EQ(f.blood(3), kMax);
    // The smallest int divided by -1 does not fit an int, so the quotient has to be formed in a
    // wider type before the basis is added.
    EXPECT_EQ(f.vigorCaps(kMin), 648);  // -2147483000 + 2^31, no overflow on the way
    // 100 x 2^40 is far above the int range; the negative basis in the next line must stop at the
    // lower bound, not the upper.
    EXPECT_EQ(f.cityBuildUpPrice(1, 40), kMax);
    EXPECT_EQ(f.cityBuildUpPrice(2, 40), kMin);
    EXPECT_EQ(f.cityBuildUpPrice(1, 3), 800);  // ordinary levels keep their value
    EXPECT_EQ(f.lingShiExp(3, 1), kMax);
    // Growth by level stops at a hundredth of the maximum, whereas doubling by stars, 79 times in
    // the next line, runs up to the full maximum.
    EXPECT_EQ(f.needExp(12, 1), kMax64 / 100);
    EXPECT_EQ(f.needExp(9, 80), kMax64);
    EXPECT_EQ(f.cardAtt(100, 10, 0), kMax);
    EXPECT_EQ(f.cardHp(100, 10, 0), kMin);
    eng::AutoreleasePool::instance().drain();
}

TEST(SquareTypeNames, NamesEveryKindAndNoneForOthers) {
    struct Case { int type; const char* name; };
    // Three type numbers, 30, 33 and 36, share one name. The match is on exact values and not on
    // ranges: 31 lies between them and has no name.
    const Case cases[] = {{10, "村庄"}, {30, "福地"}, {33, "福地"}, {36, "福地"}, {100, "神秘商店"},
                          {190, "迷仙洞"}, {250, "主城"}};
    for (const auto& c : cases) {
        eng::String* name = typeTransformName(c.type);
        ASSERT_NE(name, nullptr) << c.type;
        EXPECT_EQ(name->str(), c.name);
    }
    // An unknown type gives null and not an empty string, so callers must check before using the
    // name.
    for (int type : {0, 31, 90, 260}) EXPECT_EQ(typeTransformName(type), nullptr) << type;
    eng::AutoreleasePool::instance().drain();
}
