/*
 * Highlights the first-added item under the finger and holds it until the touch ends; a release
 * activates it without a second hit test, while a cancel only removes the highlight.
 */
#include "Other/MyMenu1.h"

bool MyMenu1::onTouchBegan(eng::Touch* touch) {
    if (!mayClaim(touch)) return false;
    eng::MenuItem* item = itemAt(touch, SearchOrder::FirstAddedFirst);
    if (!item) return false;
    beginTracking(item);
    item->selected();
    return true;
}

void MyMenu1::onTouchMoved(eng::Touch*) {
    if (checkTracking("MyMenu1::onTouchMoved")) selectedItem_->selected();
}

void MyMenu1::onTouchEnded(eng::Touch*) {
    // Keeps the menu alive through activate(), whose callback may remove it.
    eng::KeepAlive alive(this);
    const bool tracked = checkTracking("MyMenu1::onTouchEnded");
    eng::MenuItem* item = endTracking();
    if (!tracked) return;
    item->unselected();
    item->activate();
}

void MyMenu1::onTouchCancelled(eng::Touch*) {
    const bool tracked = checkTracking("MyMenu1::onTouchCancelled");
    eng::MenuItem* item = endTracking();
    if (tracked) item->unselected();
}
