#include "engine/render/FrameCutter.h"

#include <cmath>

namespace eng {

namespace {

int pixels(float length) { return static_cast<int>(std::lround(length)); }

}  // namespace

Picture FrameCutter::cut(const Picture& sheet, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize) {
    const Size whole = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    Picture upright = Picture::blank(pixels(whole.width), pixels(whole.height));
    if (upright.empty() || sheet.empty()) return upright;
    const float w = rect.size.width, h = rect.size.height;
    // Top left of the trimmed part inside the untrimmed picture (rows from the top).
    const float left = (whole.width - w) / 2 + offset.x;
    const float top = (whole.height - h) / 2 - offset.y;

    cairo_t* cr = cairo_create(upright.surface());
    cairo_rectangle(cr, left, top, w, h);
    cairo_clip(cr);
    cairo_translate(cr, left, top);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sheet.surface());
    cairo_matrix_t toSheet;
    if (rotated) {
        // Stored turned clockwise: the part's (x, y) sits at sheet (rect.x + h - y, rect.y + x).
        cairo_matrix_init(&toSheet, 0, 1, -1, 0, rect.origin.x + h, rect.origin.y);
    } else {
        cairo_matrix_init_translate(&toSheet, rect.origin.x, rect.origin.y);
    }
    cairo_pattern_set_matrix(pattern, &toSheet);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    return upright;
}

Picture FrameCutter::crop(const Picture& source, const Rect& rect) {
    return cut(source, rect, false, Vec2(), rect.size);
}

}  // namespace eng
