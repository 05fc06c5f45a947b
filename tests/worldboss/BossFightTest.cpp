// The world boss fight against the loopback server and the manual clock: the info reply, the
// three attacks and their prices, the playback of an attack and its one reward popup.
#include <gtest/gtest.h>

#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/WarnBox.h"
#include "WorldBossFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"

using worldboss::WorldBossFixture;

namespace {
const char* const kInfo = "maou!gainInfoIncludeRankings";
const char* const kAttack = "maou!attack";
// Counts the reward popups under the running scene at this moment, so a test can tell both a
// missing popup and a doubled one.
std::size_t popups() { return testkit::findOfType<GainBoxLayer>(testkit::runningScene()).size(); }
}  // namespace

TEST_F(WorldBossFixture, TheFirstInfoReplyOpensTheAttacksAndFillsTheLabels) {
    BattleDevil* fight = openFight();
    EXPECT_EQ(server.last(kInfo).method, "GET");
    EXPECT_TRUE(fight->attacksOpen());
    EXPECT_EQ(fight->bossSeconds(), 3724);
    // Minutes are not wrapped into hours: 3724 s is 62 * 60 + 4, shown as 62:04.
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kBossTimeTag), "62:04");
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kBloodLabelTag), "62500/100000");
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kOwnDamageTag), "5200");
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kOwnRankTag), "4");
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kGoldLabelTag), "100");
    // 62500 of 100000 hit points is 62.5 percent.
    EXPECT_FLOAT_EQ(fight->lastPercentage(), 62.5f);
    // Row labels are found by row number plus an offset: 50 is the first row's name and 100 its
    // hits and damage, so 54 below is the name in row five.
    EXPECT_EQ(textOf(fight->rankingLayer(), 1 + 49), "太乙真人");
    EXPECT_EQ(textOf(fight->rankingLayer(), 1 + 99), "30次21000");
    // Fewer than ten entries leave the lower rows with their rank only.
    EXPECT_FALSE(fight->rankingLayer()->getChildByTag(5 + 49)->isVisible());
    EXPECT_EQ(fight->faces().size(), 3u);
}

TEST_F(WorldBossFixture, ThreeCardsStrikeThreeTimesAndOnePopupShowsTheRewardsAtTheEnd) {
    BattleDevil* fight = openFight();
    // Taken before the attack, so that routed() can tell its reply from those already counted.
    const unsigned long before = listener()->routedCount();
    fight->callBattle(nullptr);
    // The attacks close with the call itself, before any reply, which keeps a second tap from
    // sending another attack during the playback.
    EXPECT_FALSE(fight->attacksOpen());
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last(kAttack).body, "useGold=0");
    // The damage is booked with the reply, not at the end of the playback: 5200 from the info
    // reply plus 1200.
    EXPECT_EQ(fight->ownDamage(), 6400);
    EXPECT_EQ(fight->cooldown(), 30);
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kPriceLabelTag), "5");
    // In mid-playback all three strikes are on the panel and the reward is still held back.
    testkit::advanceSeconds(1.3);
    EXPECT_EQ(testkit::findNodes(fight->panel(), [](eng::Node* n) { return n->getTag() == 101; }).size(), 3u);
    EXPECT_EQ(popups(), 0u);
    testkit::advanceSeconds(1.6);  // 2.9 s after the reply
    EXPECT_EQ(popups(), 1u);
    for (CardLayer* face : fight->faces()) EXPECT_EQ(face->shownHp, 0);
    EXPECT_TRUE(fight->attacksOpen());
    // Long enough to pass the regular refresh at 5 s, which must not bring the popup up again.
    testkit::advanceSeconds(5.0);
    EXPECT_EQ(popups(), 1u);
}

TEST_F(WorldBossFixture, AnAttackInTheCooldownCostsFiveGoldOrOffersTheTopUp) {
    BattleDevil* fight = openFight();
    // Every info reply from now on keeps the cooldown running, however late it arrives.
    server.reply(kInfo, testkit::Reply::json(R"({"maouLeaveRemainTime": 600000, "remainBlood": 500, "blood": 1000,
        "myBeatedBlood": 0, "myBeatedTimes": 0, "myNextRemainTime": 600000, "rankings": []})"));
    unsigned long before = listener()->routedCount();
    // This first attack is there to start the cooldown; the next one has to be paid for.
    fight->callBattle(nullptr);
    ASSERT_TRUE(routed(before));
    testkit::advanceSeconds(3.0);
    ASSERT_GT(fight->cooldown(), 0);
    // Exactly the price, so the boundary is covered: 5 is enough and leaves 0.
    player()->gold = 5;
    before = listener()->routedCount();
    fight->callBattle(nullptr);
    // Checked before the reply is awaited: the gold is taken when the attack is sent.
    EXPECT_EQ(player()->gold, 0);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last(kAttack).body, "useGold=1");
    testkit::advanceSeconds(3.0);

    // One short of the price: the top-up question appears, no gold is taken and no attack leaves.
    player()->gold = 4;
    const std::size_t attacks = server.count(kAttack);
    fight->callBattle(nullptr);
    EXPECT_FALSE(testkit::findOfType<WarnBox>(testkit::runningScene()).empty());
    EXPECT_TRUE(says("您的元宝数量不够,是否前往充值?"));
    EXPECT_EQ(player()->gold, 4);
    // Gives a request sent by mistake time to reach the server before the count is compared.
    testkit::advanceSeconds(0.5);
    EXPECT_EQ(server.count(kAttack), attacks);
}

TEST_F(WorldBossFixture, TheTripleAttackIgnoresTheCooldownAndLeavesItRunning) {
    BattleDevil* fight = openFight();
    server.reply(kInfo, testkit::Reply::json(R"({"maouLeaveRemainTime": 600000, "remainBlood": 500, "blood": 1000,
        "myBeatedBlood": 0, "myBeatedTimes": 0, "myNextRemainTime": 20000, "rankings": []})"));
    const unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(5.0);
    ASSERT_TRUE(routed(before));
    // The reply counts in milliseconds, the fight in seconds: 20000 becomes 20.
    EXPECT_EQ(fight->cooldown(), 20);
    fight->callFifty(nullptr);
    ASSERT_TRUE(requested(kAttack, 1));
    EXPECT_EQ(server.last(kAttack).body, "useGold=2");
    // The triple attack costs 50 of the 100 gold, although the cooldown is running.
    EXPECT_EQ(player()->gold, 50);
    EXPECT_GT(fight->cooldown(), 0);
}

TEST_F(WorldBossFixture, AnEmptyInfoReplyMidFightKeepsEverythingAndAsksAgainInThreeSeconds) {
    BattleDevil* fight = openFight();
    testkit::advanceSeconds(4.0);
    // What the router hands on for an empty or missing reply.
    fight->getDevilResultBack(eng::Dictionary::create());
    fight->getDevilResultBack(nullptr);
    EXPECT_TRUE(fight->attacksOpen());
    // The countdown runs on from its own value, 3724 - 4, and is not reset by the empty replies.
    EXPECT_EQ(fight->bossSeconds(), 3720);
    EXPECT_EQ(fight->hitPointsLeft(), 62500);
    EXPECT_NE(testkit::runningScene()->getChildByTag(BattleDevil::kWaitingTag), nullptr);
    // Two empty replies came in, yet one retry is expected. The clock goes from 4.0 to 4.9 and 7.1
    // s, passing the refresh at 5 s and the retry at 7 s, hence asked + 2.
    const std::size_t asked = server.count(kInfo);
    testkit::advanceSeconds(0.9);  // the regular refresh at 5 s
    testkit::advanceSeconds(2.2);  // and the one retry 3 s after the empty reply
    EXPECT_TRUE(requested(kInfo, asked + 2));
    // The attack still goes out.
    fight->callBattle(nullptr);
    EXPECT_TRUE(requested(kAttack, 1));
}

TEST_F(WorldBossFixture, AReplyWithoutTheLeaveTimeEndsTheBossTime) {
    BattleDevil* fight = openFight();
    // Without maouLeaveRemainTime the time counts as over, so the attack is refused although the
    // boss has 500 hit points left.
    server.reply(kInfo, testkit::Reply::json(R"({"remainBlood": 500, "blood": 1000, "rankings": []})"));
    const unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(5.0);
    ASSERT_TRUE(routed(before));
    fight->callBattle(nullptr);
    EXPECT_TRUE(says("魔王时间已过，请等待下次机会！"));
    testkit::advanceSeconds(0.5);
    EXPECT_EQ(server.count(kAttack), 0u);
}

TEST_F(WorldBossFixture, TwoAttacksWithoutAnInfoReplyBetweenThemShowBothRewards) {
    BattleDevil* fight = openFight(R"({"name": "深渊魔王", "maouAttr": 40, "cards": []})");
    const int startCopper = player()->copper;
    for (int attack = 1; attack <= 2; ++attack) {
        // Refilled each round so that the price of 50 is covered. The triple attack is used
        // because the cooldown does not hold it back.
        player()->gold = 100;
        const unsigned long before = listener()->routedCount();
        fight->callFifty(nullptr);
        ASSERT_TRUE(routed(before));
        // The second attack leaves at 2.9 s, ahead of the refresh at 5 s, so no regular info reply
        // falls between the two.
        testkit::advanceSeconds(2.9);
        EXPECT_EQ(popups(), static_cast<std::size_t>(attack));  // with no card faces too
    }
    // Each attack brings 300 copper, and neither reward may replace the other.
    EXPECT_EQ(player()->copper, startCopper + 600);
}

TEST_F(WorldBossFixture, ADeadBossRefusesAttacksAndTheBarShowsTheShareLeft) {
    BattleDevil* fight = openFight();
    server.reply(kInfo, testkit::Reply::json(R"({"maouLeaveRemainTime": 600000, "remainBlood": 25, "blood": 100, "rankings": []})"));
    unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(5.0);
    ASSERT_TRUE(routed(before));
    EXPECT_FLOAT_EQ(fight->lastPercentage(), 25.0f);
    EXPECT_EQ(textOf(fight->panel(), BattleDevil::kBloodLabelTag), "25/100");
    // A total of 0 must give an empty bar, not a division by zero. The leave time stays long, so
    // the refusal below can only come from the boss being dead.
    server.reply(kInfo, testkit::Reply::json(R"({"maouLeaveRemainTime": 600000, "remainBlood": 0, "blood": 0, "rankings": []})"));
    before = listener()->routedCount();
    testkit::advanceSeconds(5.0);
    ASSERT_TRUE(routed(before));
    EXPECT_FLOAT_EQ(fight->lastPercentage(), 0.0f);
    fight->callBattle(nullptr);
    EXPECT_TRUE(says("魔王已死，有事烧纸！"));
}
