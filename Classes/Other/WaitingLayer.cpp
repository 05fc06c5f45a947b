/*
 * Times the whole life of the layer with one action sequence, which init starts on the hidden
 * spinner: addDItu, showWaitingPic and finally removeWaitLayer are its steps. The tap blocker
 * stands outside that sequence, so it works from the moment the layer is in the scene.
 */
#include "Other/WaitingLayer.h"

#include "engine/core/Actions.h"
#include "Other/ModalShape.h"
#include "Other/WaitingSpinner.h"

namespace {
constexpr int kZDimmer = 0;
constexpr int kZSpinner = 1;
}  // namespace

WaitingLayer* WaitingLayer::create() { return eng::makeAutoreleased<WaitingLayer>(); }

bool WaitingLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Sprite* spinner = WaitingSpinner::createSprite();
    spinner->setVisible(false);
    addChild(spinner, kZSpinner, kSpinnerTag);
    // Hiding the spinner stops only its drawing, not its actions, so it can carry the timer before
    // it is seen.
    spinner->runAction(eng::Sequence::create(
        eng::DelayTime::create(kHiddenSeconds), eng::CallFunc::create(eng::bindWeak(this, &WaitingLayer::addDItu)),
        eng::CallFunc::create(eng::bindWeak(this, &WaitingLayer::showWaitingPic)),
        eng::DelayTime::create(kSpinningSeconds),
        eng::CallFunc::create(eng::bindWeak(this, &WaitingLayer::removeWaitLayer))));
    ModalShape::addBlocker(this, ModalShape::kWaitingPriority);
    return true;
}

void WaitingLayer::addDItu() { ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, kZDimmer); }

void WaitingLayer::showWaitingPic() {
    eng::Node* spinner = getChildByTag(kSpinnerTag);
    if (!spinner) return;
    spinner->setVisible(true);
    // The endless spin runs beside the sequence; placed inside it, it would never let the removal
    // step come.
    spinner->runAction(WaitingSpinner::spinForever());
}

void WaitingLayer::removeWaitLayer() { removeFromParentAndCleanup(true); }
