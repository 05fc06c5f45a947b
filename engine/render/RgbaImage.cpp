/*
 * Converts between straight RGBA bytes and the premultiplied 32-bit words of a cairo surface.
 * Going out, each row is divided by its alpha into a byte buffer; coming in, each pixel is
 * multiplied by its alpha and packed into a fresh surface. The trip is not exact for translucent
 * pixels, because premultiplied channels keep fewer steps.
 */
#include "engine/render/RgbaImage.h"

#include <cstring>
#include <utility>

namespace eng {

namespace {

// Rounds to nearest: 200 at alpha 128 becomes 100, which unpremultiply() turns back into 199.
std::uint8_t premultiply(std::uint8_t value, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

std::uint8_t unpremultiply(std::uint32_t value, std::uint32_t alpha) {
    // A fully transparent pixel has no colour left to recover, and dividing by its alpha would
    // fail.
    if (alpha == 0) return 0;
    const std::uint32_t v = (value * 255 + alpha / 2) / alpha;
    // A channel above its alpha would wrap in the cast: 150 at alpha 100 gives 383, which is held
    // at 255 and not cut to 127.
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

// The buffer must hold width x height x 4 bytes, since pixelAt() checks its position against the
// sizes alone.
RgbaImage::RgbaImage(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

RgbaImage RgbaImage::fromPicture(const Picture& picture) {
    if (picture.empty()) return RgbaImage();
    // Finishes pending cairo drawing once, before the rows are read straight from memory.
    cairo_surface_flush(picture.surface());
    const int width = picture.width(), height = picture.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rgba(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rowFromPicture(picture, y, &rgba[rowBytes * static_cast<std::size_t>(y)]);
    return RgbaImage(width, height, std::move(rgba));
}

void RgbaImage::rowFromPicture(const Picture& picture, int y, std::uint8_t* out) {
    cairo_surface_t* surface = picture.surface();
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(surface);
    for (int x = 0, width = picture.width(); x < width; ++x, out += 4) {
        std::uint32_t argb;
        std::memcpy(&argb, row + x * 4, 4);
        const std::uint32_t a = argb >> 24;
        out[0] = unpremultiply((argb >> 16) & 0xFF, a);
        out[1] = unpremultiply((argb >> 8) & 0xFF, a);
        out[2] = unpremultiply(argb & 0xFF, a);
        out[3] = static_cast<std::uint8_t>(a);
    }
}

Picture RgbaImage::toPicture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The product is taken in size_t, so large sizes do not overflow int. An exact match is
    // required, so a longer buffer is refused too.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return Picture();
    }
    Picture picture = Picture::blank(width, height);
    if (picture.empty()) return picture;
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const std::uint8_t a = in[3];
            // RGBA (200, 100, 0, 128) packs to 0x80643200: alpha on top, then red 100, green 50
            // and blue 0.
            const std::uint32_t argb = (std::uint32_t(a) << 24) | (std::uint32_t(premultiply(in[0], a)) << 16) |
                                       (std::uint32_t(premultiply(in[1], a)) << 8) | premultiply(in[2], a);
            std::memcpy(row + x * 4, &argb, 4);
        }
    }
    // Tells cairo the pixels changed behind its back, so it does not go on using anything it
    // cached.
    cairo_surface_mark_dirty(surface);
    return picture;
}

Color4B RgbaImage::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace eng
