/*
 * Makes recoloured copies of pictures by walking the source's 32-bit pixels and writing each
 * changed word into a blank surface of the same size. The source's pixels are read and not
 * written, so other holders of it keep their colours. An empty source, or a copy that cannot be
 * made, comes back as an empty picture.
 */
#include "engine/render/PictureFilters.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace eng {

namespace {

// A changed copy; premultiplied channels stay premultiplied because both changes are linear.
Picture mapPixels(const Picture& source, const std::function<std::uint32_t(std::uint32_t)>& change) {
    if (source.empty()) return source;
    Picture copy = Picture::blank(source.width(), source.height());
    if (copy.empty()) return copy;
    cairo_surface_flush(source.surface());
    cairo_surface_flush(copy.surface());
    const int stride = cairo_image_surface_get_stride(source.surface());
    const unsigned char* in = cairo_image_surface_get_data(source.surface());
    unsigned char* out = cairo_image_surface_get_data(copy.surface());
    const int outStride = cairo_image_surface_get_stride(copy.surface());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            std::uint32_t argb;
            // Rows are found by stride, which may exceed width x 4. The copy goes through a native
            // word, so alpha is the top byte on either byte order.
            std::memcpy(&argb, in + static_cast<std::size_t>(y) * stride + x * 4, 4);
            argb = change(argb);
            std::memcpy(out + static_cast<std::size_t>(y) * outStride + x * 4, &argb, 4);
        }
    }
    cairo_surface_mark_dirty(copy.surface());
    return copy;
}

// Rounds to the nearest step: 200 by 128 gives 25727 / 255 = 100, and a factor of 255 returns the
// channel unchanged.
std::uint32_t scaled(std::uint32_t channel, unsigned factor) { return (channel * factor + 127) / 255; }

}  // namespace

Picture PictureFilters::tinted(const Picture& source, const Color3B& color) {
    if (color == Color3B::white()) return source;
    return mapPixels(source, [color](std::uint32_t argb) {
        return (argb & 0xFF000000u) | (scaled((argb >> 16) & 0xFF, color.r) << 16) |
               (scaled((argb >> 8) & 0xFF, color.g) << 8) | scaled(argb & 0xFF, color.b);
    });
}

Picture PictureFilters::greyed(const Picture& source) {
    return mapPixels(source, [](std::uint32_t argb) {
        // The weights sum to 1, so the grey of premultiplied channels cannot exceed alpha. Opaque
        // pure red gives 76.245, stored as 76.
        const double grey = 0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF);
        const std::uint32_t g = static_cast<std::uint32_t>(std::lround(grey));
        return (argb & 0xFF000000u) | (g << 16) | (g << 8) | g;
    });
}

}  // namespace eng
