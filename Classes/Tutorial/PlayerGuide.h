#pragma once
// The tutorial's spotlight: the window darkened except for a rounded hole over one control.
// It draws nothing itself: the darkening is a render texture of the window's size, redrawn
// only when a hole is cut, into which a black layer of the hole's size is drawn with the
// erasing blend (clearing the rectangle) and four corner pictures darken again what lies
// outside the hole's rounded corners.
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/ui/RenderTexture.h"

class PlayerGuide : public eng::Sprite {
public:
    static PlayerGuide* create();
    bool init() override;
    const char* describe() const override { return "PlayerGuide"; }

    // Redraws the darkening with a hole of that size centred on that point (window points); a
    // zero width or height darkens the whole window.
    void onSetSpriteAndPosition(float width, float height, const eng::Point& centre);

    // What was drawn last, for a viewer: the hole (zero size without one) and the canvas.
    eng::Rect hole() const { return hole_; }
    eng::RenderTexture* canvas() const { return canvas_.get(); }
    eng::LayerColor* holeLayer() const { return holeLayer_.get(); }
    eng::Sprite* corner(int index) const { return corners_[index]; }

    // The darkening's alpha outside the hole.
    static constexpr float kDarkness = 0.3f;
    // The corners' opacity (0.3 of 255).
    static constexpr unsigned char kCornerOpacity = 76;

private:
    eng::RefPtr<eng::LayerColor> holeLayer_;
    eng::RefPtr<eng::RenderTexture> canvas_;
    eng::Sprite* corners_[4] = {};  // top right, top left, bottom left, bottom right
    eng::Rect hole_;
};
