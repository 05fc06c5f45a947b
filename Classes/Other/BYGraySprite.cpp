/*
 * Makes sprites that carry the engine's grey flag. The creating methods narrow down step by step,
 * from file to whole texture to a rectangle of it, and end in initWithTexture, which sets the
 * flag. greyOf stands apart and is not called by them.
 */
#include "Other/BYGraySprite.h"

#include <cmath>

#include "engine/platform/TextureCache.h"

namespace {
constexpr float kRedWeight = 0.299f;
constexpr float kGreenWeight = 0.587f;
constexpr float kBlueWeight = 0.114f;
}  // namespace

BYGraySprite* BYGraySprite::create(const std::string& file) {
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    if (!texture || texture->isPlaceholder()) return nullptr;
    return createWithTexture(texture);
}

BYGraySprite* BYGraySprite::createWithTexture(eng::Texture2D* texture) {
    const eng::Size size = texture ? texture->contentSize() : eng::Size();
    return createWithTexture(texture, eng::Rect(0, 0, size.width, size.height));
}

BYGraySprite* BYGraySprite::createWithTexture(eng::Texture2D* texture, const eng::Rect& rect) {
    auto* sprite = new BYGraySprite();
    if (!sprite->initWithTexture(texture, rect)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool BYGraySprite::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect) {
    if (!init()) return false;
    setTexture(texture);
    setTextureRect(rect);
    setGray(true);
    return true;
}

eng::Color4B BYGraySprite::greyOf(const eng::Color4B& pixel) {
    const float luminance = kRedWeight * pixel.r + kGreenWeight * pixel.g + kBlueWeight * pixel.b;
    // Rounded, not cut: pure red gives 76.245 and so 76. The weights add up to 1, which keeps the
    // result within 0 to 255.
    const auto grey = static_cast<unsigned char>(std::lround(luminance));
    return eng::Color4B(grey, grey, grey, pixel.a);
}
