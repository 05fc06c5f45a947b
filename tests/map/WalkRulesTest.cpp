// The walk's rules apart from the nodes: steps from a reply, runs, boundary stones, faces and
// the treasures a walk counts down; and the HUD's plain rules (the side column, the refill).
#include <gtest/gtest.h>

#include "Frame/UserInfo.h"
#include "Map/JadeQilinRefill.h"
#include "Map/SideColumn.h"
#include "Map/WalkPlan.h"
#include "support/GameStateFixture.h"

namespace {
using testkit::parseArray;

// The tests feed small JSON lists to the rules and compare plain results, with no map or scene
// opened. This helper pairs a list of directions with a list of squares into the steps that the
// run and boundary stone tests work on. The treasure tests instead hand over a list that the rule
// changes in place, so they check both the returned flag and what is left in the list. The side
// column and refill tests build their inputs by hand and check positions, texts and prices.
std::vector<WalkStep> stepsOf(const char* dirs, const char* poss) {
    eng::RefPtr<eng::Array> d(parseArray(dirs)), p(parseArray(poss));
    return WalkPlan::fromReply(d.get(), p.get());
}

// A run keeps its direction, its number of steps and its last square. Directions 1, 1, 2, 2, 2
// give two steps ending on 2022, then three ending on 2322.
TEST(WalkPlanTest, StepsOfOneDirectionMakeOneRunAndATurnStartsTheNext) {
    const auto steps = stepsOf("[1, 1, 2, 2, 2]", "[2021, 2022, 2122, 2222, 2322]");
    const auto runs = WalkPlan::runs(steps);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].dir, 1);
    EXPECT_EQ(runs[0].steps, 2);
    EXPECT_EQ(runs[0].endPos, 2022);
    EXPECT_EQ(runs[1].dir, 2);
    EXPECT_EQ(runs[1].steps, 3);
    EXPECT_EQ(runs[1].endPos, 2322);
    EXPECT_TRUE(WalkPlan::runs({}).empty());
}

TEST(WalkPlanTest, OnlyTheStepsBothListsGiveAreWalked) {
    EXPECT_EQ(stepsOf("[1, 1, 1]", "[2021, 2022]").size(), 2u);
    EXPECT_EQ(stepsOf("[1]", "[2021, 2022, 2023]").size(), 1u);
    EXPECT_TRUE(WalkPlan::fromReply(nullptr, nullptr).empty());
    // The array form the map walks, and back; entries without "dir" or "pos" are left out.
    eng::RefPtr<eng::Array> array(WalkPlan::toStepArray(stepsOf("[3, 4]", "[1920, 1919]")));
    // This third entry has no "pos", so only the two complete steps come back.
    array->addObject(testkit::parseObject(R"({"dir": 1})"));
    const auto back = WalkPlan::fromStepArray(array.get());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].dir, 4);
    EXPECT_EQ(back[1].pos, 1919);
}

TEST(WalkPlanTest, BoundaryStonesAreCountedByTheirStepsAndShareTheCopper) {
    const auto steps = stepsOf("[1, 1, 1, 1, 1, 1, 1]", "[1723, 1724, 1725, 1726, 1727, 1728, 1815]");
    // Steps count from 1: stone 1724 is the second square walked and 1815 the seventh.
    EXPECT_EQ(WalkPlan::boundaryStoneSteps(steps), (std::vector<int>{2, 7}));
    // The share is rounded down, 301 over 2 stones giving 150, and a walk past no stones gives 0
    // rather than dividing by zero.
    EXPECT_EQ(WalkPlan::stoneShare(301, 2), 150);
    EXPECT_EQ(WalkPlan::stoneShare(301, 0), 0);
    for (const int stone : {1724, 1732, 1815, 2616, 2632, 3515, 3624, 3633}) EXPECT_TRUE(WalkPlan::isBoundaryStone(stone));
    EXPECT_FALSE(WalkPlan::isBoundaryStone(2020));
}

TEST(WalkPlanTest, FacesAreOneToThreeDiceOfOneToSix) {
    // Reading stops at the first face outside 1 to 6 and keeps those before it: [2, 0, 3] gives
    // only the 2, and [7, 2] gives nothing. A fourth die is ignored.
    const struct {
        const char* randoms;
        int d1, d2, d3;
    } cases[] = {
        {"[4]", 4, 0, 0}, {"[2, 6]", 2, 6, 0}, {"[1, 3, 5]", 1, 3, 5}, {"[]", 0, 0, 0},
        {"[7, 2]", 0, 0, 0},  {"[2, 0, 3]", 2, 0, 0}, {"[6, 6, 6, 6]", 6, 6, 6},
    };
    for (const auto& c : cases) {
        eng::RefPtr<eng::Array> randoms(parseArray(c.randoms));
        const DiceFaces faces = WalkPlan::faces(randoms.get());
        EXPECT_EQ(faces.d1, c.d1) << c.randoms;
        EXPECT_EQ(faces.d2, c.d2) << c.randoms;
        EXPECT_EQ(faces.d3, c.d3) << c.randoms;
    }
    EXPECT_EQ(WalkPlan::faces(nullptr).total(), 0);
}

TEST(WalkPlanTest, TheFirstDiceTreasureCountsDownByTheFlags) {
    // With both flags set a step is taken off, 3 becoming 2, and 1 using the treasure up. With
    // just one flag the count stays, and with neither it grows, 2 becoming 3.
    const struct {
        int steps;
        bool rewardClosed, thrown;
        bool usedUp;
        int left;
    } cases[] = {
        {3, true, true, false, 2}, {1, true, true, true, 0}, {1, true, false, false, 1},
        {1, false, true, false, 1}, {2, false, false, false, 3},
    };
    for (const auto& c : cases) {
        // Treasure 10 stands first, so the rule has to find 150 by its id and not by its place.
        eng::RefPtr<eng::Array> inUse(parseArray(R"([{"treasureId": 10, "steps": 5}, {"treasureId": 150, "steps": 0}])"));
        inUse->at<eng::Dictionary>(1)->setDouble(c.steps, "steps");
        EXPECT_EQ(WalkPlan::countDownDiceTreasure(inUse.get(), c.rewardClosed, c.thrown), c.usedUp);
        // A used-up treasure is removed from the list, so there is no second entry left to read.
        if (c.usedUp) {
            EXPECT_EQ(inUse->count(), 1u);
        } else {
            EXPECT_EQ(inUse->at<eng::Dictionary>(1)->intForKey("steps"), c.left);
        }
    }
    eng::RefPtr<eng::Array> none(parseArray(R"([{"treasureId": 10, "steps": 5}])"));
    EXPECT_FALSE(WalkPlan::countDownDiceTreasure(none.get(), true, true));
    EXPECT_FALSE(WalkPlan::countDownDiceTreasure(nullptr, true, true));
}

TEST(WalkPlanTest, TheStepTreasureIsUsedUpWhenAWalkPassesItsLastStep) {
    eng::RefPtr<eng::Array> inUse(parseArray(R"([{"treasureId": 10, "steps": 5}])"));
    int before = 0;
    // The result tells whether the treasure is still in use, and the last argument receives the
    // steps before the walk. Walking 3 of 5 leaves 2; walking 4 more passes the end, so the entry
    // is removed and the result is false.
    EXPECT_TRUE(WalkPlan::walkStepTreasure(inUse.get(), 3, &before));
    EXPECT_EQ(before, 5);
    EXPECT_EQ(inUse->at<eng::Dictionary>(0)->intForKey("steps"), 2);
    EXPECT_FALSE(WalkPlan::walkStepTreasure(inUse.get(), 4, &before));
    EXPECT_EQ(before, 2);
    EXPECT_TRUE(inUse->empty());
    // Directions pair as 1 with 4 and 2 with 3; 0, no direction, stays 0.
    EXPECT_EQ(WalkPlan::opposite(1), 4);
    EXPECT_EQ(WalkPlan::opposite(3), 2);
    EXPECT_EQ(WalkPlan::opposite(0), 0);
}

TEST(SideColumnTest, VisibleEntriesTakeSlotsInOrderFiveAColumn) {
    SideColumn::Counters c;
    // A negative task number hides the guided task, while isMaouComing at 0 still counts as
    // visible.
    c.curTask = -1;
    c.friendsRequestNum = 2;
    c.awardTaskNum = 1;
    c.unReadNum = 3;
    c.getCopper = 100;
    c.monsterQuantity = 1;
    c.isMaouComing = 0;
    c.isGuessCard = 1;
    const auto entries = SideColumn::entries(c);
    // Hidden entries stay in the list, so an index names the same entry whatever is shown; only
    // the slots close up.
    ASSERT_EQ(entries.size(), 8u);
    // Without a guided task the friends take the top slot.
    EXPECT_FALSE(entries[0].visible);
    // Slots are 100 points apart: the first lies 195 below the top and the third 395.
    EXPECT_EQ(entries[1].at, eng::Point(640 - 55, 960 - 195));
    // Mail sits 10 lower than its slot; its box stays 10 below the slot.
    EXPECT_EQ(entries[3].at, eng::Point(640 - 55, 960 - 395 - 10));
    EXPECT_EQ(entries[3].boxAt, eng::Point(640 - 55, 960 - 395 - 10));
    // The sixth visible entry starts a second column at the top row.
    EXPECT_EQ(entries[6].at, eng::Point(640 - 55 - 92, 960 - 195));
    EXPECT_EQ(entries[5].badgeScale, 0.9f);
    EXPECT_FALSE(entries[4].badge);  // the salary has none

    SideColumn::Counters few;
    few.curTask = 3;
    few.guidedTaskClaimable = true;
    const auto guided = SideColumn::entries(few);
    EXPECT_TRUE(guided[0].visible);
    EXPECT_TRUE(guided[0].badge);
    EXPECT_EQ(guided[0].badgeAt, eng::Point(80, 75));
    EXPECT_FALSE(guided[6].visible);  // isMaouComing below 0
}

TEST(JadeQilinRefillTest, TheNeedGrowsWithTheDaysRefillsAndOwnedPiecesLowerTheBill) {
    // The need rises in steps, from 1 piece on the first refill to 6 on the seventh, and is still
    // 6 on the twelfth.
    EXPECT_EQ(JadeQilinRefill::piecesFor(1), 1);
    EXPECT_EQ(JadeQilinRefill::piecesFor(3), 2);
    EXPECT_EQ(JadeQilinRefill::piecesFor(6), 4);
    EXPECT_EQ(JadeQilinRefill::piecesFor(7), 6);
    EXPECT_EQ(JadeQilinRefill::piecesFor(12), 6);
    // Goods 70 is there to be passed over: the price and unit must come from goods 80, the id the
    // owned pieces carry as baseId.
    eng::RefPtr<eng::Array> mall(parseArray(R"([{"goods_id": "70", "price": "5", "unit": "2"},
                                                {"goods_id": "80", "price": "20", "unit": "1"}])"));

    // The third refill with one piece owned: one piece is missing.
    eng::RefPtr<eng::Array> one(parseArray(R"([{"baseId": 80, "quantity": 1}])"));
    // The first argument counts the refills already made today, so 2 asks for the third. It needs
    // 2 pieces and 1 is owned, which leaves 1 to pay for.
    const auto third = JadeQilinRefill::offer(2, one.get(), mall.get());
    EXPECT_EQ(third.question, "今日第3次使用玉麒麟,需消耗2个\n当前拥有1个玉麒麟,需额外20元宝");
    EXPECT_TRUE(third.pays);
    EXPECT_EQ(third.goldNeeded(), 50);

    // Four owned on the fifth refill: nothing to pay.
    eng::RefPtr<eng::Array> four(parseArray(R"([{"baseId": 80, "quantity": 4}])"));
    const auto fifth = JadeQilinRefill::offer(4, four.get(), mall.get());
    EXPECT_EQ(fifth.question, "今日第5次使用玉麒麟,需消耗4个\n当前拥有4个玉麒麟");
    EXPECT_FALSE(fifth.pays);

    // None owned and no mall offer: the price is 0 and the unit empty.
    const auto bare = JadeQilinRefill::offer(6, nullptr, nullptr);
    EXPECT_EQ(bare.question, "今日第7次使用玉麒麟,需消耗6个\n当前没有玉麒麟,需额外0");
    // All six pieces are missing here and the gold is 300, against 50 for the one missing piece
    // above.
    EXPECT_EQ(bare.goldNeeded(), 300);
}

}  // namespace
