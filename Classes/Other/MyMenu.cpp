/*
 * Tracks one item from touch-down to release or cancel, with isMoved_ remembering whether the
 * finger has dragged.
 */
#include "Other/MyMenu.h"

#include "Other/MenuDragRule.h"

bool MyMenu::onTouchBegan(eng::Touch* touch) {
    if (!mayClaim(touch)) return false;
    eng::MenuItem* item = itemAt(touch, SearchOrder::LastAddedFirst);
    if (!item || item->isSelected()) return false;
    beginTracking(item);
    item->selected();
    return true;
}

void MyMenu::onTouchMoved(eng::Touch* touch) {
    if (!checkTracking("MyMenu::onTouchMoved")) return;
    if (!MenuDragRule::isDragged(touch->getStartLocation(), touch->getLocation())) return;
    selectedItem_->unselected();
    // Stays set until the touch ends, so sliding back within the tolerance does not restore the
    // press.
    isMoved_ = true;
}

void MyMenu::onTouchEnded(eng::Touch*) {
    // The item's callback may remove this menu; the flag and the tracking are also cleared before
    // it runs.
    eng::KeepAlive alive(this);
    const bool tracked = checkTracking("MyMenu::onTouchEnded");
    const bool pressed = !isMoved_;
    isMoved_ = false;
    eng::MenuItem* item = endTracking();
    if (!tracked) return;
    item->unselected();
    if (pressed) item->activate();
}

void MyMenu::onTouchCancelled(eng::Touch*) {
    const bool tracked = checkTracking("MyMenu::onTouchCancelled");
    isMoved_ = false;
    eng::MenuItem* item = endTracking();
    if (tracked) item->unselected();
}
