/*
 * Dims the whole window and clears one rectangle, with softened corners, around a control. init
 * builds a black layer with four corner sprites and a window-sized canvas; onSetSpriteAndPosition
 * places the layer and renders it into the canvas. Only the canvas is a child of the guide, so the
 * layer reaches the screen solely through that rendering.
 */
#include "Tutorial/PlayerGuide.h"

#include <cmath>

#include "engine/core/Director.h"

namespace {

const char* const kCornerPicture = "InterfaceUI/Newbie/YuanJiao.png";

// The corners' blend: their picture adds to the cleared hole and leaves the dark area dark.
const eng::BlendFunc kCornerBlend{eng::BlendFactor::One, eng::BlendFactor::OneMinusDstAlpha};
// The canvas shown over the screen, with its own alpha.
const eng::BlendFunc kCanvasBlend{eng::BlendFactor::SrcAlpha, eng::BlendFactor::OneMinusSrcAlpha};

// The corner pictures' flips, in the order top right, top left, bottom left, bottom right.
struct CornerFlip {
    bool x, y;
};
constexpr CornerFlip kCornerFlips[4] = {{false, false}, {true, false}, {true, true}, {false, true}};

}  // namespace

// A failed init deletes the guide and gives null. A finished one goes to the autorelease pool, so
// a caller that wants to keep it must retain it or add it to a parent.
PlayerGuide* PlayerGuide::create() {
    auto* guide = new PlayerGuide();
    if (!guide->init()) {
        delete guide;
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

bool PlayerGuide::init() {
    if (!eng::Sprite::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    holeLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), 0, 0);
    holeLayer_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    holeLayer_->ignoreAnchorPointForPosition(false);
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* corner = eng::Sprite::create(kCornerPicture);
        corner->setFlipX(kCornerFlips[i].x);
        corner->setFlipY(kCornerFlips[i].y);
        corner->setOpacity(kCornerOpacity);
        corner->setBlendFunc(kCornerBlend);
        corner->setVisible(false);
        // The layer's child list keeps the corners alive; corners_ holds plain pointers that are
        // valid only as long as holeLayer_ is.
        holeLayer_->addChild(corner, 1);
        corners_[i] = corner;
    }
    canvas_ = eng::RenderTexture::create(static_cast<int>(std::lround(window.width)),
                                         static_cast<int>(std::lround(window.height)));
    canvas_->setContentSize(window);
    canvas_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    canvas_->setPosition(eng::Point(window.width / 2, window.height / 2));
    canvas_->setBlendFunc(kCanvasBlend);
    addChild(canvas_.get());
    return true;
}

void PlayerGuide::onSetSpriteAndPosition(float width, float height, const eng::Point& centre) {
    const bool cut = width != 0 && height != 0;
    if (cut) {
        holeLayer_->setContentSize(eng::Size(width, height));
        holeLayer_->setBlendFunc(eng::kBlendErase);
        holeLayer_->setPosition(centre);
        const float placed[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};  // which edge each corner sits on
        for (int i = 0; i < 4; ++i) {
            const eng::Size own = corners_[i]->getContentSize();
            // A sprite is placed by its middle, so half its own size keeps it inside the edge: a
            // 20 point corner in a 108 point hole sits at 98 or 10.
            const float x = placed[i][0] ? width - own.width / 2 : own.width / 2;
            const float y = placed[i][1] ? height - own.height / 2 : own.height / 2;
            corners_[i]->setPosition(eng::Point(x, y));
            corners_[i]->setVisible(true);
        }
        hole_ = eng::Rect(centre.x - width / 2, centre.y - height / 2, width, height);
    } else {
        for (eng::Sprite* corner : corners_) corner->setVisible(false);
        hole_ = eng::Rect();
    }
    canvas_->setBlendFunc(kCanvasBlend);
    // The clear comes first because the layer erases from this even darkness; without a cut the
    // darkness is all that is drawn.
    canvas_->beginWithClear(0, 0, 0, kDarkness);
    if (cut) canvas_->visit(holeLayer_.get());
    canvas_->end();
}
