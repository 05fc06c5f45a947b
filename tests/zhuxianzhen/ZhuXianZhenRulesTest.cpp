// The ZhuXianZhen rules alone: the run a guardian list describes, what a building tap leads to,
// the grade costs and the points shop's pages.
#include <gtest/gtest.h>

#include "Events/ZhuXianZhenRules.h"
#include "support/GameStateFixture.h"

using Rules = ZhuXianZhenRules;
using Tap = ZhuXianZhenRules::Tap;

TEST(ZhuXianZhenRules, AGuardianListCountsTheBeatenAndMarksALoss) {
    const Rules::Run run = Rules::readGuardians(testkit::parseArray(R"([
        {"status": 1, "guId": 1, "level": 20, "head": 104, "nickname": "甲"},
        {"status": 1, "guId": 2, "level": 21, "head": 204, "nickname": "乙"},
        {"status": 0, "guId": 3},
        {"status": -1, "guId": 4},
        "not a guardian",
        {"status": 1, "level": 3},
        {"status": 0, "guId": 5}, {"status": 0, "guId": 6}, {"status": 1, "guId": 7}])"));
    // Rows 1 to 4, 7 and 8 fill the six places. The ninth row has status 1 but finds no place, so
    // beaten stays at 2, and the -1 in row 4 alone marks the run as lost.
    ASSERT_EQ(run.guardians.size(), 6u);
    EXPECT_EQ(run.beaten, 2);
    EXPECT_TRUE(run.lost);
    EXPECT_EQ(run.guardians[1].guId, 2);
    EXPECT_EQ(run.guardians[1].head, 204);
    EXPECT_EQ(run.guardians[1].nickname, "乙");
    // Rows 5 and 6 are no guardians; the ninth is a seventh guardian, which no building holds.
    EXPECT_EQ(run.skipped, (std::vector<int>{5, 6, 9}));

    // A null list reads as a run without guardians, and that is not a loss.
    const Rules::Run none = Rules::readGuardians(nullptr);
    EXPECT_TRUE(none.guardians.empty());
    EXPECT_FALSE(none.lost);
}

// The cases fix the order of the checks: level 0 asks for a grade even when the run is lost or six
// are beaten, then a lost run refuses, then a cleared one, then a beaten guardian. A guardian with
// status -1 can still be challenged while the run's own flag is false. A building without a
// guardian leads to nothing.
TEST(ZhuXianZhenRules, ABuildingTapGoesByTheRunsState) {
    const Rules::Guardian open{0, 1, 20, 104, "甲"};
    const Rules::Guardian lostTo{-1, 2, 20, 104, "乙"};
    const Rules::Guardian beaten{1, 3, 20, 104, "丙"};
    const struct {
        int level;
        bool lost;
        int beaten;
        const Rules::Guardian* guardian;
        Tap tap;
    } cases[] = {
        {0, false, 0, &open, Tap::PickGrade},        {0, true, 6, nullptr, Tap::PickGrade},
        {10, true, 2, &open, Tap::RefuseLost},       {20, false, 6, &beaten, Tap::RefuseCleared},
        {30, false, 3, &beaten, Tap::RefuseBeaten},  {10, false, 0, &open, Tap::Challenge},
        {10, false, 1, &lostTo, Tap::Challenge},     {10, false, 0, nullptr, Tap::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::buildingTap(c.level, c.lost, c.beaten, c.guardian), c.tap) << c.level;
    EXPECT_EQ(Rules::refusalText(Tap::RefuseLost), "您已经战败，请选择重新开始闯阵！");
    EXPECT_EQ(Rules::refusalText(Tap::RefuseCleared), "此次挑战已全部过关，请选择重新开始闯阵！");
    EXPECT_EQ(Rules::refusalText(Tap::RefuseBeaten), "该玩家已被您征服，不用再虐了。。。");
    EXPECT_EQ(Rules::refusalText(Tap::Challenge), "");
    // The server is asked only while the run is still open: neither a loss nor all six beaten
    // qualifies, but five beaten do.
    EXPECT_FALSE(Rules::restartAsksServer(true, 0));
    EXPECT_FALSE(Rules::restartAsksServer(false, 6));
    EXPECT_TRUE(Rules::restartAsksServer(false, 5));
}

TEST(ZhuXianZhenRules, TheGradesCostsAndAReplyMissingOneKeepsThem) {
    const Rules::Costs costs{5, 10, 20};
    EXPECT_EQ(Rules::costOf(10, costs), 5);
    EXPECT_EQ(Rules::costOf(20, costs), 10);
    EXPECT_EQ(Rules::costOf(30, costs), 20);
    EXPECT_EQ(Rules::costOf(40, costs), 5);  // any other grade costs what the first does
    Rules::Costs read{1, 2, 3};
    // Costs are taken all together or not at all: needDices30 is missing, so the 7 and 8 that are
    // present are dropped too.
    EXPECT_FALSE(Rules::readCosts(testkit::parseObject(R"({"needDices10": 7, "needDices20": 8})"), read));
    EXPECT_EQ(read.grade10, 1);
    EXPECT_TRUE(Rules::readCosts(testkit::parseObject(R"({"needDices10": 7, "needDices20": 8, "needDices30": 9})"), read));
    EXPECT_EQ(read.grade30, 9);
}

// Nine goods fill a page and a started page counts as one, so 10 goods need 2 pages and 19 need 3.
TEST(ZhuXianZhenRules, TheShopsPagesTurnPastFiftyPointsWithinThePagesThereAre) {
    EXPECT_EQ(Rules::pageCount(0), 0);
    EXPECT_EQ(Rules::pageCount(1), 1);
    EXPECT_EQ(Rules::pageCount(9), 1);
    EXPECT_EQ(Rules::pageCount(10), 2);
    EXPECT_EQ(Rules::pageCount(19), 3);
    // Pages count down from 0, and the expected results fit a resting offset of 480 per page. A
    // drag must go beyond 50 to turn: on page -1, -430 lies exactly 50 from -480 and stays, while
    // -429 lies 51 away and goes back to page 0. With one page or none the result stays 0.
    const struct {
        int page;
        float offset;
        int pages;
        int next;
    } cases[] = {
        {0, -51, 2, -1}, {0, -50, 2, 0},     {0, 30, 2, 0},      {-1, -430, 2, -1}, {-1, -429, 2, 0},
        {-1, -600, 2, -1},  // beyond the last page: it snaps back
        {0, -60, 1, 0},  {0, 80, 3, 0},      {-2, -900, 3, -1},  {0, -100, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::pageAfterDrag(c.page, c.offset, c.pages), c.next) << c.page << " " << c.offset;
}
