#pragma once
// A rectangle of a texture, as cut from a sprite sheet (or the whole image).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/platform/Texture2D.h"

namespace eng {

class SpriteFrame : public Object {
public:
    SpriteFrame(std::string name, Texture2D* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
        : name_(std::move(name)), texture_(texture), rect_(rect), rotated_(rotated), offset_(offset),
          originalSize_(originalSize) {}
    static SpriteFrame* create(const std::string& name, Texture2D* texture, Rect rect, bool rotated = false,
                               Vec2 offset = {}, Size originalSize = {}) {
        if (originalSize.width == 0 && originalSize.height == 0) originalSize = rect.size;
        auto* f = new SpriteFrame(name, texture, rect, rotated, offset, originalSize);
        f->autorelease();
        return f;
    }
    const std::string& name() const { return name_; }
    Texture2D* texture() const { return texture_.get(); }
    // Rectangle in the texture, in pixels, as the sheet lists it (unrotated size).
    Rect rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    // Size of the untrimmed image: the content size of a sprite showing this frame.
    Size originalSize() const { return originalSize_; }

private:
    std::string name_;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
