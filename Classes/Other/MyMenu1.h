#pragma once
// Card faces and item cells: the item stays highlighted wherever the finger goes and is
// activated wherever it is released.
#include "Other/MenuFamily.h"

class MyMenu1 : public ListPriorityMenu<MyMenu1> {
public:
    const char* describe() const override { return "MyMenu1"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
};
