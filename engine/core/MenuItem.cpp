/*
 * The base button: it holds a callback, runs it on activation while enabled, and reports its
 * rectangle in the parent's space.
 */
#include "engine/core/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create() { return makeAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    item->setCallback(std::move(callback));
    return item;
}

MenuItem* MenuItem::createWithSize(const Size& size, Callback callback) {
    MenuItem* item = create(std::move(callback));
    item->setContentSize(size);
    return item;
}

// Centred, because Menu's align methods set positions as item centres.
MenuItem::MenuItem() { anchorPoint_ = Point(0.5f, 0.5f); }

bool MenuItem::init() { return true; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item from its menu and so drop the last other reference.
    KeepAlive alive(this);
    const Callback callback = callback_;  // the callback may replace itself
    callback(this);
}

Rect MenuItem::rect() const {
    // At position (100, 50) with size 40 by 20 and a centred anchor, the origin is (80, 40).
    return Rect(position_.x - contentSize_.width * anchorPoint_.x, position_.y - contentSize_.height * anchorPoint_.y,
                contentSize_.width, contentSize_.height);
}

}  // namespace eng
