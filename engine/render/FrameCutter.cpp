#include "engine/render/FrameCutter.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace eng {

namespace {

int pixels(float length) { return static_cast<int>(std::lround(length)); }

// A window paints the same frames of the same sheets again and again: the cut pictures are kept,
// a few megabytes of them. A sheet's cuts leave with the sheet (its surface's destruction), so
// a sheet the picture store let go is not held, and its address never names a later sheet.
struct CutKey {
    cairo_surface_t* sheet;
    float x, y, w, h;
    bool rotated;
    float offsetX, offsetY, originalWidth, originalHeight;
    bool operator<(const CutKey& o) const {
        return std::tie(sheet, x, y, w, h, rotated, offsetX, offsetY, originalWidth, originalHeight) <
               std::tie(o.sheet, o.x, o.y, o.w, o.h, o.rotated, o.offsetX, o.offsetY, o.originalWidth, o.originalHeight);
    }
};
struct CutEntry {
    Picture cut;
    std::size_t bytes;
    std::uint64_t lastUse;
};
constexpr std::size_t kCutBudget = 4u << 20;
constexpr std::size_t kLargestKept = 512u << 10;
const cairo_user_data_key_t kWatchedSheet{};

class CutCache {
public:
    const Picture* find(const CutKey& key) {
        auto found = entries_.find(key);
        if (found == entries_.end()) return nullptr;
        found->second.lastUse = ++clock_;
        return &found->second.cut;
    }
    void keep(const CutKey& key, const Picture& cut) {
        const std::size_t size = static_cast<std::size_t>(cut.width()) * static_cast<std::size_t>(cut.height()) * 4;
        if (size > kLargestKept) return;
        if (!cairo_surface_get_user_data(key.sheet, &kWatchedSheet) &&
            cairo_surface_set_user_data(key.sheet, &kWatchedSheet, key.sheet, &CutCache::sheetGone) !=
                CAIRO_STATUS_SUCCESS)
            return;
        while (bytes_ + size > kCutBudget && !entries_.empty()) forget(oldest());
        entries_[key] = CutEntry{cut, size, ++clock_};
        bytes_ += size;
    }

private:
    static void sheetGone(void* sheet) { instance().forgetSheet(static_cast<cairo_surface_t*>(sheet)); }
    void forgetSheet(cairo_surface_t* sheet) {
        auto it = entries_.lower_bound(CutKey{sheet, -1e30f, -1e30f, -1e30f, -1e30f, false, -1e30f, -1e30f, -1e30f, -1e30f});
        while (it != entries_.end() && it->first.sheet == sheet) it = forget(it);
    }
    std::map<CutKey, CutEntry>::iterator oldest() {
        auto found = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUse < found->second.lastUse) found = it;
        return found;
    }
    std::map<CutKey, CutEntry>::iterator forget(std::map<CutKey, CutEntry>::iterator entry) {
        bytes_ -= entry->second.bytes;
        return entries_.erase(entry);
    }

public:
    // Made once and never destroyed: sheets may still be freed while the process ends.
    static CutCache& instance() {
        static CutCache* cache = new CutCache;
        return *cache;
    }

private:
    std::map<CutKey, CutEntry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

Picture cutAnew(const Picture& sheet, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

}  // namespace

Picture FrameCutter::cut(const Picture& sheet, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize) {
    if (sheet.empty()) return cutAnew(sheet, rect, rotated, offset, originalSize);
    // A picture shown whole (a plain sprite's frame) is the picture itself.
    const Size whole = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    if (!rotated && rect.origin.x == 0 && rect.origin.y == 0 && offset.x == 0 && offset.y == 0 &&
        rect.size.width == sheet.width() && rect.size.height == sheet.height() && whole.width == sheet.width() &&
        whole.height == sheet.height())
        return sheet;
    const CutKey key{sheet.surface(), rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, rotated,
                     offset.x, offset.y, originalSize.width, originalSize.height};
    if (const Picture* known = CutCache::instance().find(key)) return *known;
    Picture made = cutAnew(sheet, rect, rotated, offset, originalSize);
    if (!made.empty()) CutCache::instance().keep(key, made);
    return made;
}

namespace {

Picture cutAnew(const Picture& sheet, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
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

}  // namespace

Picture FrameCutter::crop(const Picture& source, const Rect& rect) {
    return cut(source, rect, false, Vec2(), rect.size);
}

}  // namespace eng
