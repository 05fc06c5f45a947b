#pragma once
// A registry slot that screens of one class can nest in: a screen that finds the slot held by
// another of its class (a card screen opened over a card screen) remembers that one weakly and
// hands the slot back to it when it leaves, so replies and returns still find the screen below.
#include "engine/base/Object.h"

template <class Screen>
class NestedSlot {
public:
    void take(Screen*& slot, Screen* self) {
        if (slot == self) return;
        below_ = eng::WeakRef<Screen>(slot);
        slot = self;
    }
    // Only while the slot still holds `self`: a later screen that took it over keeps it.
    void leave(Screen*& slot, const Screen* self) {
        if (slot != self) return;
        slot = below_.get();
        below_ = eng::WeakRef<Screen>();
    }

private:
    eng::WeakRef<Screen> below_;
};
