#include "Events/LotteryRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LotteryRules, NumberBetRefusalsComeInTheirOrder) {
    struct Case {
        LotteryRules::NumberBet bet;
        const char* expected;
    } cases[] = {
        {{true, 4, 0, 14, 0, 0}, "您已购买过了"},
        {{false, 4, 0, 14, 5000, 50000}, "等级须达到15级才能使用元宝购买"},  // before the number
        {{false, 1, 0, 14, 5000, 50000}, "请先选择号码"},                   // copper needs no level
        {{false, 6, 9, 15, 499, 50000}, "元宝不足！"},
        {{false, 3, 9, 15, 5000, 9999}, "铜钱不足！"},
        {{false, 6, 36, 15, 500, 0}, ""},
        {{false, 3, 1, 1, 0, 10000}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LotteryRules::refusal(c.bet), c.expected) << c.expected;
}

TEST(LotteryRules, StakesAndElements) {
    EXPECT_EQ(LotteryRules::stake(2).amount, 2000);
    EXPECT_FALSE(LotteryRules::stake(2).gold());
    EXPECT_EQ(LotteryRules::stake(5).amount, 100);
    EXPECT_TRUE(LotteryRules::stake(5).gold());
    EXPECT_EQ(LotteryRules::stake(0).amount, 500);
    EXPECT_EQ(LotteryRules::elementsText({10, 10, 10}), "10,10,10");  // three equal elements are a bet
    EXPECT_EQ(LotteryRules::elementsText({50, 20, 30}), "50,20,30");
    EXPECT_EQ(LotteryRules::elementsText({10, 0, 20}), "");
}

TEST(LotteryRules, TheStripStepsOneEntryAndStopsAtBothEnds) {
    struct Case {
        float kept, dragged, width, expected;
    } cases[] = {
        {0, -60, 580, 0},         // two entries: nothing to step to
        {0, -60, 1450, -290},     // five entries step on...
        {-580, -640, 1450, -870},
        {-870, -930, 1450, -870},  // ...and stop at the last pair
        {-290, -230, 1450, 0},     // back
        {0, 60, 1450, 0},          // and stop at the first
        {-290, -300, 1450, -290},  // a small drag snaps back
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LotteryRules::stripStep(c.kept, c.dragged, c.width), c.expected) << c.kept << " " << c.dragged;
}

}  // namespace
