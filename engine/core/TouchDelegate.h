#pragma once
// What the touch dispatcher calls. Targeted handlers take single touches (a claim in began
// brings that touch's moves and end); standard handlers receive every touch as sets (pinch).
// Implementers must also derive from eng::Object: the dispatcher retains them while registered.
#include <vector>

namespace eng {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) { (void)touch; return false; }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

}  // namespace eng
