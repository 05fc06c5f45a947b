#pragma once
// A decoded picture in memory: a cairo image surface in ARGB32 (premultiplied alpha, the format
// the renderer paints with). Copies share the surface; an empty picture has none.
#include <cairo.h>

namespace eng {

class Picture {
public:
    Picture() = default;
    // Takes over the caller's reference to the surface (null or a failed surface gives an empty picture).
    explicit Picture(cairo_surface_t* surface);
    // A transparent picture of the size; empty when the size is not positive.
    static Picture blank(int width, int height);
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    ~Picture();

    bool empty() const { return surface_ == nullptr; }
    int width() const;
    int height() const;
    cairo_surface_t* surface() const { return surface_; }
    // Every pixel fully opaque (a file without an alpha channel): the painter may copy it over
    // what lies below instead of blending. Kept with the surface, so copies share it.
    void markOpaque() const;
    bool isOpaque() const;

private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace eng
