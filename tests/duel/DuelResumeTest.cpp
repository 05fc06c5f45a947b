// A resumed duel: the snapshot request, the rebuild of both sides from "embattleInfo", and a
// second snapshot that must not compound anything.
#include "DuelFixture.h"

#include "Battle/DuelTreasureIcons.h"
#include "Battle/SmallPropIcon.h"
#include "Frame/VelaSFSListener.h"
#include "Other/BattleCardLayer.h"
#include "engine/base/Json.h"
#include "engine/core/Director.h"

namespace {

using duel_test::kRoom;

// The set-up figures differ from the snapshot's on purpose of the checks below: power 7 against 6,
// and hero maxima of 800 and 600 that the snapshot's bonuses and hit points are measured against.
const char* const kResumed =
    R"({"roomId": 42, "isReconnect": 1, "opponent": {"nickname": "回来", "head": 4, "lv": 33}, "level": "40",
        "totalBlood1": "800", "totalBlood2": "600", "magic": "7"})";

// Seat 1 (own): hero 700 of 800 boosted, power 6, a cost cut; pile of four; 101 on box 3;
// 102 in hand; 103 and 104 dealt next; 105 in the grave; two 250 treasures; all start bonuses.
// Seat 2 (rival): 101 on box 1, 102 in hand, 103 dealt next, no bonus.
const char* const kSnapshot =
    "1500,6,1,0@101,1,0!102,1,0!103,1,0!104,1,0!105,1,0@3,101,150,320,140,300@102@103,104@105@250,2@0,0,1,1,1"
    "#550,5,0@101,1,0!102,1,0!103,1,0@1,101,90,200,90,200@102@103@@0,0,0,0,0";

// A snapshot comes in by the same call as a normal round, but carries "embattleInfo". Until it
// arrives the model is marked isReconnect and rounds are dropped; taking it clears the mark and
// rebuilds hero values, piles, hands, fields and graves. The tests feed it by hand or through the
// scripted peer and then read the model and the nodes.
class DuelResume : public duel_test::DuelTest {
protected:
    PVPBattleLayer* openResumed() {
        peer->addRoom(kRoom, "game10", 1);
        PVPBattleLayer* duel = open(kResumed);
        // With no replay installed, only the rebuild is at work. The null check leaves it to the
        // calling test to report a duel that failed to open.
        if (duel) duel->setRoundPlayer(nullptr);
        return duel;
    }
    // Hit points and attack of a level-1 card without bonuses.
    static std::pair<int, int> plain(int id) {
        // Gives the measure for the bonus checks: a snapshot card with the start bonus must have
        // exactly 20 more than this, and one without must match it.
        BattleCardLayer* face = BattleCardLayer::battleCreate(id, 1, 0, 0, 1, 1, false);
        return {face->hp, face->attack};
    }
    void snapshot(PVPBattleLayer* duel, const std::string& info) {
        // The surrounding message stays the same for each snapshot: round 4, 12 s left, seat 2
        // first, auto fight on. The RefPtr holds the dictionary for the length of the call.
        eng::RefPtr<eng::Dictionary> params = testkit::parseObject(
            R"({"round": "4", "clockRemainTime": "12", "fightFirst": "2", "autoFight": "1", "playerStatus": "x"})");
        params->setObject(eng::String::create(info), "embattleInfo");
        duel->getBattleDateFromServer(params.get());
    }
};

TEST_F(DuelResume, TheResumedScreenAsksForTheSnapshotAndDropsRoundsUntilItComes) {
    PVPBattleLayer* duel = openResumed();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(peer->sendsOf("game.toContinueFight").size(), 1u);
    duel->getBattleDateFromServer(testkit::parseObject(R"({"round": "3", "time": "15"})"));
    EXPECT_EQ(duel->model().round, 1) << "a round before the snapshot is not processed";
}

TEST_F(DuelResume, ARejoinWhileFightingOpensTheDuelAndItsSnapshotArrives) {
    peer->addRoom(kRoom, "game", 1);
    VelaSFSListener::sharedListener()->connectSFS("127.0.0.1", 9933);  // the listener takes the events
    eng::RefPtr<eng::Dictionary> round = testkit::parseObject(R"({"round": "4", "clockRemainTime": "12", "fightFirst": "1"})");
    round->setObject(eng::String::create(kSnapshot), "embattleInfo");
    eng::RefPtr<eng::Dictionary> reply = eng::Dictionary::create();
    reply->setString("game.round", "cmd");
    reply->setObject(round.get(), "params");
    // Scripted before the rejoin is injected, because the duel sends the request by itself while
    // it opens. The answer is held back for 0.5 s, which leaves time to see isReconnect still set
    // before advance(1.0f) lets the snapshot in.
    peer->expect("game.toContinueFight", kRoom).then("extensionResponse", eng::json::print(reply.get(), false), 0.5);
    peer->inject("extensionResponse", R"({"cmd": "room.rejoin", "params": {"isFighting": 1, "roomId": "42",
        "opponent": {"nickname": "回来", "head": 4, "lv": 33}, "totalBlood1": "800", "totalBlood2": "600"}})");
    frames(2);
    // The listener opens this duel, not the test, so it has to be looked up in the running scene.
    // Finding exactly one also shows that the rejoin did not open a second screen.
    const auto duels = testkit::findOfType<PVPBattleLayer>(testkit::runningScene());
    ASSERT_EQ(duels.size(), 1u);
    PVPBattleLayer* duel = duels[0];
    EXPECT_EQ(peer->sendsOf("game.toContinueFight").size(), 1u);
    EXPECT_TRUE(duel->model().isReconnect);
    advance(1.0f);
    EXPECT_FALSE(duel->model().isReconnect);
    EXPECT_EQ(duel->model().own.field, (std::vector<int>{101}));
    EXPECT_EQ(duel->model().own.card(101)->attack, 150);
    EXPECT_EQ(duel->model().rival.field, (std::vector<int>{101}));
    EXPECT_EQ(duel->model().round, 4);
}

// The second pass is what catches a rebuild that works on its own results. Applied again, the hero
// bonus would turn 1200 into 1800, the card bonus would give 40 more instead of 20, and cards
// would be on the field twice. m refers to the live model, so each pass reads the new state.
TEST_F(DuelResume, TheSnapshotRebuildsBothSidesAndASecondOneChangesNothing) {
    PVPBattleLayer* duel = openResumed();
    ASSERT_NE(duel, nullptr);
    const DuelModel& m = duel->model();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        snapshot(duel, kSnapshot);
        EXPECT_FALSE(m.isReconnect);
        EXPECT_EQ(m.round, 4);
        EXPECT_EQ(duel->battleStyle, 1);
        EXPECT_FALSE(testkit::findByFrameName(duel, "battle/PVP/autoCancelBt1.png").empty());
        EXPECT_EQ(m.own.bloodMax, 1200) << "1.5 times the set-up maximum, once";
        // The snapshot says 1500, but the maximum is 800 * 1.5 = 1200.
        EXPECT_EQ(m.own.blood, 1200) << "capped at the maximum";
        EXPECT_EQ(m.own.power, 6);
        EXPECT_EQ(m.own.powerMax, 6);
        EXPECT_EQ(m.own.costCut, 1);
        EXPECT_EQ(m.own.field, (std::vector<int>{101}));
        EXPECT_EQ(m.own.hand, (std::vector<int>{102}));
        EXPECT_EQ(m.own.grave, (std::vector<int>{105}));
        // Five cards are listed for the pile; 101 on the field, 102 in the hand and 105 in the
        // grave leave 103 and 104.
        EXPECT_EQ(m.own.stack.size(), 2u) << "the dealt-next cards stay in the pile";
        const DuelCard* onField = m.own.card(101);
        EXPECT_EQ(onField->slot, 3);
        // A field card takes its values as they are sent, 150 attack and 320 hit points, and gets
        // no start bonus on top. Cards in the hand and the grave are sent by id only, so theirs
        // are worked out with the bonus.
        EXPECT_EQ(onField->attack, 150);
        EXPECT_EQ(onField->hp, 320);
        EXPECT_EQ(onField->baseAttack, 140);
        EXPECT_EQ(duel->cardNode(true, 101)->shownHp, 320);
        EXPECT_EQ(m.own.card(102)->hp, plain(102).first + 20) << "the card bonus applies once";
        EXPECT_EQ(m.own.card(102)->attack, plain(102).second + 20);
        EXPECT_EQ(m.own.card(105)->hp, plain(105).first + 20);
        EXPECT_EQ(duel->pickedProps.size(), 2u);
        EXPECT_EQ(m.rival.blood, 550);
        EXPECT_EQ(m.rival.field, (std::vector<int>{101}));
        EXPECT_EQ(m.rival.card(101)->slot, 11);
        EXPECT_EQ(m.rival.card(102)->hp, plain(102).first);
        EXPECT_EQ(duel->embattleText, "103,104!103");
        EXPECT_EQ(m.own.countdown, 11);
        EXPECT_EQ(m.fightFirst, 2);
        // Own 101, 102 and 105 and the rival's 101 and 102 make five; cards still in a pile have
        // no node.
        EXPECT_EQ(testkit::findOfType<BattleCardLayer>(duel->battleField()).size(), 5u) << "no card is left twice";
    }
}

// The "!" is kept even when the second seat is absent, so the text always splits into an own and a
// rival part: "101,102!" in the first case.
TEST_F(DuelResume, TheNextDealTextJoinsBothSeats) {
    struct {
        const char* info;
        const char* dealt;
    } const cases[] = {
        {"1,1,0@101,1,0!102,1,0@@@101,102@@@", "101,102!"},
        {"1,1,0@101,1,0!102,1,0@@@101,102@@@#1,1,0@103,1,0!104,1,0@@@103,104@@", "101,102!103,104"},
    };
    for (const auto& c : cases) {
        PVPBattleLayer* duel = openResumed();
        ASSERT_NE(duel, nullptr);
        snapshot(duel, c.info);
        EXPECT_EQ(duel->embattleText, c.dealt);
    }
}

// The strings break off at different points, and the last two name a card for box 9 and a card 999
// that is in no pile. Each one starts from a fresh screen, must leave the own field and hand
// empty, and must leave a line in the log.
TEST_F(DuelResume, ShortOrBrokenSnapshotsAreRebuiltAsFarAsPresent) {
    const char* const broken[] = {"", "#", "800", "800,5@101,1,0@9,101,1,1,1,1@@@@@", "800,5@@3,999,1,1,1,1@999"};
    for (const char* info : broken) {
        SCOPED_TRACE(info);
        PVPBattleLayer* duel = openResumed();
        ASSERT_NE(duel, nullptr);
        snapshot(duel, info);
        EXPECT_TRUE(duel->model().own.field.empty());
        EXPECT_TRUE(duel->model().own.hand.empty());
        EXPECT_TRUE(logged("snapshot") || logged("not in the own draw pile"));
    }
}

TEST_F(DuelResume, TheSnapshotMarksTheTreasuresUsedBeforeTheBreakOnce) {
    // The soul banner on the own head; a sword and a seal on the own field card.
    const char* const marked =
        "1500,6,1,1@101,1,0!102,1,0@3,101,150,320,140,300,250,210@102@@@@0,0,0,0,0"
        "#550,5,0@101,1,0@1,101,90,200,90,200,490@@@@0,0,0,0,0";
    PVPBattleLayer* duel = openResumed();
    ASSERT_NE(duel, nullptr);
    const eng::Size w = eng::Director::instance().winSize();
    auto banners = testkit::findByFrameName(duel, "battle/roundLeft.png");
    ASSERT_EQ(banners.size(), 1u);
    // Moved away and hidden first, so that the checks in the loop prove the snapshot puts the
    // banner back and shows it.
    banners[0]->setPosition({-500, 0});
    banners[0]->setVisible(false);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        snapshot(duel, marked);
        advance(1.0f);
        eng::Array* head = duel->treasureIcons().headPropIcons();
        ASSERT_EQ(head->count(), 1u);
        EXPECT_EQ(head->at<SmallPropIcon>(0)->getPropId(), 280);
        EXPECT_TRUE(head->at<SmallPropIcon>(0)->getIsForever());
        const auto own = testkit::findOfType<SmallPropIcon>(duel->cardNode(true, 101));
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0]->getPropId(), 250);
        EXPECT_EQ(own[1]->getPropId(), 210);
        EXPECT_EQ(testkit::findOfType<SmallPropIcon>(duel->cardNode(false, 101)).size(), 1u);
        // Counted over the whole screen: one on the own head, two on the own card and one on the
        // rival's. Icons kept from the first pass would raise the number.
        EXPECT_EQ(testkit::findOfType<SmallPropIcon>(duel).size(), 4u) << "nothing left of the first snapshot";
        EXPECT_EQ(banners[0]->getPosition(), eng::Point(0, w.height / 2 + 90));
        EXPECT_TRUE(banners[0]->isVisible());
    }
    // The sword stays, the seal expires with the round.
    duel->roundAgain();
    EXPECT_EQ(testkit::findOfType<SmallPropIcon>(duel->cardNode(true, 101)).size(), 1u);
}

}  // namespace
