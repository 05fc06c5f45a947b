#include <gtest/gtest.h>

#include "Cards/CardAdvanceRules.h"

namespace {

struct CountsCase {
    float souls;
    int universal;
    float needed;
    bool ticked;
    const char* universalLabel;
    const char* ownLabel;
    float bar;
    bool mayAdvance;
};

// Own souls S, universal souls U, cost N, the tick box: what the panel shows and whether the
// advance may be asked for.
const CountsCase kCounts[] = {
    {15, 10, 20, false, "0/10", "15/20", 75, false},
    {15, 10, 20, true, "5/10", "20/20", 100, true},
    {15, 3, 20, true, "3/3", "18/20", 90, false},
    {25, 4, 20, true, "0/4", "20/20", 100, true},   // the own souls alone are enough
    {25, 4, 20, false, "0/4", "25/20", 125, true},  // the bar itself stops at 100
    {0, 0, 50, true, "0/0", "0/50", 0, false},
    {12, 0, 0, false, "0/0", "12/0", 0, true},      // opened at the top grade: no cost, no check
    {12, 7, 0, true, "0/7", "0/0", 100, true},
};

}  // namespace

TEST(CardAdvanceRulesTest, PanelCountsAndTheSoulCheck) {
    for (const CountsCase& c : kCounts) {
        const auto counts = CardAdvanceRules::counts(c.souls, c.universal, c.needed, c.ticked);
        const std::string what = std::to_string(c.souls) + "/" + std::to_string(c.universal) + "/" +
                                 std::to_string(c.needed) + (c.ticked ? " ticked" : "");
        EXPECT_EQ(counts.universalLabel, c.universalLabel) << what;
        EXPECT_EQ(counts.ownLabel, c.ownLabel) << what;
        EXPECT_FLOAT_EQ(counts.barPercent, c.bar) << what;
        EXPECT_EQ(CardAdvanceRules::mayAdvance(c.souls, c.universal, c.needed, c.ticked), c.mayAdvance) << what;
    }
}

TEST(CardAdvanceRulesTest, TheCardsOwnSoulsGoFirstAndUniversalOnesNeverGoNegative) {
    struct Case { float souls; int universal; float needed; float soulsLeft; int universalLeft; };
    const Case cases[] = {
        {15, 10, 20, 0, 5},
        {25, 10, 20, 5, 10},
        {20, 0, 20, 0, 0},
        {15, 5, 20, 0, 0},    // universal souls used up exactly
        {15.5f, 10, 20, 0, 5},  // 10 - 4.5, truncated
        {3, 2, 50, 0, 0},     // the server took more than was held: none are left, not -45
        {12, 7, 0, 12, 7},    // a top-grade card costs nothing
    };
    for (const Case& c : cases) {
        const auto left = CardAdvanceRules::afterAdvance(c.souls, c.universal, c.needed);
        EXPECT_FLOAT_EQ(left.souls, c.soulsLeft) << c.souls << " " << c.universal << " " << c.needed;
        EXPECT_EQ(left.universal, c.universalLeft) << c.souls << " " << c.universal << " " << c.needed;
    }
}

TEST(CardAdvanceRulesTest, CostsByGradeAndTheTopGrade) {
    const float costs[] = {20, 50, 100, 200, 300};
    for (int grade = 0; grade < 5; ++grade) EXPECT_FLOAT_EQ(CardAdvanceRules::soulsNeeded(grade, false), costs[grade]);
    EXPECT_FLOAT_EQ(CardAdvanceRules::soulsNeeded(5, true), 0);     // opened at grade 5
    EXPECT_FLOAT_EQ(CardAdvanceRules::soulsNeeded(5, false), 300);  // reached grade 5 here
    EXPECT_FLOAT_EQ(CardAdvanceRules::soulsNeeded(9, false), 0);
    EXPECT_FLOAT_EQ(CardAdvanceRules::soulBarPercent(12, 0, 5), 100);
    EXPECT_FLOAT_EQ(CardAdvanceRules::soulBarPercent(12, 0, 2), 0);  // no divisor: 0 %
    EXPECT_FLOAT_EQ(CardAdvanceRules::soulBarPercent(10, 50, 1), 20);
}
