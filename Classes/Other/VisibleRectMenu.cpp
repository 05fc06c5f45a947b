/*
 * Decides whether a touch may start on the menu and which item it lands on, and keeps the record
 * of the press in progress. The helpers fit together in the order mayClaim, itemAt, beginTracking,
 * then checkTracking for later events and endTracking to become idle again. The registeredOwn_
 * flag pairs a registration made here with a single removal, whichever way the menu stops taking
 * touches.
 */
#include "Other/VisibleRectMenu.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

bool VisibleRectMenu::initWithArray(const std::vector<eng::MenuItem*>& items) {
    if (!eng::Menu::initWithArray(items)) return false;
    // Starts with the whole window, for example (0, 0, 640, 960), so a menu that is never given a
    // narrower rectangle loses no touch inside the window.
    const eng::Size window = eng::Director::instance().winSize();
    visibleRect_ = eng::Rect(0, 0, window.width, window.height);
    return true;
}

void VisibleRectMenu::settingVisibleRect(int x, int y, int width, int height) {
    visibleRect_ = eng::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                             static_cast<float>(height));
}

void VisibleRectMenu::settingVisibleRect(const eng::Rect& rect) {
    // The casts drop the fraction: y 45.8 with height 750.6 becomes 45 and 750.
    settingVisibleRect(static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y), static_cast<int>(rect.size.width),
                       static_cast<int>(rect.size.height));
}

void VisibleRectMenu::registerWithTouchDispatcher() {
    eng::Director::instance().touchDispatcher().addTargetedDelegate(this, dispatchPriority(), true);
    registeredOwn_ = true;
}

void VisibleRectMenu::setTouchEnabled(bool enabled) {
    if (!enabled) unregisterOwn();
    eng::Menu::setTouchEnabled(enabled);
}

void VisibleRectMenu::onExit() {
    unregisterOwn();
    eng::Menu::onExit();
}

// The flag lets setTouchEnabled(false) and onExit both come here in either order; the second call
// finds nothing to remove.
void VisibleRectMenu::unregisterOwn() {
    if (!registeredOwn_) return;
    eng::Director::instance().touchDispatcher().removeDelegate(this);
    registeredOwn_ = false;
}

bool VisibleRectMenu::mayClaim(const eng::Touch* touch) const {
    const bool rectTested = visibleRect_.size.width != 0 && visibleRect_.size.height != 0;
    if (rectTested && !visibleRect_.containsPoint(touch->getLocation())) return false;
    if (state_ != State::Waiting) return false;
    if (!isVisible() || !isEnabled()) return false;
    // A node's own flag says nothing about a hidden parent, so the whole chain up to the root is
    // tested.
    for (const eng::Node* up = getParent(); up; up = up->getParent()) {
        if (!up->isVisible()) return false;
    }
    return true;
}

eng::MenuItem* VisibleRectMenu::itemAt(const eng::Touch* touch, SearchOrder order) const {
    const auto hits = [touch](eng::Node* child) -> eng::MenuItem* {
        auto* item = dynamic_cast<eng::MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) return nullptr;
        // In the item's own space its rectangle starts at (0, 0), whatever its position, anchor or
        // scale.
        const eng::Point local = item->convertToNodeSpace(touch->getLocation());
        const eng::Size size = item->getContentSize();
        return eng::Rect(0, 0, size.width, size.height).containsPoint(local) ? item : nullptr;
    };
    const auto& children = getChildren();
    if (order == SearchOrder::FirstAddedFirst) {
        for (eng::Node* child : children) {
            if (eng::MenuItem* item = hits(child)) return item;
        }
    } else {
        // Walking backwards lets the later of two overlapping children win.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (eng::MenuItem* item = hits(*it)) return item;
        }
    }
    return nullptr;
}

void VisibleRectMenu::beginTracking(eng::MenuItem* item) {
    selectedItem_ = item;
    state_ = State::Tracking;
}

eng::MenuItem* VisibleRectMenu::endTracking() {
    eng::MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    return item;
}

bool VisibleRectMenu::checkTracking(const char* where) const {
    if (state_ == State::Tracking && selectedItem_) return true;
    // The logged file and line are those of this check, so only `where` tells which handler was
    // called.
    eng::log("%s: invalid state (%s:%d)", where, __FILE__, __LINE__);
    return false;
}
