// The cave maze on the screen, against the loopback server: from the entry to an exit with
// every box, the road sent and the rewards shown; an exit without a box; the steps running
// out; a refused road that lets the player walk on.
#include <gtest/gtest.h>

#include "Map/FanCentsCave.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "engine/ui/LabelAtlas.h"
#include "tests/places/PlaceFixture.h"

namespace {
using Dir = CaveMaze::Direction;

// Drives the screen through its arrows, as a player would, and reads steps, boxes and road back
// from the maze behind it. The four numbers given to open() are the cells of the coin, bullion,
// card and element box, in that order.
class FanCentsCaveTest : public placestest::PlaceFixture {
protected:
    FanCentsCave* open(const std::string& poss) {
        // Held until the scene has been built from it.
        eng::RefPtr<eng::Array> cells(testkit::parseArray(poss));
        return run<FanCentsCave>(FanCentsCave::scene(cells.get()));
    }
    // Taps the arrow as a player does and lets the 0.4 s step finish.
    void walk(FanCentsCave* cave, int direction) {
        eng::MenuItem* arrow = cave->arrow(direction);
        // Stops the step when the arrow is hidden, as the player could not press it; the direction
        // in the message tells which one.
        ASSERT_TRUE(arrow->isVisible()) << direction;
        testkit::tapNode(arrow);
        // Slightly more than the step itself, so the figure has arrived and the arrival has been
        // dealt with when walk() returns.
        testkit::advanceSeconds(0.45);
    }
    static bool arrowsShown(FanCentsCave* cave, bool up, bool right, bool down, bool left) {
        // Compares all four arrows, so an arrow that shows where it should be hidden fails as
        // well.
        return cave->arrow(Dir::kUp)->isVisible() == up && cave->arrow(Dir::kRight)->isVisible() == right &&
               cave->arrow(Dir::kDown)->isVisible() == down && cave->arrow(Dir::kLeft)->isVisible() == left;
    }
};

TEST_F(FanCentsCaveTest, FromTheEntryToAnExitWithEveryBoxTheRoadIsSentAndRewarded) {
    FanCentsCave* cave = open("[8, 9, 14, 13]");
    ASSERT_NE(cave, nullptr);
    // Each box is a child tagged with its type, which is how the checks tell them apart.
    for (int tag : {CaveMaze::kCoinBox, CaveMaze::kBullionBox, CaveMaze::kCardBox, CaveMaze::kElementBox})
        EXPECT_NE(cave->getChildByTag(tag), nullptr) << tag;
    EXPECT_NE(cave->getChildByTag(FanCentsCave::kSparkleTag), nullptr);
    EXPECT_EQ(cave->stepsLabel()->getString(), "15");
    EXPECT_TRUE(arrowsShown(cave, false, true, true, true));  // on cell 3 of the top row
    // Cell 3 begins at (135 + 2 * 74, 691) = (283, 691); the figure stands 15 to the left and 20
    // up, at (268, 711), before the design mapping.
    EXPECT_EQ(cave->figure()->getPosition(), layout::designPoint(CaveMaze::cellOrigin(3) + eng::Point(-15, 20)));

    testkit::tapNode(cave->arrow(Dir::kDown));
    EXPECT_TRUE(arrowsShown(cave, false, false, false, false));  // hidden while the figure moves
    // The count falls when the arrow is tapped, not when the figure arrives.
    EXPECT_EQ(cave->stepsLabel()->getString(), "14");
    testkit::advanceSeconds(0.45);
    // The collected box leaves the screen together with its sparkle.
    EXPECT_EQ(cave->getChildByTag(CaveMaze::kCoinBox), nullptr);
    EXPECT_EQ(cave->getChildByTag(FanCentsCave::kSparkleTag), nullptr);
    EXPECT_TRUE(arrowsShown(cave, true, true, true, true));
    EXPECT_EQ(cave->figure()->getPosition(), layout::designPoint(CaveMaze::cellOrigin(8) + eng::Point(-15, 20)));
    // The start cell is an exit: no footprint is left on it.
    EXPECT_TRUE(testkit::findNodes(cave, [](eng::Node* n) {
                    // Nodes that are no sprites give null here and are passed over.
                    auto* sprite = dynamic_cast<eng::Sprite*>(n);
                    return sprite && sprite->textureName().find("MXDfootprint") != std::string::npos;
                }).empty());

    // From 8 the walk goes to 9, 14, 13, 18, 17 and 16, which takes the remaining three boxes and
    // stops one step before an exit.
    for (int d : {Dir::kRight, Dir::kDown, Dir::kLeft, Dir::kDown, Dir::kLeft, Dir::kLeft}) walk(cave, d);
    EXPECT_EQ(cave->maze().goldBoxes(), 2);
    EXPECT_EQ(cave->maze().cardBoxes(), 1);
    EXPECT_EQ(cave->maze().elementBoxes(), 1);
    // Picture 4 matches the facing number of a step to the left, and the walk has three of them:
    // 14 to 13, 18 to 17 and 17 to 16.
    EXPECT_EQ(testkit::findByFrameName(cave, "InterfaceUI/TitlePic/MXDfootprint4.png").size(), 3u);

    // Set before the last step, because arriving on the exit sends the road without any button.
    server.reply("city!outMXD", testkit::Reply::json(R"({"res": 0, "addedCopper": 500})"));
    player()->copper = 1000;
    sendAndWait("city!outMXD", [&] { walk(cave, Dir::kDown); });  // 21: an exit
    EXPECT_EQ(server.count("city!outMXD"), 1u);
    // Eight cells for eight steps; the start cell 3 is not among them.
    EXPECT_EQ(server.last("city!outMXD").body, "road=8,9,14,13,18,17,16,21");
    EXPECT_EQ(listener()->registry.fanCentsCave, cave);
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), 7);
    EXPECT_FALSE(testkit::findByText(popup, "      恭喜您!成功到达洞口。").empty());
    // 1000 + 500, booked from the reply.
    EXPECT_EQ(player()->copper, 1500);
    ASSERT_TRUE(closeRewardPopup());
    EXPECT_TRUE(backOnMap());
}

TEST_F(FanCentsCaveTest, AnExitWithoutABoxSendsNothing) {
    // All four boxes lie far from the two cells walked here.
    FanCentsCave* cave = open("[30, 31, 32, 33]");
    walk(cave, Dir::kLeft);
    // Coming back to the start counts as reaching an exit, though no box has been collected.
    walk(cave, Dir::kRight);  // back on 3
    EXPECT_EQ(popText(), "15步内成功到达洞口,没有收集到任何宝箱。");
    testkit::advanceSeconds(3);  // the box waits for its button
    EXPECT_EQ(popText(), "15步内成功到达洞口,没有收集到任何宝箱。");
    // Without a box there is nothing to reward, so the visit ends with a message and no request.
    EXPECT_EQ(server.count("city!outMXD"), 0u);
    ASSERT_TRUE(pressPopBox());
    EXPECT_TRUE(backOnMap());
}

TEST_F(FanCentsCaveTest, TheFifteenthStepOffAnExitLosesTheBoxes) {
    FanCentsCave* cave = open("[8, 31, 32, 33]");
    walk(cave, Dir::kDown);  // the coin box
    // One step down and seven pairs make 15. The pairs move between 8 and 9 and never touch the
    // exit on 3.
    for (int i = 0; i < 7; ++i) {
        walk(cave, Dir::kRight);
        walk(cave, Dir::kLeft);  // the 15th step ends on cell 8
    }
    // The maze still counts the box; the loss shows in the message and in the road not being sent.
    EXPECT_EQ(cave->maze().goldBoxes(), 1);
    EXPECT_EQ(cave->stepsLabel()->getString(), "0");
    // Cell 8 has a neighbour on every side, so the arrows are hidden because the steps are used
    // up.
    EXPECT_TRUE(arrowsShown(cave, false, false, false, false));
    EXPECT_EQ(popText(), "游戏结束,您在15步内没有成功到达洞口,失去所有收集到的宝箱。");
    EXPECT_EQ(server.count("city!outMXD"), 0u);
    ASSERT_TRUE(pressPopBox());
    EXPECT_TRUE(backOnMap());
}

TEST_F(FanCentsCaveTest, ARefusedRoadShowsTheArrowsAgain) {
    FanCentsCave* cave = open("[8, 31, 32, 33]");
    walk(cave, Dir::kDown);
    // Stepping back up from 8 enters the exit on 3 with one box in hand, which sends the road.
    server.reply("city!outMXD", testkit::Reply::json(R"({"res": 1, "message": "洞口已关闭"})"));
    sendAndWaitForBox([&] { walk(cave, Dir::kUp); });
    EXPECT_EQ(popText(), "洞口已关闭");
    // The arrows of cell 3, which has no row above it. Without them the player would be stuck
    // after the refusal.
    EXPECT_TRUE(arrowsShown(cave, false, true, true, true));
    EXPECT_TRUE(shownOf<GainBoxLayer>().empty());
    closeBoxes();
    // The player walks on and reaches the exit again: the road is sent once more, whole.
    server.reply("city!outMXD", testkit::Reply::json(R"({"res": 0})"));
    walk(cave, Dir::kDown);
    sendAndWait("city!outMXD", [&] { walk(cave, Dir::kUp); });
    // The refused road is not cut off: all four cells go out again, and the box taken before the
    // refusal still makes the exit worth sending.
    EXPECT_EQ(server.last("city!outMXD").body, "road=8,3,8,3");
    EXPECT_NE(theOne<GainBoxLayer>(), nullptr);
}

TEST_F(FanCentsCaveTest, ARoadGivenUpAfterItsRetriesShowsTheArrowsAgain) {
    FanCentsCave* cave = open("[8, 31, 32, 33]");
    walk(cave, Dir::kDown);
    // The connection is dropped instead of answered, so the road ends up in the retry store.
    server.reply("city!outMXD", testkit::Reply::dropped());
    walk(cave, Dir::kUp);
    // A retry pass 3 s after each failure; the pass after the sixth failed send gives it up.
    for (int pass = 0; pass < 6; ++pass) {
        // The failure arrives over a real connection, so the mark is awaited first; advancing the
        // clock earlier would let the retry pass find nothing to do.
        ASSERT_TRUE(testkit::waitUntil([&] { return listener()->retryStore().isMarked("city!outMXD"); })) << pass;
        // The arrows stay hidden while a retry is pending, so the road cannot change before it is
        // sent again.
        EXPECT_FALSE(cave->arrow(Dir::kRight)->isVisible()) << pass;
        testkit::advanceSeconds(3.1);
    }
    // The first send and five retries; the sixth pass sends nothing and gives up.
    EXPECT_EQ(server.count("city!outMXD"), 6u);
    EXPECT_TRUE(testkit::waitUntil([&] { return cave->arrow(Dir::kRight)->isVisible(); }));
    EXPECT_TRUE(arrowsShown(cave, false, true, true, true));
    // The road given up is also forgotten, so no later pass sends it.
    EXPECT_TRUE(listener()->retryStore().empty());
}

TEST_F(FanCentsCaveTest, PossOutsideTheGridOrTooShortPlacesWhatItCan) {
    // Coin box on 0 and bullion box on 51 lie outside the grid, and the card and element boxes
    // have no entry: nothing is placed, yet the screen opens.
    FanCentsCave* cave = open("[0, 51]");
    ASSERT_NE(cave, nullptr);
    for (int tag : {CaveMaze::kCoinBox, CaveMaze::kBullionBox, CaveMaze::kCardBox, CaveMaze::kElementBox})
        EXPECT_EQ(cave->getChildByTag(tag), nullptr) << tag;
    // The short list and the cell outside the grid are logged separately.
    EXPECT_TRUE(logged("poss 有 2 个格子"));
    EXPECT_TRUE(logged("poss 的格子 51 不在 1..50 之内"));
    // The maze can still be walked, and cell 8 yields nothing as no box was placed there.
    walk(cave, Dir::kDown);
    EXPECT_EQ(cave->maze().goldBoxes(), 0);

    // The fourth cell arrives as a string and is read like a number.
    FanCentsCave* fourth = open("[9, 10, 12, \"13\"]");
    ASSERT_NE(fourth, nullptr);
    EXPECT_NE(fourth->getChildByTag(CaveMaze::kElementBox), nullptr);
}

TEST_F(FanCentsCaveTest, TheCloseButtonLeavesWithoutSending) {
    FanCentsCave* cave = open("[8, 9, 14, 13]");
    // Takes the coin box first, so the missing request below comes from closing the cave and not
    // from empty hands.
    walk(cave, Dir::kDown);
    const std::vector<eng::Node*> close = testkit::findByFrameName(cave, "InterfaceUI/ControlPic/Close3Bt1.png");
    // Exactly one match, so the tap cannot land on some other node with the same picture.
    ASSERT_EQ(close.size(), 1u);
    testkit::tapNode(close.front());
    EXPECT_TRUE(backOnMap());
    EXPECT_EQ(server.count("city!outMXD"), 0u);
    // The entry is cleared on leaving, so the registry keeps no pointer to a closed cave.
    EXPECT_EQ(listener()->registry.fanCentsCave, nullptr);
}

}  // namespace
