// saga-pictures: draws the plain pictures of a table into a folder.
//
//   saga-pictures <table> <output folder>
//
// Each table line is "<picture name> <width> <height> <rrggbb or rrggbbaa>" ('#' starts a
// comment); the picture is that colour with a darker border (aa: the fill's opacity), written as
// a PNG under the name given (whatever its extension: the engine reads pictures by their
// header). Folders are created as needed.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace {
constexpr int kBorder = 3;

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    unsigned colour = 0;
    int alpha = -1;  // -1: opaque RGB
};

bool parseLine(const std::string& line, Picture* picture) {
    std::istringstream words(line);
    std::string colour;
    if (!(words >> picture->name >> picture->width >> picture->height >> colour)) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(colour.c_str(), &end, 16);
    if (colour.size() == 8) {
        picture->colour = static_cast<unsigned>(value >> 8);
        picture->alpha = static_cast<int>(value & 0xff);
    } else {
        picture->colour = static_cast<unsigned>(value);
    }
    return end && *end == '\0' && (colour.size() == 6 || colour.size() == 8) && picture->width > 0 &&
           picture->height > 0 &&
           picture->name.find("..") == std::string::npos && picture->name[0] != '/';
}

void makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

std::vector<std::uint8_t> draw(const Picture& picture) {
    const std::uint8_t fill[3] = {static_cast<std::uint8_t>(picture.colour >> 16),
                                  static_cast<std::uint8_t>(picture.colour >> 8),
                                  static_cast<std::uint8_t>(picture.colour)};
    std::vector<std::uint8_t> pixels;
    const int channels = picture.alpha < 0 ? 3 : 4;
    pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height * channels);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool edge = x < kBorder || y < kBorder || x >= picture.width - kBorder || y >= picture.height - kBorder;
            for (const std::uint8_t channel : fill) pixels.push_back(edge ? channel / 2 : channel);
            if (channels == 4) pixels.push_back(edge ? 255 : static_cast<std::uint8_t>(picture.alpha));
        }
    }
    return pixels;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table> <output folder>\n", argv[0]);
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    std::string line;
    int number = 0;
    while (std::getline(table, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        Picture picture;
        if (!parseLine(line, &picture)) {
            std::fprintf(stderr, "%s:%d: expected \"<name> <width> <height> <rrggbb[aa]>\"\n", argv[1], number);
            return 1;
        }
        const std::string path = folder + "/" + picture.name;
        makeFolders(path);
        if (!PngWriter::write(path, picture.width, picture.height, picture.alpha < 0 ? 3 : 4, draw(picture))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
