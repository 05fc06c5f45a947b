#pragma once
// A button of a menu. Its callback receives the item as sender; setTarget binds a member
// function weakly, so a callback never reaches a destroyed target.
#include <functional>

#include "engine/core/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    // An empty item of a given size: the full-window blockers of modal layers.
    static MenuItem* createWithSize(const Size& size, Callback callback = nullptr);
    MenuItem();
    bool init() override;
    const char* describe() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    template <class T>
    void setTarget(T* target, void (T::*method)(Object*)) { callback_ = bindWeak(target, method); }

    // Runs the callback when enabled; the item stays alive meanwhile.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The content rectangle in the parent's space (scale not applied).
    Rect rect() const;

protected:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace eng
