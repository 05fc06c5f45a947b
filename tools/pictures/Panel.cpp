/*
 * Reads a picture's description from a table line and renders it through the artwork canvas.
 * Colour parsing also decides the alpha, which together with the style sets how many channels the
 * drawn pixels have. The folder helper prepares the path before a picture is written.
 */
#include "Panel.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "Artwork.h"

bool Panel::parseColour(const std::string& text, unsigned* colour, int* alpha) {
    if (text.size() != 6 && text.size() != 8) return false;
    char* end = nullptr;
    // "ff800080" gives colour 0xff8000 and alpha 128; "ff8000" gives the same colour and alpha -1.
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (!end || *end != '\0') return false;
    if (text.size() == 8) {
        *colour = static_cast<unsigned>(value >> 8);
        *alpha = static_cast<int>(value & 0xff);
    } else {
        *colour = static_cast<unsigned>(value);
        *alpha = -1;
    }
    return true;
}

bool Panel::parse(const std::string& line, Panel* panel) {
    std::istringstream words(line);
    std::string colour;
    if (!(words >> panel->name >> panel->width >> panel->height >> colour)) return false;
    // Cleared first so that a reused panel keeps no style or words from an earlier line.
    panel->style.clear();
    panel->words.clear();
    words >> panel->style;
    for (std::string word; words >> word;) panel->words.push_back(word);
    return parseColour(colour, &panel->colour, &panel->alpha) && panel->width > 0 && panel->height > 0 &&
           panel->name.find("..") == std::string::npos && panel->name[0] != '/' &&
           artwork::acceptsStyle(panel->style, panel->words);
}

std::string Panel::text(std::size_t first) const {
    std::string joined;
    for (std::size_t i = first; i < words.size(); ++i) joined += (joined.empty() ? "" : " ") + words[i];
    return joined;
}

std::vector<std::uint8_t> Panel::draw() const {
    artwork::Canvas canvas(width, height);
    artwork::paint(*this, canvas.cr());
    return canvas.pixels(channels());
}

void makeFolders(const std::string& path) {
    // Starting at index 1 skips a leading slash. "out/a/b.png" creates "out", then "out/a"; the
    // last part is taken as the file name. Results of mkdir are ignored, since a folder may
    // already exist.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}
