#pragma once
// A char-map picture for the engine's atlas labels: one row of equal cells, one a character,
// each holding that character drawn from a 5 x 7 dot font scaled to fill the cell, on a
// transparent ground. Characters the font lacks stay empty cells.
#include <cstdint>
#include <string>
#include <vector>

struct CharMap {
    std::string name;
    int cellWidth = 0;
    int cellHeight = 0;
    std::string characters;
    unsigned colour = 0xffffff;

    // "charmap <name> <cell width> <cell height> <characters> <rrggbb>"
    static bool parse(const std::string& line, CharMap* map);
    std::vector<std::uint8_t> draw() const;  // RGBA
    int width() const { return cellWidth * static_cast<int>(characters.size()); }
};
