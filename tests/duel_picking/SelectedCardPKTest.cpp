// The card picking: the pool, the wheel of a fresh picking, turns, picks, refusals, the slide
// after 15 picks and the resume after a reconnection.
#include "Battle/SelectedCardPK.h"

#include "Battle/CardPickRules.h"
#include "Battle/FirstAttack.h"
#include "Battle/ImmortalAssembly.h"
#include "DuelPickingFixture.h"
#include "Frame/VelaSFSListener.h"
#include "Other/CardLayer.h"
#include "Other/MyScrollView.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

namespace picking_test {
namespace {

// Checks the layout arithmetic without any scene, so a failure here points at the rules and not at
// the screen.
TEST(CardPickRules, PoolPagesAndPickListEnds) {
    struct Case {
        std::size_t cards;
        float width;
    };
    // A page holds 15 cards. Counts from 0 to 15 keep the one-page width of 585, the 16th card
    // adds a second page and the 31st a third, which is why the cases sit on both sides of each
    // edge.
    for (const Case& c : {Case{0, 585}, Case{15, 585}, Case{16, 1190}, Case{18, 1190}, Case{30, 1190}, Case{31, 1790}})
        EXPECT_FLOAT_EQ(cardpick::poolWidth(c.cards), c.width) << c.cards;
    // 5 a row, three rows a page; the 16th card starts the second page.
    EXPECT_EQ(cardpick::poolPlace(0), eng::Point(-10, 365));
    // Columns are 120 apart and rows 175: index 4 is at -10 + 4 * 120 = 470, and index 14, in the
    // third row, at 365 - 2 * 175 = 15. Index 15 starts again at the top, one page of 600 further
    // right.
    EXPECT_EQ(cardpick::poolPlace(4), eng::Point(470, 365));
    EXPECT_EQ(cardpick::poolPlace(5), eng::Point(-10, 190));
    EXPECT_EQ(cardpick::poolPlace(14), eng::Point(470, 15));
    EXPECT_EQ(cardpick::poolPlace(15), eng::Point(590, 365));
    // A list wider than its view shows its end.
    EXPECT_FLOAT_EQ(cardpick::pickListWidth(3), 430);
    EXPECT_FLOAT_EQ(cardpick::pickListOffset(3), 0);
    EXPECT_FLOAT_EQ(cardpick::pickListWidth(5), 550);
    // The offset is the view width less the list width: 430 - 550 = -120, which brings the newest
    // pick into view.
    EXPECT_FLOAT_EQ(cardpick::pickListOffset(5), -120);
    EXPECT_FLOAT_EQ(cardpick::pickEntryX(2), 226);
}

// Copies of a card share one id, so a reply that names an id has to be mapped to a position. The
// pool searches from the end and skips taken entries: for 101 in {101, 102, 101} it yields
// position 2, then 0, then nothing.
TEST(CardPickRules, APoolGivesEachCardOnceLastMatchFirst) {
    cardpick::Pool pool({101, 102, 101});
    EXPECT_EQ(pool.take(101), std::optional<std::size_t>(2));
    EXPECT_EQ(pool.take(101), std::optional<std::size_t>(0));
    EXPECT_EQ(pool.take(101), std::nullopt);  // named once too often
    EXPECT_EQ(pool.take(999), std::nullopt);
    EXPECT_TRUE(pool.isTaken(0));
    EXPECT_FALSE(pool.isTaken(1));
    EXPECT_EQ(cardpick::cardId(testkit::parseObject(R"({"Id": "103"})")), std::optional<int>(103));
    EXPECT_EQ(cardpick::cardId(testkit::parseObject(R"({"Lv": "1"})")), std::nullopt);
}

// A pool of n cards: types 101, 102, 103 in turn.
std::string poolJson(int n) {
    std::string cards;
    // Position i holds id 101 + i % 3. With six cards 101 is at 0 and 3, 102 at 1 and 4, and 103
    // at 2 and 5; the tests below rely on these positions.
    for (int i = 0; i < n; ++i)
        cards += std::string(i ? "," : "") + R"({"Id": ")" + std::to_string(101 + i % 3) + R"(", "Lv": "2", "Hie": "0"})";
    return "[" + cards + "]";
}

// Opens the picking screen with a payload shaped like the server's match message and plays the
// server's part through pick. The own picks live in the player's duelPickList, the rival's in the
// screen itself, so the tests read them from two places.
class CardPickingTest : public PickingTest {
protected:
    SelectedCardPK* open(const std::string& paramsJson) {
        eng::Dictionary* param = testkit::parseObject(R"({"cmd": "room.toCJDF", "params": )" + paramsJson + "}");
        SelectedCardPK* picking = SelectedCardPK::create(param);
        if (picking) scene->addChild(picking);
        frames(1);
        return picking;
    }
    SelectedCardPK* openFresh(int poolSize) {
        // The score list gives one user id as 7 and the other as 9.0, so both number forms have to
        // match their player. The gold and copper here are changes to the wallet, not new totals.
        return open(R"({"addedGold": -50, "addedCopper": 10, "cards": )" + poolJson(poolSize) +
                    R"(, "userScores": [{"userId": 7, "score": "12"}, {"userId": 9.0, "score": "30"}]})");
    }
    eng::Node* poolCard(SelectedCardPK* picking, int position) const {
        // A pool card's tag is its position in the pool, so a null result means that the card has
        // been taken.
        return picking->poolView()->getContainer()->getChildByTag(position);
    }
    std::size_t ownPicks() const { return player()->duelPickList->count(); }
    // Plays the server's message about a finished pick: act is the seat that picked, next the seat
    // that picks now, and seconds the time for that next turn.
    void pick(int cardId, int act, int next, int seconds = 10) {
        reply("game.chooseCard", R"({"cardId": )" + std::to_string(cardId) + R"(, "act": )" + std::to_string(act) +
                                     R"(, "curChooserId": )" + std::to_string(next) + R"(, "time": )" +
                                     std::to_string(seconds) + "}");
    }
};

TEST_F(CardPickingTest, AFreshPickingLaysOutThePoolAndOpensTheWheel) {
    seat(1);
    player()->gold = 100;
    player()->copper = 5;
    // A card left over from an earlier duel; opening a fresh picking has to drop it, or it would
    // count as a pick.
    player()->duelPickList = testkit::parseArray(R"([{"Id": "104"}])");
    SelectedCardPK* picking = openFresh(18);
    ASSERT_TRUE(picking);
    EXPECT_EQ(listener()->registry.selectedCardPK, picking);
    EXPECT_EQ(ownPicks(), 0u);  // emptied for this picking
    // 100 - 50 = 50 gold and 5 + 10 = 15 copper, from the changes in the payload.
    EXPECT_EQ(player()->gold, 50);
    EXPECT_EQ(player()->copper, 15);
    EXPECT_TRUE(shown("积分：12"));
    EXPECT_TRUE(shown("积分：30"));
    EXPECT_TRUE(shown("我"));
    EXPECT_TRUE(shown("敌手"));

    EXPECT_FLOAT_EQ(picking->poolView()->getContentSize().width, 1190);
    ASSERT_TRUE(poolCard(picking, 15));
    // Position 15 is the first card of the second page, hence x = 590.
    EXPECT_FLOAT_EQ(poolCard(picking, 15)->getPosition().x, 590);
    EXPECT_EQ(testkit::findOfType<CardLayer>(picking->poolView()).size(), 18u);

    FirstAttack* wheel = listener()->registry.firstAttack;
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->command(), "game.takingCardPos");
    EXPECT_EQ(wheel->getParent(), picking);
    // The wheel is a child of the picking, so its z order has to keep it above the pool.
    EXPECT_EQ(wheel->getZOrder(), SelectedCardPK::kWheelZ);
    EXPECT_FLOAT_EQ(picking->ownBar()->getPercentage(), 100);
    EXPECT_FLOAT_EQ(picking->rivalBar()->getPercentage(), 100);
}

TEST_F(CardPickingTest, TheWheelsAnswerStartsTheFirstTurnAfterSixSeconds) {
    seat(2);
    SelectedCardPK* picking = openFresh(6);
    ASSERT_TRUE(picking);
    // The wheel and the picking both take this reply: the wheel stores firstMove, the picking
    // stores the chooser's seat and prepares the turn.
    reply("game.takingCardPos", R"({"curChooserId": 2})");
    EXPECT_EQ(player()->duelChooserSeat, 2);
    EXPECT_EQ(player()->firstMove, 2);
    EXPECT_FALSE(picking->blockingButton()->isVisible());
    // The rival's bar empties at once, but the own one stays full: 0.2 + 5.7 = 5.9 s is still
    // inside the 6 s wait before the first turn.
    advance(0.2);
    EXPECT_FLOAT_EQ(picking->rivalBar()->getPercentage(), 0);
    advance(5.7);
    EXPECT_FLOAT_EQ(picking->ownBar()->getPercentage(), 100);
    // 13.5 s after the answer, 13.5 - 6 = 7.5 s of the turn have run. The tolerance of 1.5 points
    // allows for about 0.2 s of frame steps.
    advance(7.6);  // half of the 15 s
    EXPECT_NEAR(picking->ownBar()->getPercentage(), 50, 1.5);

    // The opponent picking first: the blocking button takes the taps.
    picking->WaitPlayersChooseCardProcess(1);
    EXPECT_TRUE(picking->blockingButton()->isVisible());
    advance(0.2);
    EXPECT_FLOAT_EQ(picking->ownBar()->getPercentage(), 0);
    // The tap must end in the hint alone: no pick may be sent while the opponent has the turn.
    testkit::tapNode(poolCard(picking, 0));
    frames(1);
    EXPECT_TRUE(shown(SelectedCardPK::kOpponentPicking));
    EXPECT_TRUE(peer->sendsOf("game.chooseCard").empty());
}

TEST_F(CardPickingTest, PicksMoveTheTurnAndFillBothLists) {
    seat(1);
    SelectedCardPK* picking = openFresh(6);
    ASSERT_TRUE(picking);
    reply("game.takingCardPos", R"({"curChooserId": 1})");
    advance(8.1);  // the wheel has closed
    ASSERT_FALSE(listener()->registry.firstAttack);
    // Drops what the opening sent, such as the wheel's question about the opponent, so that only
    // the pick remains in the list.
    peer->clearSends();
    // A tap only asks. Position 4 holds 101 + 4 % 3 = 102, and the card stays in the pool until
    // the server's reply names it.
    testkit::tapNode(poolCard(picking, 4));
    frames(1);
    EXPECT_EQ(roomSends(), std::vector<std::string>{R"(game.chooseCard 42 {"cardId":102})"});

    // Type 102 sits at positions 1 and 4: the last one still in the pool is taken.
    pick(102, 1, 2, 10);
    EXPECT_FALSE(poolCard(picking, 4));
    EXPECT_TRUE(poolCard(picking, 1));
    // A taken card leaves a mark under its own tag range, the base plus the position, so that it
    // cannot be mistaken for a card.
    eng::Node* mark = picking->poolView()->getContainer()->getChildByTag(SelectedCardPK::kTakenMarkTag + 4);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->getPosition(), eng::Point(cardpick::poolPlace(4).x + 10, cardpick::poolPlace(4).y));
    ASSERT_EQ(ownPicks(), 1u);
    // The pool entry is passed on whole, with its "Lv" and "Hie", and not just the id.
    EXPECT_EQ(eng::json::print(player()->duelPickList.get()), R"([{"Id":"102","Lv":"2","Hie":"0"}])");
    EXPECT_TRUE(picking->blockingButton()->isVisible());
    EXPECT_EQ(player()->duelChooserSeat, 2);
    // Later turns start without the 6 s wait: 5 of the 10 s given in the reply have run, so the
    // bar is at half.
    advance(5);
    EXPECT_NEAR(picking->rivalBar()->getPercentage(), 50, 1.5);
    EXPECT_FLOAT_EQ(picking->ownBar()->getPercentage(), 0);
    EXPECT_EQ(testkit::findByFrameName(picking->ownListView(), "OtherPic/CardsHeadPic/h102.pvr.ccz").size(), 1u);

    // The rival now picks the same id. The copy at 4 is gone, so the one at 1 is taken.
    pick(102, 2, 1, 12);
    EXPECT_FALSE(poolCard(picking, 1));
    ASSERT_EQ(picking->rivalPicks()->count(), 1u);
    EXPECT_FALSE(picking->blockingButton()->isVisible());
    // The opponent's pick shows its head, element frame and (group 0) no combination mark.
    EXPECT_EQ(testkit::findByFrameName(picking->rivalListView(), "ImmortalWitsPic/boxType20.png").size(), 1u);
    EXPECT_TRUE(testkit::findByFrameName(picking->rivalListView(), "ImmortalWitsPic/combination0.png").empty());
    // Card 101 has group 10, so this pick does get a combination mark.
    pick(101, 1, 2);
    EXPECT_EQ(testkit::findByFrameName(picking->ownListView(), "ImmortalWitsPic/combination10.png").size(), 1u);
    // The count covers both players: two own picks and one by the rival.
    EXPECT_EQ(picking->pickCount(), 3);
}

TEST_F(CardPickingTest, AnUnknownCardIsLoggedButTheTurnAndTheCountGoOn) {
    seat(1);
    SelectedCardPK* picking = openFresh(3);
    ASSERT_TRUE(picking);
    // Starts the own turn directly, so the test needs neither the wheel's answer nor its wait.
    picking->WaitPlayersChooseCardProcess(1);
    // The server decides the turn. Even if its card cannot be found, the next chooser and the
    // count have to follow the reply, or this client would fall out of step with the game.
    pick(999, 1, 2);
    EXPECT_TRUE(logged("999 is not in the pool"));
    EXPECT_EQ(ownPicks(), 0u);
    EXPECT_EQ(testkit::findOfType<CardLayer>(picking->poolView()).size(), 3u);
    EXPECT_TRUE(picking->blockingButton()->isVisible());
    EXPECT_EQ(picking->pickCount(), 1);
    // A card named again after its last copy went is the same case.
    pick(103, 2, 1);
    pick(103, 2, 1);
    EXPECT_EQ(picking->rivalPicks()->count(), 1u);
    EXPECT_EQ(picking->pickCount(), 3);
}

TEST_F(CardPickingTest, ARefusedPickIsShownAndTouchesNothing) {
    seat(1);
    SelectedCardPK* picking = openFresh(3);
    ASSERT_TRUE(picking);
    picking->WaitPlayersChooseCardProcess(1);
    // Apart from "message" this would be a valid pick by the own seat. The message alone makes it
    // a refusal, so neither the card nor the count may be touched.
    reply("game.chooseCard", R"({"message": "不是你的回合", "cardId": 101, "act": 1, "curChooserId": 1})");
    EXPECT_TRUE(shown("不是你的回合"));
    EXPECT_TRUE(picking->blockingButton()->isVisible());
    EXPECT_EQ(testkit::findOfType<CardLayer>(picking->poolView()).size(), 3u);
    EXPECT_EQ(ownPicks(), 0u);
    EXPECT_EQ(picking->pickCount(), 0);
}

TEST_F(CardPickingTest, TheFifteenthPickSlidesThePoolOnePage) {
    seat(1);
    SelectedCardPK* picking = openFresh(18);
    ASSERT_TRUE(picking);
    // Seats 1 and 2 alternate, and the ids run in the order of the pool. Id 101 is used for i = 0,
    // 3, 6, 9 and 12, five of its six copies, which leaves one for the pick after the loop.
    for (int i = 0; i < 14; ++i) pick(101 + i % 3, 1 + i % 2, 2 - i % 2);
    // After 14 picks the pool has to stay put, even with time for a slide.
    advance(2);
    EXPECT_FLOAT_EQ(picking->poolView()->getContentOffset().x, 0);
    pick(101, 1, 2);
    EXPECT_EQ(picking->pickCount(), 15);
    advance(1.6);
    // One page is 600 wide, so the second page now fills the view.
    EXPECT_FLOAT_EQ(picking->poolView()->getContentOffset().x, -600);
    // Both lists together hold 15 cards, so each of the replies found its card and none was merely
    // counted.
    EXPECT_EQ(ownPicks() + picking->rivalPicks()->count(), 15u);
}

// "cards1" and "cards2" belong to the seats, not to own and rival. On seat 2 the own list
// therefore comes from "cards2", with two cards, and the rival's from "cards1", with one.
TEST_F(CardPickingTest, AResumeOnSeatTwoRestoresTheListsTheTurnAndTheTimeLeft) {
    seat(2);
    SelectedCardPK* picking = open(R"({"cards": )" + poolJson(6) + R"(,
        "cards1": [{"Id": "101", "Lv": "2", "Hie": "0"}],
        "cards2": [{"Id": "102", "Lv": "2", "Hie": "0"}, {"Id": "103", "Lv": "2", "Hie": "0"}],
        "curChooserId": "2", "clockRemainTime": "8",
        "userScores": [{"userId": 7, "score": "12"}, {"userId": 9, "score": "30"}]})");
    ASSERT_TRUE(picking);
    EXPECT_FALSE(listener()->registry.firstAttack);  // no wheel on a resume
    ASSERT_EQ(ownPicks(), 2u);
    EXPECT_EQ(player()->duelPickList->at<eng::Dictionary>(0)->stringForKey("Id"), "102");
    ASSERT_EQ(picking->rivalPicks()->count(), 1u);
    // One card of each picked type left the pool: 101 at 3, 102 at 4, 103 at 5.
    EXPECT_EQ(testkit::findOfType<CardLayer>(picking->poolView()).size(), 3u);
    for (int taken : {3, 4, 5}) EXPECT_FALSE(poolCard(picking, taken)) << taken;
    EXPECT_FALSE(picking->blockingButton()->isVisible());
    // The remaining 8 s count as a full bar, so 4 s later it is at half, and no opening wait is
    // added.
    advance(4);
    EXPECT_NEAR(picking->ownBar()->getPercentage(), 50, 1.5);
    EXPECT_FLOAT_EQ(picking->rivalBar()->getPercentage(), 0);
}

TEST_F(CardPickingTest, MalformedRepliesAreLoggedAndKeepTheScreen) {
    seat(1);
    // Each field has its own fault: a card without an id, a list that is text, and a score without
    // a user. The faulty parts are skipped, and the one good card still appears.
    SelectedCardPK* picking = open(R"({"cards": [{"Lv": "1"}, {"Id": "101"}], "cards1": "x", "userScores": [{"score": "1"}]})");
    ASSERT_TRUE(picking);
    EXPECT_TRUE(logged("without \"Id\""));
    EXPECT_TRUE(logged("\"cards1\" is not a list"));
    EXPECT_TRUE(logged("without \"userId\""));
    EXPECT_EQ(testkit::findOfType<CardLayer>(picking->poolView()).size(), 1u);
    picking->WaitPlayersChooseCardProcess(1);
    // The two halves of a pick are handled apart: the card goes to the own list although the turn
    // cannot move.
    reply("game.chooseCard", R"({"cardId": 101, "act": 1})");  // no next chooser
    EXPECT_TRUE(logged("no \"curChooserId\", the turn stays"));
    EXPECT_FALSE(picking->blockingButton()->isVisible());
    EXPECT_EQ(ownPicks(), 1u);
    // An unknown card, a chooser that is neither 1 nor 2 and a negative time in one reply; the own
    // turn has to survive it.
    reply("game.chooseCard", R"({"cardId": 555, "act": 2, "curChooserId": 5, "time": -3})");
    EXPECT_TRUE(logged("chooser 5 is no seat"));
    EXPECT_FALSE(picking->blockingButton()->isVisible());
    EXPECT_EQ(player()->duelChooserSeat, 1);
}

// The hall opens the picking on an advanced match, and again after a reconnection.
TEST_F(CardPickingTest, TheHallOpensThePickingOnAMatchAndOnAResume) {
    seat(1);
    director().replaceScene(ImmortalAssembly::scene());
    frames(1);
    auto halls = testkit::findOfType<ImmortalAssembly>(testkit::runningScene());
    ASSERT_EQ(halls.size(), 1u);
    // This goes through the hall's own handling of the message, not through open: the hall has to
    // create the picking and hold it as a child.
    reply("room.toCJDF", R"({"res": 0, "cards": )" + poolJson(4) + "}");
    SelectedCardPK* picking = listener()->registry.selectedCardPK;
    ASSERT_TRUE(picking);
    EXPECT_EQ(picking->getParent(), halls[0]);
    EXPECT_EQ(picking->getZOrder(), ImmortalAssembly::kPickingZ);
    EXPECT_EQ(picking->poolCards()->count(), 4u);

    // Removing the screen also clears its registry entry, as a lost connection needs before a new
    // picking can take its place.
    halls[0]->removeChild(picking);
    frames(1);
    EXPECT_FALSE(listener()->registry.selectedCardPK);
    reply("game.toContinueChooseCard", R"({"userScores": [], "cards": )" + poolJson(4) +
                                           R"(, "cards1": [{"Id": "101"}], "curChooserId": 2, "clockRemainTime": 5})");
    picking = listener()->registry.selectedCardPK;
    ASSERT_TRUE(picking);
    EXPECT_EQ(picking->getParent(), halls[0]);
    // A resumed picking gets a different z order from one opened by a match, although the parent
    // is the same hall.
    EXPECT_EQ(picking->getZOrder(), SelectedCardPK::kResumedHallZ);
    // The own seat is 1, so "cards1" fills the own list, and chooser 2 means that the opponent is
    // picking.
    EXPECT_EQ(ownPicks(), 1u);
    EXPECT_TRUE(picking->blockingButton()->isVisible());
}

}  // namespace
}  // namespace picking_test
