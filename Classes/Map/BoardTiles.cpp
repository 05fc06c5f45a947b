/*
 * Works on tile numbers alone, nine to a grid row and counted from 1, so a step of 9 changes the
 * row and a step of 1 the column. change() joins the block to attach with the ring to release and,
 * after a jump, with the attached tiles that neither names.
 */
#include "Map/BoardTiles.h"

#include <algorithm>
#include <cstdlib>

#include "Map/BoardGeometry.h"

namespace {
constexpr int kRowStep = BoardGeometry::kTileColumns;

void keepTile(std::vector<int>* tiles, int tile) {
    if (BoardTiles::isTile(tile)) tiles->push_back(tile);
}

bool contains(const std::vector<int>& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}
}  // namespace

std::vector<int> BoardTiles::block(int centre) {
    std::vector<int> tiles;
    // Tiles 1, 10, 19 start a row and 9, 18, 27 end one; untested, the left neighbour of 10 would
    // be 9, at the far end of another row.
    const bool firstColumn = centre % kRowStep == 1;
    const bool lastColumn = centre % kRowStep == 0;
    for (const int rowShift : {-kRowStep, 0, kRowStep, 2 * kRowStep}) {
        const int middle = centre + rowShift;
        if (!firstColumn) keepTile(&tiles, middle - 1);
        keepTile(&tiles, middle);
        if (!lastColumn) keepTile(&tiles, middle + 1);
    }
    return tiles;
}

std::vector<int> BoardTiles::ring(int centre) {
    std::vector<int> tiles;
    // For centre 32 these are 57 to 61, then 16 down to 12, then the sides 21, 30, 39, 48 and 25,
    // 34, 43, 52.
    for (int shift = 25; shift <= 29; ++shift) keepTile(&tiles, centre + shift);
    for (int shift = -16; shift >= -20; --shift) keepTile(&tiles, centre + shift);
    for (const int shift : {-11, -2, 7, 16, -7, 2, 11, 20}) keepTile(&tiles, centre + shift);
    return tiles;
}

bool BoardTiles::isJump(int from, int to) {
    if (!isTile(from) || !isTile(to)) return false;
    const int rows = std::abs(BoardGeometry::tileRow(from) - BoardGeometry::tileRow(to));
    const int columns = std::abs(BoardGeometry::tileColumn(from) - BoardGeometry::tileColumn(to));
    return rows > 1 || columns > 1;
}

BoardTiles::Change BoardTiles::change(int from, int to, const std::vector<int>& attached) {
    Change change;
    if (to == 0 || to == from) return change;
    change.add = block(to);
    change.release = ring(to);
    if (isJump(from, to)) {
        for (const int tile : attached)
            if (!contains(change.add, tile) && !contains(change.release, tile)) change.release.push_back(tile);
    }
    return change;
}
