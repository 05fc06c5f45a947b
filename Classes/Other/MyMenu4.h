#pragma once
// Press-and-hold buttons: the item is activated when the finger comes down and again when it
// leaves (release or cancel), so the callback can start and stop a repeating action.
#include "Other/MenuFamily.h"

class MyMenu4 : public MenuFamily<MyMenu4> {
public:
    const char* describe() const override { return "MyMenu4"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

private:
    void letGo(const char* where);
};
