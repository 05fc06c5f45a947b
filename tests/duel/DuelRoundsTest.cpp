// The duel's round cycle against the scripted peer on the manual clock: the opening round, the
// countdown and the ready message, auto fight, the server's placements, missed rounds, the
// idle rule, the end of the duel and the redraw reply.
#include "DuelFixture.h"

#include "Battle/DuelControlPanel.h"
#include "Battle/DuelHeadPanel.h"
#include "Other/BattleCardLayer.h"
#include "Other/GainBoxLayer.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/ProgressTimer.h"

namespace {

using duel_test::kRoom;

// An advanced duel on seat 1 opened by its round-0 message.
const char* const kOpening = R"({"roomId": 42, "round": "0", "level": "20", "totalBlood1": "500", "totalBlood2": "600",
  "magic": "10", "fightFirst": "1", "time": "15", "cards": "101,1,0!102,1,0!103,1,0!104,1,0!105,1,0",
  "embattle": "101,102,103!101,102", "handleCard": "0,0,1,0,1@0,0,0,1,0"})";

// A round runs in a ring: the server's message is taken, its replay ends, the next cards are dealt
// and the countdown starts; the countdown, the ready button or auto fight then sends
// "game.bReady". The tests push messages in with round(), press buttons by tag, and judge the
// outcome by the model and by what the peer was sent.
class DuelRounds : public duel_test::DuelTest {
protected:
    // The cycle alone: without its replay a round ends as soon as it starts.
    PVPBattleLayer* openDuel() {
        peer->addRoom(kRoom, "game10", 1);
        PVPBattleLayer* duel = open(kOpening);
        if (duel) duel->setRoundPlayer(nullptr);
        return duel;
    }
    // The list grows over the whole test, so the tests look at its size before and after a step,
    // or clear the peer's sends first.
    std::vector<eng::RealtimeSend> readies() const { return peer->sendsOf("game.bReady"); }
    // Activating the item runs its callback as a tap would. The fatal assertion needs a function
    // that returns void.
    void press(PVPBattleLayer* duel, int tag) {
        auto* item = dynamic_cast<eng::MenuItem*>(testkit::findByTag(duel, tag));
        ASSERT_NE(item, nullptr) << tag;
        item->activate();
    }
    void round(PVPBattleLayer* duel, const std::string& json) { duel->getBattleDateFromServer(testkit::parseObject(json)); }
    std::size_t popups() const { return testkit::findOfType<GainBoxLayer>(testkit::runningScene()).size(); }
};

TEST_F(DuelRounds, TheOpeningRoundDealsBothHandsAndRunsBothRingsWithoutAReplay) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    const DuelModel& m = duel->model();
    EXPECT_EQ(m.round, 0);
    EXPECT_EQ(m.own.hand, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(m.rival.hand, (std::vector<int>{101, 102}));
    EXPECT_FALSE(duel->isPlaying);
    // "handleCard" carries five start flags for each seat here. Seat 1 has the third and fifth
    // set, which give the hero 500 * 1.5 = 750 and the cards their attack bonus; seat 2 has only
    // the fourth, the hit point bonus, so its hero stays at 600.
    EXPECT_EQ(m.own.bloodMax, 750) << "seat 1's hero starts with 1.5 times its hit points";
    EXPECT_EQ(m.rival.bloodMax, 600);
    // The bonus is part of the start value itself, so a freshly dealt card shows no difference
    // between the two.
    EXPECT_EQ(m.own.card(101)->attack, m.own.card(101)->startAttack);
    EXPECT_EQ(m.own.cardAtkBonus, 1);
    EXPECT_EQ(m.rival.cardHpBonus, 1);
    for (int head : {PVPBattleLayer::kOwnHeadTag, PVPBattleLayer::kRivalHeadTag}) {
        auto* ring = dynamic_cast<eng::ProgressTimer*>(testkit::findByTag(duel, head)->getChildByTag(DuelHeadPanel::kRingTag));
        ASSERT_NE(ring, nullptr);
        // The clock moves once per head, so the rings are read after 0.5 s and 1 s of 15 s, at
        // about 96.7 and 93.3 percent. Both lie inside the range below.
        advance(0.5f);
        EXPECT_GT(ring->getPercentage(), 90.0f);
        EXPECT_LT(ring->getPercentage(), 100.0f);
    }
    EXPECT_TRUE(readies().empty());
}

TEST_F(DuelRounds, TheOwnCountdownSendsTheReadyMessageOnce) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // 14.5 s stays just short of the 15 s given in the opening message; the next second passes it.
    advance(14.5f);
    EXPECT_TRUE(readies().empty());
    advance(1.0f);
    ASSERT_EQ(readies().size(), 1u);
    const eng::RealtimeSend ready = readies()[0];
    EXPECT_EQ(ready.room, kRoom);
    // Treasures stand before the "@" and cards after it, so a round in which nothing was done
    // still sends the bare separator.
    EXPECT_EQ(ready.params->stringForKey("embattle"), "@");
    EXPECT_EQ(ready.params->intForKey("round"), 0);
    EXPECT_FALSE(eng::readBool(ready.params->objectForKey("isAutoFight")));
    EXPECT_EQ(duel->model().own.readyState, 3);
    advance(5.0f);
    press(duel, DuelControlPanel::kReady);
    EXPECT_EQ(readies().size(), 1u) << "the round's placement went once";
}

TEST_F(DuelRounds, TheReadyButtonSendsThePlacementsOfThisRound) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    // Neither refusal may leave a trace: the message checked below holds 101 alone.
    EXPECT_FALSE(duel->placeCard(true, 102, 3)) << "the box is taken";
    EXPECT_FALSE(duel->placeCard(true, 105, 2)) << "not in the hand";
    // Written into the list directly, which keeps the use of a treasure out of this test. The
    // entry comes out as "230,0", its id and index, ahead of the card's "101,3".
    eng::Dictionary* used = eng::Dictionary::create();
    used->setObject(eng::Integer::create(230), "propId");
    used->setObject(eng::Integer::create(0), "index");
    duel->usedProps->addObject(used);
    press(duel, DuelControlPanel::kReady);
    ASSERT_EQ(readies().size(), 1u);
    EXPECT_EQ(readies()[0].params->stringForKey("embattle"), "230,0@101,3");
    EXPECT_EQ(duel->idleRounds, 0);
}

// The button does two things during placement: it changes the style and sends what is placed.
// After that send the style is locked for the rest of the round, and only a running replay opens
// it again.
TEST_F(DuelRounds, AutoFightWhilePlacingSendsAtOnce) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    press(duel, DuelControlPanel::kAuto);
    ASSERT_EQ(readies().size(), 1u);
    EXPECT_TRUE(eng::readBool(readies()[0].params->objectForKey("isAutoFight")));
    EXPECT_EQ(duel->battleStyle, 1);
    EXPECT_FALSE(testkit::findByFrameName(duel, "battle/PVP/autoCancelBt1.png").empty());
    press(duel, DuelControlPanel::kAuto);
    EXPECT_EQ(duel->battleStyle, 1) << "the round's placement has gone: the style stays";
    // During the next replay the style may change again.
    struct HeldReplay : PVPBattleLayer::RoundPlayer {
        // Doing nothing means the end of the replay is never reported, so isPlaying stays set for
        // as long as the test needs it.
        void play(PVPBattleLayer&, const duel::RoundRecord&) override {}
    } held;
    duel->setRoundPlayer(&held);
    round(duel, R"({"round": "1", "time": "15", "handleCard": "@#@", "battle": "", "embattle": ""})");
    ASSERT_TRUE(duel->isPlaying);
    press(duel, DuelControlPanel::kAuto);
    EXPECT_EQ(duel->battleStyle, 0);
    EXPECT_FALSE(testkit::findByFrameName(duel, "battle/PVP/autoBt1.png").empty());
    // held is a local of this test, so the screen has to let go of it before it goes out of scope.
    duel->setRoundPlayer(nullptr);
}

TEST_F(DuelRounds, InAutoFightEachRoundsPlacementGoesOnceTheHandIsLaidOut) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    press(duel, DuelControlPanel::kAuto);
    ASSERT_EQ(readies().size(), 1u);
    round(duel, R"({"round": "1", "time": "15", "handleCard": "@#@", "battle": "", "embattle": "104!103"})");
    // The whole ring runs inside round(), without the clock: the replay ends at once, 104 is
    // dealt, and only then does the second message go out.
    ASSERT_EQ(readies().size(), 2u);
    EXPECT_EQ(readies()[1].params->intForKey("round"), 1);
    EXPECT_TRUE(eng::readBool(readies()[1].params->objectForKey("isAutoFight")));
    EXPECT_EQ(duel->model().own.zoneOf(104), DuelZone::Hand) << "sent after the deal";
}

// The server's placements win over the ones on the screen. Our 101 was placed and sent but is not
// in the reply, so it returns to the hand, while 102 goes onto box 2 although the player never put
// it there.
TEST_F(DuelRounds, TheServersPlacementsAreShownAndARefusedCardComesBack) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    const int power = duel->model().own.power;
    ASSERT_TRUE(duel->placeCard(true, 101, 3));
    EXPECT_LT(duel->model().own.power, power);
    press(duel, DuelControlPanel::kReady);
    // The server took 102 at box 2 for the player, not 101; the rival placed 101 at box 3.
    round(duel, R"({"round": "1", "time": "15", "handleCard": "@102,2#@101,3", "battle": "", "embattle": "104!103"})");
    const DuelModel& m = duel->model();
    EXPECT_EQ(m.own.zoneOf(101), DuelZone::Hand);
    EXPECT_EQ(m.own.zoneOf(102), DuelZone::Field);
    EXPECT_EQ(m.rival.zoneOf(101), DuelZone::Field);
    EXPECT_EQ(m.rival.card(101)->slot, 13);
    EXPECT_EQ(duel->battleStyle, 1) << "the server played for the player";
    // The replay ended at once (no player installed): the next round's cards were dealt.
    EXPECT_EQ(m.own.zoneOf(104), DuelZone::Hand);
    EXPECT_EQ(m.rival.zoneOf(103), DuelZone::Hand);
    // The maximum grows by one with the round, from the 10 of the set-up.
    EXPECT_EQ(m.own.powerMax, 11);
    EXPECT_TRUE(duel->acceptsRound);
    EXPECT_FALSE(shown("1/30"));
    EXPECT_TRUE(shown("2/30"));
}

TEST_F(DuelRounds, ARoundTwoAheadAsksForTheStateAndChangesNothing) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    round(duel, R"({"round": "1", "battle": "", "embattle": ""})");
    ASSERT_EQ(duel->model().round, 1);
    // Drops what was sent so far, so the request for the state must be the only command left.
    peer->clearSends();
    round(duel, R"({"round": "3", "cards": "", "battle": "", "embattle": "105!"})");
    EXPECT_EQ(roomCommands(), (std::vector<std::string>{"game.toContinueFight"}));
    EXPECT_EQ(duel->model().round, 1);
    EXPECT_EQ(duel->model().own.zoneOf(105), DuelZone::None);
    // A round message while a snapshot is awaited is dropped.
    duel->model().isReconnect = true;
    round(duel, R"({"round": "2", "cards": "", "embattle": "105!"})");
    EXPECT_EQ(duel->model().round, 1);
}

// What counts is the run of rounds without a press, not their total: in false, true, false the
// press in the middle starts the count anew, while true, false, false ends with two in a row and
// turns auto fight on. Each case has its own duel, so no count is carried over.
TEST_F(DuelRounds, TwoRoundsInARowWithoutReadyTurnAutoFightOn) {
    struct Case {
        std::vector<bool> pressed;
        bool autoAfter;
    } const cases[] = {
        {{false}, false}, {{false, false}, true}, {{false, true, false}, false},
        {{true, false, false}, true}, {{true, true}, false},
    };
    for (const Case& c : cases) {
        PVPBattleLayer* duel = openDuel();
        ASSERT_NE(duel, nullptr);
        for (bool pressed : c.pressed) {
            // roundAgain looks at this flag as it closes the round, so it is set before each call.
            duel->readyPressedThisRound = pressed;
            duel->roundAgain();
        }
        EXPECT_EQ(duel->battleStyle == 1, c.autoAfter) << c.pressed.size() << " rounds, last pressed " << c.pressed.back();
    }
}

TEST_F(DuelRounds, RoundThirtyEndsTheDuelWithOneResult) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // Put one short of the last round, so that the message for round 30 is the next in order and
    // is not taken for a gap.
    duel->model().round = 29;
    round(duel, R"({"round": "30", "battle": "", "embattle": "", "battleOver": {"winner": 1, "addedGold": 100}})");
    EXPECT_EQ(popups(), 1u);
    EXPECT_EQ(duel->duelResult->intForKey("addedGold"), 100);
    EXPECT_TRUE(duel->resultShown);
    // The other end: the ready send finds the result, and the duel ends only once.
    duel->packageEmbattleDateToServer();
    duel->battleOver();
    EXPECT_EQ(popups(), 1u);
}

// A missing result is told to the player and nothing else happens: resultShown stays false, and no
// popup opens.
TEST_F(DuelRounds, AnEndWithoutResultKeepsTheScreen) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    duel->battleOver();
    EXPECT_TRUE(shown("error, battle over dic is empty"));
    EXPECT_EQ(popups(), 0u);
    EXPECT_FALSE(duel->resultShown);
}

TEST_F(DuelRounds, TheRoomGoneAtSendingLeavesTheDuel) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    // The room disappears on the client's side before the button is pressed. There is nowhere to
    // send the placement, so the duel is left instead, with one removeRoom.
    peer->state().leave(kRoom);
    press(duel, DuelControlPanel::kReady);
    EXPECT_TRUE(readies().empty());
    EXPECT_EQ(peer->sendsOf("removeRoom").size(), 1u);
}

// "act" names the seat that drew again. "useInfo" is either the list of new cards or a refusal:
// empty, "0" and "-1" each have their own text and, like a reply without any fields, leave the
// hand as it was.
TEST_F(DuelRounds, TheRedrawReplyMayRefillTheHand) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    struct {
        const char* params;
        const char* text;
    } const refusals[] = {
        {"{}", "网络异常,请重新操作"},
        {R"({"act": "1", "useInfo": ""})", "如意乾坤袋使用成功,但手牌数量不足！"},
        {R"({"act": "1", "useInfo": "0"})", "身上没有此法宝!"},
        {R"({"act": "1", "useInfo": "-1"})", "法宝使用次数达到上限!"},
    };
    for (const auto& r : refusals) {
        duel->userBattlePropsCallBack(testkit::parseObject(r.params));
        EXPECT_TRUE(shown(r.text)) << r.text;
        EXPECT_EQ(duel->model().own.hand, (std::vector<int>{101, 102, 103}));
    }
    duel->userBattlePropsCallBack(testkit::parseObject(R"({"act": "1", "useInfo": "104,105"})"));
    EXPECT_EQ(duel->model().own.hand, (std::vector<int>{104, 105}));
    // 104 and 105 are taken out of five cards, the three of the old hand included, which leaves 3.
    EXPECT_EQ(duel->model().own.stack.size(), 3u) << "the old hand went back to the pile";
    EXPECT_TRUE(shown("如意乾坤袋使用成功！"));
    ASSERT_EQ(duel->usedProps->count(), 1u);
    EXPECT_EQ(duel->usedProps->at<eng::Dictionary>(0)->intForKey("propId"), 460);
    EXPECT_EQ(testkit::findByTag(duel->battleField(), 21)->getTag(), 21);

    duel->userBattlePropsCallBack(testkit::parseObject(R"({"act": "2", "useInfo": "103"})"));
    EXPECT_EQ(duel->model().rival.hand, (std::vector<int>{103}));
    EXPECT_EQ(duel->usedProps->count(), 1u) << "the rival's redraw adds nothing of ours";
}

// Only state 3 counts as finished. Our seat reports 2 and keeps its mark hidden; the rival's 3
// shows the mark and sets its countdown to 0.
TEST_F(DuelRounds, TheReadyReplyMarksTheSidesThatFinished) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    duel->getReadyDate(testkit::parseObject(R"({"p1": "2", "p2": "3", "tType": "4"})"));
    EXPECT_EQ(duel->model().rival.readyState, 3);
    EXPECT_EQ(duel->model().rival.countdown, 0);
    EXPECT_EQ(duel->lastTType, 4);
    EXPECT_TRUE(testkit::findByTag(duel, PVPBattleLayer::kRivalHeadTag)->getChildByTag(DuelHeadPanel::kReadyTag)->isVisible());
    EXPECT_FALSE(testkit::findByTag(duel, PVPBattleLayer::kOwnHeadTag)->getChildByTag(DuelHeadPanel::kReadyTag)->isVisible());
}

}  // namespace

namespace {

// The end of a round first settles the base values and then works the current ones out from them.
// The box bonus is a share of the start value, cut to a whole number: a start of 150 hit points on
// box 4 would add 22, not 22.5. A card marked halved loses half of its base, rounded down, so 101
// becomes 51. Both marks are cleared afterwards.
TEST_F(DuelRounds, TheRoundsEndRestoresTheFieldByItsBoxes) {
    PVPBattleLayer* duel = openDuel();
    ASSERT_NE(duel, nullptr);
    DuelModel& m = duel->model();
    ASSERT_TRUE(duel->placeCard(true, 101, 2));
    ASSERT_TRUE(duel->placeCard(true, 102, 4));
    ASSERT_TRUE(duel->placeCard(false, 101, 2));
    // Read before roundAgain, which changes the base values themselves.
    const int forwardAttack = m.own.card(101)->baseAttack;
    const int middleHp = m.own.card(102)->baseHp;
    m.own.card(102)->halved = true;
    m.own.card(102)->dazed = true;
    duel->roundAgain();
    const DuelCard& forward = *m.own.card(101);
    const DuelCard& middle = *m.own.card(102);
    EXPECT_EQ(forward.baseAttack, forwardAttack + 30) << "both sides hold box 2";
    EXPECT_EQ(forward.attack, forward.baseAttack + static_cast<int>(forward.startAttack * 0.1));
    EXPECT_EQ(middle.baseHp, middleHp - middleHp / 2);
    EXPECT_EQ(middle.hp, middle.baseHp + static_cast<int>(middle.startHp * 0.15));
    EXPECT_FALSE(middle.halved);
    EXPECT_FALSE(middle.dazed);
    // A placed card starts at 0 and has now been through one round's end.
    EXPECT_EQ(forward.roundsOnField, 1);
    EXPECT_EQ(m.own.power, m.own.powerMax);
}

}  // namespace
