#pragma once
// The buttons of scrolled lists and most popups: the topmost item wins, an item already shown
// as selected (a current tab) does not react, and a drag of more than 15 points unhighlights
// the item so that releasing it presses nothing.
#include "Other/MenuFamily.h"

class MyMenu : public ListPriorityMenu<MyMenu> {
public:
    static constexpr int kHighPriority = -1;

    const char* describe() const override { return "MyMenu"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    // Set by the creating screen before the menu enters the scene (lists in popups).
    bool highPriority = false;

protected:
    int dispatchPriority() const override { return highPriority ? kHighPriority : kPriority; }

private:
    bool isMoved_ = false;
};
