// The rank races: their arithmetic, the race list's countdowns and buttons, and the detail view
// pushed over it with its standing, award tiers, rank list, switch, rules and close.
#include <gtest/gtest.h>

#include "Events/GoRankDetailView.h"
#include "Events/GoRankView.h"
#include "Events/RankRaceRules.h"
#include "InvasionFixture.h"
#include "Other/AwardBox.h"
#include "Other/RuleLayer.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

using invasion::InvasionFixture;

namespace {
std::vector<std::string> texts(const std::vector<eng::LabelTTF*>& labels) {
    std::vector<std::string> out;
    for (eng::LabelTTF* label : labels) out.push_back(label ? label->getString() : "<none>");
    return out;
}
// Parsed anew on each call, so two details in one test don't share a dictionary.
eng::Dictionary* detailReply() { return testkit::parseObject(invasion::fixture("activity!listRankersAwards")); }
std::size_t count(eng::Node* root, const std::string& picture) { return testkit::findByFrameName(root, picture).size(); }
}  // namespace

// 86400 + 3600 + 60 + 1 seconds are a day, an hour, a minute and a second, and the day is written
// even when it is 0. tickDown takes one second and stops at 0. A rank of 0 or less is unranked,
// and a negative value is the threshold still to reach, so -500 reads as 500 needed. A range with
// equal ends is written as one place. The picture rows sit on both sides of their limits: places 3
// and 4 for the plate, and 4, 5, 8 and 9 awards for the box, which grows by a row for every four.
TEST(RankRaceRules, TextsOfCountdownsStandingsValuesAndPlaces) {
    const struct {
        std::string shown, expected;
    } cases[] = {
        {rankraces::countdown(86400 + 3600 + 60 + 1), "1天01:01:01"},
        {rankraces::countdown(rankraces::tickDown(86400 + 3600 + 60 + 1)), "1天01:01:00"},
        {rankraces::countdown(59), "0天00:00:59"},
        {rankraces::countdown(0), "0天00:00:00"},
        {rankraces::countdown(rankraces::tickDown(0)), "0天00:00:00"},
        {rankraces::rankText(0), "未上榜"},
        {rankraces::rankText(-1), "未上榜"},
        {rankraces::rankText(3), "3"},
        {rankraces::valueText(-500), "满500上榜"},
        {rankraces::valueText(0), "0"},
        {rankraces::valueText(8600), "8600"},
        {rankraces::placesText(4, 10), "第4-10名"},
        {rankraces::placesText(1, 1), "第1名"},
        {rankraces::rankPlate(3), "InterfaceUI/ControlPic/rankNumBg2.png"},
        {rankraces::rankPlate(4), "InterfaceUI/ControlPic/rankNumBg1.png"},
        {rankraces::rewardBox(4), "InterfaceUI/GoRankPic/rank_rewardBox1.png"},
        {rankraces::rewardBox(5), "InterfaceUI/GoRankPic/rank_rewardBox2.png"},
        {rankraces::rewardBox(8), "InterfaceUI/GoRankPic/rank_rewardBox2.png"},
        {rankraces::rewardBox(9), "InterfaceUI/GoRankPic/rank_rewardBox3.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected);
    // Milliseconds are cut to whole seconds, not rounded, so 90061999 is 90061, and a time already
    // past is 0.
    EXPECT_EQ(rankraces::secondsOf(90061999), 90061);
    EXPECT_EQ(rankraces::secondsOf(-5000), 0);
    // Picture names use the race's code less 10000: 10010 gives 10 and 10000 gives 0.
    EXPECT_EQ(rankraces::pictureCode(10010), 10);
    EXPECT_EQ(rankraces::pictureCode(10000), 0);
}

TEST(RankRaceRules, TheFirstPrizeHeaderFallsBackToPictureZero) {
    // Builds a file check that knows a single path. The inner function copies the path, because
    // the parameter is gone by the time it is called.
    const auto only = [](const std::string& present) { return [present](const std::string& f) { return f == present; }; };
    EXPECT_EQ(rankraces::firstPrizePicture(3, only("InterfaceUI/GoRankPic/FirstAwardCards/firstAwardCard3.png")),
              "InterfaceUI/GoRankPic/FirstAwardCards/firstAwardCard3.png");
    // Only picture 3 exists for this check, so card 7 falls back to 0. The name is returned
    // without asking for picture 0 to exist, since the check would say no.
    EXPECT_EQ(rankraces::firstPrizePicture(7, only("InterfaceUI/GoRankPic/FirstAwardCards/firstAwardCard3.png")),
              "InterfaceUI/GoRankPic/FirstAwardCards/firstAwardCard0.png");
}

// Index 3 ends the first row at 145.5 + 3 * 101 = 448.5. Index 4 goes back to the first column,
// 92.5 lower, at 409 - 92.5 = 316.5, and index 7 is still on that row.
TEST(RankRaceRules, EightAwardsMakeTwoRowsOfFour) {
    const eng::Size icon{70, 70};
    const eng::Point first = rankraces::awardIconPoint(0, icon, 282.5f, 500);
    EXPECT_FLOAT_EQ(first.x, 145.5f);
    EXPECT_FLOAT_EQ(first.y, 409);
    EXPECT_FLOAT_EQ(rankraces::awardIconPoint(3, icon, 282.5f, 500).x, 145.5f + 3 * 101);
    const eng::Point fifth = rankraces::awardIconPoint(4, icon, 282.5f, 500);
    EXPECT_FLOAT_EQ(fifth.x, first.x);
    EXPECT_FLOAT_EQ(fifth.y, 409 - 92.5f);
    EXPECT_FLOAT_EQ(rankraces::awardIconPoint(7, icon, 282.5f, 500).y, fifth.y);
}

TEST_F(InvasionFixture, TheRaceListShowsEachRaceAndCountsItDownOnceASecond) {
    GoRankView* list = GoRankView::create(testkit::parseObject(invasion::fixture("activity!listRankActivities")));
    scene->addChild(list);
    EXPECT_EQ(texts(list->countdownLabels()), (std::vector<std::string>{"2天01:01:01", "1天01:01:01"}));
    EXPECT_TRUE(says("12月25日-12月31日"));
    EXPECT_TRUE(says("3"));
    EXPECT_TRUE(says("0"));
    // The buttons carry the race's code as their tag. That is how the other tests find one, and
    // the request sent for its details holds the same number.
    eng::Node* menu = testkit::findByTag(list, GoRankView::kRaceMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->getChildByTag(10010), nullptr);
    EXPECT_NE(menu->getChildByTag(10000), nullptr);
    EXPECT_TRUE(shows(list, "InterfaceUI/GoRankPic/Detail/rank_list10Bt1.png"));
    EXPECT_TRUE(shows(list, "InterfaceUI/GoRankPic/Detail/rank_list0Bt1.png"));
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(texts(list->countdownLabels()), (std::vector<std::string>{"2天01:01:00", "1天01:01:00"}));
}

// The number 5 and the entry with no type are left out, so two labels stay. One race has 2 seconds
// and the other none: the tick must go on while either has time, and stop on the second that
// brings the last to 0.
TEST_F(InvasionFixture, TheRaceListStopsItsTickOnceEveryRaceRanOut) {
    GoRankView* list = GoRankView::create(testkit::parseObject(R"({"rankActivities": [
        {"type": 10010, "myRank": 1, "remainTime": 2000, "activityTime": "a"},
        {"type": 10000, "myRank": 0, "remainTime": 0, "activityTime": "b"}, 5, {"myRank": 2}]})"));
    scene->addChild(list);
    EXPECT_EQ(texts(list->countdownLabels()), (std::vector<std::string>{"0天00:00:02", "0天00:00:00"}));
    testkit::advanceSeconds(1.0);
    EXPECT_TRUE(list->ticking());
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(list->secondsLeft(), (std::vector<long long>{0, 0}));
    EXPECT_FALSE(list->ticking());
    // No list at all: no race, no tick.
    GoRankView* empty = GoRankView::create(testkit::parseObject(R"({"res": 0})"));
    scene->addChild(empty);
    EXPECT_TRUE(empty->countdownLabels().empty());
    EXPECT_FALSE(empty->ticking());
}

// Follows one race through the request, the detail as a scene of its own, and the way back to the
// same list object.
TEST_F(InvasionFixture, ARaceButtonAsksForItsDetailsAndPushesThemOverTheListUntilClosed) {
    GoRankView* list = GoRankView::create(testkit::parseObject(invasion::fixture("activity!listRankActivities")));
    scene->addChild(list);
    eng::Node* button = testkit::findByTag(list, GoRankView::kRaceMenuTag)->getChildByTag(10010);
    const unsigned long before = listener()->routedCount();
    list->selectActivity(button);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last("activity!listRankersAwards").field("type"), "10010");
    // The pushed scene becomes the running one on the next frame, so a frame has to pass before
    // looking for it. The same holds for the close below.
    testkit::advanceFrames(1);
    ASSERT_FALSE(testkit::findByClass(testkit::runningScene(), "GoRankDetailView").empty());
    // The reply's handler creates the detail, so the test gets at it through the listener's
    // registry.
    GoRankDetailView* detail = listener()->registry.goRankDetailView;
    ASSERT_NE(detail, nullptr);
    // The races go on while the detail covers the list: back on it, their time has gone too.
    testkit::advanceSeconds(3.0);
    detail->removeLayer(nullptr);
    testkit::advanceFrames(1);
    EXPECT_EQ(testkit::runningScene(), scene);
    // The list started from 176461 seconds, which is 2 * 86400 + 3600 + 60 + 1. Three seconds
    // later it is 2 days and 01:00:58, and the label must have been rewritten along with the
    // number.
    EXPECT_EQ(list->secondsLeft().front(), 176461 - 3);
    EXPECT_EQ(list->countdownLabels().front()->getString(), "2天01:00:58");
}

// The label starts as a plain "00:00:00" and first gets the form with days on a tick. That tick
// also takes its second off, so the full starting time is never shown.
TEST_F(InvasionFixture, TheDetailShowsTheStandingAndItsCountdownFromTheFirstTick) {
    GoRankDetailView* detail = GoRankDetailView::create(detailReply());
    scene->addChild(detail);
    EXPECT_EQ(detail->race(), 10010);
    EXPECT_EQ(detail->countdownLabel()->getString(), "00:00:00");
    EXPECT_EQ(detail->rankLabel()->getString(), "3");
    for (const char* value : {"8600", "9200", "15800"}) EXPECT_TRUE(says(value)) << value;
    EXPECT_TRUE(shows(detail, "InterfaceUI/GoRankPic/rank_upBg2.png"));
    EXPECT_TRUE(shows(detail, "InterfaceUI/GoRankPic/Detail/rank_infoBg10.png"));
    EXPECT_TRUE(shows(detail, "InterfaceUI/GoRankPic/Detail/rank_title10.png"));
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(detail->countdownLabel()->getString(), "2天01:01:00");
}

// Both parts exist from the start and only their visibility differs. Two tiers have up to four
// awards and get the small box, one has five to eight and gets the next size; the 11 award boxes
// are counted over the three tiers.
TEST_F(InvasionFixture, TheAwardTiersShowFirstWithTheirPlacesAndBoxesByCount) {
    GoRankDetailView* detail = GoRankDetailView::create(detailReply());
    scene->addChild(detail);
    EXPECT_EQ(detail->shownPart(), GoRankDetailView::kAwardPart);
    EXPECT_TRUE(detail->awardLayer()->isVisible());
    EXPECT_FALSE(detail->rankLayer()->isVisible());
    eng::Node* awards = detail->awardContent();
    for (const char* places : {"第1名", "第2-3名", "第4-10名"}) EXPECT_FALSE(testkit::findByText(awards, places).empty()) << places;
    EXPECT_EQ(count(awards, "InterfaceUI/GoRankPic/rank_rewardBox1.png"), 2u);
    EXPECT_EQ(count(awards, "InterfaceUI/GoRankPic/rank_rewardBox2.png"), 1u);
    EXPECT_EQ(testkit::findOfType<AwardBox>(awards).size(), 11u);
}

// The button shows the picture of the part it would switch to, so it changes together with the
// visible layer, and a second press has to restore both.
TEST_F(InvasionFixture, TheSwitchShowsTheRankListWithTheOwnRowPlatesAndThresholds) {
    GoRankDetailView* detail = GoRankDetailView::create(detailReply());
    scene->addChild(detail);
    detail->changeAwardAndRank(nullptr);
    EXPECT_EQ(detail->shownPart(), GoRankDetailView::kRankPart);
    EXPECT_FALSE(detail->awardLayer()->isVisible());
    EXPECT_TRUE(detail->rankLayer()->isVisible());
    EXPECT_TRUE(shows(detail->switchButton(), "InterfaceUI/GoRankPic/rank_rewardBt1.png"));
    eng::Node* ranks = detail->rankContent();
    // The own row is told by the nickname that the fixture's SetUp gave the player; changing it
    // there would leave five plain rows and none marked.
    EXPECT_EQ(count(ranks, "InterfaceUI/GoRankPic/rank_rankBox1.png"), 1u);  // 姜尚, the player
    EXPECT_EQ(count(ranks, "InterfaceUI/GoRankPic/rank_rankBox2.png"), 4u);
    // The first three places have the special plate and the two after them the ordinary one, which
    // makes up the same five rows as the boxes above.
    EXPECT_EQ(count(ranks, "InterfaceUI/ControlPic/rankNumBg2.png"), 3u);
    EXPECT_EQ(count(ranks, "InterfaceUI/ControlPic/rankNumBg1.png"), 2u);
    EXPECT_EQ(count(ranks, "InterfaceUI/GoRankPic/Detail/rank_cost10.png"), 5u);
    // A negative value in the list is written as the threshold to reach, while a reached one such
    // as 15800 stands as it is.
    EXPECT_FALSE(testkit::findByText(ranks, "满500上榜").empty());
    EXPECT_FALSE(testkit::findByText(ranks, "15800").empty());
    detail->changeAwardAndRank(nullptr);
    EXPECT_EQ(detail->shownPart(), GoRankDetailView::kAwardPart);
    EXPECT_TRUE(detail->awardLayer()->isVisible());
    EXPECT_TRUE(shows(detail->switchButton(), "InterfaceUI/GoRankPic/rank_rankBt1.png"));
}

// A reply with no fields must still give a complete view: unranked, a value of 0, a dash for each
// of the two texts that have nothing to show, and no awards.
TEST_F(InvasionFixture, ADetailWithoutItsFieldsShowsTheDefaults) {
    GoRankDetailView* detail = GoRankDetailView::create(testkit::parseObject(R"({"res": 0})"));
    scene->addChild(detail);
    EXPECT_EQ(detail->race(), 10010);
    EXPECT_EQ(detail->rankLabel()->getString(), "未上榜");
    EXPECT_TRUE(says("0"));
    EXPECT_EQ(testkit::findByText(detail, "-").size(), 2u);
    EXPECT_TRUE(testkit::findOfType<AwardBox>(detail).empty());
    // Without the race's code the values show no cost picture.
    GoRankDetailView* noCode = GoRankDetailView::create(testkit::parseObject(
        R"({"rankers": [{"rank": 1, "level": 3, "head": 104, "value": 10, "nickname": "比干"}]})"));
    scene->addChild(noCode);
    // race() falls back to 10010, but the cost picture must not follow that default, or a value
    // would be given a unit the reply never named. The value itself is still written.
    EXPECT_EQ(count(noCode->rankContent(), "InterfaceUI/GoRankPic/Detail/rank_cost10.png"), 0u);
    EXPECT_FALSE(testkit::findByText(noCode->rankContent(), "10").empty());
    // A countdown of nothing left stays at its first text: no tick runs.
    testkit::advanceSeconds(1.0);
    // Had a tick run, the text would have changed to the form with days, "0天00:00:00".
    EXPECT_EQ(detail->countdownLabel()->getString(), "00:00:00");
}

// The header comes from the card's number here, while the title comes from the race: 10000 gives
// title 0. No picture exists for card 7, so the header falls back to 0 as well, but by another
// way.
TEST_F(InvasionFixture, TheFirstPrizeRaceShowsPictureZeroWhenItsCardHasNone) {
    GoRankDetailView* detail =
        GoRankDetailView::create(testkit::parseObject(R"({"activityType": 10000, "cards": 7, "remainTime": 1000})"));
    scene->addChild(detail);
    EXPECT_EQ(detail->header()->textureName(), "InterfaceUI/GoRankPic/FirstAwardCards/firstAwardCard0.png");
    EXPECT_TRUE(shows(detail, "InterfaceUI/GoRankPic/Detail/rank_title0.png"));
    // The rules carry the race's code.
    detail->ruleCallback(nullptr);
    // Only the layer is checked for this race, as the fixture writes no rules text for 10000.
    ASSERT_EQ(testkit::findOfType<RuleLayer>(detail).size(), 1u);
    // The second detail is of race 10010, whose text the fixture stored under "rank10010". Finding
    // it on screen shows that the code was passed on to the rules.
    GoRankDetailView* siege = GoRankDetailView::create(detailReply());
    scene->addChild(siege);
    siege->ruleCallback(nullptr);
    EXPECT_TRUE(says("攻城榜规则"));
}
