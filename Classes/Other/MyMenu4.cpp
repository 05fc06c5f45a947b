/*
 * Activates the tracked item twice per touch, once on touch-down and once through letGo, which
 * release and cancel share.
 */
#include "Other/MyMenu4.h"

bool MyMenu4::onTouchBegan(eng::Touch* touch) {
    if (!mayClaim(touch)) return false;
    eng::MenuItem* item = itemAt(touch, SearchOrder::FirstAddedFirst);
    if (!item) return false;
    // The first callback may already remove the menu.
    eng::KeepAlive alive(this);
    beginTracking(item);
    item->selected();
    item->activate();
    return true;
}

void MyMenu4::onTouchMoved(eng::Touch*) { checkTracking("MyMenu4::onTouchMoved"); }

void MyMenu4::onTouchEnded(eng::Touch*) { letGo("MyMenu4::onTouchEnded"); }

void MyMenu4::onTouchCancelled(eng::Touch*) { letGo("MyMenu4::onTouchCancelled"); }

void MyMenu4::letGo(const char* where) {
    eng::KeepAlive alive(this);
    const bool tracked = checkTracking(where);
    // Tracking ends before the second activation, so the callback runs with the menu idle.
    eng::MenuItem* item = endTracking();
    if (!tracked) return;
    item->unselected();
    item->activate();
}
