/*
 * Remembers the pressed item without changing its look, then hit-tests again on release and
 * toggles it only if the same item is found.
 */
#include "Other/MyMenu2.h"

bool MyMenu2::onTouchBegan(eng::Touch* touch) {
    if (!mayClaim(touch)) return false;
    eng::MenuItem* item = itemAt(touch, SearchOrder::FirstAddedFirst);
    if (!item) return false;
    beginTracking(item);
    return true;
}

void MyMenu2::onTouchMoved(eng::Touch*) { checkTracking("MyMenu2::onTouchMoved"); }

void MyMenu2::onTouchEnded(eng::Touch* touch) {
    eng::KeepAlive alive(this);
    const bool tracked = checkTracking("MyMenu2::onTouchEnded");
    eng::MenuItem* released = itemAt(touch, SearchOrder::FirstAddedFirst);
    eng::MenuItem* item = endTracking();
    // A release over empty space finds null, which differs from the tracked item, so nothing
    // flips.
    if (!tracked || released != item) return;
    if (item->isSelected()) {
        item->unselected();
    } else {
        item->selected();
    }
    item->activate();
}

void MyMenu2::onTouchCancelled(eng::Touch*) {
    checkTracking("MyMenu2::onTouchCancelled");
    endTracking();
}
