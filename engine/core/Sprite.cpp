/*
 * Builds sprites from files, textures or cached frames and sets the node's content size to match
 * the picture. The file factories fetch a texture and go through createWithTexture(); the frame
 * factories go through setDisplayFrame(), which takes texture, rectangle, name and size from the
 * frame. Setting a texture directly drops the frame and its name.
 */
#include "engine/core/Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/Texture2D.h"
#include "engine/platform/TextureCache.h"

namespace eng {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::instance().addImage(fileName));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(fileName), rect);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName))
        return createWithSpriteFrame(frame);
    log("sprite: frame %s not in the sprite-frame cache", frameName.c_str());
    Sprite* sprite = create();
    // Only the name is kept: there is no texture, and the content size stays as create() left it.
    sprite->frameName_ = frameName;
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (frame) sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    const Size size = texture ? texture->contentSize() : Size();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = create();
    sprite->texture_ = texture;
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite::Sprite() { anchorPoint_ = Point(0.5f, 0.5f); }

Sprite::~Sprite() = default;

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->texture();
    // Assigned directly, because setTextureRect() would size the node by the rectangle instead of
    // the frame's original size.
    textureRect_ = frame->rect();
    frameName_ = frame->name();
    setContentSize(frame->originalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName)) setDisplayFrame(frame);
    else log("sprite: frame %s not in the sprite-frame cache", frameName.c_str());
}

SpriteFrame* Sprite::displayFrame() const {
    if (frame_) return frame_.get();
    if (!texture_) return nullptr;
    // The frame made here is not stored in frame_, so ask isFrameDisplayed() instead of comparing
    // pointers.
    return SpriteFrame::create(texture_->key(), texture_.get(), textureRect_);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // Different frame objects count as the same picture when texture and rectangle agree; names
    // are not compared.
    return texture_.get() == frame->texture() && textureRect_ == frame->rect();
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frame_.reset();
    frameName_.clear();
    // Only a rectangle still at the default size is filled from the texture. One already set
    // survives the swap, so a 32x32 sprite shows the same 32x32 area of the new texture.
    if (texture && textureRect_.size == Size()) {
        const Size size = texture->contentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    }
}

Texture2D* Sprite::getTexture() const { return texture_.get(); }

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

std::string Sprite::textureName() const { return texture_ ? texture_->key() : std::string(); }

}  // namespace eng
