/*
 * Builds a popup that dims the screen, unfolds a panel with three book buttons and leads on to the
 * chosen book. init() stacks the dimming layer, a window-wide closing item and the panel, in that
 * order. From there control leaves in one of two ways: touchCallback() replaces the whole scene by
 * the book the button's tag names, or removeLayer() takes away the popup alone.
 */
#include "Cards/HandbookLayer.h"

#include <vector>

#include "Cards/IllustrationsCard.h"
#include "Cards/IllustrationsItemBook.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

namespace {
const char* const kBackground = "MainUI/Handbook/hand_bg.png";
// The book buttons, from the background's centre.
const std::vector<layout::Row> kBookButtons = {
    layout::button("MainUI/Handbook/hand_cardBt1.png", "MainUI/Handbook/hand_cardBt2.png", {45, 250}, 0,
                   HandbookLayer::kCardBook),
    layout::button("MainUI/Handbook/hand_propBt1.png", "MainUI/Handbook/hand_propBt2.png", {45, 0}, 0,
                   HandbookLayer::kTreasureBook),
    layout::button("MainUI/Handbook/hand_specialBt1.png", "MainUI/Handbook/hand_specialBt2.png", {45, -250}, 0,
                   HandbookLayer::kSpecialtyBook),
};
constexpr int kButtonsZ = 5;
constexpr unsigned char kDimOpacity = 170;
constexpr float kOpenSeconds = 0.1f;
constexpr float kOpenFromScaleY = 0.1f;
constexpr float kOpenEaseRate = 0.1f;
constexpr float kStillBandWidth = 200;
constexpr float kCrossFade = 0.2f;

// Makes a touch area without a picture. The anchor is moved to the lower-left corner so that the
// given position is that corner and not the middle.
eng::MenuItem* blankItem(const eng::Size& size, const eng::Point& lowerLeft) {
    eng::MenuItem* item = eng::MenuItem::createWithSize(size);
    item->setAnchorPoint({0, 0});
    item->setPosition(lowerLeft);
    return item;
}
}  // namespace

HandbookLayer* HandbookLayer::create() { return eng::makeAutoreleased<HandbookLayer>(); }

bool HandbookLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, 0}, window.width, window.height);
    addChild(dim);
    // Starts fully transparent and darkens to 170 of 255 in the same 0.1 seconds the panel takes
    // to unfold.
    dim->runAction(eng::FadeTo::create(kOpenSeconds, kDimOpacity));

    // This item spans the whole window, the panel's area included, so the blank menu on the panel
    // is needed to keep touches there from closing the popup.
    eng::MenuItem* outside = blankItem(window, {0, 0});
    outside->setTarget(this, &HandbookLayer::removeLayer);
    eng::Menu* outsideMenu = eng::Menu::createWithItem(outside);
    outsideMenu->setPosition({0, 0});
    addChild(outsideMenu);

    eng::Sprite* background = eng::Sprite::create(kBackground);
    background->setPosition({window.width / 2, window.height / 2});
    addChild(background);
    // Only the height starts at a tenth; the width is full from the start, so scaling to 1 opens
    // the panel vertically.
    background->setScaleY(kOpenFromScaleY);
    background->runAction(eng::EaseIn::create(eng::ScaleTo::create(kOpenSeconds, 1), kOpenEaseRate));

    // Touches on the panel do nothing.
    const eng::Size size = background->getContentSize();
    eng::Menu* still = eng::Menu::createWithItem(blankItem(size, {0, 0}));
    still->addChild(blankItem({kStillBandWidth, size.height}, {(size.width - kStillBandWidth) / 2, 0}));
    still->setPosition({0, 0});
    background->addChild(still);

    const layout::Placed buttons = layout::place(background, kBookButtons, layout::MenuPlacement(kButtonsZ));
    for (eng::Node* node : buttons.nodes) {
        // The rows count from the panel's centre, but a child's position counts from its
        // lower-left corner, so half the size is added: on a panel 600 wide, x 45 becomes 345.
        node->setPosition(node->getPosition() + eng::Point(size.width / 2, size.height / 2));
        dynamic_cast<eng::MenuItem*>(node)->setTarget(this, &HandbookLayer::touchCallback);
    }
    return true;
}

void HandbookLayer::touchCallback(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    eng::Scene* book = nullptr;
    // A sender that is not a node reads as tag 0, which matches no book. The default branch
    // returns, so the scene change below is not reached without a book.
    switch (button ? button->getTag() : 0) {
        case kCardBook: book = IllustrationsCard::scene(); break;
        case kTreasureBook: book = IllustrationsItemBook::treasureScene(); break;
        case kSpecialtyBook: book = IllustrationsItemBook::specialtyScene(); break;
        default: eng::log("图鉴：没有这本书"); return;
    }
    eng::Director::instance().replaceSceneWithFade(book, kCrossFade);
}

void HandbookLayer::removeLayer(eng::Object*) {
    // Removal can drop the last reference to this layer while its own callback is still running;
    // the extra reference holds it until the function ends.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
