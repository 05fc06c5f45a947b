/*
 * A node sized to the window that can receive touches. Its touch settings may change at any time,
 * but it registers with the dispatcher on entering and leaves it on exit; registered_ tracks this,
 * and a changed priority, swallowing or mode is applied by registering afresh.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace eng {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

Layer::Layer() {
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = Point(0.5f, 0.5f);
}

bool Layer::init() {
    // The size is read once, so a later change of design resolution does not resize the layer.
    setContentSize(Director::instance().winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag is stored; onEnter() acts on it.
    if (!running_) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterFromTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reRegisterIfActive();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reRegisterIfActive();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reRegisterIfActive();
}

void Layer::reRegisterIfActive() {
    if (!registered_) return;
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    // The swallow flag is passed on only in one-by-one mode.
    if (touchMode_ == TouchMode::OneByOne) dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else dispatcher.addStandardDelegate(this, touchPriority_);
    registered_ = true;
}

void Layer::unregisterFromTouchDispatcher() {
    if (!registered_) return;
    Director::instance().touchDispatcher().removeDelegate(this);
    registered_ = false;
}

void Layer::onEnter() {
    // Registered before the children enter, so at equal priority the children are asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    // touchEnabled_ is left as it is, so a layer in a covered scene registers again when a pop
    // brings it back.
    unregisterFromTouchDispatcher();
    Node::onExit();
}

}  // namespace eng
