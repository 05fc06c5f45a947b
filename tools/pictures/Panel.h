#pragma once
// A picture of the table: its name, size and colour, and how it is drawn.
//
//   <name> <width> <height> <rrggbb[aa]> [<style> [<words>...]]
//
// Without a style it is a plain panel, one colour with a border of half its brightness (aa:
// the fill's opacity). The styles draw what a player recognises (see Artwork.h): a popup frame
// with its title bar, a button with its caption, a word picture, a card, a head, a dice face.
#include <cstdint>
#include <string>
#include <vector>

struct Panel {
    std::string name;
    int width = 0;
    int height = 0;
    unsigned colour = 0;
    int alpha = -1;  // -1: opaque RGB
    std::string style;
    std::vector<std::string> words;  // the style's words: a caption, an element, a number

    static constexpr int kBorder = 3;

    // "<name> <width> <height> <rrggbb[aa]> [<style> [<words>...]]"; names with ".." or a
    // leading "/" are refused, and so are unknown styles and a style's missing words.
    static bool parse(const std::string& line, Panel* panel);
    static bool parseColour(const std::string& text, unsigned* colour, int* alpha);
    // Drawn styles have soft edges and transparent corners.
    int channels() const { return alpha < 0 && style.empty() ? 3 : 4; }
    // The words from the first one on, joined by single spaces (a caption may hold spaces).
    std::string text(std::size_t first = 0) const;
    std::vector<std::uint8_t> draw() const;
};

// Creates every folder of a file path.
void makeFolders(const std::string& path);
