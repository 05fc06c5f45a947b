// The friends and mail arithmetic alone: list starts and arrows, the friend cap and guided
// task 4, the box shown first, the page steps, the snapping, the ticked ids, the reader's text
// height and reward grid, the composer's scroll.
#include <gtest/gtest.h>

#include "Player/FriendRules.h"
#include "Player/MailRules.h"
#include "support/GameStateFixture.h"

namespace {

// Rows are 150 high. While the rows fit, the offset is the free space above them: three friends
// give 750 - 450 = 300. Past five friends, or four in the add list, it drops a further 95: six
// rows give 750 - 900 - 95 = -245.
TEST(FriendRulesTest, ANewListStartsWithItsFirstRowAtTheTop) {
    struct Case { int mode, rows; float y; };
    const Case cases[] = {
        {FriendRules::kFriendList, 0, 750}, {FriendRules::kFriendList, 3, 300}, {FriendRules::kFriendList, 5, 0},
        {FriendRules::kApplications, 6, -245}, {FriendRules::kFriendList, 10, -845},
        {FriendRules::kAddFriends, 4, 0}, {FriendRules::kAddFriends, 5, -245}, {FriendRules::kAddFriends, 1, 450},
    };
    for (const Case& c : cases) EXPECT_EQ(FriendRules::startOffset(c.mode, c.rows).y, c.y) << c.mode << "/" << c.rows;
    EXPECT_EQ(FriendRules::viewSize(FriendRules::kApplications).height, 650);
    EXPECT_EQ(FriendRules::viewSize(FriendRules::kAddFriends).height, 560);
    // Row 0 is the highest. Each row's y is 150 for every row below it plus 10, so the first of
    // three is at 310 and the last at 10.
    EXPECT_EQ(FriendRules::rowY(0, 3), 310);
    EXPECT_EQ(FriendRules::rowY(2, 3), 10);
}

TEST(FriendRulesTest, ArrowsFollowTheOffsetAfterADrag) {
    // Six rows: the up arrow shows above 800 - 900 = -100, the down arrow below 0.
    EXPECT_FALSE(FriendRules::upArrowShown(-100, 6));
    // The comparison is strict: exactly -100 still hides the up arrow, just as exactly 0 hides the
    // down arrow.
    EXPECT_TRUE(FriendRules::upArrowShown(-99, 6));
    EXPECT_FALSE(FriendRules::downArrowShown(0));
    EXPECT_TRUE(FriendRules::downArrowShown(-1));
}

TEST(FriendRulesTest, TheCapAndTheFifthFriendsTask) {
    EXPECT_TRUE(FriendRules::atCap(20, 20));
    EXPECT_TRUE(FriendRules::atCap(21, 20));
    EXPECT_FALSE(FriendRules::atCap(19, 20));

    // states holds one number per task, and the friends task is the fourth, index 3. It goes from
    // 0 to 1 at five friends or more, and only while there is a current task. An after of -1 means
    // the list has no such entry to check.
    struct Case { const char* what; const char* states; int curTask, friends; bool marked; int after; };
    const Case cases[] = {
        {"five friends, task open", "[2, 2, 2, 0, 0]", 4, 5, true, 1},
        {"four friends", "[2, 2, 2, 0, 0]", 4, 4, false, 0},
        {"already claimable", "[2, 2, 2, 1, 0]", 4, 9, false, 1},
        {"already claimed", "[2, 2, 2, 2, 0]", 5, 9, false, 2},
        {"no current task", "[2, 2, 2, 0, 0]", -1, 9, false, 0},
        {"list too short", "[2, 2, 2]", 3, 9, false, -1},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, because markFriendsTask() writes its mark into the array it
        // is given.
        eng::RefPtr<eng::Array> states(testkit::parseArray(c.states));
        EXPECT_EQ(FriendRules::markFriendsTask(states.get(), c.curTask, c.friends), c.marked) << c.what;
        if (c.after >= 0) {
            EXPECT_EQ(eng::readInt(states->objectAtIndex(3)), c.after) << c.what;
        }
    }
    EXPECT_FALSE(FriendRules::markFriendsTask(nullptr, 4, 9));
}

TEST(MailRulesTest, TheBoxShownFirst) {
    // The counts stand for personal, system and reward centre in that order, and the last box with
    // unread mail wins: [2, 1, 0] opens system. All zeros, or fewer than three numbers, open the
    // reward centre.
    struct Case { const char* counts; MailRules::MailType box; };
    const Case cases[] = {
        {"[0, 0, 0]", MailRules::kRewardCentre}, {"[2, 0, 0]", MailRules::kPersonal}, {"[2, 1, 0]", MailRules::kSystem},
        {"[2, 1, 3]", MailRules::kRewardCentre}, {"[0, 4, 0]", MailRules::kSystem}, {"[5, 5]", MailRules::kRewardCentre},
    };
    for (const Case& c : cases) {
        eng::RefPtr<eng::Array> counts(testkit::parseArray(c.counts));
        EXPECT_EQ(MailRules::firstBox(MailRules::readUnread(counts.get())), c.box) << c.counts;
    }
    EXPECT_EQ(MailRules::readUnread(nullptr).personal, 0);
}

TEST(MailRulesTest, PageStepsStayWithinOneAndTheLastPage) {
    // A step carries the page to show, whether to send a request, and a refusal text that is null
    // when the step is allowed. A refused step still returns a usable page: previous from 0 gives
    // 1.
    struct Case { const char* what; MailRules::PageStep step; int page; bool send; const char* refusal; };
    const Case cases[] = {
        {"previous from 1", MailRules::previousPage(1), 1, false, MailRules::kFirstPageText},
        {"previous from 0", MailRules::previousPage(0), 1, false, MailRules::kFirstPageText},
        {"previous from 3", MailRules::previousPage(3), 2, true, nullptr},
        {"next within", MailRules::nextPage(1, 3), 2, true, nullptr},
        {"next at the last", MailRules::nextPage(3, 3), 3, false, MailRules::kLastPageText},
        {"next of an empty box", MailRules::nextPage(1, 0), 1, false, MailRules::kLastPageText},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.step.page, c.page) << c.what;
        EXPECT_EQ(c.step.send, c.send) << c.what;
        EXPECT_EQ(c.step.refusal == nullptr, c.refusal == nullptr) << c.what;
        if (c.refusal && c.step.refusal) {
            // Compares the characters; EXPECT_EQ on two const char pointers would compare
            // addresses.
            EXPECT_STREQ(c.step.refusal, c.refusal) << c.what;
        }
    }
    EXPECT_EQ(MailRules::pageText(1, 0), "1/0");
}

TEST(MailRulesTest, SnappingTicksAndHeights) {
    // Offsets snap to the nearest multiple of 96, and the halfway point goes to the further row:
    // -47 returns to 0, -48 goes on to -96. The positive offset of 40 comes back to 0.
    struct Snap { float y, to; };
    const Snap snaps[] = {{0, 0}, {-47, 0}, {-48, -96}, {-95, -96}, {-143, -96}, {-144, -192}, {40, 0}, {-200.5f, -192}};
    for (const Snap& s : snaps) EXPECT_EQ(MailRules::snappedOffset(s.y), s.to) << s.y;

    eng::RefPtr<eng::Array> mails(testkit::parseArray(R"([
      {"id": 3, "ifCheck_str": "1"}, {"id": 5, "ifCheck_str": "0"}, {"id": 7, "ifCheck_str": "1"}, {"id": 9}])"));
    // The mail with id 9 has no ifCheck_str at all and counts as unticked.
    EXPECT_EQ(MailRules::tickedIds(mails.get()), "3,7,");
    EXPECT_EQ(MailRules::tickedIds(nullptr), "");

    // The heights fit 36 for each started run of 51 bytes, each line break, and one line more: 51
    // bytes give 2 * 36 = 72, and 52 give 3 * 36 = 108.
    EXPECT_EQ(MailRules::textHeight(""), 36);
    EXPECT_EQ(MailRules::textHeight(std::string(51, 'a')), 72);
    EXPECT_EQ(MailRules::textHeight(std::string(52, 'a')), 108);
    EXPECT_EQ(MailRules::textHeight("time\nab\ncd"), (1 + 2 + 1) * 36);
    // Chinese text counts its bytes: 18 characters of three bytes are 54 bytes, two lines.
    EXPECT_EQ(MailRules::textHeight("子牙师叔明日辰时同往西岐共商伐纣大计"), 108);

    EXPECT_EQ(MailRules::composerScroll(510), 0);
    EXPECT_EQ(MailRules::composerScroll(511), 180);
    EXPECT_EQ(MailRules::composerScroll(600), 4 * 36 + 108);
}

TEST(MailRulesTest, TheRewardGridFiveToARow) {
    // height is the whole grid and view the part shown, which stops at 220. The arrow appears only
    // when the grid is taller than that, as with eleven rewards: 320 against 220.
    struct Case { int rewards; float height, view, scaleY; bool arrow; };
    const Case cases[] = {
        {1, 112, 112, 1, false}, {4, 112, 112, 1, false}, {5, 112, 112, 1, false}, {6, 220, 220, 1.7f, false},
        {10, 220, 220, 1.7f, false}, {11, 320, 220, 1.7f, true}, {12, 420, 220, 1.7f, true},
    };
    for (const Case& c : cases) {
        const MailRules::RewardGrid grid = MailRules::rewardGrid(c.rewards);
        EXPECT_EQ(grid.height, c.height) << c.rewards;
        EXPECT_EQ(grid.viewHeight, c.view) << c.rewards;
        EXPECT_FLOAT_EQ(grid.boxScaleY, c.scaleY) << c.rewards;
        EXPECT_EQ(grid.arrow, c.arrow) << c.rewards;
    }
    // Points are 100 apart, counted from the grid's top left. Index 6 is column 1 of row 1: x = 60
    // + 100 = 160 and y = 420 - 52 - 100 = 268.
    EXPECT_EQ(MailRules::rewardPoint(0, 420), eng::Point(60, 368));
    EXPECT_EQ(MailRules::rewardPoint(6, 420), eng::Point(160, 268));
    EXPECT_EQ(MailRules::rewardPoint(11, 420), eng::Point(160, 168));
}

}  // namespace
