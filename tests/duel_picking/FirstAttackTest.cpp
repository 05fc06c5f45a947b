// The first-mover wheel: opening, the opponent's record, the spin, the stop on the answer and
// the closes after 8 s or 25 s.
#include "Battle/FirstAttack.h"

#include "Battle/PVPBattleLayer.h"

#include "DuelPickingFixture.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"

namespace picking_test {
namespace {

// Opens the wheel directly in the fixture's scene, without the duel or picking screen that
// normally holds it. The command passed to open decides which answer the wheel listens to:
// "game.takingPos" with "fightFirst", or "game.takingCardPos" with "curChooserId".
class WheelTest : public PickingTest {
protected:
    FirstAttack* open(const std::string& command) {
        FirstAttack* wheel = FirstAttack::create(command, kRoom);
        if (wheel) scene->addChild(wheel);
        frames(1);
        return wheel;
    }
    // The registry entry stands for the open wheel: it is set on opening and is null again once
    // the wheel has closed.
    bool isOpen() const { return listener()->registry.firstAttack != nullptr; }
    bool resultShows(const std::string& picture) const {
        return !testkit::findByFrameName(testkit::runningScene(), picture).empty();
    }
};

TEST_F(WheelTest, OpeningShowsTheOwnRecordAndAsksForTheOpponent) {
    seat(1);
    FirstAttack* wheel = open("game.takingPos");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(listener()->registry.firstAttack, wheel);
    EXPECT_EQ(wheel->mySeat(), 1);
    // Opening sends this one request by itself. Later tests that check their own sends clear the
    // list first.
    EXPECT_EQ(roomSends(), std::vector<std::string>{"game.getOpponentInfo 42 {}"});
    // The own name, title and level come from the peer's state for user 7 and are there before any
    // reply; title 2 is shown as 道童.
    EXPECT_TRUE(shown("我"));
    EXPECT_TRUE(shown("道童"));
    EXPECT_TRUE(shown("18"));
    // Seat 1 sees the fourth frame at the top.
    auto tops = testkit::findByFrameName(wheel, "ImmortalWitsPic/firstAttack4.png");
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_GT(tops[0]->getPosition().y, 480);

    // The numbers arrive as 4.0, 21.0 and 5.0, yet the level has to appear as "21", without a
    // decimal part.
    reply("game.getOpponentInfo", R"({"head": 4.0, "lv": 21.0, "title": 5.0, "nickname": "敌手", "serverName": "二区"})");
    EXPECT_TRUE(shown("敌手"));
    EXPECT_TRUE(shown("道长"));
    EXPECT_TRUE(shown("21"));
    EXPECT_FALSE(shown("二区"));  // read but not shown
    // This second record leaves out head, title and server name, so it also covers a reply with
    // missing fields.
    reply("game.getOpponentInfo", R"({"lv": 22.0, "nickname": "敌手"})");
    EXPECT_EQ(testkit::findByText(wheel, "敌手").size(), 1u);  // replaced, not stacked
    EXPECT_TRUE(shown("22"));
}

// The own seat is 2 and the answer is 1. The result picture follows the answered seat and not the
// own one: 1 gives hdxs.png here, and also in the restart test, where the own seat is 1.
TEST_F(WheelTest, StartAsksWhoMovesFirstAndTheAnswerStopsThePointerThenCloses) {
    seat(2);
    FirstAttack* wheel = open("game.takingPos");
    ASSERT_TRUE(wheel);
    peer->clearSends();
    wheel->clickBeginButtonResponse(nullptr);
    EXPECT_EQ(roomSends(), std::vector<std::string>{"game.takingPos 42 {}"});
    // The start menu is disabled after the first tap, so the question is not sent twice.
    EXPECT_FALSE(dynamic_cast<eng::Menu*>(wheel->getChildByTag(FirstAttack::kStartMenuTag))->isEnabled());
    advance(6);  // still spinning while the answer is awaited
    EXPECT_TRUE(wheel->pointer()->numberOfRunningActions() > 0);

    // "fightFirst" comes as a string here, while "curChooserId" in the next test is a number.
    reply("game.takingPos", R"({"fightFirst": "1"})");
    EXPECT_EQ(player()->firstMove, 1);
    EXPECT_TRUE(resultShows("ImmortalWitsPic/hdxs.png"));
    // The pointer is at rest 4.1 s after the answer. The close counts from the answer too, not
    // from the start tap: 4.1 + 3.7 = 7.8 s is still open, and 0.3 s more passes the 8 s mark.
    advance(4.1);
    EXPECT_FLOAT_EQ(normalised(wheel->pointer()->getRotation()), FirstAttack::kSeatOneAngle);
    advance(3.7);
    EXPECT_TRUE(isOpen());
    advance(0.3);
    EXPECT_FALSE(isOpen());
}

// The player never taps start here. The answer alone has to store the first mover, show the
// picture, disable the start menu and bring the pointer to its angle.
TEST_F(WheelTest, AnAnswerBeforeStartStillStopsAndClosesEightSecondsLater) {
    seat(1);
    ASSERT_TRUE(open("game.takingCardPos"));
    reply("game.takingCardPos", R"({"curChooserId": 2})");
    EXPECT_EQ(player()->firstMove, 2);
    EXPECT_TRUE(resultShows("ImmortalWitsPic/hdhs.png"));
    EXPECT_FALSE(resultShows("ImmortalWitsPic/hdxs.png"));
    FirstAttack* wheel = listener()->registry.firstAttack;
    EXPECT_FALSE(dynamic_cast<eng::Menu*>(wheel->getChildByTag(FirstAttack::kStartMenuTag))->isEnabled());
    advance(4.1);
    EXPECT_FLOAT_EQ(normalised(wheel->pointer()->getRotation()), FirstAttack::kOtherSeatAngle);
    // 4.1 + 3.8 = 7.9 s after the answer the wheel is still open; 0.2 s later it is gone.
    advance(3.8);
    EXPECT_TRUE(isOpen());
    advance(0.2);
    EXPECT_FALSE(isOpen());
}

TEST_F(WheelTest, ASecondAnswerRestartsTheStopAndKeepsOneResultPicture) {
    seat(1);
    ASSERT_TRUE(open("game.takingPos"));
    reply("game.takingPos", R"({"fightFirst": "2"})");
    // The second answer comes 5 s after the first. The wheel being open another 7.9 s later, 12.9
    // s after the first answer, proves that the first close was cancelled and the 8 s began again.
    advance(5);
    reply("game.takingPos", R"({"fightFirst": "1"})");
    EXPECT_EQ(player()->firstMove, 1);
    EXPECT_FALSE(resultShows("ImmortalWitsPic/hdhs.png"));
    EXPECT_TRUE(resultShows("ImmortalWitsPic/hdxs.png"));
    advance(7.9);
    EXPECT_TRUE(isOpen());
    advance(0.2);
    EXPECT_FALSE(isOpen());
}

TEST_F(WheelTest, WithoutAnAnswerTheWheelClosesAfterTwentyFiveSecondsAndLateRepliesAreDropped) {
    seat(1);
    ASSERT_TRUE(open("game.takingPos"));
    advance(24.9);
    EXPECT_TRUE(isOpen());
    advance(0.2);
    EXPECT_FALSE(isOpen());
    // The registry being empty is not enough: the wheel must also have left the scene.
    EXPECT_TRUE(testkit::findOfType<FirstAttack>(scene).empty());
    // With the wheel gone nothing takes this answer, so firstMove keeps the 0 from SetUp.
    reply("game.takingPos", R"({"fightFirst": "1"})");
    EXPECT_EQ(player()->firstMove, 0);
}

// Four replies that must not count: the other command, the right command with the other key, a
// value that is no number, and a number that is neither seat 1 nor seat 2.
TEST_F(WheelTest, AnotherCommandOrAnAnswerWithoutItsValueChangesNothing) {
    seat(1);
    ASSERT_TRUE(open("game.takingCardPos"));
    reply("game.takingPos", R"({"fightFirst": "1"})");  // the general duel's command
    reply("game.takingCardPos", R"({"fightFirst": "1"})");  // not the picking's value
    reply("game.takingCardPos", R"({"curChooserId": "x"})");
    reply("game.takingCardPos", R"({"curChooserId": 3})");
    EXPECT_EQ(player()->firstMove, 0);
    EXPECT_FALSE(resultShows("ImmortalWitsPic/hdxs.png"));
    EXPECT_FALSE(resultShows("ImmortalWitsPic/hdhs.png"));
    EXPECT_TRUE(logged("curChooserId"));
    // As no reply was accepted, the wheel still ends by its 25 s limit.
    advance(25.1);
    EXPECT_FALSE(isOpen());
}

// A fresh general duel lays the real wheel over itself; the answer marks the first mover on the
// duel screen and stops the wheel.
TEST_F(WheelTest, AFreshGeneralDuelOpensTheWheelAndBothTakeTheAnswer) {
    // This test adds its room itself instead of calling seat, because the general duel's room is
    // "game" and not "game10", and it carries the opponent's data.
    peer->addRoom(kRoom, "game", 1, R"({"nickname": "敌手", "head": 4})");
    // The duel's own cards come from this list, so it is filled before the scene is built.
    player()->duelPickList = testkit::parseArray(R"([{"Id": "101", "Lv": "2", "Hie": "0"}])");
    director().replaceScene(PVPBattleLayer::scene(testkit::parseObject(R"({"roomId": 42})")));
    frames(1);
    PVPBattleLayer* duel = listener()->registry.pvpBattleLayer;
    FirstAttack* wheel = listener()->registry.firstAttack;
    ASSERT_TRUE(duel && wheel);
    EXPECT_EQ(wheel->getParent(), duel);
    EXPECT_EQ(wheel->command(), "game.takingPos");
    EXPECT_EQ(wheel->roomId(), kRoom);
    wheel->clickBeginButtonResponse(nullptr);
    reply("game.takingPos", R"({"fightFirst": "2"})");
    // One reply has two receivers: the duel's model and the wheel, which writes the player's
    // firstMove. Neither may keep the answer from the other.
    EXPECT_EQ(duel->model().fightFirst, 2);
    EXPECT_EQ(player()->firstMove, 2);
    advance(8.1);
    EXPECT_FALSE(isOpen());
    // The wheel removes only itself; the duel under it stays registered.
    EXPECT_EQ(listener()->registry.pvpBattleLayer, duel);
}

}  // namespace
}  // namespace picking_test
