#include <gtest/gtest.h>

#include "Map/BoardGeometry.h"

namespace {
using eng::Point;

struct KnownSquare {
    int position;
    Point point;
};

TEST(BoardGeometryTest, SquaresStandWhereTheTruncatedHalfStepsPutThem) {
    // The column and row terms truncate each on its own: (45 x 113) / 2 = 2542, (45 x 65) / 2 = 1462.
    const KnownSquare squares[] = {
        {101, {2268, 295}},  {146, {4810, 1757}},  {2020, {2268, 1529}},
        {5001, {-500, 1887}}, {5046, {2042, 3349}}, {102, {2324, 327}},
    };
    for (const KnownSquare& square : squares) {
        SCOPED_TRACE(square.position);
        EXPECT_EQ(BoardGeometry::roadPosTransformPoint(square.position), square.point);
    }
    // A square id far off the board (a reply's) still gives its point, without overflow.
    const Point far = BoardGeometry::roadPosTransformPoint(2147483647);
    EXPECT_FLOAT_EQ(far.x, static_cast<float>(((47LL - 1) * 113) / 2 + 2268 - ((21474836LL - 1) * 113) / 2));
}

TEST(BoardGeometryTest, EveryBoardSquareIsHitByATouchInItsDiamond) {
    for (int row = 1; row <= BoardGeometry::kRows; ++row) {
        for (int column = 1; column <= BoardGeometry::kColumns; ++column) {
            const int position = row * 100 + column;
            const Point reference = BoardGeometry::roadPosTransformPoint(position);
            ASSERT_EQ(BoardGeometry::pointTransformRoadPos(reference + Point(27, 21)), position) << position;
            ASSERT_EQ(BoardGeometry::pointTransformRoadPos(reference + Point(27.5f, 22)), position) << position;
        }
    }
}

TEST(BoardGeometryTest, TheReferencePointItselfHitsTheSquareOneColumnLower) {
    EXPECT_EQ(BoardGeometry::pointTransformRoadPos(Point(2268, 1529)), 2019);
    EXPECT_EQ(BoardGeometry::pointTransformRoadPos(Point(2268, 1529) + Point(27, 21)), 2020);
}

TEST(BoardGeometryTest, TouchesBeyondTheGridHitNoSquare) {
    const Point outside[] = {
        {0, 0},          // below the first row and column
        {-2000, 300},    // left of column 1
        {4500, 3584},    // top right corner of the layer, beyond column 46
        {-600, 3500},    // beyond row 50
        {4900, 300},     // right of row 1, column 46
        {1e12f, -1e12f}, // far off: no overflow on the way
        {-1e30f, 1e30f},
    };
    for (const Point& point : outside) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(BoardGeometry::pointTransformRoadPos(point), 0);
    }
}

TEST(BoardGeometryTest, PositionsOnAndOffTheBoard) {
    for (const int on : {101, 146, 5001, 5046, 2020}) EXPECT_TRUE(BoardGeometry::isOnBoard(on)) << on;
    for (const int off : {0, 100, 147, 5101, 2000, -101, 99}) EXPECT_FALSE(BoardGeometry::isOnBoard(off)) << off;
}

TEST(BoardGeometryTest, ThePlayerStandsLeftOfAndAboveTheSquareAndOverlapsByHeight) {
    EXPECT_EQ(BoardGeometry::playerPoint(2020), Point(2243, 1544));
    EXPECT_EQ(BoardGeometry::zOrderForHeight(1544), 3600 - 1544);
    EXPECT_EQ(BoardGeometry::zOrderForHeight(1544.7f), 2055);  // truncated
    // A building's z-order from its record equals 3600 - its board y - 30.
    EXPECT_EQ(BoardGeometry::buildingZOrder(2061), 2031);
    EXPECT_EQ(BoardGeometry::buildingPoint(2198, 2061), Point(2198, 1539));
    EXPECT_EQ(BoardGeometry::buildingZOrder(2061), 3600 - static_cast<int>(BoardGeometry::buildingPoint(0, 2061).y) - 30);
}

TEST(BoardGeometryTest, TilesCoverTheLayerNineByColumnsSevenRowsUp) {
    const struct {
        int tile;
        Point corner;
    } tiles[] = {
        {1, {0, 0}}, {8, {3584, 0}}, {9, {4096, 0}}, {10, {0, 512}}, {18, {4096, 512}}, {55, {0, 3072}}, {63, {4096, 3072}},
    };
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile.tile);
        EXPECT_EQ(BoardGeometry::posTransformPoint(tile.tile), tile.corner);
    }
}

TEST(BoardGeometryTest, TheLoaderCentresOnTheTileAboutTheMiddleOfTheWindow) {
    // The loader passes the content offset less one point; the tile is the one holding the board
    // point 351 right of and 481 above the view's lower-left corner.
    for (int tile = 1; tile <= BoardGeometry::kTileCount; ++tile) {
        const Point corner = BoardGeometry::posTransformPoint(tile);
        for (const Point inside : {Point(1, 1), Point(511, 511), Point(200, 300)}) {
            const Point looked = corner + inside;
            const Point offset(-(looked.x - 351), -(looked.y - 481));
            ASSERT_EQ(BoardGeometry::pointTransformPos(offset - Point(1, 1)), tile)
                << tile << " at " << inside.x << "," << inside.y;
        }
    }
    EXPECT_EQ(BoardGeometry::pointTransformPos(Point(-1, -1)), 1);
    // A point beyond the board's lower-left corner (a bounce) names no tile.
    EXPECT_EQ(BoardGeometry::pointTransformPos(Point(400, -1)), 0);
    EXPECT_EQ(BoardGeometry::pointTransformPos(Point(-1, 500)), 0);
    EXPECT_EQ(BoardGeometry::pointTransformPos(Point(-1e30f, -1e30f)), 0);
}
}  // namespace
