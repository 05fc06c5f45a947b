#pragma once
// Which of the 63 board tiles are attached to the board layer around the view's centre tile:
// a block of up to 3 x 4 tiles (a column either side, a row below and two above), and the ring
// just outside it that a one-tile move leaves behind. When the centre jumps further (the view
// was set to a far offset), every attached tile outside the new block goes too, so the board
// never holds more than its block.
#include <vector>

class BoardTiles {
public:
    struct Change {
        std::vector<int> release;  // in the order the loader releases them
        std::vector<int> add;      // row by row, from the row below the centre upwards
    };

    static bool isTile(int tile) { return tile >= 1 && tile <= 63; }
    // The block of tiles attached around a centre tile (only tiles of the board).
    static std::vector<int> block(int centre);
    // The ring around the block (only tiles of the board); it may name tiles of a neighbouring
    // grid row, which are never in the block.
    static std::vector<int> ring(int centre);
    // A move of more than one tile in either direction of the grid.
    static bool isJump(int from, int to);
    // What the loader does when the centre goes from `from` (0: none yet) to `to`, with
    // `attached` the tiles now on the board layer. Nothing when `to` is 0 or equals `from`.
    static Change change(int from, int to, const std::vector<int>& attached);
};
