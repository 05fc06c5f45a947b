#pragma once
// Encodes RGBA pixels (8 bits a channel, rows from the top) as PNG or JPEG file contents.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class ImageEncoder {
public:
    // Empty on failure (no pixels, or a size that does not match the buffer).
    static std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
    // Row y from the top, width x 4 bytes of RGBA, valid until the next call.
    using RowSource = std::function<const std::uint8_t*(int y)>;
    // The same from rows made one at a time, so a caller converting its own pixels (a
    // screenshot's canvas) never holds a whole second copy of them; rows are asked for in order.
    static std::string encodePng(int width, int height, const RowSource& row);
    // JPEG has no alpha: the colour channels are written as they are.
    static std::string encodeJpeg(const std::vector<std::uint8_t>& rgba, int width, int height, int quality = 90);
};

}  // namespace eng
