/*
 * Holds one counted reference to a cairo surface: copying takes another, moving hands it over and
 * destruction gives it up, so the pixels last as long as their last holder.
 */
#include "engine/render/Picture.h"

#include <utility>

namespace eng {

Picture::Picture(cairo_surface_t* surface) {
    if (!surface) return;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // The reference was taken over even though the surface failed, so it is released here.
        cairo_surface_destroy(surface);
        return;
    }
    surface_ = surface;
}

Picture Picture::blank(int width, int height) {
    if (width <= 0 || height <= 0) return Picture();
    return Picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Picture::Picture(const Picture& other) : surface_(other.surface_ ? cairo_surface_reference(other.surface_) : nullptr) {}

Picture& Picture::operator=(const Picture& other) {
    if (this != &other) {
        // The old surface leaves with the temporary, after the new one is held.
        Picture copy(other);
        std::swap(surface_, copy.surface_);
    }
    return *this;
}

Picture::Picture(Picture&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // The source keeps this object's former surface until it is itself destroyed or reassigned.
    std::swap(surface_, other.surface_);
    return *this;
}

namespace {
// Only its address matters: the surface's user data under it says "opaque".
const cairo_user_data_key_t kOpaqueKey{};
}  // namespace

void Picture::markOpaque() const {
    // The stored value only has to be non-null, and being static it needs no destroy callback.
    if (surface_) cairo_surface_set_user_data(surface_, &kOpaqueKey, const_cast<cairo_user_data_key_t*>(&kOpaqueKey), nullptr);
}

bool Picture::isOpaque() const { return surface_ && cairo_surface_get_user_data(surface_, &kOpaqueKey) != nullptr; }

Picture::~Picture() {
    if (surface_) cairo_surface_destroy(surface_);
}

int Picture::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }

int Picture::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

}  // namespace eng
