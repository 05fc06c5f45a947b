/*
 * Spins from the start and leaves the rest to a second action on the same spinner, which adds the
 * dimmer, waits and removes the layer. Both callbacks are bound weakly, so the sequence does not
 * keep the layer alive.
 */
#include "Other/WaitingLayer1.h"

#include "engine/core/Actions.h"
#include "Other/ModalShape.h"
#include "Other/WaitingSpinner.h"

namespace {
// The dimmer comes after the spinner at the same z-order, so it is drawn over it.
constexpr int kZSpinner = 0;
constexpr int kZDimmer = 0;
}  // namespace

WaitingLayer1* WaitingLayer1::create() { return eng::makeAutoreleased<WaitingLayer1>(); }

bool WaitingLayer1::init() {
    if (!eng::Layer::init()) return false;
    eng::Sprite* spinner = WaitingSpinner::createSprite();
    addChild(spinner, kZSpinner);
    spinner->runAction(WaitingSpinner::spinForever());
    // Kept apart from the endless spin, which never finishes and would hold up any step after it.
    // The dimmer is its first step, so it is added when the actions start to run and not within
    // init.
    spinner->runAction(eng::Sequence::create(
        eng::CallFunc::create(eng::bindWeak(this, &WaitingLayer1::addDItu)), eng::DelayTime::create(kShownSeconds),
        eng::CallFunc::create(eng::bindWeak(this, &WaitingLayer1::removeWaitLayer))));
    ModalShape::addBlocker(this, ModalShape::kWaitingPriority);
    return true;
}

void WaitingLayer1::addDItu() { ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, kZDimmer); }

void WaitingLayer1::removeWaitLayer() { removeFromParentAndCleanup(true); }
