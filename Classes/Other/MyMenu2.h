#pragma once
// On/off and choice buttons: a release over the pressed item flips its selected look and
// activates it, so the callback reads the new state from the item. No highlight while pressed.
#include "Other/MenuFamily.h"

class MyMenu2 : public MenuFamily<MyMenu2> {
public:
    const char* describe() const override { return "MyMenu2"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
};
