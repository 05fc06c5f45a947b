/*
 * Builds the shared background from the current window size: the fill first, then the top band,
 * its ornament and the bottom band, each drawn over the ones before it. The bands are stretched in
 * width only, so their heights stay those of the pictures and can be used for layout.
 */
#include "Events/RankRaceBackdrop.h"

#include <algorithm>

#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace rankraces {

namespace {
const char* const kFill = "InterfaceUI/GoRankPic/rank_bg1.png";
const char* const kTopBand = "InterfaceUI/GoRankPic/rank_bg1_1.png";
const char* const kOrnament = "InterfaceUI/GoRankPic/rank_bg1_3.png";
const char* const kBottomBand = "InterfaceUI/GoRankPic/rank_bg1_2.png";
constexpr float kOrnamentAbove = 15;

// A picture without a width keeps its scale, which avoids a division by zero. A 320 point picture
// in a 640 point window gets 2.
void stretchWidth(eng::Sprite* sprite, float width) {
    const float own = sprite->getContentSize().width;
    if (own > 0) sprite->setScaleX(width / own);
}
}  // namespace

// A window 1136 high gives 176.
float extraHeight() { return std::max(0.0f, eng::Director::instance().winSize().height - layout::kDesignHeight); }

eng::Sprite* addBackdrop(eng::Node* view) {
    const eng::Size w = eng::Director::instance().winSize();
    eng::Sprite* fill = eng::Sprite::create(kFill);
    fill->setPosition({w.width / 2, w.height / 2});
    const eng::Size fillSize = fill->getContentSize();
    if (fillSize.width > 0 && fillSize.height > 0) {
        fill->setScaleX(w.width / fillSize.width);
        fill->setScaleY(w.height / fillSize.height);
    }
    view->addChild(fill);

    eng::Sprite* top = eng::Sprite::create(kTopBand);
    // Anchored at its upper edge, so the band hangs from the window's top whatever its height.
    top->setAnchorPoint({0.5f, 1});
    top->setPosition({w.width / 2, w.height});
    stretchWidth(top, w.width);
    view->addChild(top);
    eng::Sprite* ornament = eng::Sprite::create(kOrnament);
    // The content size ignores scaling, but the height is right because only the width was
    // stretched. The ornament's centre lies 15 points above the band's middle.
    ornament->setPosition({w.width / 2, w.height - top->getContentSize().height / 2 + kOrnamentAbove});
    view->addChild(ornament);

    eng::Sprite* bottom = eng::Sprite::create(kBottomBand);
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition({w.width / 2, 0});
    stretchWidth(bottom, w.width);
    view->addChild(bottom);
    return top;
}

}  // namespace rankraces
