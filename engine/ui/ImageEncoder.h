#pragma once
// Encodes RGBA pixels (8 bits a channel, rows from the top) as PNG or JPEG file contents.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class ImageEncoder {
public:
    // Empty on failure (no pixels, or a size that does not match the buffer).
    static std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
    // JPEG has no alpha: the colour channels are written as they are.
    static std::string encodeJpeg(const std::vector<std::uint8_t>& rgba, int width, int height, int quality = 90);
};

}  // namespace eng
