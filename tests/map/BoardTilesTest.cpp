/*
 * Checks which background tiles stay attached around a centre tile as the view moves over a grid
 * nine tiles wide and seven high. The change between two centres is applied to a plain set in the
 * loader's order, and the set must then equal the new centre's block. Moves to a neighbouring tile
 * and jumps are told apart by isJump and run through separately, so between them the two loops
 * cover each ordered pair of different tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Map/BoardGeometry.h"
#include "Map/BoardTiles.h"

namespace {
using Tiles = std::vector<int>;

// Drops the order, so blocks are compared by membership alone.
std::set<int> asSet(const Tiles& tiles) { return std::set<int>(tiles.begin(), tiles.end()); }

// Applies a change to the attached set as the loader does: releases first, then adds.
void applyChange(const BoardTiles::Change& change, std::set<int>* attached) {
    // The order matters if a tile is in both lists: released first and then added, it ends up
    // attached.
    for (const int tile : change.release) attached->erase(tile);
    for (const int tile : change.add) attached->insert(tile);
}

TEST(BoardTilesTest, TheBlockIsTheCentreColumnEitherSideFromTheRowBelowToTwoRowsAbove) {
    // Tile 11 is column 2 of row 2, so the block takes columns 1 to 3 of rows 1 to 4. Vectors are
    // compared, so the order from the bottom row up counts too.
    EXPECT_EQ(BoardTiles::block(11), (Tiles{1, 2, 3, 10, 11, 12, 19, 20, 21, 28, 29, 30}));
    EXPECT_EQ(BoardTiles::block(31), (Tiles{21, 22, 23, 30, 31, 32, 39, 40, 41, 48, 49, 50}));
    // First column: nothing of the column to its left; last column: nothing to its right.
    EXPECT_EQ(BoardTiles::block(10), (Tiles{1, 2, 10, 11, 19, 20, 28, 29}));
    EXPECT_EQ(BoardTiles::block(18), (Tiles{8, 9, 17, 18, 26, 27, 35, 36}));
    // The bottom and top rows of the grid: tiles beyond the board are left out.
    EXPECT_EQ(BoardTiles::block(5), (Tiles{4, 5, 6, 13, 14, 15, 22, 23, 24}));
    // Tile 59 is column 5 of row 7, the top one: only row 6 and row 7 remain, six tiles in place
    // of twelve.
    EXPECT_EQ(BoardTiles::block(59), (Tiles{49, 50, 51, 58, 59, 60}));
}

TEST(BoardTilesTest, TheRingSurroundsTheBlockAndNeverTouchesIt) {
    // Tile 31 has columns 3 to 5 of rows 3 to 6 as its block. The ring lists row 7 from column 2
    // to 6, row 2 backwards, then the left and right columns beside the block: 5 + 5 + 4 + 4 = 18
    // tiles.
    EXPECT_EQ(BoardTiles::ring(31), (Tiles{56, 57, 58, 59, 60, 15, 14, 13, 12, 11, 20, 29, 38, 47, 24, 33, 42, 51}));
    for (int centre = 1; centre <= BoardGeometry::kTileCount; ++centre) {
        const std::set<int> block = asSet(BoardTiles::block(centre));
        EXPECT_LE(block.size(), 12u);
        for (const int tile : BoardTiles::ring(centre)) EXPECT_EQ(block.count(tile), 0u) << centre << " ring " << tile;
    }
}

TEST(BoardTilesTest, AOneTileMoveInAnyDirectionLeavesOnlyTheNewBlockAttached) {
    for (int from = 1; from <= BoardGeometry::kTileCount; ++from) {
        for (int to = 1; to <= BoardGeometry::kTileCount; ++to) {
            if (to == from || BoardTiles::isJump(from, to)) continue;
            std::set<int> attached = asSet(BoardTiles::block(from));
            applyChange(BoardTiles::change(from, to, Tiles(attached.begin(), attached.end())), &attached);
            ASSERT_EQ(attached, asSet(BoardTiles::block(to))) << from << " -> " << to;
        }
    }
}

TEST(BoardTilesTest, AJumpReleasesEveryTileOutsideTheNewBlock) {
    EXPECT_TRUE(BoardTiles::isJump(11, 31));   // two rows up
    // The numbers differ by one, yet the tiles lie eight columns apart, so a test on the
    // difference alone would miss this jump.
    EXPECT_TRUE(BoardTiles::isJump(9, 10));    // last column to the next row's first
    EXPECT_FALSE(BoardTiles::isJump(11, 21));  // one up and one right
    EXPECT_FALSE(BoardTiles::isJump(0, 40));   // the first placement attaches, releases nothing
    for (int from = 1; from <= BoardGeometry::kTileCount; ++from) {
        for (int to = 1; to <= BoardGeometry::kTileCount; ++to) {
            if (!BoardTiles::isJump(from, to)) continue;
            std::set<int> attached = asSet(BoardTiles::block(from));
            applyChange(BoardTiles::change(from, to, Tiles(attached.begin(), attached.end())), &attached);
            ASSERT_EQ(attached, asSet(BoardTiles::block(to))) << from << " -> " << to;
        }
    }
}

TEST(BoardTilesTest, NothingChangesWithoutACentreOrWhileItStays) {
    const Tiles attached = BoardTiles::block(31);
    // A target of 0 stands for no centre; the attached tiles must then stay as they are.
    for (const auto& [from, to] : {std::pair{31, 31}, std::pair{31, 0}, std::pair{0, 0}}) {
        const BoardTiles::Change change = BoardTiles::change(from, to, attached);
        EXPECT_TRUE(change.add.empty() && change.release.empty()) << from << " -> " << to;
    }
    const BoardTiles::Change first = BoardTiles::change(0, 31, {});
    EXPECT_EQ(first.add, BoardTiles::block(31));
}

TEST(BoardTilesTest, OnlyTheSixtyThreeTilesCount) {
    for (const int tile : {0, 64, -1, 100}) EXPECT_FALSE(BoardTiles::isTile(tile)) << tile;
    for (const int tile : {1, 63}) EXPECT_TRUE(BoardTiles::isTile(tile)) << tile;
}
}  // namespace
