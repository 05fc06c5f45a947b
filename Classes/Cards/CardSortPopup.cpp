#include "Cards/CardSortPopup.h"

#include <cstdio>

#include "Cards/CardScrollLayer.h"
#include "Cards/PopupListMenu.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
constexpr unsigned char kDimOpacity = 120;
const eng::Size kDimSize{2000, 2000};
const eng::Point kDimAt{-500, -500};
constexpr int kOutsidePriority = -1;
const char* const kBox = "InterfaceUI/FSB/popBox1.png";
constexpr float kBoxInset = 60;    // top and bottom
constexpr float kBoxBelowButton = 20;
constexpr int kKeyCount = 4;
constexpr float kKeyStep = 55;

std::string keyPicture(int key, int state) {
    char text[96];
    std::snprintf(text, sizeof text, "InterfaceUI/FSB/ButtonTxt/Rank/%d_1Bt%d.png", key, state);
    return text;
}
}  // namespace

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
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, kDimOpacity}, kDimSize.width, kDimSize.height);
    dim->setPosition(kDimAt);
    addChild(dim);
    // The outside item has no tag: closing here only closes.
    eng::MenuItem* outside = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    outside->setAnchorPoint({0, 0});
    outside->setPosition({0, 0});
    outside->setTarget(chooser, &CardScrollLayer::removePopLayer);
    eng::Menu* outsideMenu = eng::Menu::createWithItem(outside);
    outsideMenu->setAnchorPoint({0, 0});
    outsideMenu->setPosition({0, 0});
    outsideMenu->setTouchPriority(kOutsidePriority);
    addChild(outsideMenu);

    eng::Scale9Sprite* box = eng::Scale9Sprite::create(kBox);
    const float width = box->getContentSize().width;
    const float height = kBoxInset * 2 + kKeyStep * static_cast<float>(kKeyCount - 1);
    box->setPreferredSize({width, height});
    box->setAnchorPoint({0.5f, 1});
    box->setPosition({sortButton.x, sortButton.y - kBoxBelowButton});
    addChild(box);
    PopupListMenu* keys = PopupListMenu::create();
    keys->setAnchorPoint({0, 0});
    keys->setPosition({0, 0});
    for (int key = 1; key <= kKeyCount; ++key) {
        eng::MenuItemImage* item = eng::MenuItemImage::create(keyPicture(key, 1), keyPicture(key, 2));
        item->setTag(key);
        item->setPosition({width / 2, height - kBoxInset - kKeyStep * static_cast<float>(key - 1)});
        item->setTarget(chooser, &CardScrollLayer::onChooseRankType);
        keys->addChild(item);
    }
    box->addChild(keys);
    return true;
}
