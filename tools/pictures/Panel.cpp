#include "Panel.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

bool Panel::parseColour(const std::string& text, unsigned* colour, int* alpha) {
    if (text.size() != 6 && text.size() != 8) return false;
    char* end = nullptr;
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
    return parseColour(colour, &panel->colour, &panel->alpha) && panel->width > 0 && panel->height > 0 &&
           panel->name.find("..") == std::string::npos && panel->name[0] != '/';
}

std::vector<std::uint8_t> Panel::draw() const {
    const std::uint8_t fill[3] = {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                  static_cast<std::uint8_t>(colour)};
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * channels());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x < kBorder || y < kBorder || x >= width - kBorder || y >= height - kBorder;
            for (const std::uint8_t channel : fill) pixels.push_back(edge ? channel / 2 : channel);
            if (channels() == 4) pixels.push_back(edge ? 255 : static_cast<std::uint8_t>(alpha));
        }
    }
    return pixels;
}

void makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}
