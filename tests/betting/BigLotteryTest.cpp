/*
 * Drives the lottery screen through its two bets, a number with a chosen stake and three elements
 * dragged into slots. A test opens the screen from an arrival event, makes its choices by calling
 * the screen or by simulated touches, and buys. It then compares the request sent, the player's
 * money and what the screen shows. Bets that the screen turns down itself are checked by the
 * request count at the server staying put.
 */
#include "Events/BigLottery.h"

#include <gtest/gtest.h>

#include "BettingFixture.h"
#include "Other/MyScrollView.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"

namespace bettingtest {
namespace {

// One number bet of 2000 copper on 7 and two past element bets. Several tests count on these: the
// stake labels, the sum after a second bet on 7, and a strip too short to scroll.
const char* const kArrival = R"({"ysgCard": 203, "odds": 30,
  "sgBets": [{"betGold": 0, "betCopper": 2000, "betNum": 7}],
  "ysgBets": [[10, 20, 30], [40, 40, 50]]})";

class BigLotteryTest : public BettingFixture {
protected:
    BigLottery* open(const char* arrival = kArrival) {
        eng::RefPtr<eng::Dictionary> event = testkit::parseObject(arrival);
        BigLottery* screen = BigLottery::create(event.get());
        scene->addChild(screen);
        return screen;
    }
    // Reads the reply count before buying and then waits for one more. Use it only where a request
    // is sent, even one the server refuses; where the screen stops the purchase, call buy
    // directly, as no reply would come.
    bool bet(BigLottery* screen) {
        const unsigned long before = listener()->routedCount();
        screen->buy(nullptr);
        return routed(before);
    }
    static void chooseStake(BigLottery* screen, int button) {
        eng::Node* menu = screen->numberLayer()->getChildByTag(BigLottery::kStakeMenuTag);
        screen->clickBullionsOrCoinsMenuAfter(menu ? menu->getChildByTag(button) : nullptr);
    }
    static eng::Point centreOf(const eng::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
    // A finger from one point to another, then the 0.1 s the element takes to settle.
    static void drag(const eng::Point& from, const eng::Point& to) {
        // The move goes by way of the midpoint, so the screen sees a finger under way and not a
        // single jump. With equal points this is a tap. The time advanced, 0.2 s, is twice what
        // the element needs to settle.
        eng::TouchDispatcher& touches = eng::Director::instance().touchDispatcher();
        touches.touchDown(1, from);
        touches.touchMove(1, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        touches.touchMove(1, to);
        touches.touchUp(1, to);
        testkit::advanceSeconds(0.2);
    }
    static eng::Node* slotPicture(BigLottery* screen, int k) {
        return screen->slot(k)->getChildByTag(BigLottery::kSlotPictureTag);
    }
};

// The marks and stakes come from the arrival alone, before any bet is made: 7 is marked and shows
// 2000 copper and 0 gold, while 8 has no mark and shows 0.
TEST_F(BigLotteryTest, AnArrivalShowsItsNumberBetsAndChoosingANumberShowsItsStakes) {
    BigLottery* screen = open();
    EXPECT_EQ(screen->shownTab(), 1);
    EXPECT_NE(screen->cell(7)->getChildByTag(BigLottery::kBoughtMarkTag), nullptr);
    EXPECT_EQ(screen->cell(8)->getChildByTag(BigLottery::kBoughtMarkTag), nullptr);
    EXPECT_EQ(textOf(screen->numberLayer(), BigLottery::kOddsLabelTag), "30");
    screen->hitsBets(screen->cell(7));
    EXPECT_EQ(screen->chosenNumber(), 7);
    EXPECT_EQ(textOf(screen->numberLayer(), BigLottery::kCopperLabelTag), "2000");
    EXPECT_EQ(textOf(screen->numberLayer(), BigLottery::kGoldLabelTag), "0");
    screen->hitsBets(screen->cell(8));
    EXPECT_EQ(textOf(screen->numberLayer(), BigLottery::kCopperLabelTag), "0");
}

// Both bet lists are missing from the event, not just empty, and the screen must open all the
// same.
TEST_F(BigLotteryTest, AnArrivalWithoutBetsHasNoMarksAndNoStrip) {
    BigLottery* screen = open(R"({"ysgCard": 203, "odds": 30})");
    for (int n = 1; n <= 36; ++n) EXPECT_EQ(screen->cell(n)->getChildByTag(BigLottery::kBoughtMarkTag), nullptr) << n;
    EXPECT_EQ(screen->elementLayer()->getChildByTag(BigLottery::kStripTag), nullptr);
}

// At level 14 and with no number chosen, both checks would stop a gold stake, and only the level
// message may appear. Button 1 is a copper stake without the level limit, so the missing number is
// reported next. Neither attempt reaches the server.
TEST_F(BigLotteryTest, TheLevelIsCheckedBeforeTheNumber) {
    player()->level = 14;
    BigLottery* screen = open();
    chooseStake(screen, 4);
    EXPECT_EQ(screen->stakeButton(), 4);
    screen->buy(nullptr);
    EXPECT_TRUE(says("等级须达到15级才能使用元宝购买"));
    EXPECT_FALSE(says("请先选择号码"));
    chooseStake(screen, 1);
    screen->buy(nullptr);
    EXPECT_TRUE(says("请先选择号码"));
    EXPECT_EQ(server.count("city!betSG"), 0u);
}

TEST_F(BigLotteryTest, ANumberBetIsBookedOnceAVisit) {
    BigLottery* screen = open();
    screen->hitsBets(screen->cell(7));
    chooseStake(screen, 2);
    ASSERT_TRUE(bet(screen));
    const testkit::RecordedRequest sent = server.last("city!betSG");
    // Stake button 2 is sent as 2000 of kind 2. Together with the 2000 from the arrival the label
    // then shows 4000, while the player pays only the new 2000.
    EXPECT_EQ(sent.body, "betCount=2000&betKind=2&betNum=7");
    EXPECT_TRUE(screen->numberBought());
    EXPECT_EQ(player()->copper, 50000 - 2000);
    EXPECT_EQ(textOf(screen->numberLayer(), BigLottery::kCopperLabelTag), "4000");
    EXPECT_TRUE(says("购买成功"));
    screen->buy(nullptr);
    EXPECT_TRUE(says("您已购买过了"));
    EXPECT_EQ(server.count("city!betSG"), 1u);
    // The same reply again books nothing more.
    eng::RefPtr<eng::Dictionary> again = testkit::parseObject(R"({"res": 0})");
    // The callback is called directly, without a request, to show that a success reply after the
    // booking does not take the copper a second time.
    screen->bigBetsCallBack(BigLottery::Bet::Number, again.get());
    EXPECT_EQ(player()->copper, 50000 - 2000);

    screen->removeFromParent();
    // The limit belongs to the screen object, so a new one accepts a bet again. It starts from the
    // same arrival, which lists only number 7; with the new bet on 12 that makes two entries.
    // Button 5 costs 100 gold.
    BigLottery* next = open();
    next->hitsBets(next->cell(12));
    chooseStake(next, 5);
    ASSERT_TRUE(bet(next));
    EXPECT_EQ(server.count("city!betSG"), 2u);
    EXPECT_EQ(player()->gold, 5000 - 100);
    EXPECT_EQ(next->bets()->count(), 2u);
}

// The tab changes between the request and its reply. The reply must be booked by the kind of bet
// that was sent and not by the tab shown: 500 copper goes, the stake when no button was pressed,
// and the gold an element bet would cost stays.
TEST_F(BigLotteryTest, ANumberBetReplyArrivingOnTheElementTabIsStillANumberBet) {
    BigLottery* screen = open();
    screen->hitsBets(screen->cell(3));
    const unsigned long before = listener()->routedCount();
    screen->buy(nullptr);
    screen->selectLayer(screen->tabButton(2));
    ASSERT_EQ(screen->shownTab(), 2);
    ASSERT_TRUE(routed(before));
    EXPECT_TRUE(screen->numberBought());
    EXPECT_FALSE(screen->elementBought());
    EXPECT_EQ(player()->gold, 5000);
    EXPECT_EQ(player()->copper, 50000 - 500);
    EXPECT_NE(screen->cell(3)->getChildByTag(BigLottery::kBoughtMarkTag), nullptr);
}

TEST_F(BigLotteryTest, ARefusedBetChangesNothing) {
    // Replaces the success reply from the fixture for this test. The bet is sent and answered, but
    // with a result other than 0, so neither the money nor the mark may change.
    server.reply("city!betSG", testkit::Reply::json(R"({"res": 2})"));
    BigLottery* screen = open();
    screen->hitsBets(screen->cell(3));
    ASSERT_TRUE(bet(screen));
    EXPECT_TRUE(says("购买失败,请重新购买"));
    EXPECT_FALSE(screen->numberBought());
    EXPECT_EQ(player()->copper, 50000);
    EXPECT_EQ(screen->cell(3)->getChildByTag(BigLottery::kBoughtMarkTag), nullptr);
}

// Follows one screen through a whole element bet, so each step builds on the slots left by the one
// before. Sources 0 and 2 stand for elements 10 and 30, and 0 marks an empty slot.
TEST_F(BigLotteryTest, ElementsAreDraggedIntoTheSlotsOnlyFromTheSources) {
    BigLottery* screen = open();
    screen->selectLayer(screen->tabButton(2));
    ASSERT_TRUE(screen->isTouchEnabled());
    const eng::Point slot1 = screen->slot(1)->getPosition();
    const eng::Point slot2 = screen->slot(2)->getPosition();
    drag(centreOf(screen->source(0)), slot1);
    EXPECT_EQ(screen->chosenElements()[0], 10);
    ASSERT_NE(slotPicture(screen, 1), nullptr);
    // A tap outside the sources is no drag: nothing fills a slot, the last element included.
    drag(slot2, slot2);
    EXPECT_EQ(screen->chosenElements()[1], 0);
    EXPECT_EQ(slotPicture(screen, 2), nullptr);
    EXPECT_EQ(screen->getChildByTag(BigLottery::kDraggedTag), nullptr);
    // A drop outside the slots goes back and changes nothing.
    drag(centreOf(screen->source(3)), {60, 900});
    EXPECT_EQ(screen->chosenElements()[0], 10);
    EXPECT_EQ(screen->chosenElements()[1], 0);
    EXPECT_EQ(screen->getChildByTag(BigLottery::kDraggedTag), nullptr);
    EXPECT_TRUE(screen->isTouchEnabled());
    // A drop on a filled slot replaces its element.
    drag(centreOf(screen->source(2)), slot1);
    EXPECT_EQ(screen->chosenElements()[0], 30);
    // Only slot 1 is filled, so the purchase stops with a message and the slots keep their content
    // for the drags that follow.
    screen->buy(nullptr);
    EXPECT_TRUE(says("请选择完整元素"));
    testkit::advanceSeconds(2.5);  // the message closes by itself
    drag(centreOf(screen->source(2)), slot2);
    drag(centreOf(screen->source(2)), screen->slot(3)->getPosition());
    ASSERT_TRUE(bet(screen));
    // The same element may fill all three slots, since a source is not used up by a drag. The
    // order sent is that of the slots.
    EXPECT_EQ(server.last("city!betYSG").body, "betEles=30,30,30");
    EXPECT_TRUE(screen->elementBought());
    // After the purchase the screen no longer takes touches, so the elements that were bet can't
    // be dragged away.
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_EQ(player()->gold, 5000 - 10);
    screen->buy(nullptr);
    EXPECT_TRUE(says("您已购买过了"));
}

// An element bet costs 10 gold, so 9 is one too few. All three slots are filled first; otherwise
// the message about incomplete elements could come instead.
TEST_F(BigLotteryTest, TooLittleGoldForAnElementBetOffersTheTopUp) {
    player()->gold = 9;
    BigLottery* screen = open();
    screen->selectLayer(screen->tabButton(2));
    for (int k = 1; k <= 3; ++k) drag(centreOf(screen->source(0)), screen->slot(k)->getPosition());
    screen->buy(nullptr);
    EXPECT_TRUE(says("您的元宝数量不够,是否前往充值?"));
    EXPECT_EQ(server.count("city!betYSG"), 0u);
}

TEST_F(BigLotteryTest, ThePastElementBetsStripStepsOnlyWithMoreThanTwo) {
    BigLottery* two = open();
    auto* view = dynamic_cast<MyScrollView*>(two->elementLayer()->getChildByTag(BigLottery::kStripTag));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isTouchEnabled());
    // Each past bet takes 290 of width, so two fill 580 exactly and there is nothing to scroll.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().width, 580);
    two->removeFromParent();

    BigLottery* five = open(R"({"ysgCard": 203, "odds": 30,
        "ysgBets": [[10, 20, 30], [40, 40, 50], [10, 10, 10], [20, 30, 40], [50, 50, 10]]})");
    five->selectLayer(five->tabButton(2));
    view = dynamic_cast<MyScrollView*>(five->elementLayer()->getChildByTag(BigLottery::kStripTag));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isTouchEnabled());
    // Each pull moves the strip on by one bet. Five bets are 1450 wide and 580 stays in view, so
    // the last offset is 580 - 1450 = -870, and a further pull stays there.
    const float expected[] = {-290, -580, -870, -870};
    for (float offset : expected) {
        // A pull of 60 is far less than one bet's width, yet the strip must settle on the next
        // full step. stripOffset holds the goal at once; the view itself gets there after the
        // short animation, so it is compared later.
        view->setContentOffset({five->stripOffset() - 60, 0});
        five->scrollViewMoveOver(view);
        EXPECT_FLOAT_EQ(five->stripOffset(), offset);
        testkit::advanceSeconds(0.3);
        EXPECT_FLOAT_EQ(view->getContentOffset().x, offset);
    }
}

TEST_F(BigLotteryTest, ThePrizeCardAndTheWayOut) {
    BigLottery* screen = open();
    screen->viewCard(nullptr);
    ASSERT_EQ(detailAsked.size(), 1u);
    EXPECT_EQ(detailAsked[0].baseId, 203);
    EXPECT_EQ(detailAsked[0].level, 0);
    // The past draws are handed straight to the callback from the fixture file; no request is made
    // for them here.
    eng::RefPtr<eng::Dictionary> past = testkit::parseObject(fixture("city!listLastFlxResults"));
    screen->listLastBetCallBack(past.get());
    EXPECT_FALSE(testkit::findByTextContaining(testkit::runningScene(), "12-26 20:00       开奖号码       17").empty());
    screen->menuCloseCallback(nullptr);
    EXPECT_EQ(boardMapOpened, 1);
}

}  // namespace
}  // namespace bettingtest
