#pragma once
// Choice lists inside scroll views: a pressed item stays highlighted after release; a drag of
// more than 15 points puts its look back as it was and presses nothing.
#include "Other/MenuFamily.h"

class MyMenu3 : public ListPriorityMenu<MyMenu3> {
public:
    const char* describe() const override { return "MyMenu3"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

private:
    bool isMoved_ = false;
    bool wasSelected_ = false;
};
