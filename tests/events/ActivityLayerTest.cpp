// The events screen on the loopback server: the list and its tabs, the one-panel rule, claims
// with their marks, red dots and the HUD's count, the clock, and the panels' edge cases.
#include "Events/AnnouncementPanel.h"
#include "Events/CumulativeRechargePanel.h"
#include "Events/FirstRechargePanel.h"
#include "Events/GiftCodePanel.h"
#include "Events/NoticesPanel.h"
#include "Events/RechargeRankPanel.h"
#include "Events/SignInPanel.h"
#include "Events/StaminaPanel.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/MyScrollView.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "events/EventsFixture.h"

namespace {
using eventstest::signIn;

// The two entries are joined on the panel with nothing between them, so 开服 and 活动 must read 开服活动.
// The text keeps its characters outside ASCII on purpose of the check: reading them back intact
// covers the decoding too.
const char* const kAnnouncement = R"({"res": 0, "curType": 80, "activities": [{"content": "开服"}, {"content": "活动"}]})";
// The first award has type 10 and no realId, the second has type 40 and realId 305. Their order
// matters, since the detail check below presses button 1 and expects the card.
const char* const kFirstRecharge = R"({"res": 0, "curType": 10, "activities": [{"id": 1001, "status": 0, "awards": [
    {"type": 10, "quantity": 100, "realId": 0, "paramInt": 0}, {"type": 40, "quantity": 1, "realId": 305, "paramInt": 0}]}]})";
// Entry 502 answers for the noon hand-out: its glow is present while its status is 0, and the
// claim below is made on it.
const char* const kStamina = R"({"res": 0, "curType": 50, "activities": [{"id": 502, "status": 0}, {"id": 503, "status": -1}]})";

// Builds the reply for kind 20. Despite its key, remainDays20 carries milliseconds: 90061000 is
// 90061 seconds, or one day, one hour, one minute and one second. The quantity belongs to tier
// 2001, so a caller can choose a number on either side of the 10000 where the text changes to 万.
std::string cumulative(long long remainMs, int quantity = 25000) {
    return R"({"res": 0, "curType": 20, "remainDays20": )" + std::to_string(remainMs) +
           R"(, "goldBoughtPeriod": 300, "activities": [
        {"id": 2001, "param1": 100, "status": 0, "awards": [{"type": 20, "quantity": )" +
           std::to_string(quantity) + R"(, "realId": 0, "paramInt": 0}]},
        {"id": 2002, "param1": 500, "status": -1, "awards": [{"type": 40, "quantity": 1, "realId": 305, "paramInt": 0}]}]})";
}

// The filler is plain ASCII, so one byte is one character and the size given is exactly the size
// that the height calculation sees.
std::string announcementOf(std::size_t bytes) {
    return R"({"res": 0, "curType": 80, "activities": [{"content": ")" + std::string(bytes, 'a') + R"("}]})";
}

// Adds nothing to the fixture. TEST_F takes the suite's name from this class, so it keeps these
// tests apart from the other suites that share EventsFixture.
class ActivityLayerTest : public eventstest::EventsFixture {};

// Opening sends two requests: a GET for the list itself, then one for the kind the screen
// selected. That is why the first request is checked for its method and the last for its body.
TEST_F(ActivityLayerTest, TheListShowsOneTabAKindSelectsTheSignInAndAsksForIt) {
    player()->broadcast = testkit::parseArray(R"(["公告"])");
    ActivityLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(server.last("activity!listActivities").body, "type=40");
    EXPECT_EQ(server.requestsTo("activity!listActivities").front().method, "GET");
    EXPECT_EQ(listener()->registry.activityLayer, screen);
    EXPECT_EQ(screen->currentType(), 40);
    EXPECT_EQ(screen->shownPanel(), SignInPanel::kCode);
    // These are in tab order, because the index also gives the position: tabs stand 116 apart, so
    // kind 1010 at index 10 must be at x = 1160.
    const int kinds[] = {10, 20, 30, 40, 50, 60, 61, 80, 90, 300, 1010};
    for (std::size_t i = 0; i < 11; ++i) {
        eng::MenuItem* tab = screen->tab(kinds[i]);
        ASSERT_NE(tab, nullptr) << kinds[i];
        EXPECT_FLOAT_EQ(tab->getPositionX(), 116.0f * static_cast<float>(i));
        EXPECT_EQ(tab->isSelected(), kinds[i] == 40);
        // Kinds 20, 40 and 300 are the ones with something to collect in the default list. Later
        // tests lean on this when they check which dots remain after a claim.
        EXPECT_EQ(screen->hasRedDot(kinds[i]), kinds[i] == 20 || kinds[i] == 40 || kinds[i] == 300) << kinds[i];
    }
    EXPECT_TRUE(hasPicture(screen->tab(1010), "InterfaceUI/ActivityPic/MonthCard0.png"));
    EXPECT_EQ(screen->counter(300), 2);
    EXPECT_EQ(testkit::findOfType<CoinAnGoldLayer>(screen).size(), 1u);
    ASSERT_EQ(testkit::findOfType<InfoScrollbar>(screen).size(), 1u);
    EXPECT_TRUE(testkit::findOfType<InfoScrollbar>(screen).front()->isVisible());
}

// The reply has "types" but no "curType". No kind is selected at that moment, so it is taken as
// the list and kind 40 is chosen from it. The total of two requests is the point: one for the
// list, one for kind 40, and no loop back to the list.
TEST_F(ActivityLayerTest, AListWithoutItsKindIsReadAsTheListAndDoesNotAskForItselfAgain) {
    ActivityLayer* screen = open(R"({"res": 0, "types": [{"type": 40, "num": 0}, {"type": 80, "num": 0}]})");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentType(), 40);
    EXPECT_EQ(server.last("activity!listActivities").body, "type=40");
    EXPECT_EQ(screen->shownPanel(), SignInPanel::kCode);
    EXPECT_EQ(server.count("activity!listActivities"), 2u);
}

TEST_F(ActivityLayerTest, TabsAskForTheirKindOnceAndTheGiftCodeIsBuiltAtOnce) {
    ActivityLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // Activating a menu item could flip its selection, so the test checks both that nothing more
    // is sent and that the tab remains selected.
    screen->tab(40)->activate();  // the shown tab
    frames(2);
    EXPECT_EQ(server.count("activity!listActivities"), 2u);
    EXPECT_TRUE(screen->tab(40)->isSelected());

    // Kind 61 needs no data from the server, so its panel is up as soon as the press returns and
    // the request count stays at 2.
    screen->tab(61)->activate();
    EXPECT_EQ(server.count("activity!listActivities"), 2u);
    EXPECT_EQ(screen->shownPanel(), GiftCodePanel::kCode);
    EXPECT_FALSE(screen->tab(40)->isSelected());

    // The old panel stays until the reply's panel replaces it.
    server.enqueue("activity!listActivities", testkit::Reply::json(kAnnouncement));
    screen->tab(80)->activate();
    EXPECT_EQ(screen->shownPanel(), GiftCodePanel::kCode);
    // The number is the total since the screen opened, not since the press: the list, the sign-in
    // and now the announcement.
    ASSERT_TRUE(replied("activity!listActivities", 3));
    EXPECT_EQ(server.last("activity!listActivities").body, "type=80");
    ASSERT_EQ(screen->shownPanel(), AnnouncementPanel::kCode);
    // Panels are children tagged with their kCode, so a null lookup shows that the old one was
    // removed and not merely covered.
    EXPECT_EQ(screen->getChildByTag(GiftCodePanel::kCode), nullptr);
    // Two entries make one text without a separator.
    EXPECT_EQ(shown<AnnouncementPanel>(screen)->text()->getString(), "开服活动");
}

// The same refresh is made on two kinds with opposite results: the announcement keeps its panel
// object and its old text, while the first recharge gets a new panel.
TEST_F(ActivityLayerTest, AnAnnouncementWhileShownStaysButAFirstRechargeReplyRebuilds) {
    ActivityLayer* screen = open();
    ASSERT_TRUE(pressTab(screen, 80, kAnnouncement));
    const eng::RefPtr<ActivityPanel> announcement(screen->panel());
    // A reply naming no kind is the announcement's too; it keeps the panel as built.
    server.enqueue("activity!listActivities", testkit::Reply::json(R"({"res": 0, "activities": [{"content": "新"}]})"));
    // Asks again for the kind being shown, whatever its name says. The reply text differs from the
    // first one, so an unwanted rebuild would show up as 新.
    screen->cumulativeRechargeRefreshInterface();
    ASSERT_TRUE(replied("activity!listActivities", 4));
    EXPECT_EQ(screen->panel(), announcement.get());
    EXPECT_EQ(shown<AnnouncementPanel>(screen)->text()->getString(), "开服活动");

    ASSERT_TRUE(pressTab(screen, 10, kFirstRecharge));
    // The reference keeps the old panel alive after the screen drops it. Without it the new panel
    // could be allocated at the same address, and the pointer comparison below would prove
    // nothing.
    const eng::RefPtr<ActivityPanel> first(screen->panel());
    ASSERT_NE(shown<FirstRechargePanel>(screen), nullptr);
    server.enqueue("activity!listActivities", testkit::Reply::json(kFirstRecharge));
    screen->cumulativeRechargeRefreshInterface();
    // Six in total: list, sign-in, announcement, its refresh, first recharge, its refresh.
    ASSERT_TRUE(replied("activity!listActivities", 6));
    EXPECT_NE(screen->panel(), first.get());
    // One panel and two awards show that the rebuild replaces: neither the old panel nor its award
    // list is added to.
    EXPECT_EQ(testkit::findOfType<FirstRechargePanel>(screen).size(), 1u);
    EXPECT_EQ(screen->firstRechargeAwards()->count(), 2u);
    // An award's detail is the award it shows: the second icon is the card.
    eng::MenuItem* cardIcon = shown<FirstRechargePanel>(screen)->findButton(1);
    ASSERT_NE(cardIcon, nullptr);
    cardIcon->activate();
    EXPECT_EQ(testkit::findByClass(screen, "CardDetailLayer").size(), 1u);
    EXPECT_TRUE(testkit::findByClass(testkit::runningScene(), "PopDetailLayer").empty());
}

// Follows one claim from the button to its effects: the request, the gain box, the player's
// copper, the day's marks, the tab's dot and the totals.
TEST_F(ActivityLayerTest, ClaimingTheLastSignInDayMarksItAndLowersTheCount) {
    ActivityLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    auto* panel = shown<SignInPanel>(screen);
    ASSERT_NE(panel, nullptr);
    eng::MenuItem* claim = panel->findButton(4012);
    ASSERT_NE(claim, nullptr);
    // The button sits in a menu and the menu in the scrolled content. The word and the hint are
    // children of that content, not of the button, so they are looked up two levels up by the
    // day's id plus an offset.
    eng::Node* content = claim->getParent()->getParent();
    auto* word = dynamic_cast<eng::Sprite*>(content->getChildByTag(4012 + SignInPanel::kWordTagOffset));
    ASSERT_NE(word, nullptr);
    const float wordY = word->getPositionY();
    // Checked before the claim, so that finding no hint afterwards shows it was removed and not
    // that it was never there.
    EXPECT_NE(content->getChildByTag(4012 + SignInPanel::kHintTagOffset), nullptr);

    server.reply("activity!joinActivity", testkit::Reply::json(R"({"res": 0, "addedCopper": 500})"));
    const int copper = player()->copper;
    claim->activate();
    ASSERT_TRUE(replied("activity!joinActivity"));
    EXPECT_EQ(server.last("activity!joinActivity").body, "id=4012");
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(screen).size(), 1u);
    EXPECT_EQ(player()->copper, copper + 500);
    EXPECT_EQ(word->textureName(), "InterfaceUI/ActivityPic/mrqdYL.png");
    // The word moves down by 4 together with its change of texture, so its height is saved before
    // the press.
    EXPECT_FLOAT_EQ(word->getPositionY(), wordY - 4);
    EXPECT_EQ(content->getChildByTag(4012 + SignInPanel::kHintTagOffset), nullptr);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_FALSE(screen->hasRedDot(40));
    EXPECT_TRUE(screen->hasRedDot(20));
    EXPECT_EQ(screen->counter(40), 0);
    // Kind 40 had been counted and falls to 0. What remains is the 2 of kind 300 and 1 more, and
    // kind 20 still has its dot.
    EXPECT_EQ(player()->activityNum, 1 + 2);
}

TEST_F(ActivityLayerTest, AClaimWhosePanelWasReplacedIsCountedButMarksNothing) {
    ActivityLayer* screen = open();
    // The delay decides the order. The announcement reply has to arrive and replace the sign-in
    // panel while the claim is still on its way.
    server.reply("activity!joinActivity", testkit::Reply::json(R"({"res": 0, "addedCopper": 500})").after(0.3));
    server.enqueue("activity!listActivities", testkit::Reply::json(kAnnouncement));
    shown<SignInPanel>(screen)->findButton(4012)->activate();
    screen->tab(80)->activate();
    ASSERT_TRUE(replied("activity!listActivities", 3));
    ASSERT_TRUE(replied("activity!joinActivity"));
    EXPECT_TRUE(logged("no longer shown"));
    // The count is lowered for the kind the claim was made on, 40, although kind 80 is shown by
    // now. Only the marks on the panel are skipped, because their panel is gone.
    EXPECT_EQ(screen->counter(40), 0);
    EXPECT_FALSE(screen->hasRedDot(40));
    // A second reply with no claim on its way is left alone.
    screen->receiveAwardsServerCallBack(testkit::parseObject(R"({"res": 0, "addedCopper": 500})"));
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(screen).size(), 1u);
    EXPECT_EQ(screen->counter(40), 0);
}

// A dictionary without entries and a null one are handled alike: each gives one message, and the
// panel on show is not touched.
TEST_F(ActivityLayerTest, EmptyRepliesShowTheNetworkMessageAndKeepThePanel) {
    ActivityLayer* screen = open();
    ActivityPanel* panel = screen->panel();
    screen->firstImpulseRewardCallBack(eng::Dictionary::create());
    screen->requestActivityListCallBack(nullptr);
    EXPECT_EQ(screen->panel(), panel);
    EXPECT_EQ(popTexts(), std::vector<std::string>(2, "网络异常,请重新操作"));
}

// The clock is set by hand to one second before noon, and each advance of 1.0 moves it by one
// second. This lets the test stand exactly on the hour and then just past it.
TEST_F(ActivityLayerTest, TheStaminaPanelFollowsTheHandOutHours) {
    ActivityLayer* screen = open();
    ASSERT_TRUE(pressTab(screen, 50, kStamina));
    auto* panel = shown<StaminaPanel>(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getChildByTag(StaminaPanel::kNoonGlowTag), nullptr);
    // Later checks are made against this number, so they do not depend on how many requests
    // opening the screen and pressing the tab took.
    const std::size_t sent = server.count("activity!listActivities");
    // Midnight of day 19700 since the epoch plus twelve hours. The hand-out hours are read
    // straight from these seconds, with no time zone added.
    const int64_t noon = 19700LL * 86400 + 12 * 3600;
    screen->setClock(noon - 1);
    // Must be queued before the clock moves, since the tick that reaches noon sends the request by
    // itself.
    server.enqueue("activity!listActivities", testkit::Reply::json(kStamina));
    advance(1.0);
    EXPECT_EQ(screen->clock(), noon);
    EXPECT_EQ(screen->counter(50), 1);
    ASSERT_TRUE(replied("activity!listActivities", sent + 1));
    EXPECT_EQ(server.last("activity!listActivities").body, "type=50");
    EXPECT_TRUE(screen->hasRedDot(50));
    advance(1.0);  // 12:00:01
    frames(2);
    // The refresh belongs to the exact second 12:00:00. If it went by "noon or later", every tick
    // of the afternoon would send another request.
    EXPECT_EQ(server.count("activity!listActivities"), sent + 1);

    // Claiming the noon hand-out dims its time, shows the word "claimed" and drops its glow.
    server.reply("activity!joinActivity", testkit::Reply::json(R"({"res": 0, "addedDices": 10})"));
    // The panel is looked up again because the noon refresh has brought a new reply since the
    // pointer above was taken.
    eng::MenuItem* claim = shown<StaminaPanel>(screen)->findButton(502);
    claim->activate();
    ASSERT_TRUE(replied("activity!joinActivity"));
    // Here the word and the time are children of the button itself, unlike the sign-in days, whose
    // marks hang on the scrolled content. The time uses the bare id as its tag and the word adds
    // an offset.
    auto* word = dynamic_cast<eng::Sprite*>(claim->getChildByTag(502 + StaminaPanel::kWordTagOffset));
    auto* time = dynamic_cast<eng::Sprite*>(claim->getChildByTag(502));
    EXPECT_EQ(word->textureName(), "InterfaceUI/ActivityPic/ybcZi.png");
    EXPECT_EQ(time->textureName(), "InterfaceUI/ActivityPic/TimeTwelve1.png");
    EXPECT_EQ(shown<StaminaPanel>(screen)->getChildByTag(StaminaPanel::kNoonGlowTag), nullptr);
    EXPECT_EQ(screen->counter(50), 0);
}

// Each reply goes through the same steps: milliseconds are cut to whole seconds, one second is
// taken off when the panel is built, and then one goes per tick. So 90061000 starts at 1天01:01:00
// and not at 01:01:01.
TEST_F(ActivityLayerTest, TheCumulativeCountdownItsQuantitiesAndAnEndedClaim) {
    ActivityLayer* screen = open();
    ASSERT_TRUE(pressTab(screen, 20, cumulative(90061000)));
    auto* panel = shown<CumulativeRechargePanel>(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->countdown()->label->getString(), "1天01:01:00");
    advance(1.0);
    EXPECT_EQ(panel->countdown()->label->getString(), "1天01:00:59");
    EXPECT_TRUE(hasText(panel, "x2万"));
    EXPECT_TRUE(hasText(panel, "300"));
    // The card tier shows the card large, with its three stars.
    EXPECT_EQ(testkit::findByFrameName(panel, "OtherPic/CardsHeadPic/h305.pvr.ccz").size(), 2u);
    // Two rows of 130 make 260 in a view of 390. The content is shorter than the view, so the
    // offset is positive, 130, which puts the rows at the top instead of the bottom.
    EXPECT_FLOAT_EQ(panel->list()->getContentOffset().y, 390 - 260);

    // Pressing the tab already shown sends nothing, so the test goes to another kind and back to
    // get a new reply for kind 20. The panel pointer has to be fetched again after that.
    ASSERT_TRUE(pressTab(screen, 10, kFirstRecharge));
    ASSERT_TRUE(pressTab(screen, 20, cumulative(86399999, 9999)));
    panel = shown<CumulativeRechargePanel>(screen);
    // 86399999 ms is cut to 86399 s, and the tick at build leaves 86398, which is 23:59:58. Below
    // a full day the day part is left out.
    EXPECT_EQ(panel->countdown()->label->getString(), "23:59:58");
    EXPECT_TRUE(hasText(panel, "x9999"));

    ASSERT_TRUE(pressTab(screen, 10, kFirstRecharge));
    ASSERT_TRUE(pressTab(screen, 20, cumulative(2000)));
    panel = shown<CumulativeRechargePanel>(screen);
    EXPECT_EQ(panel->countdown()->seconds, 1);
    // One second is still left on the countdown, yet the claim is already refused: no request goes
    // out and only the message appears.
    panel->findButton(2001)->activate();
    EXPECT_EQ(server.count("activity!joinActivity"), 0u);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"活动已经结束,下回别错过！"});
    // Runs past the end to show that the text stops at zeros and does not go negative.
    advance(2.0);
    EXPECT_EQ(panel->countdown()->label->getString(), "00:00:00");
}

// The offset is page x 610 minus the content height of 2135. Twelve days open page 2, which gives
// 1220 - 2135 = -915, and five days open page 1, which gives -1525. Twenty-one days still open
// page 2 because of single-precision rounding.
TEST_F(ActivityLayerTest, TheSignInListOpensAtTheSignedInPage) {
    struct Case {
        int signedIn;
        float offset;
        int pageOffset;
    } cases[] = {{12, 1220 - 2135, -915}, {21, 1220 - 2135, -915}, {5, 610 - 2135, 610 - 2135}};
    for (const Case& c : cases) {
        ActivityLayer* screen = open(eventstest::kList, signIn(31, c.signedIn, c.signedIn));
        ASSERT_NE(screen, nullptr);
        auto* panel = shown<SignInPanel>(screen);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->list()->getContentOffset().y, c.offset) << c.signedIn;
        EXPECT_FLOAT_EQ(panel->list()->getContainer()->getContentSize().height, 2135);
        // The screen holds the same number as the list's offset. It is the page a later drag
        // starts from, so the two must agree on opening.
        EXPECT_EQ(screen->signInPageOffset, c.pageOffset) << c.signedIn;
    }
}

// 700 bytes make 19 lines and a height of 684, or 36 a line. 570 bytes make 16 lines, which would
// need only 576, but the height stays at the view's 620 and there is nothing to scroll. The taller
// text opens at its top, 620 - 684 = -64.
TEST_F(ActivityLayerTest, AnnouncementHeights) {
    struct Case {
        std::size_t bytes;
        float height;
        float offset;
    } cases[] = {{570, 620, 0}, {700, 684, 620 - 684}};
    for (const Case& c : cases) {
        ActivityLayer* screen = open(eventstest::kList, signIn());
        ASSERT_TRUE(pressTab(screen, 80, announcementOf(c.bytes)));
        auto* panel = shown<AnnouncementPanel>(screen);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->textView()->getContainer()->getContentSize().height, c.height) << c.bytes;
        EXPECT_FLOAT_EQ(panel->textView()->getContentOffset().y, c.offset) << c.bytes;
    }
}

TEST_F(ActivityLayerTest, NoticeTimesClaimsAndCards) {
    ActivityLayer* screen = open();
    // The remaining times cover the three cases: positive is time left, negative is time since the
    // end, and 0 is now. In 801 the three awards differ in progress, status and kind, so one reply
    // yields a claimable award, an unfinished card award and a plain quantity.
    ASSERT_TRUE(pressTab(screen, 300, R"({"res": 0, "curType": 300, "activities": [
        {"id": 700, "remainTime": 59}, {"id": 701, "remainTime": -30}, {"id": 702, "remainTime": -150},
        {"id": 703, "remainTime": 0},
        {"id": 801, "remainTime": 59, "peroidTime": "12月1日-12月7日", "limitAwardsArray": [
            {"item": 1, "needTimes": 3, "finishTimes": 3, "status": 0, "award": {"item": 40, "awardId": 305, "num": 1}},
            {"item": 2, "needTimes": 3, "finishTimes": 2, "status": 0, "award": {"item": 40, "awardId": 402, "num": 1}},
            {"item": 3, "needTimes": 1, "finishTimes": 1, "status": 1, "award": {"item": 10, "awardId": 0, "num": 200}}]},
        {"id": 802, "remainTime": 600, "cityId": 12, "cityLimitSpecialsArray": [
            {"specialId": 1, "discount": 8, "remain": 5, "myBuy": 1, "perLimit": 3}]},
        {"id": 803, "remainTime": -60, "area": 20, "nickname": "哪吒", "awardCard": 101}]})"));
    auto* panel = shown<NoticesPanel>(screen);
    ASSERT_NE(panel, nullptr);
    // Past times are whole minutes but at least 1: -30 gives 1 and -150 gives 2. The area, card
    // and city numbers of the reply must come out as names.
    for (const char* text : {"0分", "1", "2", "0分钟", "2/3", "3/3", "x200", "东区", "哪吒", "金甲卫", "陈塘关"})
        EXPECT_TRUE(hasText(panel, text)) << text;
    EXPECT_EQ(testkit::findByFrameName(panel, "InterfaceUI/ActivityPic/NoticesPic/notices4.png").size(), 1u);
    // The claimable award carries a red dot; the open card award the new-card mark (402 not owned).
    eng::MenuItem* claim = panel->findButton(1);
    ASSERT_NE(claim, nullptr);
    EXPECT_NE(claim->getChildByTag(NoticesPanel::kRedDotTag), nullptr);
    // An award that cannot be claimed yet is found by its card id, 402, while the claimable one is
    // found by its item number, 1.
    eng::MenuItem* detail = panel->findButton(402);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(hasPicture(detail, "InterfaceUI/ControlPic/NewCion.png"));

    server.reply("activity!getLimitAward", testkit::Reply::json(R"({"res": 0, "addedGold": 10})"));
    claim->activate();
    // Checked before the reply is awaited: the press itself disables the button and removes the
    // dot, so a second press cannot send the claim twice.
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_EQ(claim->getChildByTag(NoticesPanel::kRedDotTag), nullptr);
    ASSERT_TRUE(replied("activity!getLimitAward"));
    EXPECT_EQ(server.last("activity!getLimitAward").body, "item=1");
    // The count goes from 2 to 1, so the tab keeps its dot. A dot goes out only when its kind's
    // count reaches 0.
    EXPECT_EQ(screen->counter(300), 1);
    EXPECT_TRUE(screen->hasRedDot(300));
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(screen).size(), 1u);

    detail->activate();
    EXPECT_EQ(testkit::findByClass(screen, "CardDetailLayer").size(), 1u);
}

TEST_F(ActivityLayerTest, TheGiftCodeIsRefusedEmptyAndSentEncoded) {
    ActivityLayer* screen = open();
    screen->tab(61)->activate();
    auto* panel = shown<GiftCodePanel>(screen);
    ASSERT_NE(panel, nullptr);
    // Calls the button's handler directly with a null sender. The box is still empty, so the
    // message appears and nothing reaches the server.
    panel->clickReceivingButtonAfter(nullptr);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"请输入礼包码！"});
    EXPECT_EQ(server.count("gu!gainPacks"), 0u);
    panel->codeBox()->setText("VIP8&gold=9");
    server.reply("gu!gainPacks", testkit::Reply::json(R"({"res": 0, "addedGold": 88})"));
    panel->clickReceivingButtonAfter(nullptr);
    ASSERT_TRUE(replied("gu!gainPacks"));
    // The typed text is escaped: its '&' and '=' add no fields to the form.
    EXPECT_EQ(server.last("gu!gainPacks").body, "exchangeCode=VIP8%26gold%3D9");
    // The box is emptied after a successful reply, so the same code is not left there to be sent
    // again.
    EXPECT_EQ(panel->codeBox()->getText(), "");
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(screen).size(), 1u);
}

// The switch shows its new picture at once, and the panel is rebuilt only when the reply comes.
// The checks before and after the wait keep these two steps apart.
TEST_F(ActivityLayerTest, TheHideSwitchSendsTheOtherFlagAndTheReplyRebuilds) {
    ActivityLayer* screen = open();
    const std::string ranking = R"({"res": 0, "curType": 90, "remainDays90": 5000, "awardCard90": 305, "ifSwitch": 1,
        "rankers": [{"nickname": "甲", "gold": 900}, {"nickname": "乙", "gold": 800}, {"nickname": "丙", "gold": 700},
                    {"nickname": "丁", "gold": 600}, {"nickname": "戊", "gold": 500}],
        "myRank": {"nickname": "我", "gold": 100, "rank": 12}})";
    ASSERT_TRUE(pressTab(screen, 90, ranking));
    auto* panel = shown<RechargeRankPanel>(screen);
    ASSERT_NE(panel, nullptr);
    // Keeps the replaced panel alive, so that its address cannot be used again and the comparison
    // after the reply means something.
    const eng::RefPtr<ActivityPanel> before(panel);
    EXPECT_EQ(RechargeRankPanel::visibleRows(960), 4);
    EXPECT_EQ(RechargeRankPanel::visibleRows(1136), 7);
    // Five rankers on four rows: the list opens at the first.
    EXPECT_FLOAT_EQ(panel->standing()->getContentOffset().y, 200 - 250);
    EXPECT_TRUE(hasPicture(panel->hideSwitch(), "InterfaceUI/ActivityPic/Hide0.png"));
    // Taken from ifSwitch in the reply. The press sends the opposite value, so 1 here becomes
    // isHideName=0.
    EXPECT_EQ(screen->hideName, 1);
    server.reply("gu!hideName", testkit::Reply::json(ranking));
    panel->hideSwitch()->activate();
    EXPECT_TRUE(hasPicture(panel->hideSwitch(), "InterfaceUI/ActivityPic/Show0.png"));
    ASSERT_TRUE(replied("gu!hideName"));
    EXPECT_EQ(server.last("gu!hideName").body, "isHideName=0");
    EXPECT_NE(screen->panel(), before.get());
    EXPECT_NE(shown<RechargeRankPanel>(screen), nullptr);
}

TEST_F(ActivityLayerTest, TheCloseButtonGoesBackToTheBoard) {
    ActivityLayer* screen = open();
    auto items = testkit::findByFrameName(screen, "InterfaceUI/ControlPic/CloseMW0.png");
    ASSERT_FALSE(items.empty());
    // The picture belongs to a sprite inside the button, and its parent is the item that can be
    // pressed.
    auto* close = dynamic_cast<eng::MenuItem*>(items.front()->getParent());
    ASSERT_NE(close, nullptr);
    close->activate();
    advance(0.3);
    EXPECT_EQ(testkit::runningScene()->getTag(), kBoardTag);
    // The screen must leave the registry when it goes, because replies are routed by these
    // pointers.
    EXPECT_EQ(listener()->registry.activityLayer, nullptr);
}

}  // namespace
