/*
 * Builds a dimmed layer with a box of sort-key buttons and wires every touch straight to the
 * chooser, keeping no state of its own. A touch on a key goes to the chooser's onChooseRankType,
 * with the key as the button's tag, while a touch on the window-sized outside item goes to
 * removePopLayer. Key places are worked out when the box is built, because the row table leaves
 * them empty.
 */
#include "Cards/CardSortPopup.h"

#include <vector>

#include "Cards/CardScrollLayer.h"
#include "Cards/PopupListMenu.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
constexpr unsigned char kDimOpacity = 120;
const eng::Size kDimSize{2000, 2000};
const eng::Point kDimAt{-500, -500};
constexpr int kOutsidePriority = -1;
const char* const kBox = "InterfaceUI/FSB/popBox1.png";
constexpr float kBoxInset = 60;    // top and bottom
constexpr float kBoxBelowButton = 20;
constexpr float kKeyStep = 55;
// The sort keys, top to bottom; each button's tag is its key. Their places follow the box's size.
const std::vector<layout::Row> kKeyRows = {
    layout::button("InterfaceUI/FSB/ButtonTxt/Rank/1_1Bt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/1_1Bt2.png", {}, 0, 1),
    layout::button("InterfaceUI/FSB/ButtonTxt/Rank/2_1Bt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/2_1Bt2.png", {}, 0, 2),
    layout::button("InterfaceUI/FSB/ButtonTxt/Rank/3_1Bt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/3_1Bt2.png", {}, 0, 3),
    layout::button("InterfaceUI/FSB/ButtonTxt/Rank/4_1Bt1.png", "InterfaceUI/FSB/ButtonTxt/Rank/4_1Bt2.png", {}, 0, 4),
};
}  // namespace

// Answers null when the layer cannot be set up. Otherwise the popup is autoreleased, so the caller
// has to add it to a parent to keep it.
CardSortPopup* CardSortPopup::create(CardScrollLayer* chooser, const eng::Point& sortButton) {
    auto* layer = new CardSortPopup();
    if (!layer->initPopup(chooser, sortButton)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CardSortPopup::initPopup(CardScrollLayer* chooser, const eng::Point& sortButton) {
    if (!eng::Layer::init()) return false;
    // Offset and size together make the dim span -500 to 1500 on both axes, past the window's
    // lower left corner.
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, kDimOpacity}, kDimSize.width, kDimSize.height);
    dim->setPosition(kDimAt);
    addChild(dim);
    // The outside item has no tag: closing here only closes.
    eng::MenuItem* outside = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    outside->setAnchorPoint({0, 0});
    outside->setPosition({0, 0});
    outside->setTarget(chooser, &CardScrollLayer::removePopLayer);
    addChild(layout::menuAtOrigin(outside, kOutsidePriority));

    eng::Scale9Sprite* box = eng::Scale9Sprite::create(kBox);
    const float width = box->getContentSize().width;
    // Four keys have three gaps: 60 * 2 + 55 * 3 = 285, which puts the keys at 225, 170, 115 and
    // 60. The subtraction is unsigned, so the table needs at least one row.
    const float height = kBoxInset * 2 + kKeyStep * static_cast<float>(kKeyRows.size() - 1);
    box->setPreferredSize({width, height});
    // Anchored at its top middle, the box grows downwards when keys are added.
    box->setAnchorPoint({0.5f, 1});
    box->setPosition({sortButton.x, sortButton.y - kBoxBelowButton});
    addChild(box);
    std::vector<layout::Row> keys = kKeyRows;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i].at = {width / 2, height - kBoxInset - kKeyStep * static_cast<float>(i)};
    const layout::MenuPlacement listMenu(0, eng::kMenuDefaultPriority, [] { return PopupListMenu::create(); });
    for (eng::Node* key : layout::place(box, keys, listMenu).nodes)
        if (auto* item = dynamic_cast<eng::MenuItem*>(key))
            item->setTarget(chooser, &CardScrollLayer::onChooseRankType);
    return true;
}
