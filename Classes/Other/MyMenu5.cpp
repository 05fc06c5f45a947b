/*
 * Turns one touch into a series of activations, setting PressState before each so that the
 * callback can tell them apart. A timer started on touch-down competes with drag, release and
 * cancel, each of which stops it. Release and cancel both go through finish, which resets the
 * state.
 */
#include "Other/MyMenu5.h"

#include "engine/base/Log.h"
#include "Other/MenuDragRule.h"
#include "Other/PressStateRule.h"

namespace {
const char* const kLongPressTimer = "MyMenu5::touchTime";
}

bool MyMenu5::onTouchBegan(eng::Touch* touch) {
    if (!mayClaim(touch)) return false;
    eng::MenuItem* item = itemAt(touch, SearchOrder::FirstAddedFirst);
    if (!item) return false;
    beginTracking(item);
    item->selected();
    // The timer would repeat, so touchTime unschedules it on its first call.
    schedule(kLongPressTimer, [this](float dt) { touchTime(dt); }, PressStateRule::kLongPressDelay);
    return true;
}

void MyMenu5::onTouchMoved(eng::Touch* touch) {
    if (!checkTracking("MyMenu5::onTouchMoved")) return;
    if (!MenuDragRule::isDragged(touch->getStartLocation(), touch->getLocation())) return;
    eng::KeepAlive alive(this);
    PressState = PressStateRule::kDrag;
    stopLongPressTimer();
    eng::MenuItem* item = selectedItem_;
    item->unselected();
    item->activate();
}

void MyMenu5::onTouchEnded(eng::Touch*) {
    if (PressState == PressStateRule::kDrag) eng::log("move");
    finish(PressStateRule::atRelease(PressState));
}

// A cancel passes the state on unchanged: 0 for a plain press, 2 after a drag, 3 after a long
// press.
void MyMenu5::onTouchCancelled(eng::Touch*) { finish(PressState); }

void MyMenu5::touchTime(float) {
    stopLongPressTimer();
    if (!checkTracking("MyMenu5::touchTime")) return;
    eng::KeepAlive alive(this);
    PressState = PressStateRule::kLongPress;
    selectedItem_->activate();
}

void MyMenu5::stopLongPressTimer() { unschedule(kLongPressTimer); }

void MyMenu5::finish(int reported) {
    eng::KeepAlive alive(this);
    stopLongPressTimer();
    const bool tracked = checkTracking("MyMenu5::finish");
    eng::MenuItem* item = endTracking();
    if (tracked) {
        PressState = reported;
        item->unselected();
        item->activate();
    }
    // Reset only after the callback has read the state, so the next touch starts from 0.
    PressState = PressStateRule::kNone;
}
