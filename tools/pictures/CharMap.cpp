/*
 * Turns one char-map line into an RGBA pixel buffer holding a row of equal cells. The parser fills
 * the map and checks it; drawing then looks up each character's dot pattern and paints its lit
 * dots as square blocks, all at one scale. Drawing relies on the positive cell sizes the parser
 * has checked and does not test them again, so a map should be drawn only after a successful
 * parse.
 */
#include "CharMap.h"

#include <algorithm>
#include <sstream>

#include "Panel.h"

namespace {
constexpr int kDotColumns = 5;
constexpr int kDotRows = 7;

// A '#' is a lit dot and other characters are blank. Drawing indexes the rows without checking
// their length, so a new glyph needs seven strings of five characters.
struct Glyph {
    char character;
    const char* rows[kDotRows];
};

// A plain dot font for the digits and the signs number labels show.
const Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
};

// A linear search that returns a pointer into the static table, or null when the font has no such
// character.
const Glyph* glyphOf(char character) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == character) return &glyph;
    return nullptr;
}
}  // namespace

bool CharMap::parse(const std::string& line, CharMap* map) {
    std::istringstream words(line);
    std::string kind, colour;
    int alpha = -1;
    // Fields are split at whitespace, so the character list cannot contain a space. The map is
    // written to before the checks below, so after a false result its contents may be partial.
    if (!(words >> kind >> map->name >> map->cellWidth >> map->cellHeight >> map->characters >> colour)) return false;
    // Eight-digit colours pass too, but their alpha is dropped. Names with ".." or a leading '/'
    // are refused because the caller appends the name to the output folder.
    return kind == "charmap" && Panel::parseColour(colour, &map->colour, &alpha) && map->cellWidth > 0 &&
           map->cellHeight > 0 && map->name.find("..") == std::string::npos && map->name[0] != '/';
}

std::vector<std::uint8_t> CharMap::draw() const {
    const int imageWidth = width();
    // Zero bytes make the ground transparent, so only lit dots need painting.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(imageWidth) * cellHeight * 4, 0);
    // The dots scale as one, a margin around them, the glyph centred in its cell.
    const int dot = std::max(1, std::min((cellWidth - 2) / kDotColumns, (cellHeight - 2) / kDotRows));
    // Half of what the dots leave over goes before the glyph. A 20 x 30 cell gives a dot of min(18
    // / 5, 28 / 7) = 3, so left is (20 - 15) / 2 = 2 and top is (30 - 21) / 2 = 4.
    const int left = (cellWidth - dot * kDotColumns) / 2;
    const int top = (cellHeight - dot * kDotRows) / 2;
    for (std::size_t cell = 0; cell < characters.size(); ++cell) {
        const Glyph* glyph = glyphOf(characters[cell]);
        // Positions come from the cell index, so a skipped character still takes up its cell.
        if (!glyph) continue;
        for (int row = 0; row < kDotRows; ++row) {
            for (int column = 0; column < kDotColumns; ++column) {
                if (glyph->rows[row][column] != '#') continue;
                for (int dy = 0; dy < dot; ++dy) {
                    for (int dx = 0; dx < dot; ++dx) {
                        const int x = static_cast<int>(cell) * cellWidth + left + column * dot + dx;
                        const int y = top + row * dot + dy;
                        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * imageWidth + x) * 4];
                        // The casts keep the low eight bits: 0xff8040 becomes 255, 128, 64.
                        p[0] = static_cast<std::uint8_t>(colour >> 16);
                        p[1] = static_cast<std::uint8_t>(colour >> 8);
                        p[2] = static_cast<std::uint8_t>(colour);
                        p[3] = 255;
                    }
                }
            }
        }
    }
    return pixels;
}
