#pragma once
// The board's tiles with the road drawn on them: each square of the squares table (its "id" a
// road position, its "type" the kind of square) as a diamond of its kind's colour with its
// name, where the board's geometry puts it, so that the walk can be followed on the board.
//
//   board <tile name with %d> <squares table> <grass rrggbb> <grass rrggbb>
//   square <type> <rrggbb>          (after the board line: the colour of a kind of square)
//
// The table's path is taken from the folder of the picture table. Tiles alternate between the
// two grass colours; a kind without a square line is drawn grey.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BoardTiles {
public:
    // False with the reason when the line or the squares table cannot be read.
    bool parse(const std::string& line, const std::string& tableFolder, std::string* error);
    bool addKind(const std::string& line);
    // Writes the 63 tiles below `folder`; false when a tile cannot be written.
    bool write(const std::string& folder) const;

private:
    struct Square {
        int position = 0;
        int type = 0;
        std::string name;
    };
    bool readSquares(const std::string& path, std::string* error);
    std::vector<std::uint8_t> drawTile(int tile) const;

    std::string pattern_;
    unsigned grass_[2] = {0, 0};
    std::vector<Square> squares_;
    std::map<int, unsigned> kinds_;
};
