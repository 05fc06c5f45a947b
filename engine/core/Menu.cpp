/*
 * Follows one touch from press to release and turns it into selected, unselected and activate
 * calls on the items. A touch is claimed only in the Waiting state; Tracking then lasts until the
 * touch ends or is cancelled, the menu leaves the scene, or the selected item is removed.
 * selectedItem_ is a plain pointer, so each of those paths clears it. The align methods place the
 * children around the menu's origin.
 */
#include "engine/core/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Touch.h"

namespace eng {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->initWithArray(items);
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    // Priority, mode and swallowing are set before touches are enabled, so a registration that
    // follows already uses them.
    setTouchPriority(kMenuDefaultPriority);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled_ = true;
    const Size win = Director::instance().winSize();
    // With the anchor ignored, the origin sits at the position, here the window centre: in a 960
    // by 640 window an item at (0, 0) appears at (480, 320).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Point(win.width / 2, win.height / 2));
    int z = 0;
    // Rising z values keep the children in array order, the order in which itemForTouch searches
    // and the align methods place them. Null entries are skipped and use up no z value.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Dropped before the removal, which may destroy the item. Back in Waiting, the rest of the
    // current touch is ignored.
    if (child && child == selectedItem_) {
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the surplus one added by the loop. Three items of
    // height 40 with padding 5 give -5 + 3 * 45 = 130, so their centres land at 45, 0 and -45,
    // first item on top.
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Widths 40 and 60 with padding 10 give 110: the row starts at -55 and the centres land at -35
    // and 25. Placing by centre relies on the items' default anchor of (0.5, 0.5).
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    for (Node* child : children_) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // In the item's own space its scale and rotation are already undone, so the test uses the
        // unscaled content size.
        const Point local = item->convertToNodeSpace(touch->getLocation());
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (state_ != State::Waiting || !visible_ || !enabled_) return false;
    // A hidden ancestor hides the menu too, though its own visible_ flag stays true.
    for (const Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    state_ = State::Tracking;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::Tracking) return;
    MenuItem* current = itemForTouch(touch);
    // When the finger is off all items, current is null but the state stays Tracking, so sliding
    // onto the same or another item highlights it again.
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (current) current->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (state_ != State::Tracking) return;
    // A finger may be lifted somewhere else without a move reported first: the item under
    // the release point is the one that counts.
    onTouchMoved(touch);
    // Idle before the callback runs: it may remove this menu, or press another of its items.
    RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    // Null when the finger was lifted outside the items: nothing is activated.
    if (!item) return;
    // Must come before activate(): a toggle passes unselected() to the sub-item it shows, and
    // activate() moves on to the next one.
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (state_ != State::Tracking) return;
    RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    if (item) item->unselected();
}

void Menu::onExit() {
    // Leaving the scene in mid-touch drops the highlight without activating; a later end or cancel
    // then finds Waiting and does nothing.
    if (state_ == State::Tracking) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

}  // namespace eng
