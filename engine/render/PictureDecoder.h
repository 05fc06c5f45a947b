#pragma once
// Decodes PNG (through cairo, or libpng for a part) and JPEG (through libjpeg) file contents
// into pictures.
#include <string>

#include "engine/render/Picture.h"

namespace eng {

// A rectangle of whole pixels, rows from the top of the picture.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

class PictureDecoder {
public:
    // Empty for anything else, and for damaged or truncated files.
    static Picture decode(const std::string& bytes);
    static Picture decodePng(const std::string& bytes);
    static Picture decodeJpeg(const std::string& bytes);
    // Only the pixels of `box`, cut to the picture (`box` comes back as the part decoded), the
    // same pixels as the whole picture holds there: a frame of a large sheet without the rest
    // of the sheet in memory. The rows below the part are never inflated. Empty when the part
    // misses the picture or the file is damaged.
    static Picture decodePart(const std::string& bytes, PixelBox& box);
};

}  // namespace eng
