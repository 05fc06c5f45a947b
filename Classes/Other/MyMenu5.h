#pragma once
// Item cells that tell a tap, a drag and a long press apart. Every activation leaves its
// meaning in `PressState` (see PressStateRule), which the item's callback reads from the
// sender's parent: 1 tap, 2 at each drag move and at the release of a drag, 3 after 0.5 s of
// holding, then 0 at the release that follows a long press.
#include "Other/MenuFamily.h"

class MyMenu5 : public MenuFamily<MyMenu5> {
public:
    static constexpr int kHighPriority = -1;

    const char* describe() const override { return "MyMenu5"; }
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    // The long-press timer, 0.5 s after touch-down unless a drag, release or cancel came first.
    void touchTime(float dt);

    // Set by the creating screen before the menu enters the scene.
    bool highPriority = false;
    int PressState = 0;

protected:
    int dispatchPriority() const override { return highPriority ? kHighPriority : getTouchPriority(); }

private:
    void stopLongPressTimer();
    void finish(int reported);
};
