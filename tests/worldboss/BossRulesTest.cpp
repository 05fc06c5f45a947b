// The world boss's arithmetic: countdown texts, seconds from milliseconds, the deck text, the bar
// and the rewards several attacks add up.
#include <gtest/gtest.h>

#include "Events/BossRules.h"
#include "support/GameStateFixture.h"

using namespace bossrules;

// The hour field exists in the arrival text alone, so 3724 seconds read 01:02:04 there, while the
// other two texts count 62 minutes and leave 4 seconds. Two digits are a minimum width and not a
// limit: 36610 seconds give 610:10.
TEST(BossRules, CountdownTextsPadEachFieldAndLeaveMinutesUnwrapped) {
    const struct {
        long long seconds;
        const char *arrival, *leave, *fight;
    } cases[] = {
        {11, "00:00:11", "00:11", "00:11"},
        {3724, "01:02:04", "62:04", "62:04"},
        {36000 + 600 + 10, "10:10:10", "610:10", "610:10"},
        {0, "00:00:00", "00:00", "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arrivalText(c.seconds), c.arrival) << c.seconds;
        EXPECT_EQ(leaveText(c.seconds), c.leave) << c.seconds;
        EXPECT_EQ(fightClockText(c.seconds), c.fight) << c.seconds;
    }
}

// The two extra seconds go on after the milliseconds are cut to whole seconds: 10000 becomes 10,
// then 12, while 999 is cut to 0 and gets none. A value such as 1e300 has to be clamped, since
// converting an out-of-range double to an integer is undefined in C++.
TEST(BossRules, SecondsAreTruncatedAndAnArrivalStillToComeGetsTwoMore) {
    EXPECT_EQ(arrivalSeconds(10000), 12);
    EXPECT_EQ(arrivalSeconds(999), 0);  // under a second: the boss is treated as arrived
    EXPECT_EQ(wholeSeconds(3725999), 3725);
    EXPECT_EQ(wholeSeconds(1e300), std::numeric_limits<long long>::max());
}

TEST(BossRules, DeckTextScenesAndBars) {
    EXPECT_EQ(deckText({101, 204, 302}), "101,204,302");
    EXPECT_EQ(deckText({}), "");
    EXPECT_STREQ(scenePictures(70).lower, "battle/earthBg1.png");
    EXPECT_STREQ(scenePictures(60).upper, "battle/atkCityBg2.png");
    // Scene 80 has no lower picture, so a caller has to be ready for a null path.
    EXPECT_EQ(scenePictures(80).lower, nullptr);
    const struct {
        long long left, total;
        float percent;
    } bars[] = {{25, 100, 25}, {0, 0, 0}, {150, 100, 100}, {-5, 100, 0}, {100, 100, 100}};
    // The percentage is held between 0 and 100: 150 of 100 gives 100 and -5 of 100 gives 0. A
    // total of 0 has to give 0 as well, without a division by it.
    for (const auto& b : bars) EXPECT_FLOAT_EQ(bloodPercent(b.left, b.total), b.percent) << b.left << "/" << b.total;
}

TEST(BossRules, RewardsOfSeveralAttacksAddUpAndKeepTheNewestLevel) {
    BossRewards rewards;
    EXPECT_TRUE(rewards.empty());
    rewards.add(testkit::parseObject(R"({"addedGuExp": 40, "guExp": 540, "guLevel": 12, "addedCopper": 300, "treasureId": 230})"));
    rewards.add(testkit::parseObject(R"({"addedGuExp": 60, "guExp": 20, "guLevel": 13, "treasureId": 230, "addedCopper": "x"})"));
    rewards.add(testkit::parseObject(R"({"treasureId": 120})"));
    eng::RefPtr<eng::Dictionary> gains = rewards.toGains();
    // Added amounts are summed, 40 + 60, while guExp and guLevel are replaced by the later reply,
    // so 540 gives way to 20. The third reply names neither and leaves them as they were.
    EXPECT_EQ(gains->intForKey("addedGuExp"), 100);
    EXPECT_EQ(gains->intForKey("guExp"), 20);
    EXPECT_EQ(gains->intForKey("guLevel"), 13);
    EXPECT_EQ(gains->intForKey("addedCopper"), 300);  // the text is no number and adds nothing
    const auto* treasures = gains->get<eng::Array>("treasures");
    ASSERT_NE(treasures, nullptr);
    // Equal ids share one entry with a count, and entries come out by rising id: 120 stands first
    // although it was added last.
    ASSERT_EQ(treasures->count(), 2u);
    const auto* first = dynamic_cast<const eng::Dictionary*>(treasures->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->intForKey("id"), 120);
    const auto* second = dynamic_cast<const eng::Dictionary*>(treasures->objectAtIndex(1));
    EXPECT_EQ(second->intForKey("id"), 230);
    EXPECT_EQ(second->intForKey("num"), 2);
    rewards.clear();
    EXPECT_TRUE(rewards.empty());
    // Empty rewards still give a dictionary, only one without keys.
    EXPECT_EQ(eng::RefPtr<eng::Dictionary>(rewards.toGains())->count(), 0u);
}
