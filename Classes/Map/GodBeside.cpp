#include "Map/GodBeside.h"

namespace {
struct Row {
    int direction;
    eng::Point fromPiece;  // before half the god's width is added
    bool mirrored;
    int zFromPlayer;
};
// Direction 4 is also the row of any other value.
const Row kRows[] = {
    {1, {-40 + 20, 5}, false, +1},
    {2, {40 + 20, 5}, true, +1},
    {3, {-40 + 20, 45}, true, -1},
    {4, {40 + 15, 45}, false, -1},
};
}  // namespace

GodBeside::Placement GodBeside::place(int direction, const eng::Point& piece, float godWidth) {
    const Row* row = &kRows[3];
    for (const Row& candidate : kRows) {
        if (candidate.direction == direction) row = &candidate;
    }
    return {eng::Point(piece.x + row->fromPiece.x + godWidth / 2, piece.y + row->fromPiece.y), row->mirrored,
            row->zFromPlayer};
}
