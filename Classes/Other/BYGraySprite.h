#pragma once
// A sprite drawn in shades of grey: what the player cannot use yet (locked skills, cards not
// owned, treasures that cannot be used). The engine's grey flag stands for the grey shader;
// greyOf is the shader's rule for one pixel.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Sprite.h"

class BYGraySprite : public eng::Sprite {
public:
    // Null when the picture cannot be loaded.
    static BYGraySprite* create(const std::string& file);
    static BYGraySprite* createWithTexture(eng::Texture2D* texture);
    static BYGraySprite* createWithTexture(eng::Texture2D* texture, const eng::Rect& rect);
    const char* describe() const override { return "BYGraySprite"; }

    // Every way of creating a grey sprite ends here.
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect);

    // The NTSC luminance 0.299 R + 0.587 G + 0.114 B in each channel; alpha kept.
    static eng::Color4B greyOf(const eng::Color4B& pixel);
};
