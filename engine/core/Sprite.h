#pragma once
// A picture: a texture, or a rectangle of one (a sprite frame). Its content size is the
// frame's untrimmed size. The grey flag stands in for the grey shader.
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture2D.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    // Through the texture cache; a missing image gives the cache's placeholder.
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    // Through the sprite-frame cache; an unknown frame gives an empty sprite that remembers
    // the name (logged), so screens run without their art.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    Sprite();
    ~Sprite() override;
    const char* describe() const override { return "Sprite"; }

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameWithName(const std::string& frameName);
    // The frame shown: the one set, or one made of the texture and rectangle.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const;
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setGray(bool gray) { gray_ = gray; }
    bool isGray() const { return gray_; }
    // The texture's key ("" without one) and the frame's name ("" when set from a texture).
    std::string textureName() const;
    const std::string& frameName() const { return frameName_; }

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect textureRect_;
    std::string frameName_;
    bool flipX_ = false, flipY_ = false, gray_ = false;
};

}  // namespace eng
