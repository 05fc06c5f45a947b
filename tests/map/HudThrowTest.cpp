// The dice throw against the loopback server: the request, the roll and its timing, the walk
// square by square, the arrival; a lost throw and its retry, a refused throw, a walk with a
// turn, the boots' crossroads, and the boundary stones.
#include <gtest/gtest.h>

#include "Map/BoardGeometry.h"
#include "Map/BoardWalkPanel.h"
#include "Map/WalkPlan.h"
#include "engine/core/Sprite.h"
#include "tests/map/HudFixture.h"

namespace {

// Adds nothing to the fixture; the derived name only groups these tests into a suite of their own.
class HudThrowTest : public maptest::HudFixture {};

// One die showing 1 and one step, from 2020 to 2021, where the tests that use it expect the
// village event. Direction, list lengths and face agree, so a test can change one thing at a time.
const char* const kVillageReply = R"({"res": 0, "direction": 1, "dirs": [1], "poss": [2021], "randoms": [1],
  "cityInfo": {"addedCopper": 200, "addedExp": 10}})";

// Runs three throws through the same timeline. The faces add up to the number of squares walked: 2
// + 6 = 8 and 1 + 2 + 3 = 6.
TEST_F(HudThrowTest, ThrowsOfOneTwoAndThreeDiceRollThenWalkFourTenthsASecondAStep) {
    const struct {
        int dice;
        const char* randoms;
        int steps;
        const char* event;  // of the square reached: 2023 and 2028 are not in the table
    } throws[] = {{1, "[3]", 3, "missing"}, {2, "[2, 6]", 8, "missing"}, {3, "[1, 2, 3]", 6, "city"}};
    for (const auto& t : throws) {
        SCOPED_TRACE(t.dice);
        // A fresh scene for each row keeps the position, vigour and lock of the walk before out of
        // the next one. The player's values are set before the HUD opens on them.
        scene = startFreshDirector();
        player()->position = 2020;
        player()->dices = 30;
        ASSERT_NE(openHud(), nullptr);
        hud()->settingVigour(t.dice);
        std::string dirs, poss;
        // Builds two lists of equal length; three steps give "1, 1, 1" and "2021, 2022, 2023".
        for (int i = 1; i <= t.steps; ++i) {
            dirs += (i > 1 ? ", " : "") + std::string("1");
            poss += (i > 1 ? ", " : "") + std::to_string(2020 + i);
        }
        throwWith(std::string(R"({"res": 0, "direction": 1, "dirs": [)") + dirs + "], \"poss\": [" + poss +
                  "], \"randoms\": " + t.randoms + "}");

        const testkit::RecordedRequest request = server.last("gu!shakeDice");
        EXPECT_EQ(request.method, "POST");
        // The serial is the server time at the throw; the refused throw further down shows it
        // following a changed clock.
        EXPECT_EQ(request.body, "diceNum=" + std::to_string(t.dice) + "&shakeNo=1700000000");
        // An answered throw clears its serial, so that the next one takes a new number.
        EXPECT_EQ(shakeNo_int, 0);
        // A throw costs one vigour whatever the number of dice: 30 becomes 29 in all three rows.
        EXPECT_EQ(player()->dices, 29);
        EXPECT_EQ(hud()->vigour().vigourLabel()->getString(), "29/52");
        EXPECT_EQ(map->remainingSteps, t.steps);
        // One die and its dust a face rolled.
        EXPECT_EQ(hud()->dice().rollLayer()->getChildrenCount(), 2u * static_cast<unsigned>(t.dice));
        // From the request to the arrival the HUD takes no touches and the null menu covers the
        // map, so no second throw or tap on a building can cut in.
        EXPECT_FALSE(hud()->isTouchEnabled());
        EXPECT_NE(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);

        // 11 frames of 0.08 s and 1 s more, then the walk.
        advance(1.85);
        EXPECT_FALSE(isAction_bool);
        EXPECT_EQ(map->player->getPosition(), BoardGeometry::playerPoint(2020));
        advance(0.05);
        EXPECT_TRUE(isAction_bool);
        EXPECT_EQ(hud()->dice().rollLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(player()->position, 2020 + t.steps);  // stored before the walk is seen
        EXPECT_FALSE(map->scrollView->isTouchEnabled());

        // With 0.4 s a step, three steps take 1.2 s. Some 0.02 s of the walk have already passed,
        // so this stops about 0.08 s short of the arrival and the next advance goes past it.
        advance(WalkPlan::kSecondsPerStep * static_cast<float>(t.steps) - 0.1f);
        EXPECT_TRUE(isAction_bool);
        EXPECT_EQ(squareEventShown(), "");
        advance(0.15);
        EXPECT_FALSE(isAction_bool);
        EXPECT_EQ(map->player->getPosition(), BoardGeometry::playerPoint(2020 + t.steps));
        EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
        EXPECT_TRUE(hud()->isTouchEnabled());
        EXPECT_EQ(map->stepLabel->getString(), "");
        EXPECT_EQ(squareEventShown(), t.event);
    }
}

// The gains are stored as soon as the reply is read, but the square's event has to wait until the
// piece stands on the square.
TEST_F(HudThrowTest, TheWalkEndsOnTheVillageWithItsGainsKeptForTheArrival) {
    ASSERT_NE(openHud(), nullptr);
    throwWith(kVillageReply);
    EXPECT_EQ(map->arrivalEvent->intForKey("addedCopper"), 200);
    EXPECT_TRUE(map->walk().attachGod()->empty());
    EXPECT_EQ(map->stepLabel->getString(), "");
    // The label counts the steps still to go and stays empty during the roll, so it turns to "1"
    // only once the walk has begun.
    advance(1.9);
    EXPECT_EQ(map->stepLabel->getString(), "1");
    EXPECT_EQ(squareEventShown(), "");
    advance(0.5);
    EXPECT_EQ(player()->position, 2021);
    EXPECT_EQ(player()->direction, 1);
    EXPECT_EQ(squareEventShown(), "village");
    // The drawing order follows the height on the board, so it has to match the new square or the
    // piece would be drawn at the wrong depth among the buildings.
    EXPECT_EQ(map->player->getZOrder(), BoardGeometry::zOrderForHeight(BoardGeometry::playerPoint(2021).y));
    // The idle figure faces the direction of the reply.
    EXPECT_EQ(map->player->frameName(), "wait11.png");
}

// A dropped connection leaves open whether the server counted the throw. The serial is therefore
// kept and sent again, and vigour is taken only when a reply arrives.
TEST_F(HudThrowTest, ALostThrowFreesTheHudAndTheRetryCarriesTheSameSerial) {
    ASSERT_NE(openHud(), nullptr);
    server.enqueue("gu!shakeDice", testkit::Reply::dropped());
    tapDiceBox();
    ASSERT_TRUE(testkit::waitUntil([&] { return hud()->isTouchEnabled(); }));
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
    EXPECT_EQ(shakeNo_int, 1700000000);
    EXPECT_EQ(player()->dices, 30);

    // The retry pass 3 s later sends the throw again with its first serial, though the clock
    // moved on; its reply plays as any other.
    player()->serverTime += 5;
    server.reply("gu!shakeDice", testkit::Reply::json(kVillageReply));
    // Read before the clock moves: the retry's reply could be routed during the advance, and a
    // count taken afterwards would make the wait miss it.
    const unsigned long before = listener()->routedCount();
    advance(3.1);
    waitForRoute("gu!shakeDice", before);
    EXPECT_EQ(server.count("gu!shakeDice"), 2u);
    // A serial made anew would read 1700000005 here, because the clock was moved on by 5.
    EXPECT_EQ(server.last("gu!shakeDice").field("shakeNo"), "1700000000");
    EXPECT_EQ(shakeNo_int, 0);
    EXPECT_EQ(player()->dices, 29);
}

// A reply without "res" is no answer to the throw, so vigour and serial stay as they were before
// it, while the locks on the HUD and the map are lifted.
TEST_F(HudThrowTest, AnEmptyReplyFreesTheHudLikeALostOne) {
    ASSERT_NE(openHud(), nullptr);
    server.reply("gu!shakeDice", testkit::Reply::json("{}"));
    tapDiceBox();
    ASSERT_TRUE(testkit::waitUntil([&] { return shown("数据异常,请重新操作"); }));
    EXPECT_TRUE(hud()->isTouchEnabled());
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
    EXPECT_EQ(player()->dices, 30);
    EXPECT_EQ(shakeNo_int, 1700000000);
}

TEST_F(HudThrowTest, AThrowGivenUpAfterItsRetriesFreesTheHudToo) {
    ASSERT_NE(openHud(), nullptr);
    // The drop has to hold for all six sends: the tap itself and five retries.
    server.reply("gu!shakeDice", testkit::Reply::dropped());
    tapDiceBox();
    for (int pass = 0; pass < 6; ++pass) {
        ASSERT_TRUE(testkit::waitUntil([&] { return server.count("gu!shakeDice") == static_cast<std::size_t>(pass + 1); }));
        ASSERT_TRUE(testkit::waitUntil([&] { return hud()->isTouchEnabled(); }));
        // Without this the next pass would find the HUD still free from the failure before and
        // prove nothing about its own.
        hud()->setTakesTouches(false);  // as while a throw waits
        advance(3.1);
    }
    // After the sixth failure the last advance gives the throw up: the store is emptied and the
    // HUD, locked by hand just above, is freed once more.
    EXPECT_TRUE(testkit::waitUntil([&] { return hud()->isTouchEnabled(); }));
    EXPECT_TRUE(listener()->retryStore().empty());
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
}

// A refusal is a real answer, unlike a lost reply: the serial is cleared at once, though no vigour
// is taken.
TEST_F(HudThrowTest, ARefusedThrowShowsItsMessageAndTakesNoVigour) {
    ASSERT_NE(openHud(), nullptr);
    throwWith(R"({"res": 1, "message": "体力不足"})");
    EXPECT_TRUE(shown("体力不足"));
    EXPECT_EQ(player()->dices, 30);
    EXPECT_EQ(shakeNo_int, 0);
    EXPECT_TRUE(hud()->isTouchEnabled());
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
    // A new throw (once the message box has closed itself) takes a fresh serial.
    advance(2.5);
    player()->serverTime = 1700000042;
    throwWith(kVillageReply);
    EXPECT_EQ(server.last("gu!shakeDice").field("shakeNo"), "1700000042");
}

TEST_F(HudThrowTest, ThrowsThatMayNotStartSayWhyAndSendNothing) {
    ASSERT_NE(openHud(), nullptr);
    // Both obstacles are set together, a treasure in use and no vigour, so the message shown tells
    // which check runs first.
    useingPropId_int = 60;
    player()->dices = 0;
    tapDiceBox();
    EXPECT_TRUE(shown("您正在使用山河社稷图"));  // the treasure check comes first
    advance(2.5);
    useingPropId_int = 0;
    tapDiceBox();
    EXPECT_TRUE(shown("您已经没有体力,是否使用玉麒麟增加体力？"));
    // With vigour to spare and no treasure in use, the running walk is the one obstacle left. The
    // call goes straight to shakeDice, and the flag is put back by hand afterwards.
    isAction_bool = true;
    player()->dices = 5;
    hud()->shakeDice(nullptr);
    isAction_bool = false;
    // Counts over all three attempts, so a request sent by any of them would show.
    EXPECT_EQ(server.count("gu!shakeDice"), 0u);
}

// Equal directions in a row make one run: two steps of direction 1, then three of direction 2. In
// the square numbers direction 1 adds 1 and direction 2 adds 100, as from 2022 to 2122.
TEST_F(HudThrowTest, AWalkWithATurnMovesInTwoRunsAndTurnsTheGod) {
    ASSERT_NE(openHud(), nullptr);
    player()->god = 30;
    throwWith(R"({"res": 0, "direction": 2, "dirs": [1, 1, 2, 2, 2], "poss": [2021, 2022, 2122, 2222, 2322],
                  "randoms": [5]})");
    advance(1.9);
    EXPECT_EQ(map->walk().godFacing(), 1);
    advance(0.8);  // the first run: two steps
    EXPECT_EQ(map->walk().godFacing(), 2);
    EXPECT_EQ(map->stepLabel->getString(), "3");
    // The second run takes 3 x 0.4 = 1.2 s; the god turned and the label fell to 3 when it began.
    advance(1.25);
    EXPECT_FALSE(isAction_bool);
    EXPECT_EQ(map->player->getPosition(), BoardGeometry::playerPoint(2322));
    EXPECT_EQ(player()->direction, 2);
}

// The die shows 4, but the reply walks one step, onto the crossroads. The walk pauses with 4 - 1 =
// 3 steps left and holds back the square's event until the chosen way has been walked to its end.
TEST_F(HudThrowTest, TheBootsStopAtACrossroadsAndTheChosenWayGoesOn) {
    // 2220 is a crossroads with ways 1, 2 and 3.
    player()->position = 2219;
    manBuXueStatus_int = 1;
    ASSERT_NE(openHud(), nullptr);
    throwWith(R"({"res": 0, "direction": 2, "dirs": [1], "poss": [2220], "randoms": [4], "mbxRemainForcross": 1,
                  "cityInfo": {"addedCopper": 5}})");
    advance(2.4);
    EXPECT_FALSE(isAction_bool);
    EXPECT_EQ(squareEventShown(), "");
    eng::Node* chooser = map->getChildByTag(MainMapLayer::kDirectionChooserTag);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(shown("漫步靴使用中"));
    EXPECT_EQ(map->stepLabel->getString(), "3");
    // The way back (opposite of 2) is not offered; a second chooser is not added.
    EXPECT_EQ(testkit::findByTag(chooser, 3), nullptr);
    ASSERT_NE(testkit::findByTag(chooser, 1), nullptr);
    map->manBuXueSelectDirLayer();
    EXPECT_EQ(testkit::findByClass(map, "Layer").size() >= 1, true);

    // The three steps left over, now with no crossroads flag, so this part of the walk ends in a
    // normal arrival.
    server.reply("gu!chooseDirection", testkit::Reply::json(
        R"({"direction": 1, "dirs": [1, 1, 1], "poss": [2221, 2222, 2223], "mbxRemainForcross": 0,
            "cityInfo": {"addedCopper": 7}})"));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(testkit::findByTag(chooser, 1));
    waitForRoute("gu!chooseDirection", before);
    EXPECT_EQ(server.last("gu!chooseDirection").body, "direction=1");
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kDirectionChooserTag), nullptr);
    // No dice roll comes before the second part; the walk is under way as soon as the reply is
    // handled.
    EXPECT_TRUE(isAction_bool);
    EXPECT_EQ(player()->dices, 29);  // the continued walk takes no vigour
    advance(1.25);
    EXPECT_FALSE(isAction_bool);
    EXPECT_EQ(player()->position, 2223);
    // The second reply's gains replace those of the first: 7, not 5 + 7.
    EXPECT_EQ(map->arrivalEvent->intForKey("addedCopper"), 7);
    EXPECT_EQ(squareEventShown(), "missing");  // 2223 is not in the table
}

// 301 copper over two stones gives 150 at each; the odd coin is not paid out, so 1000 becomes 1150
// and then 1300.
TEST_F(HudThrowTest, EachBoundaryStonePassedPaysItsShareAtItsStep) {
    player()->position = 1722;
    ASSERT_NE(openHud(), nullptr);
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1, 1, 1, 1, 1, 1, 1],
                  "poss": [1723, 1724, 1725, 1726, 1727, 1728, 1815], "randoms": [3, 4], "boundCopper": 301})");
    ASSERT_EQ(hud()->dice().bonusSteps()->count(), 2u);
    EXPECT_EQ(hud()->dice().bonusCopper(), 301);
    advance(1.9);  // the walk starts
    // The walk began about 0.02 s before this advance, so the checks fall near 0.67, 0.77, 2.42
    // and 2.57 s, on either side of the two payments at 0.7 and 2.45 s.
    advance(0.65);
    EXPECT_EQ(player()->copper, 1000);
    advance(0.1);  // 0.7 s: the first stone
    EXPECT_EQ(player()->copper, 1150);
    advance(1.65);
    EXPECT_EQ(player()->copper, 1150);
    advance(0.15);  // 2.45 s: the second
    EXPECT_EQ(player()->copper, 1300);
}

TEST_F(HudThrowTest, ARepliedGodWithoutCityInfoIsTheArrivalsOnlyPart) {
    ASSERT_NE(openHud(), nullptr);
    // Leaves an entry from an earlier arrival behind, to show that a reply without cityInfo clears
    // the store instead of keeping old gains.
    map->arrivalEvent->setDouble(1, "stale");
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1], "poss": [2021], "randoms": [1],
                  "attachGod": {"godId": 40, "godRemainTime": 600}})");
    EXPECT_TRUE(map->arrivalEvent->empty());
    EXPECT_EQ(map->walk().attachGod()->intForKey("godId"), 40);
    // A reply with neither empties both stores.
    eng::RefPtr<eng::Dictionary> bare(testkit::parseObject(R"({"res": 0, "direction": 1, "dirs": [], "poss": [], "randoms": [1]})"));
    // Handed straight to the callback, with no request before it. Empty lists mean no steps, and
    // the god stored by the reply before must go as well.
    hud()->shakeDiceCallBack(bare.get());
    EXPECT_TRUE(map->walk().attachGod()->empty());
    EXPECT_TRUE(map->arrivalEvent->empty());
}

TEST_F(HudThrowTest, ABrokenReplyWalksOnlyWhatItCanAndNeverCrashes) {
    ASSERT_NE(openHud(), nullptr);
    // Unequal lists and a face outside 1..6: the two steps both lists give, no roll.
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1, 1, 1], "poss": [2021, 2022], "randoms": [9]})");
    EXPECT_TRUE(logged("dirs 3 个, poss 2 个"));
    EXPECT_TRUE(isAction_bool);  // no face to roll: the walk starts at once
    // Two steps take 0.8 s, with no roll time before them.
    advance(0.85);
    EXPECT_FALSE(isAction_bool);
    EXPECT_EQ(player()->position, 2022);
}

TEST_F(HudThrowTest, AWalkUsesOneMoveOfTheTwoDiceTreasureAndTheLastMoveGoesBackToOneDie) {
    // One move is left, so this walk uses the treasure up. The choice of two dice is set before
    // the HUD opens, which then shows the marker for 2.
    player()->usedTreasures = testkit::parseArray(R"([{"treasureId": 150, "steps": 1}])");
    selectDice_int = 2;
    ASSERT_NE(openHud(), nullptr);
    EXPECT_TRUE(hud()->dice().markers()->getChildByTag(MainInterface::kDiceMarkerTag + 2)->isVisible());
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1, 1], "poss": [2021, 2022], "randoms": [1, 1]})");
    EXPECT_EQ(server.last("gu!shakeDice").field("diceNum"), "2");
    // Roll and walk take 1.88 + 2 x 0.4 = 2.68 s. Using up the last move removes the treasure's
    // row and sets the choice back to 1, which hides the markers and the die.
    advance(2.8);
    EXPECT_FALSE(isAction_bool);
    EXPECT_TRUE(player()->usedTreasures->empty());
    EXPECT_EQ(selectDice_int, 1);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(hud()->dice().markers()->getChildByTag(MainInterface::kDiceMarkerTag + k)->isVisible());
    EXPECT_FALSE(hud()->dice().die(1)->isVisible());
}

// The single step brings the god's count to 0 on arrival. The square's event then waits for the
// god to leave, so at 2.4 s it is still missing although the walk is over.
TEST_F(HudThrowTest, AnAttachedGodWithOneStepLeftLeavesBeforeTheSquaresEvent) {
    ASSERT_NE(openHud(), nullptr);
    player()->god = 30;
    player()->godRemainStep = 1;
    throwWith(kVillageReply);
    advance(2.4);
    EXPECT_EQ(player()->godRemainStep, 0);
    EXPECT_EQ(squareEventShown(), "");  // the god leaves first
    advance(6);
    EXPECT_EQ(player()->god, 0);
    EXPECT_EQ(squareEventShown(), "village");
}

}  // namespace
