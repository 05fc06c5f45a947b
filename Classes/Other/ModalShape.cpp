#include "Other/ModalShape.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
}

eng::MenuItem* ModalShape::addBlocker(eng::Node* owner, int priority, eng::MenuItem::Callback callback) {
    eng::MenuItem* item = eng::MenuItem::createWithSize(eng::Director::instance().winSize(), std::move(callback));
    item->setAnchorPoint(eng::Point(0, 0));
    item->setPosition(eng::Point(0, 0));
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setAnchorPoint(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(priority);
    owner->addChild(menu);
    return item;
}

void ModalShape::runOpening(eng::Node* inner) {
    inner->runAction(eng::Sequence::create(eng::ScaleTo::create(kOpeningGrowSeconds, kOpeningOvershoot),
                                           eng::ScaleTo::create(kOpeningSettleSeconds, 1.0f)));
}

eng::LayerColor* ModalShape::addDimmer(eng::Node* owner, unsigned char opacity, float seconds, int zOrder) {
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* dimmer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), window.width, window.height);
    dimmer->setAnchorPoint(eng::Point(0, 0));
    dimmer->setPosition(eng::Point(0, 0));
    owner->addChild(dimmer, zOrder);
    dimmer->runAction(eng::FadeTo::create(seconds, opacity));
    return dimmer;
}

eng::Point ModalShape::designPoint(float x, float y) {
    const eng::Size window = eng::Director::instance().winSize();
    return {(window.width - kDesignWidth) / 2 + x, (window.height - kDesignHeight) / 2 + y};
}

eng::Point ModalShape::windowCentre() {
    const eng::Size window = eng::Director::instance().winSize();
    return {window.width / 2, window.height / 2};
}
