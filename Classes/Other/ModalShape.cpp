/*
 * Builds the common parts of a modal box and hangs them on a node the caller passes in, returning
 * the piece the caller may still need to change. A box is put together in order: blocker, inner
 * layer, framed text inside that layer, then the opening animation. Sizes and centres come from
 * the window at the moment of the call, and nothing is kept between calls.
 */
#include "Other/ModalShape.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace {

const char* const kBoxFrame = "InterfaceUI/ControlPic/PopupBoxBg.png";
const char* const kBoxFont = "Arial";
const eng::Size kBoxTextArea{380, 300};
const eng::Color3B kBoxTextColour{139, 100, 50};
constexpr int kZBoxFrame = 0;
constexpr int kZBoxText = 1;
}

eng::MenuItem* ModalShape::addBlocker(eng::Node* owner, int priority, eng::MenuItem::Callback callback) {
    eng::MenuItem* item = eng::MenuItem::createWithSize(eng::Director::instance().winSize(), std::move(callback));
    // Anchor and position are both the origin, for the item and for its menu, so that the
    // window-sized item covers the window exactly instead of being centred on a corner.
    item->setAnchorPoint(eng::Point(0, 0));
    item->setPosition(eng::Point(0, 0));
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setAnchorPoint(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, 0));
    // Set before the menu joins the owner, so it already has its place in the ladder if the owner
    // is running.
    menu->setTouchPriority(priority);
    owner->addChild(menu);
    return item;
}

eng::Layer* ModalShape::addInnerLayer(eng::Node* owner) {
    // The layer is returned at its normal scale; unless the creator sets 0 before runOpening, the
    // box only swells from 1 to 1.2 and back.
    eng::Layer* inner = eng::Layer::create();
    inner->setContentSize(eng::Director::instance().winSize());
    owner->addChild(inner);
    return inner;
}

eng::LabelTTF* ModalShape::addFramedText(eng::Node* inner, float fontSize, const eng::Point& textAt) {
    eng::Sprite* frame = eng::Sprite::create(kBoxFrame);
    frame->setPosition(windowCentre());
    inner->addChild(frame, kZBoxFrame);
    eng::LabelTTF* label = eng::LabelTTF::create("", kBoxFont, fontSize, kBoxTextArea, eng::TextHAlignment::Center,
                                                 eng::TextVAlignment::Center);
    label->setColor(kBoxTextColour);
    label->setPosition(textAt);
    inner->addChild(label, kZBoxText);
    return label;
}

void ModalShape::runOpening(eng::Node* inner) {
    inner->runAction(eng::Sequence::create(eng::ScaleTo::create(kOpeningGrowSeconds, kOpeningOvershoot),
                                           eng::ScaleTo::create(kOpeningSettleSeconds, 1.0f)));
}

eng::LayerColor* ModalShape::addDimmer(eng::Node* owner, unsigned char opacity, float seconds, int zOrder) {
    const eng::Size window = eng::Director::instance().winSize();
    // Starts with alpha 0 because FadeTo runs from the current opacity up to the requested one.
    eng::LayerColor* dimmer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    dimmer->setAnchorPoint(eng::Point(0, 0));
    dimmer->setPosition(eng::Point(0, 0));
    owner->addChild(dimmer, zOrder);
    dimmer->runAction(eng::FadeTo::create(seconds, opacity));
    return dimmer;
}

eng::Point ModalShape::windowCentre() {
    const eng::Size window = eng::Director::instance().winSize();
    return {window.width / 2, window.height / 2};
}
