// Placing by hand on the duel field, through the touch dispatcher: drops into boxes and their
// locks, the box bonuses, costs, the pull-down, taps opening the card detail, and a hand that
// changes under the finger.
#include "DuelFixture.h"

#include "Battle/DuelTouchPanel.h"
#include "Cards/CardDetailLayer.h"
#include "Other/BattleCardLayer.h"
#include "engine/core/Director.h"

namespace {


// Seat 1, the flyer 105 first in the own hand.
const char* const kOpening = R"({"roomId": 42, "round": "0", "level": "20", "totalBlood1": "500", "totalBlood2": "600",
  "magic": "10", "fightFirst": "1", "time": "15", "cards": "101,1,0!102,1,0!103,1,0!104,1,0!105,1,0",
  "embattle": "105,101,104!101,102", "handleCard": "0,0,0,0,0@0,0,0,0,0"})";

// Boxes 2 to 5 stand in one row, 125 apart. The cloud deck is box 1, lower down on the left, which
// is why the drop table expects box 1 for it.
const eng::Point kCloudDeck{50, 100};
const eng::Point kBox2{60, 270}, kBox3{185, 270}, kBox4{310, 270}, kBox5{435, 270};

// The gestures run as down, move and up at field points, so the boxes are hit by position and not
// by number. Each test, and each row of the drop table, opens its own duel, so that a card placed
// or power spent in one row is not carried into the next.
class DuelTouch : public duel_test::DuelTest {
protected:
    PVPBattleLayer* openDuel() { return openPlacing(kOpening); }
    // A hand card taken up and dragged to a field point, the card following the finger.
    void drag(PVPBattleLayer* duel, int id, const eng::Point& to) {
        // The start point is taken once, before the touch, because the card leaves its place as
        // soon as it follows the finger. The halfway move gives the drag a step outside the target
        // before it arrives there.
        const eng::Point from = cardPoint(duel, true, id);
        down(duel, from);
        move(duel, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        move(duel, to);
        up(duel, to);
    }
};

TEST_F(DuelTouch, ADroppedHandCardLandsOnlyInAnOpenEmptyBoxItCanPay) {
    // A row with box 0 expects a full undo: the card is still in the hand, its power is unspent
    // and it stands at its hand place again. The last point, 93 below the centre of box 3, belongs
    // to no box even with every lock open.
    struct Case {
        const char* name;
        int card;
        eng::Point at;
        bool boxes24, boxes56;
        int power;
        int box;  // 0: flies back
        const char* message;
    } const cases[] = {
        {"a flyer on the cloud deck", 105, kCloudDeck, false, false, 10, 1, nullptr},
        {"no flyer on the cloud deck", 101, kCloudDeck, false, false, 10, 0, "该卡牌没有飞行技能，不能放置于云台"},
        {"box 3 is always open", 101, kBox3, false, false, 10, 3, nullptr},
        {"box 2 locked in round 1", 101, kBox2, false, false, 10, 0, nullptr},
        {"box 2 from round 2", 101, kBox2, true, false, 10, 2, nullptr},
        {"box 5 locked in round 2", 101, kBox5, true, false, 10, 0, nullptr},
        {"box 5 from round 3", 101, kBox5, true, true, 10, 5, nullptr},
        {"too dear", 101, kBox3, false, false, 0, 0, nullptr},
        {"between the rows", 101, {185, 177}, true, true, 10, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVPBattleLayer* duel = openDuel();
        ASSERT_NE(duel, nullptr);
        DuelModel& m = duel->model();
        // The locks are set straight on the model in place of playing the rounds. Boxes 2 and 4
        // share one switch, boxes 5 and 6 another, and box 3 needs neither.
        m.boxes24Open = c.boxes24;
        m.boxes56Open = c.boxes56;
        m.own.power = c.power;
        // The power was changed on the model alone, so the layer has to bring its hand cards up to
        // date before the drag starts.
        duel->updateCampCardEnable();
        // The cost must be read before the drop. Once the card lies on the field, handCostOf would
        // give 0, as it does for a card not in the hand.
        const int cost = duel->handCostOf(c.card);
        drag(duel, c.card, c.at);
        if (c.box) {
            EXPECT_EQ(m.own.zoneOf(c.card), DuelZone::Field);
            EXPECT_EQ(m.own.card(c.card)->slot, c.box);
            EXPECT_EQ(m.own.power, c.power - cost);
            EXPECT_EQ(duel->cardNode(true, c.card)->getPosition(), duel->slotPoint(c.box));
        } else {
            EXPECT_EQ(m.own.zoneOf(c.card), DuelZone::Hand);
            EXPECT_EQ(m.own.power, c.power);
            // After a refused drop the card's slot is still its hand slot, so the same slotPoint
            // call gives the place it has to fly back to.
            EXPECT_EQ(duel->cardNode(true, c.card)->getPosition(), duel->slotPoint(m.own.card(c.card)->slot));
        }
        if (c.message) {
            EXPECT_TRUE(shown(c.message));
        }
        // Landed or refused, the gesture must leave no card held and no moved flag set, or the
        // next touch would start from the state of this one.
        EXPECT_EQ(duel->touchPanel().touchedCard(), DuelTouchPanel::kHandled);
        EXPECT_FALSE(duel->handMoved);
    }
}

TEST_F(DuelTouch, TheForwardBoxRaisesAttackAndTheMiddleBoxHitPoints) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    DuelModel& m = duel->model();
    m.boxes24Open = true;
    // Attack goes from 37 to 40, which fits a tenth with the fraction dropped (3.7 gives 3), and
    // hit points go from 100 to 115. Model and displayed values must move together, so both are
    // checked.
    m.own.card(101)->attack = 37;
    m.own.card(104)->hp = 100;
    drag(duel, 101, kBox2);
    drag(duel, 104, kBox4);
    EXPECT_EQ(m.own.card(101)->attack, 40);
    EXPECT_EQ(m.own.card(101)->attackShown, 40);
    EXPECT_EQ(m.own.card(104)->hp, 115);
    EXPECT_EQ(duel->cardNode(true, 104)->shownHp, 115);
}

TEST_F(DuelTouch, CostsFollowThePlaceAndTheCostCutNeverBelowZero) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // 105 (star 1) first, 101 (star 1) second, 104 (star 2) third.
    EXPECT_EQ(duel->handCostOf(105), 2);
    EXPECT_EQ(duel->handCostOf(104), 4);
    // A cut of 5 against the cost of 4 would give -1; the result stops at 0, so placing a card
    // cannot earn power.
    duel->model().own.costCut = 5;
    EXPECT_EQ(duel->handCostOf(104), 0);
    EXPECT_EQ(duel->handCostOf(999), 0) << "a card not in the hand costs nothing";
}

TEST_F(DuelTouch, APullDownTakesBackOnlyACardPlacedThisRound) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    DuelModel& m = duel->model();
    const int power = m.own.power;
    drag(duel, 101, kBox3);
    ASSERT_EQ(m.own.zoneOf(101), DuelZone::Field);
    pullDown(duel, 101);
    EXPECT_EQ(m.own.zoneOf(101), DuelZone::Hand);
    EXPECT_EQ(m.own.power, power) << "the cost is refunded";
    // The card returns between 105 and 104 instead of at the end. The order matters because the
    // cost of a hand card depends on its place.
    EXPECT_EQ(m.own.hand, (std::vector<int>{105, 101, 104})) << "back at its own hand place";
    // Slot 22 is the second hand place, the one 101 was dealt to.
    EXPECT_EQ(duel->cardNode(true, 101)->getPosition(), duel->slotPoint(22));

    drag(duel, 101, kBox3);
    // The round count decides the second pull-down: at 0 the card went back with a refund, at 1
    // the same gesture is refused with a message and the card stays.
    m.own.card(101)->roundsOnField = 1;  // the next round
    pullDown(duel, 101);
    EXPECT_EQ(m.own.zoneOf(101), DuelZone::Field);
    EXPECT_TRUE(shown("此张卡牌已战斗过，不可当逃兵"));
}

TEST_F(DuelTouch, TapsOpenTheCardDetailOfEitherSide) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    const eng::Point own = cardPoint(duel, true, 101);
    // A touch that ends where it began, with no move between, is a tap: it opens the detail and
    // leaves the card in the hand.
    down(duel, own);
    up(duel, own);
    auto details = testkit::findOfType<CardDetailLayer>(duel);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(duel->model().own.zoneOf(101), DuelZone::Hand);
    // The rival card's item carries 5000 plus the card id, here 5102, and introduceCard finds the
    // card from that tag. The detail opened by the tap is still there, so the count goes to 2.
    EXPECT_EQ(duel->cardNode(false, 102)->cardItem->getTag(), 5102);
    duel->introduceCard(duel->cardNode(false, 102)->cardItem);
    EXPECT_EQ(testkit::findOfType<CardDetailLayer>(duel).size(), 2u);
    eng::RefPtr<eng::Node> stray = eng::Node::create();
    // 5999 has the form of a rival tag but would mean card 999, which is in neither hand, so the
    // lookup has to come back empty and open nothing.
    stray->setTag(5999);
    duel->introduceCard(stray.get());
    EXPECT_EQ(testkit::findOfType<CardDetailLayer>(duel).size(), 2u) << "a tag of no card does nothing";
}

TEST_F(DuelTouch, ARedrawBetweenTouchBeganAndEndedEndsTheTouchCleanly) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    const eng::Point from = cardPoint(duel, true, 101);
    down(duel, from);
    move(duel, {from.x, from.y + 60});
    // The new hand 102, 103 arrives while 101 is held. The dispatcher still delivers the later
    // move and end for that finger, so the panel has to look the card up again and must not rely
    // on what it found at touch began.
    duel->userBattlePropsCallBack(testkit::parseObject(R"({"act": "1", "useInfo": "102,103"})"));
    move(duel, kBox3);
    up(duel, kBox3);
    const DuelModel& m = duel->model();
    EXPECT_EQ(m.own.hand, (std::vector<int>{102, 103}));
    EXPECT_TRUE(m.own.field.empty()) << "the card that left the hand is not placed";
    EXPECT_EQ(duel->touchPanel().touchedCard(), DuelTouchPanel::kHandled);
    EXPECT_FALSE(duel->handMoved);
}

TEST_F(DuelTouch, TheElementMarksShowWhoOvercomesTheFacingCard) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // Rival 101 (metal) in box 13: own wood is overcome, own fire overcomes it.
    ASSERT_TRUE(duel->placeCard(false, 101, 3));
    eng::Node* field = duel->battleField();
    // A mark's tag is 500 plus the box number, with rival boxes counted from 11: box 3 has 503 and
    // the facing box 513. The mark lights on the side that overcomes, so element 20 (wood) against
    // metal shows 513, and 40 (fire) shows 503.
    duel->touchPanel().setKeSpVisible(true, 20, 3);
    EXPECT_TRUE(field->getChildByTag(513)->isVisible());
    EXPECT_FALSE(field->getChildByTag(503)->isVisible());
    // Hiding needs no element or box. It stands between the checks because a mark left on from the
    // previous one would make the next result meaningless.
    duel->touchPanel().setKeSpVisible(false, 0, 0);
    duel->touchPanel().setKeSpVisible(true, 40, 3);
    EXPECT_TRUE(field->getChildByTag(503)->isVisible());
    duel->touchPanel().setKeSpVisible(false, 0, 0);
    duel->touchPanel().setKeSpVisible(true, 77, 3);
    EXPECT_FALSE(field->getChildByTag(503)->isVisible()) << "an unknown element changes nothing";
    EXPECT_FALSE(field->getChildByTag(513)->isVisible());
}

}  // namespace
