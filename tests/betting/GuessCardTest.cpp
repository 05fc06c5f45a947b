/*
 * Drives the card betting screen against a scripted server: opening it requests the current
 * period, and the tests then tap buttons, advance the clock or hand a reply straight to a
 * callback. A period is either in its bet phase, where stakes are pending until a bet reply turns
 * them into placed ones, or in its draw phase, where winning types are lit. A reply has to be set
 * before the request it answers, and the routed count has to be read before the action that sends
 * that request.
 */
#include "Events/GuessCard.h"

#include <gtest/gtest.h>

#include "BettingFixture.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace bettingtest {
namespace {

const char* const kOverCap = "小赌怡情，大赌伤身，一千是上限！";
const char* const kNoGold = "元宝数量不足！";
const char* const kPrize = "恭喜！中奖啦...奖金会以邮件方式发送，请稍后查阅！";

class GuessCardTest : public BettingFixture {
protected:
    // Returns only after the first period reply was waited for, so the getters can be read at
    // once. The count is taken before create() so that a request sent from there or from
    // addChild() is noticed. EXPECT is used because the ASSERT macros work only in functions
    // returning void.
    GuessCard* open() {
        const unsigned long before = listener()->routedCount();
        GuessCard* screen = GuessCard::create();
        scene->addChild(screen);
        EXPECT_TRUE(routed(before));
        return screen;
    }
    static void chooseStake(GuessCard* screen, int tag) { screen->clickGoldTypeMenuAfter(screen->stakeButton(tag)); }
    static void tapType(GuessCard* screen, int n) { screen->clickBetTypeMenuAfter(screen->betButton(n)); }
    // Sets the answer for period requests still to come, and it stays in force until replaced. A
    // screen already open keeps its state until it asks again.
    void replyPeriod(const std::string& json) { server.reply("cardbet!gainBets", testkit::Reply::json(json)); }
    static std::string pictureOf(eng::MenuItemImage* button) {
        auto* sprite = dynamic_cast<eng::Sprite*>(button ? button->getNormalImage() : nullptr);
        return sprite ? sprite->textureName() : "<none>";
    }
};

TEST_F(GuessCardTest, BetPhaseShowsThePeriodThePlacedStakesAndTheOdds) {
    GuessCard* screen = open();
    EXPECT_FALSE(screen->drawPhase());
    EXPECT_EQ(screen->secondsLeft(), 185);
    EXPECT_TRUE(says("第 128 期"));
    // Buttons 2 and 8 carry stakes placed before the screen was opened. Button 8 therefore shows
    // its sum and the "b" picture, while button 1, with nothing on it, keeps an empty label and
    // the "a" picture.
    EXPECT_EQ(screen->placed(2), 100);
    EXPECT_EQ(screen->placed(8), 600);
    EXPECT_EQ(textOf(screen->betButton(8), GuessCard::kPlacedLabelBase + 8), "600");
    EXPECT_EQ(textOf(screen->betButton(1), GuessCard::kPlacedLabelBase + 1), "");
    EXPECT_EQ(pictureOf(screen->betButton(8)), "InterfaceUI/GuessCardPic/BetType8b.png");
    EXPECT_EQ(pictureOf(screen->betButton(1)), "InterfaceUI/GuessCardPic/BetType1a.png");
    EXPECT_TRUE(says("30.0"));
    EXPECT_TRUE(screen->stakeButton(301)->isSelected());
    // The countdown counts whole seconds down, as the integer it is.
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(textOf(screen->content(), GuessCard::kCountdownTag), "184");
}

TEST_F(GuessCardTest, StakesStopAtAThousandPerTypeAndAtTheGoldHeld) {
    GuessCard* screen = open();
    // Stake button 303 is worth 500, 302 is worth 100 and 301, selected at the start, is worth 10.
    // Choosing one has to deselect the previous one.
    chooseStake(screen, 303);
    EXPECT_EQ(screen->stake(), 500);
    EXPECT_FALSE(screen->stakeButton(301)->isSelected());
    // Two taps of 500 reach exactly 1000, which is allowed; the next 10 would make 1010 and leaves
    // the pending sum as it was.
    tapType(screen, 1);
    tapType(screen, 1);
    EXPECT_EQ(screen->pending(1), 1000);
    EXPECT_FALSE(says(kOverCap));
    chooseStake(screen, 301);
    tapType(screen, 1);
    EXPECT_TRUE(says(kOverCap));
    EXPECT_EQ(screen->pending(1), 1000);
    EXPECT_EQ(textOf(screen->betButton(1), GuessCard::kPendingLabelBase + 1), "1000");
    EXPECT_EQ(pictureOf(screen->betButton(1)), "InterfaceUI/GuessCardPic/BetType1b.png");
    // 600 already placed on three stars leaves room for 400, not 500.
    chooseStake(screen, 303);
    // Gold cannot be the reason here: 1000 pending plus 500 is well below 5000. The type would
    // hold 600 + 500 = 1100, so the tap adds nothing to it or to the total.
    tapType(screen, 8);
    EXPECT_EQ(screen->pending(8), 0);
    EXPECT_EQ(screen->pendingTotal(), 1000);
}

TEST_F(GuessCardTest, PendingStakesTogetherMayNotPassTheGold) {
    player()->gold = 150;
    GuessCard* screen = open();
    chooseStake(screen, 302);
    tapType(screen, 1);
    EXPECT_EQ(screen->pending(1), 100);
    // Type 3 is empty and far from its cap, but the 100 pending on type 1 counts too: 100 + 100 is
    // more than 150. The refused type must keep its plain picture.
    tapType(screen, 3);
    EXPECT_TRUE(says(kNoGold));
    EXPECT_EQ(screen->pending(3), 0);
    EXPECT_EQ(pictureOf(screen->betButton(3)), "InterfaceUI/GuessCardPic/BetType3a.png");
}

TEST_F(GuessCardTest, ABetSendsEveryPendingPairAndIsBookedOnce) {
    GuessCard* screen = open();
    chooseStake(screen, 302);
    tapType(screen, 1);
    chooseStake(screen, 301);
    tapType(screen, 12);
    const unsigned long before = listener()->routedCount();
    // The sender is not needed: the request is built from the pending stakes, 100 on button 1
    // (code 10) and 10 on button 12 (code 120).
    screen->clickBetMenuAfter(nullptr);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last("cardbet!bet").body, "bets=10,100;120,10;");
    EXPECT_EQ(server.last("cardbet!bet").method, "POST");
    EXPECT_TRUE(says("选择成功，祝君好运！"));
    // Gold is down by the pending 110 once the reply has arrived. The same amounts move from
    // pending to placed, and the pending labels and markers go.
    EXPECT_EQ(player()->gold, 5000 - 110);
    EXPECT_EQ(screen->placed(1), 100);
    EXPECT_EQ(screen->placed(12), 10);
    EXPECT_EQ(screen->pendingTotal(), 0);
    EXPECT_EQ(textOf(screen->betButton(12), GuessCard::kPlacedLabelBase + 12), "10");
    EXPECT_EQ(textOf(screen->betButton(12), GuessCard::kPendingLabelBase + 12), "");
    EXPECT_EQ(screen->content()->getChildByTag(GuessCard::kMarkerBase + 1), nullptr);
    // The same reply again takes nothing more.
    eng::RefPtr<eng::Dictionary> again = testkit::parseObject(R"({"res": 0})");
    // Nothing is pending any more, so this reply has no stake left to book. Subtracting the sent
    // amount again would leave 4780 gold.
    screen->guessCardBetCallBack(again.get());
    EXPECT_EQ(player()->gold, 5000 - 110);
    EXPECT_EQ(screen->placed(1), 100);
}

TEST_F(GuessCardTest, BetsBelowTenAndResetAreRefusedOrCleared) {
    GuessCard* screen = open();
    // With nothing pending the sum is below the minimum of 10, so the tap ends in a message and no
    // request leaves the screen.
    screen->clickBetMenuAfter(nullptr);
    EXPECT_TRUE(says("请选择！"));
    EXPECT_EQ(server.count("cardbet!bet"), 0u);
    tapType(screen, 4);
    // Asserting the marker first gives the later null check its meaning: the reset removed it.
    ASSERT_NE(screen->content()->getChildByTag(GuessCard::kMarkerBase + 4), nullptr);
    screen->clickResetMenuAfter(nullptr);
    EXPECT_EQ(screen->pendingTotal(), 0);
    EXPECT_EQ(screen->content()->getChildByTag(GuessCard::kMarkerBase + 4), nullptr);
    EXPECT_EQ(pictureOf(screen->betButton(4)), "InterfaceUI/GuessCardPic/BetType4a.png");
    // A type already bet on keeps its "bet" picture.
    EXPECT_EQ(pictureOf(screen->betButton(8)), "InterfaceUI/GuessCardPic/BetType8b.png");
}

TEST_F(GuessCardTest, APeriodReplyWithoutItsFieldsKeepsTheStakesAndThePhase) {
    GuessCard* screen = open();
    chooseStake(screen, 302);
    tapType(screen, 1);
    // The first reply has neither a remaining time nor a card, the second has a card but no time
    // until the next bets. Either one must be ignored as a whole, since taking part of it could
    // drop the player's pending stakes or switch the phase without a countdown.
    for (const char* broken : {R"({"res": 0, "bets": []})", R"({"res": 0, "card": 203, "level": 0})"}) {
        eng::RefPtr<eng::Dictionary> reply = testkit::parseObject(broken);
        screen->guessCardInfoCallBack(reply.get());
        EXPECT_EQ(screen->pending(1), 100) << broken;
        EXPECT_FALSE(screen->drawPhase()) << broken;
        EXPECT_EQ(screen->secondsLeft(), 185) << broken;
    }
    screen->guessCardInfoCallBack(nullptr);
    EXPECT_EQ(screen->pending(1), 100);
}

TEST_F(GuessCardTest, ADrawnCardLightsItsThreeTypesAndAnnouncesAPrize) {
    replyPeriod(fixture("lottery/cardbet!gainBets.2"));
    GuessCard* screen = open();
    ASSERT_TRUE(screen->drawPhase());
    EXPECT_EQ(screen->secondsLeft(), 42);
    eng::Layer* content = screen->content();
    // Card 203 is wood with three stars at level 0, which gives buttons 2, 8 and 11. The jackpot
    // marks show what was drawn, whether or not the player bet on it; the winning marks below also
    // need a stake.
    for (int n : {2, 8, 11}) EXPECT_NE(content->getChildByTag(GuessCard::kJackpotBase + n), nullptr) << n;
    for (int n : {1, 7, 12, 13}) EXPECT_EQ(content->getChildByTag(GuessCard::kJackpotBase + n), nullptr) << n;
    // The stakes on wood and three stars won; level 0 had none.
    EXPECT_NE(content->getChildByTag(GuessCard::kWinningBase + 2), nullptr);
    EXPECT_NE(content->getChildByTag(GuessCard::kWinningBase + 8), nullptr);
    EXPECT_EQ(content->getChildByTag(GuessCard::kWinningBase + 11), nullptr);
    // The prize message comes about one second after the draw is shown: not yet at 0.9 s, there at
    // 1.1 s.
    testkit::advanceSeconds(0.9);
    EXPECT_FALSE(says(kPrize));
    testkit::advanceSeconds(0.2);
    EXPECT_TRUE(says(kPrize));
    // No stakes in the draw phase; the drawn card opens its detail.
    tapType(screen, 3);
    EXPECT_TRUE(says("本期已结束，敬请下期！"));
    EXPECT_EQ(screen->pending(3), 0);
    screen->cardIntroduction(nullptr);
    ASSERT_EQ(detailAsked.size(), 1u);
    EXPECT_EQ(detailAsked[0].baseId, 203);
}

TEST_F(GuessCardTest, ADrawWithoutAWinningStakeAnnouncesNothing) {
    // Level 7 lights button 13, but the only stake lies on code 10, which is button 1 and did not
    // win.
    replyPeriod(R"({"res": 0, "card": 203, "level": 7, "nextBetRemainTime": 42800,
                    "bets": [{"betType": 10, "odds": 4.5, "betNum": 300}]})");
    GuessCard* screen = open();
    EXPECT_NE(screen->content()->getChildByTag(GuessCard::kJackpotBase + 13), nullptr);
    // Two seconds are well past the delay of about one second before a prize message, so its
    // absence means something.
    testkit::advanceSeconds(2.0);
    EXPECT_FALSE(says(kPrize));
}

TEST_F(GuessCardTest, APeriodEndingWithinTheFirstSecondDrawsOnceAndAsksTwelveSecondsLater) {
    replyPeriod(R"({"res": 0, "betTerm": 129, "betRemainTime": 500, "bets": []})");
    GuessCard* screen = open();
    // The remaining time is in milliseconds and is cut to whole seconds: 500 becomes 0. This
    // countdown never steps down to zero, so the drawing is started by the check that follows
    // about 3 s later.
    EXPECT_EQ(screen->secondsLeft(), 0);
    testkit::advanceSeconds(2.0);
    EXPECT_EQ(screen->getChildByTag(GuessCard::kDrawSpinTag), nullptr);
    testkit::advanceSeconds(1.0);
    EXPECT_NE(screen->getChildByTag(GuessCard::kDrawSpinTag), nullptr);
    EXPECT_NE(screen->getChildByTag(GuessCard::kDrawLidTag), nullptr);
    screen->clickBetMenuAfter(nullptr);
    EXPECT_TRUE(says("开奖中停止押注！"));
    // The drawing began at 3 s, so its request is due at about 15 s. At 14.5 s only the opening
    // request has been sent; the next second brings the second one.
    testkit::advanceSeconds(11.5);
    EXPECT_EQ(server.count("cardbet!gainBets"), 1u);
    const unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(1.0);
    ASSERT_TRUE(routed(before));
    // The same short period again: the screen has drawn once already.
    testkit::advanceSeconds(30.0);
    EXPECT_EQ(server.count("cardbet!gainBets"), 2u);
}

TEST_F(GuessCardTest, TheDrawRequestWaitingIsNotAskedForTwice) {
    replyPeriod(R"({"res": 0, "betTerm": 129, "betRemainTime": 2400, "bets": []})");
    GuessCard* screen = open();
    testkit::advanceSeconds(2.0);  // betting closes: the drawing, a request 12 s later
    EXPECT_TRUE(screen->drawPhase());
    EXPECT_NE(screen->getChildByTag(GuessCard::kDrawSpinTag), nullptr);
    EXPECT_EQ(textOf(screen->content(), GuessCard::kCountdownTag), "");
    // A second request armed here, at 5 s, would be due at about 17 s. The first was armed at 2 s
    // and is due at 14 s.
    testkit::advanceSeconds(3.0);  // 3 s past zero: the one-per-screen draw finds one waiting
    replyPeriod(fixture("cardbet!gainBets"));
    const unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(9.5);
    ASSERT_TRUE(routed(before));
    EXPECT_FALSE(screen->drawPhase());
    // This runs to 24.5 s, past the 17 s at which a doubled request would have shown up as a
    // third.
    testkit::advanceSeconds(10.0);
    EXPECT_EQ(server.count("cardbet!gainBets"), 2u);
}

TEST_F(GuessCardTest, TheDrawPhaseEndingAsksForTheNextPeriodAtOnce) {
    replyPeriod(R"({"res": 0, "card": 101, "level": 2, "nextBetRemainTime": 2000, "bets": []})");
    GuessCard* screen = open();
    // Set after opening, so the first request got the draw phase and the one sent at zero gets a
    // bet phase.
    replyPeriod(fixture("cardbet!gainBets"));
    const unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(2.0);
    ASSERT_TRUE(routed(before));
    EXPECT_FALSE(screen->drawPhase());
    EXPECT_EQ(screen->secondsLeft(), 185);
    // Bet-phase replies after the first start the period afresh: nothing shown as placed.
    EXPECT_EQ(screen->placed(8), 0);
}

TEST_F(GuessCardTest, ComingBackToTheForegroundAsksForThePeriod) {
    // The links are installed before the screen opens, and the registry must then point to it,
    // since the return to the foreground finds the open screen there.
    installScreenLinks(listener()->links);
    GuessCard* screen = open();
    ASSERT_EQ(listener()->registry.guessCard, screen);
    listener()->enterForegroundYanChi(0);
    // The first request came from opening the screen, so the second is the one sent on the return.
    ASSERT_TRUE(server.waitForRequests("cardbet!gainBets", 2));
}

TEST_F(GuessCardTest, TheRulesListThePastDrawsAndCloseGoesToTheMap) {
    GuessCard* screen = open();
    const unsigned long before = listener()->routedCount();
    screen->clickHelpMenuAfter(nullptr);
    ASSERT_TRUE(routed(before));
    // The search starts at the running scene, so it does not matter which layer holds the rules
    // text. In the second text period 125 has an unknown card and therefore runs into the line of
    // period 124.
    EXPECT_FALSE(testkit::findByTextContaining(testkit::runningScene(), "第127期 木系 3星  0级 哪吒").empty());
    EXPECT_FALSE(testkit::findByTextContaining(testkit::runningScene(), "第125期 第124期 水系 2星").empty());
    screen->closeButtonAfter(nullptr);
    EXPECT_EQ(boardMapOpened, 1);
}

}  // namespace
}  // namespace bettingtest
