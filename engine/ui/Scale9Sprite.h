#pragma once
// A nine-patch picture: the cap insets cut the image into corners that keep their size,
// edges that stretch one way and a centre that stretches both ways, so the picture can take
// any preferred size. The content size is the preferred size (the image's own size until one
// is set). Empty cap insets mean the middle third of the image in each direction.
#include <string>

#include "engine/core/Node.h"

namespace eng {

class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Through the texture cache (a missing image gives its placeholder).
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect());
    // Through the sprite-frame cache; an unknown frame gives an empty picture that keeps the name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    bool init() override { return true; }
    bool initWithFile(const std::string& fileName, const Rect& capInsets);
    bool initWithFrameName(const std::string& frameName, const Rect& capInsets);
    bool initWithFrame(SpriteFrame* frame, const Rect& capInsets);
    const char* describe() const override { return "Scale9Sprite"; }

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    // Same as the preferred size: a nine-patch always fills its content size.
    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The cap insets in use: the set ones, or the middle third when none are set.
    Rect effectiveCapInsets() const;
    // The image's own size (the frame's untrimmed size).
    const Size& getOriginalSize() const { return originalSize_; }

    Texture2D* getTexture() const { return texture_.get(); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    std::string textureName() const;
    const std::string& frameName() const { return frameName_; }

private:
    void adoptImage(const Size& originalSize, const Rect& capInsets);

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    Size originalSize_;
    Size preferredSize_;
    Rect capInsets_;
};

}  // namespace eng
