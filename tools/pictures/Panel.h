#pragma once
// A plain picture: one colour with a border of half its brightness (aa: the fill's opacity).
#include <cstdint>
#include <string>
#include <vector>

struct Panel {
    std::string name;
    int width = 0;
    int height = 0;
    unsigned colour = 0;
    int alpha = -1;  // -1: opaque RGB

    static constexpr int kBorder = 3;

    // "<name> <width> <height> <rrggbb[aa]>"; names with ".." or a leading "/" are refused.
    static bool parse(const std::string& line, Panel* panel);
    static bool parseColour(const std::string& text, unsigned* colour, int* alpha);
    int channels() const { return alpha < 0 ? 3 : 4; }
    std::vector<std::uint8_t> draw() const;
};

// Creates every folder of a file path.
void makeFolders(const std::string& path);
