#pragma once
// The board's coordinates: road squares on an isometric grid of 50 rows by 46 columns, drawn on
// a layer of 4500 x 3584 points that 63 tiles of 512 x 512 cover (9 columns by 7 rows). The
// integer and float steps are kept exactly as the game has always computed them, so a square
// stands where the server's map and the teleport picker expect it.
#include "engine/base/Geometry.h"

class BoardGeometry {
public:
    static constexpr int kRows = 50;
    static constexpr int kColumns = 46;
    static constexpr float kBoardWidth = 4500;
    static constexpr float kBoardHeight = 3584;
    // The buildings table counts "y" down from this line.
    static constexpr int kBoardTop = 3600;
    static constexpr int kTileCount = 63;
    static constexpr int kTileColumns = 9;
    static constexpr int kTileRows = 7;
    static constexpr float kTileSize = 512;

    // A RoadPosition is row x 100 + column (truncating division reads it back).
    static int rowOf(int position) { return position / 100; }
    static int columnOf(int position) { return position % 100; }
    static bool isOnBoard(int position);

    // The square's reference point on the board layer.
    static eng::Point roadPosTransformPoint(int position);
    // The square a touch at a board point hits, or 0 when it hits none.
    static int pointTransformRoadPos(const eng::Point& boardPoint);

    // Where the player's sprite (anchored at its lower-left corner) stands on a square.
    static eng::Point playerPoint(int position);
    // Sprites that can overlap are ordered by their height on the board.
    static int zOrderForHeight(float boardY);
    // A building record's "y" counts down from the top; its z-order follows from it.
    static int buildingZOrder(int recordY) { return recordY - 30; }
    static eng::Point buildingPoint(int recordX, int recordY);

    // Lower-left corner of tile n (1 to 63).
    static eng::Point posTransformPoint(int tile);
    // The tile the loader centres on for a scroll point (the content offset less one point),
    // or 0 when the point lies beyond the board's lower-left corner.
    static int pointTransformPos(const eng::Point& point);
    static int tileColumn(int tile);  // 0 to 8
    static int tileRow(int tile);     // 0 to 6
};
