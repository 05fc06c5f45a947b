// The cave maze's rules alone: the grid's edges, the boxes the server places, the steps, the
// exits and the road.
#include <gtest/gtest.h>

#include <vector>

#include "Map/CaveMaze.h"

namespace {
using Dir = CaveMaze::Direction;

TEST(CaveMaze, NoDirectionLeadsOffTheGrid) {
    struct Row {
        int cell;
        int up, right, down, left;
    };
    // The grid is 5 cells wide and 10 rows high, so up and down change the number by 5, left and
    // right by 1, and 0 means no neighbour. Cell 5 has none to the right although cell 6 exists,
    // because 6 begins the next row.
    const Row rows[] = {
        {1, 0, 2, 6, 0},    {3, 0, 4, 8, 2},     {5, 0, 0, 10, 4},   {6, 1, 7, 11, 0},
        {25, 20, 0, 30, 24}, {46, 41, 47, 0, 0}, {50, 45, 0, 0, 49}, {28, 23, 29, 33, 27},
    };
    for (const Row& row : rows) {
        // Adds the cell number to each failure message below, which would otherwise not say which
        // row failed.
        SCOPED_TRACE(row.cell);
        EXPECT_EQ(CaveMaze::neighbour(row.cell, Dir::kUp), row.up);
        EXPECT_EQ(CaveMaze::neighbour(row.cell, Dir::kRight), row.right);
        EXPECT_EQ(CaveMaze::neighbour(row.cell, Dir::kDown), row.down);
        EXPECT_EQ(CaveMaze::neighbour(row.cell, Dir::kLeft), row.left);
    }
    // Plain arithmetic would give 5 here and 46 for the next call; a start outside 1..50 has to
    // give 0 instead.
    EXPECT_EQ(CaveMaze::neighbour(0, Dir::kDown), 0);
    EXPECT_EQ(CaveMaze::neighbour(51, Dir::kUp), 0);
    // Cells lie 74 apart, row by row from the top.
    EXPECT_EQ(CaveMaze::cellOrigin(1), eng::Point(135, 691));
    // Cell 7 is second in the second row: 135 + 74 = 209 and 691 - 74 = 617. Cell 50 is 4 columns
    // and 9 rows on: 431 and 25.
    EXPECT_EQ(CaveMaze::cellOrigin(7), eng::Point(209, 617));
    EXPECT_EQ(CaveMaze::cellOrigin(50), eng::Point(431, 25));
    EXPECT_EQ(CaveMaze::facing(Dir::kUp), 2);
    EXPECT_EQ(CaveMaze::facing(Dir::kRight), 1);
    EXPECT_EQ(CaveMaze::facing(Dir::kDown), 3);
    EXPECT_EQ(CaveMaze::facing(Dir::kLeft), 4);
}

TEST(CaveMaze, BoxesOutsideTheGridOrMissingArePlacedNowhere) {
    CaveMaze maze;
    // The position in the list decides the type: coin, bullion, card, element. The 0 and the 51
    // are skipped without moving the others up, so 13 is still the element box, and the result
    // counts the 2 boxes placed.
    EXPECT_EQ(maze.placeBoxes({8, 0, 51, 13}), 2);
    EXPECT_EQ(maze.typeAt(8), CaveMaze::kCoinBox);
    EXPECT_EQ(maze.typeAt(13), CaveMaze::kElementBox);
    for (int cell = 1; cell <= CaveMaze::kCells; ++cell) {
        if (cell == 8 || cell == 13) continue;
        // The refused entries must not have marked any other cell.
        EXPECT_EQ(maze.typeAt(cell), CaveMaze::isExitCell(cell) ? CaveMaze::kExit : CaveMaze::kEmpty) << cell;
    }
    CaveMaze shortList;
    EXPECT_EQ(shortList.placeBoxes({9}), 1);
    EXPECT_EQ(shortList.typeAt(9), CaveMaze::kCoinBox);
    CaveMaze longList;
    // Only the first four entries have a type; the fifth is ignored and cell 11 stays empty.
    EXPECT_EQ(longList.placeBoxes({6, 7, 9, 10, 11}), 4);
    EXPECT_EQ(longList.typeAt(11), CaveMaze::kEmpty);
}

TEST(CaveMaze, ABoxIsCollectedOnceAndTheRoadListsEveryCellEntered) {
    CaveMaze maze;
    // The maze starts on cell 3, right above the coin box on 8.
    maze.placeBoxes({8, 9, 14, 13});
    CaveMaze::Arrival arrival;
    ASSERT_TRUE(maze.step(Dir::kDown, &arrival));  // 8: the coin box
    EXPECT_EQ(arrival.box, CaveMaze::Box::Gold);
    EXPECT_EQ(arrival.type, CaveMaze::kCoinBox);
    ASSERT_TRUE(maze.step(Dir::kUp, &arrival));  // back on the start cell: an exit
    EXPECT_TRUE(arrival.exit);
    ASSERT_TRUE(maze.step(Dir::kDown, &arrival));  // 8 again: nothing more
    EXPECT_EQ(arrival.box, CaveMaze::Box::None);
    ASSERT_TRUE(maze.step(Dir::kRight, &arrival));  // 9: the bullion box
    EXPECT_EQ(arrival.box, CaveMaze::Box::Gold);
    ASSERT_TRUE(maze.step(Dir::kDown, &arrival));  // 14: the card box
    EXPECT_EQ(arrival.box, CaveMaze::Box::Card);
    ASSERT_TRUE(maze.step(Dir::kLeft, &arrival));  // 13: the element box
    EXPECT_EQ(arrival.box, CaveMaze::Box::Element);
    // 0 is no direction. The refusal costs nothing: six steps are counted below, and the last
    // direction is still left.
    EXPECT_FALSE(maze.step(0, &arrival));
    // Coin and bullion boxes share one count, so two different boxes make 2.
    EXPECT_EQ(maze.goldBoxes(), 2);
    EXPECT_EQ(maze.cardBoxes(), 1);
    EXPECT_EQ(maze.elementBoxes(), 1);
    // The start cell 3 is missing at the front, since the road lists only cells entered; 8 appears
    // once for each visit.
    EXPECT_EQ(maze.road(), (std::vector<int>{8, 3, 8, 9, 14, 13}));
    EXPECT_EQ(maze.roadText(), "8,3,8,9,14,13");
    EXPECT_EQ(maze.stepsLeft(), CaveMaze::kSteps - 6);
    EXPECT_EQ(maze.lastDirection(), Dir::kLeft);
}

TEST(CaveMaze, AnExitWithTheLastStepCountsAndNoStepGoesBeyondTheFifteenth) {
    CaveMaze maze;
    CaveMaze::Arrival arrival;
    // Down to 8, right and left three times, then down eight rows: the 15th step enters exit 48.
    std::vector<int> road = {Dir::kDown, Dir::kRight, Dir::kLeft, Dir::kRight, Dir::kLeft, Dir::kRight, Dir::kLeft};
    // The seven steps above end on cell 8, and eight rows down from there is 8 + 8 * 5 = 48, after
    // 7 + 8 = 15 steps.
    for (int i = 0; i < 8; ++i) road.push_back(Dir::kDown);
    for (std::size_t i = 0; i < road.size(); ++i) {
        ASSERT_TRUE(maze.step(road[i], &arrival)) << i;
        EXPECT_EQ(arrival.exit, i + 1 == road.size()) << i;
        // Even the last step does not report running out, because it ends on an exit.
        EXPECT_FALSE(arrival.outOfSteps) << i;
    }
    EXPECT_EQ(maze.currentCell(), 48);
    EXPECT_EQ(maze.stepsLeft(), 0);
    // With no steps left a move is refused and leaves the road at its 15 entries.
    EXPECT_FALSE(maze.step(Dir::kUp, &arrival));
    EXPECT_EQ(maze.road().size(), 15u);

    // Fourteen steps back and forth over the start (each return an exit), the 15th off it.
    CaveMaze lost;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(lost.step(Dir::kDown, &arrival));
        ASSERT_TRUE(lost.step(Dir::kUp, &arrival));
        EXPECT_TRUE(arrival.exit);
    }
    // The 15th step ends on cell 8, which is no exit, so here running out is reported.
    ASSERT_TRUE(lost.step(Dir::kDown, &arrival));
    EXPECT_FALSE(arrival.exit);
    EXPECT_TRUE(arrival.outOfSteps);
    EXPECT_FALSE(lost.step(Dir::kUp, &arrival));
    EXPECT_EQ(lost.currentCell(), 8);
}

}  // namespace
