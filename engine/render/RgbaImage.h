#pragma once
// Pixels as the rest of the engine keeps them: RGBA, 8 bits a channel, straight (not
// premultiplied) alpha, rows from the top. Converts to and from the renderer's pictures.
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

namespace eng {

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height, std::vector<std::uint8_t> pixels);
    static RgbaImage fromPicture(const Picture& picture);
    // Row y of the picture (flushed by the caller), width x 4 bytes of straight RGBA, into `out`.
    static void rowFromPicture(const Picture& picture, int y, std::uint8_t* out);
    // Empty when the buffer does not hold width x height pixels.
    static Picture toPicture(const std::vector<std::uint8_t>& rgba, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    // (0, 0) is the top left; transparent black outside.
    Color4B pixelAt(int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace eng
