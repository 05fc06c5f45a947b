#include "Map/BoardGeometry.h"

namespace {
// One column moves a square 113/2 right and 65/2 up, one row 113/2 left and 65/2 up; the
// halves truncate one by one.
constexpr int kStepX = 113;
constexpr int kStepY = 65;
constexpr int kOriginX = 2268;
constexpr int kOriginY = 295;

// The touch inverse reads the grid back with these constants; they put the square's diamond
// about 27.5 points right of and 22 above its reference point.
constexpr double kTouchOffsetX = 529.5;
constexpr double kTouchOffsetY = 284;
constexpr double kHalfStepX = 56.5;
constexpr double kHalfStepY = 32.5;
constexpr int kFirstColumnCell = 25;
constexpr int kLastColumnCell = 70;
constexpr int kColumnCellBase = 24;
// Rows 1 to 50 come from w in (-25, 25): trunc(w) + 26 above 0, trunc(w) + 25 at or below.
constexpr float kLastRowCell = 25;

// The loader looks at the board point 351 right of and 481 above the view's lower-left corner.
constexpr float kCentreShiftX = 162;
constexpr float kCentreShiftY = 32;

constexpr float kFarTiles = 1 << 20;

constexpr float kPlayerShiftY = 15;
}  // namespace

bool BoardGeometry::isOnBoard(int position) {
    const int row = rowOf(position), column = columnOf(position);
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

eng::Point BoardGeometry::roadPosTransformPoint(int position) {
    // Wide enough for any square id a reply may name, on the board or far off it.
    const long long row = rowOf(position), column = columnOf(position);
    const long long x = ((column - 1) * kStepX) / 2 + kOriginX - ((row - 1) * kStepX) / 2;
    const long long y = ((column - 1) * kStepY) / 2 + kOriginY + ((row - 1) * kStepY) / 2;
    return eng::Point(static_cast<float>(x), static_cast<float>(y));
}

int BoardGeometry::pointTransformRoadPos(const eng::Point& boardPoint) {
    const double a = (boardPoint.x + kTouchOffsetX) / kHalfStepX;
    const double b = (boardPoint.y - kTouchOffsetY) / kHalfStepY;
    // The ranges are checked on the float values, which is the same as checking the truncated
    // column and row and keeps a point far off the board from overflowing the conversion.
    const float v = static_cast<float>((a + b - 1) * 0.5) + 0.5f;
    if (!(v >= kFirstColumnCell && v < kLastColumnCell + 1)) return 0;
    const int column = static_cast<int>(v) - kColumnCellBase;
    const float w = static_cast<float>((b - 1 - a) * 0.5) + 0.5f;
    if (!(w > -kLastRowCell && w < kLastRowCell)) return 0;
    const int row = static_cast<int>(w) + (w > 0 ? 26 : 25);
    return row * 100 + column;
}

eng::Point BoardGeometry::playerPoint(int position) {
    const eng::Point square = roadPosTransformPoint(position);
    return eng::Point(square.x - 10 - 15, square.y + kPlayerShiftY);
}

int BoardGeometry::zOrderForHeight(float boardY) { return static_cast<int>(kBoardTop - boardY); }

eng::Point BoardGeometry::buildingPoint(int recordX, int recordY) {
    return eng::Point(static_cast<float>(recordX), static_cast<float>(kBoardTop - recordY));
}

int BoardGeometry::tileColumn(int tile) { return tile % kTileColumns == 0 ? kTileColumns - 1 : tile % kTileColumns - 1; }

int BoardGeometry::tileRow(int tile) { return tile % kTileColumns == 0 ? tile / kTileColumns - 1 : tile / kTileColumns; }

eng::Point BoardGeometry::posTransformPoint(int tile) {
    return eng::Point(kTileSize * tileColumn(tile), kTileSize * tileRow(tile));
}

int BoardGeometry::pointTransformPos(const eng::Point& point) {
    const float qx = point.x - kTileSize + kCentreShiftX;
    const float qy = point.y - kTileSize + kCentreShiftY;
    if (!(qx < 0 && qy < 0)) return 0;
    const float perTile = 1.0f / kTileSize;
    const float column = -qx * perTile, row = -qy * perTile;
    // Far beyond the board (no offset of the clamped view gets there) names no tile.
    if (!(column < kFarTiles && row < kFarTiles)) return 0;
    return kTileColumns * static_cast<int>(row) + static_cast<int>(column) + 1;
}
