/*
 * Highlights an item on touch-down and keeps enough state to undo that if the touch becomes a
 * drag; a release without a drag leaves the item selected and activates it.
 */
#include "Other/MyMenu3.h"

#include "Other/MenuDragRule.h"

bool MyMenu3::onTouchBegan(eng::Touch* touch) {
    if (!mayClaim(touch)) return false;
    eng::MenuItem* item = itemAt(touch, SearchOrder::FirstAddedFirst);
    if (!item) return false;
    beginTracking(item);
    // Must be read before selected() below overwrites it; a drag uses it to restore the earlier
    // look.
    wasSelected_ = item->isSelected();
    item->selected();
    return true;
}

void MyMenu3::onTouchMoved(eng::Touch* touch) {
    if (!checkTracking("MyMenu3::onTouchMoved")) return;
    if (!MenuDragRule::isDragged(touch->getStartLocation(), touch->getLocation())) return;
    isMoved_ = true;
    if (wasSelected_) {
        selectedItem_->selected();
    } else {
        selectedItem_->unselected();
    }
}

void MyMenu3::onTouchEnded(eng::Touch*) {
    eng::KeepAlive alive(this);
    const bool tracked = checkTracking("MyMenu3::onTouchEnded");
    const bool pressed = !isMoved_;
    // Cleared before activate(), so the next touch starts as a press whatever the callback does.
    isMoved_ = false;
    eng::MenuItem* item = endTracking();
    if (!tracked || !pressed) return;
    item->selected();
    item->activate();
}

void MyMenu3::onTouchCancelled(eng::Touch*) {
    const bool tracked = checkTracking("MyMenu3::onTouchCancelled");
    isMoved_ = false;
    eng::MenuItem* item = endTracking();
    if (tracked) item->unselected();
}
