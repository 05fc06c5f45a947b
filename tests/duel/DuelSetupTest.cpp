// The duel screen's set-up: the three ways in on either seat, the fixed elements, the cards
// created from the draw piles, and leaving for the duel hall.
#include "DuelFixture.h"

#include "Battle/DuelControlPanel.h"
#include "Battle/DuelHeadPanel.h"
#include "Frame/RuleFormulas.h"
#include "Other/BattleCardLayer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/services/SoundEngine.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {

using duel_test::DuelTest;
using duel_test::kRoom;

// The engine's call log is searched for part of a line, so further arguments behind the file name
// do not matter. It tells that the music was started at some time, not that it is playing now.
bool musicPlayed(const std::string& file) {
    for (const std::string& call : eng::SoundEngine::instance().callLog())
        if (call.find("playBackgroundMusic " + file) != std::string::npos) return true;
    return false;
}

// One row is a room, a set-up message and what must come of them. Blood is given from our side, so
// on seat 2 the two totals of the message appear swapped.
struct SetupCase {
    const char* name;
    const char* group;
    int seat;
    const char* setup;
    int ownLevel, ownBlood, rivalBlood, power;
    bool treasureButton, wheel, resumes;
};

// In a general room the figures follow the level: 20 hit points per level plus 80, and 3 power
// plus one for each full ten levels. Level 33 gives 740 and 6, and a set-up without a level counts
// as 50. An advanced room takes "totalBlood1", "totalBlood2" and "magic" from the message, the
// first total being that of seat 1. When resumed, the opponent's "lv" serves if "level" is absent.
const SetupCase kSetups[] = {
    {"general seat 1", "game", 1, R"({"roomId": 42, "nickname": "对手", "head": "5", "level": "30"})",
     30, 680, 680, 6, true, true, false},
    {"general seat 2 without a level", "game", 2, R"({"roomId": 42, "nickname": "对手", "head": "5"})",
     50, 1080, 1080, 8, true, true, false},
    {"advanced seat 1", "game10", 1,
     R"({"roomId": 42, "round": "0", "level": "25", "totalBlood1": "900", "totalBlood2": "700", "magic": "5", "fightFirst": "2"})",
     25, 900, 700, 5, false, false, false},
    {"advanced seat 2", "game30", 2,
     R"({"roomId": 42, "round": "0", "level": "25", "totalBlood1": "900", "totalBlood2": "700", "magic": "5", "fightFirst": "2"})",
     25, 700, 900, 5, false, false, false},
    {"resumed general seat 1", "game", 1,
     R"({"roomId": 42, "isReconnect": 1, "opponent": {"nickname": "回来", "head": 4, "lv": 33}})",
     33, 740, 740, 6, true, false, true},
    {"resumed advanced seat 2", "game20", 2,
     R"({"roomId": 42, "isReconnect": 1, "opponent": {"nickname": "回来", "head": 4, "lv": 33}, "level": "40", "totalBlood1": "800", "totalBlood2": "600", "magic": "7"})",
     40, 600, 800, 7, false, false, true},
};

TEST_F(DuelTest, SetsUpEachWayInOnEitherSeat) {
    for (const SetupCase& c : kSetups) {
        SCOPED_TRACE(c.name);
        peer->addRoom(kRoom, c.group, c.seat);
        // The room is the same in every row, so the sends and the wheels are emptied to count for
        // this row alone.
        peer->clearSends();
        wheels.clear();
        PVPBattleLayer* duel = open(c.setup);
        ASSERT_NE(duel, nullptr);
        const DuelModel& m = duel->model();
        EXPECT_EQ(listener()->registry.pvpBattleLayer, duel);
        EXPECT_EQ(m.mySeat, c.seat);
        // The seats are 1 and 2, so 3 minus one gives the other.
        EXPECT_EQ(m.rivalSeat, 3 - c.seat);
        EXPECT_EQ(m.own.level, c.ownLevel);
        EXPECT_EQ(m.rival.level, c.ownLevel);
        EXPECT_EQ(m.own.bloodMax, c.ownBlood);
        EXPECT_EQ(m.own.blood, c.ownBlood);
        EXPECT_EQ(m.own.bloodShown, c.ownBlood);
        EXPECT_EQ(m.rival.bloodMax, c.rivalBlood);
        EXPECT_EQ(m.own.powerMax, c.power);
        EXPECT_EQ(m.rival.power, c.power);
        EXPECT_EQ(duel->playSpeed, 1.5f);
        EXPECT_EQ(testkit::findByTag(duel, DuelControlPanel::kTreasure) != nullptr, c.treasureButton);
        EXPECT_EQ(wheels.size(), c.wheel ? 1u : 0u);
        if (c.wheel) {
            EXPECT_EQ(wheels[0], "game.takingPos 42");
        }
        const std::vector<std::string> sent = roomCommands();
        if (c.resumes) {
            ASSERT_FALSE(sent.empty());
            // Only the last command is compared: the request for the snapshot closes the set-up of
            // a resumed duel.
            EXPECT_EQ(sent.back(), "game.toContinueFight");
        } else {
            EXPECT_TRUE(sent.empty());
        }
        const std::string ownText = std::to_string(c.ownBlood) + "/" + std::to_string(c.ownBlood);
        EXPECT_NE(testkit::findByTag(duel, 104), nullptr);
        EXPECT_EQ(testkit::findByText(duel, ownText).empty(), false) << ownText;
    }
}

TEST_F(DuelTest, BuildsTheFixedElementsOfTheScreen) {
    // The set-up below has only the room's id, so the name and the head picture 9 can come from
    // nowhere but these variables.
    peer->addRoom(kRoom, "game", 1, R"({"nickname": "房间对手", "head": 9})");
    PVPBattleLayer* duel = open(R"({"roomId": 42})");
    ASSERT_NE(duel, nullptr);
    for (int tag : {101, 102, 103, 104, 105, 106, 111, 112, 113, 114, 122, 123, 124, 125, 126, 129, 130, 60, 70,
                    DuelControlPanel::kReadyMenu, DuelControlPanel::kAutoMenu, DuelControlPanel::kTreasureMenu,
                    DuelControlPanel::kLightTag, DuelControlPanel::kReady, DuelControlPanel::kAuto,
                    DuelControlPanel::kLeave})
        EXPECT_NE(testkit::findByTag(duel, tag), nullptr) << tag;
    // The rival's variables held by the client name the opponent when the set-up does not.
    EXPECT_FALSE(testkit::findByText(duel, "房间对手").empty());
    EXPECT_FALSE(testkit::findByFrameName(duel, "OtherPic/CardsHeadPic/h9.pvr.ccz").empty());
    for (int head : {PVPBattleLayer::kOwnHeadTag, PVPBattleLayer::kRivalHeadTag}) {
        eng::Node* face = testkit::findByTag(duel, head);
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->getChildByTag(DuelHeadPanel::kRingTag), nullptr);
        ASSERT_NE(face->getChildByTag(DuelHeadPanel::kReadyTag), nullptr);
        // The mark is built with the head and stays hidden until its side has finished placing.
        EXPECT_FALSE(face->getChildByTag(DuelHeadPanel::kReadyTag)->isVisible());
    }
    eng::Node* field = duel->battleField();
    ASSERT_NE(field, nullptr);
    // The locks have the tag 700 plus the box, with 10 more on the rival's side. Box 1 is open
    // from the start, so its lock is not shown.
    for (int box : {2, 4, 5, 6, 12, 14, 15, 16}) EXPECT_TRUE(field->getChildByTag(700 + box)->isVisible()) << box;
    EXPECT_FALSE(field->getChildByTag(701)->isVisible());
    EXPECT_FALSE(testkit::findByText(duel, "1/30").empty());
    EXPECT_TRUE(musicPlayed("Music/VelaBattle.mp3"));
}

// A maximum that cannot be read counts as 0, and so does the absent "totalBlood2". The bars then
// need a case of their own, because 0 of 0 has no percentage; they must stand at exactly 0.
TEST_F(DuelTest, BarsOfMissingOrBrokenMaximaStayEmptyAndAreLogged) {
    peer->addRoom(kRoom, "game10", 1);
    PVPBattleLayer* duel = open(R"({"roomId": 42, "round": "0", "totalBlood1": "lots", "magic": [3]})");
    ASSERT_NE(duel, nullptr);
    EXPECT_TRUE(logged("\"totalBlood1\" is not a whole number"));
    EXPECT_TRUE(logged("\"magic\" is not a whole number"));
    EXPECT_EQ(duel->model().own.bloodMax, 0);
    EXPECT_EQ(duel->model().own.powerMax, 0);
    for (int bar : {103, 105, 111, 113}) {
        auto* progress = dynamic_cast<eng::ProgressTimer*>(testkit::findByTag(duel, bar));
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->getPercentage(), 0.0f) << bar;
    }
}

// Such a seat is stored as 0, and the rival's falls to 1. The first total, 900, therefore goes to
// the rival, while our side matches neither total and stays at 0.
TEST_F(DuelTest, ASeatOutsideOneAndTwoIsABrokenRoom) {
    for (int seat : {0, -1, 3}) {
        SCOPED_TRACE(seat);
        peer->addRoom(kRoom, "game10", seat);
        logLines.clear();
        PVPBattleLayer* duel = open(R"({"roomId": 42, "round": "0", "totalBlood1": "900", "totalBlood2": "700"})");
        ASSERT_NE(duel, nullptr);
        EXPECT_TRUE(logged("is broken"));
        EXPECT_EQ(duel->model().mySeat, 0);
        EXPECT_EQ(duel->model().rivalSeat, 1);
        EXPECT_EQ(duel->model().rival.bloodMax, 900);
        EXPECT_EQ(duel->model().own.bloodMax, 0);
    }
}

TEST_F(DuelTest, TheFirstMoverMarkGoesOntoTheHeadOfItsSeat) {
    peer->addRoom(kRoom, "game", 2);
    PVPBattleLayer* duel = open(R"({"roomId": 42})");
    ASSERT_NE(duel, nullptr);
    // We sit on seat 2, so the first mover is us and the mark heads for our own head.
    duel->getFightFirst(testkit::parseObject(R"({"fightFirst": "2"})"));
    auto marks = testkit::findByFrameName(duel, "battle/PVP/firstIcon.png");
    ASSERT_EQ(marks.size(), 1u);
    const eng::Point start = marks[0]->getPosition();
    advance(3.0f);
    EXPECT_EQ(marks[0]->getPosition(), start) << "the mark waits 3 s";
    // 4.05 s in all: the wait and about one second of movement.
    advance(1.05f);
    EXPECT_EQ(marks[0]->getPosition(), testkit::findByTag(duel, PVPBattleLayer::kOwnHeadTag)->getPosition());
    // With the second argument true the mark is on the other head at once, without the clock
    // moving.
    duel->getFightFirst(testkit::parseObject(R"({"fightFirst": "1"})"), true);
    marks = testkit::findByFrameName(duel, "battle/PVP/firstIcon.png");
    ASSERT_EQ(marks.size(), 1u) << "one mark, moved";
    EXPECT_EQ(marks[0]->getPosition(), testkit::findByTag(duel, PVPBattleLayer::kRivalHeadTag)->getPosition());
    // A message without the field leaves the last known first mover in place.
    duel->getFightFirst(testkit::parseObject("{}"));
    EXPECT_EQ(duel->model().fightFirst, 1);
}

// "cards" fills the rival's pile only; ours is there already. Each card created is taken out of
// its side's pile, so the same id can be in both hands, as 101 is here, but can be had only once
// from one side.
TEST_F(DuelTest, CardsComeFromTheirSidesDrawPiles) {
    peer->addRoom(kRoom, "game", 1);
    PVPBattleLayer* duel = open(R"({"roomId": 42})");
    ASSERT_NE(duel, nullptr);
    duel->initCards(testkit::parseObject(R"({"cards": "103,1,0!101,5,2!104,1,0", "embattle": "101,999,103!101,104", "time": "20"})"));
    const DuelModel& m = duel->model();
    EXPECT_EQ(m.own.hand, (std::vector<int>{101, 103})) << "999 is not in the pile and is skipped";
    EXPECT_TRUE(logged("card 999 is not in the own draw pile"));
    EXPECT_EQ(m.rival.hand, (std::vector<int>{101, 104}));
    EXPECT_EQ(m.own.stack.size(), 3u);
    EXPECT_EQ(m.own.countdown, 20);
    ASSERT_NE(m.rival.card(101), nullptr);
    EXPECT_EQ(m.rival.card(101)->level, 5);
    EXPECT_EQ(m.rival.card(101)->pilePosition, 2);
    EXPECT_FALSE(testkit::findByText(duel, "3").empty()) << "own cards left: 3 in the pile";

    // Start bonuses: 20 more hit points and attack for the cards created afterwards.
    duel->model().own.cardHpBonus = 1;
    duel->model().own.cardAtkBonus = 1;
    // Created straight onto the field, the card skips the hand: it takes the box as its tag and
    // counts as being in its first round.
    BattleCardLayer* onField = duel->createCard(102, PVPBattleLayer::kOntoField, true, 3);
    ASSERT_NE(onField, nullptr);
    EXPECT_EQ(onField->getTag(), 3);
    EXPECT_EQ(onField->getScale(), 0.89f);
    BattleCardLayer* plain = BattleCardLayer::battleCreate(102, 3, 1, 1, 1, 1, false);
    EXPECT_EQ(m.own.card(102)->hp, plain->hp + 20);
    EXPECT_EQ(m.own.card(102)->startAttack, plain->attack + 20);
    EXPECT_EQ(onField->shownHp, plain->hp + 20);
    EXPECT_EQ(m.own.card(102)->roundsOnField, 1);
    BattleCardLayer* buried = duel->createCard(103, PVPBattleLayer::kIntoGrave, false, 14);
    ASSERT_NE(buried, nullptr);
    EXPECT_EQ(buried->getTag(), 60) << "a card created into the grave keeps out of the effect tags 71-89";
    EXPECT_FALSE(buried->isVisible());
    EXPECT_EQ(m.rival.grave, (std::vector<int>{103}));
    // The rival's only 104 was dealt to the hand above.
    EXPECT_EQ(duel->createCard(104, PVPBattleLayer::kIntoHand, false, 0), nullptr) << "the pile holds no second 104";
}

TEST_F(DuelTest, HandCardsCostTheirStarsPlusTheirPlace) {
    struct {
        int star, cut, place, cost;
    } const cases[] = {{1, 0, 1, 2}, {1, 0, 2, 2}, {2, 0, 3, 4}, {2, 0, 4, 4}, {3, 0, 5, 6}, {3, 5, 5, 1}, {1, 4, 2, 0}};
    // The cost is the stars plus half the place, rounded up, less the cut, and never below 0.
    // Three stars in place 5 cost 3 + 3 = 6, or 1 with a cut of 5; one star in place 2 with a cut
    // of 4 would give -2 and costs 0.
    for (const auto& c : cases) EXPECT_EQ(DuelModel::handCost(c.star, c.cut, c.place), c.cost) << c.star << c.cut << c.place;

    peer->addRoom(kRoom, "game", 1);
    PVPBattleLayer* duel = open(R"({"roomId": 42, "nickname": "x", "level": "1"})");
    ASSERT_NE(duel, nullptr);
    duel->initCards(testkit::parseObject(R"({"cards": "", "embattle": "101,103,102!"})"));
    // Power 3 at level 1: 101 costs 2 in place 1, 103 costs 4 in place 2, 102 costs 4 in place 3.
    EXPECT_TRUE(duel->cardNode(true, 101)->touchEnable());
    EXPECT_FALSE(duel->cardNode(true, 103)->touchEnable());
    EXPECT_FALSE(duel->cardNode(true, 102)->touchEnable());
    EXPECT_EQ(duel->cardNode(true, 103)->cost, 4);
    EXPECT_EQ(duel->cardNode(true, 102)->cost, 4);
    EXPECT_TRUE(duel->model().rival.stack.empty()) << "\"cards\" = \"\" leaves the rival pile empty";
}

TEST_F(DuelTest, LeavingExitsTheRoomForTheDuelHall) {
    peer->addRoom(kRoom, "game", 1);
    PVPBattleLayer* duel = open(R"({"roomId": 42})");
    ASSERT_NE(duel, nullptr);
    // Filled before leaving, so that finding it empty afterwards means something.
    enemyInfoGlobal_dic = testkit::parseObject(R"({"id": 5})");
    battleStatus_int = 2;
    auto* leave = dynamic_cast<eng::MenuItem*>(testkit::findByTag(duel, DuelControlPanel::kLeave));
    ASSERT_NE(leave, nullptr);
    leave->activate();
    ASSERT_FALSE(testkit::findByText(testkit::runningScene(), "退出战斗将进入托管状态，是否退出？").empty());
    EXPECT_TRUE(peer->sendsOf("removeRoom").empty()) << "only on confirming";
    // Stands for the confirming tap. The one frame after it lets the director change to the hall's
    // scene before that is checked.
    duel->runAwayCallback(nullptr);
    frames(1);
    ASSERT_EQ(peer->sendsOf("removeRoom").size(), 1u);
    EXPECT_EQ(peer->sendsOf("removeRoom")[0].room, kRoom);
    EXPECT_EQ(director().runningScene(), hall.get());
    EXPECT_TRUE(enemyInfoGlobal_dic->empty());
    EXPECT_EQ(listener()->registry.pvpBattleLayer, nullptr) << "the slot is given back";
    EXPECT_TRUE(musicPlayed("Music/VelaContext.mp3"));
}

// Round 2 opens boxes 2 and 4, round 3 boxes 5 and 6, on both sides. The flag in the model changes
// at once, while the lock fades over about a second, hence the 1.1 s before each look at the
// opacity.
TEST_F(DuelTest, TheRoundLabelOpensTheLocksOnce) {
    peer->addRoom(kRoom, "game", 1);
    PVPBattleLayer* duel = open(R"({"roomId": 42})");
    ASSERT_NE(duel, nullptr);
    duel->setRoundDataAndDisplay(2);
    EXPECT_TRUE(duel->model().boxes24Open);
    EXPECT_FALSE(duel->model().boxes56Open);
    advance(1.1f);
    eng::Node* field = duel->battleField();
    EXPECT_EQ(static_cast<eng::Sprite*>(field->getChildByTag(702))->getOpacity(), 0);
    // Still fully visible: round 2 must not touch the locks that belong to round 3.
    EXPECT_EQ(static_cast<eng::Sprite*>(field->getChildByTag(705))->getOpacity(), 255);
    duel->setRoundDataAndDisplay(3);
    advance(1.1f);
    EXPECT_EQ(static_cast<eng::Sprite*>(field->getChildByTag(716))->getOpacity(), 0);
    EXPECT_FALSE(testkit::findByText(duel, "3/30").empty());
}

}  // namespace
