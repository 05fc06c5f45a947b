/*
 * Holds the image, insets and sizes of a stretchable picture for other code to read. Loading by
 * file, frame name or frame ends in adoptImage(), which replaces the original size, the insets and
 * the preferred size together. A custom preferred size therefore has to be set after loading, or
 * it is lost.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = makeAutoreleased<Scale9Sprite>();
    if (sprite) sprite->anchorPoint_ = Point(0.5f, 0.5f);
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    auto* sprite = create();
    if (sprite) sprite->initWithFile(fileName, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    auto* sprite = create();
    if (sprite) sprite->initWithFrameName(frameName, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = create();
    if (sprite) sprite->initWithFrame(frame, capInsets);
    return sprite;
}

bool Scale9Sprite::initWithFile(const std::string& fileName, const Rect& capInsets) {
    texture_.reset(TextureCache::instance().addImage(fileName));
    frame_.reset();
    frameName_.clear();
    // Without a texture the picture gets an empty size, and the call still returns true.
    adoptImage(texture_ ? texture_->contentSize() : Size(), capInsets);
    return true;
}

bool Scale9Sprite::initWithFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) log("Scale9Sprite: no sprite frame %s", frameName.c_str());
    initWithFrame(frame, capInsets);
    // Has to follow initWithFrame(), which sets the name from the frame, or clears it when there
    // is none.
    frameName_ = frameName;
    return true;
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_.reset(frame);
    texture_.reset(frame ? frame->texture() : nullptr);
    frameName_ = frame ? frame->name() : std::string();
    adoptImage(frame ? frame->originalSize() : Size(), capInsets);
    return true;
}

void Scale9Sprite::adoptImage(const Size& originalSize, const Rect& capInsets) {
    originalSize_ = originalSize;
    capInsets_ = capInsets;
    setPreferredSize(originalSize);
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    // Calls the base class by name: the override of setContentSize() leads back here and would
    // recurse without end.
    Node::setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size) { setPreferredSize(size); }

Rect Scale9Sprite::effectiveCapInsets() const {
    // One positive dimension is enough for the insets to count as set; they are then returned
    // unchanged.
    if (capInsets_.size.width > 0 || capInsets_.size.height > 0) return capInsets_;
    const float w = originalSize_.width / 3, h = originalSize_.height / 3;
    // The centre patch starts one third in: a 90 x 60 image gives origin (30, 20) and size 30 x
    // 20.
    return Rect(w, h, w, h);
}

std::string Scale9Sprite::textureName() const { return texture_ ? texture_->key() : std::string(); }

}  // namespace eng
