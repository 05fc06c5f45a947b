#pragma once
// A non-owning pointer to a listener interface (delegates, data sources). When the listener
// is also an engine Object it is held weakly, so a destroyed listener is never called; a
// listener that is not an Object must outlive the widget or be cleared first.
#include "engine/base/Object.h"

namespace eng {

template <class T>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(T* listener)
        : listener_(listener), object_(dynamic_cast<Object*>(listener)), isObject_(object_.get() != nullptr) {}
    T* get() const { return isObject_ && !object_ ? nullptr : listener_; }
    // The listener as an Object, to keep it alive during a call (null when it is not one).
    Object* object() const { return object_.get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* listener_ = nullptr;
    WeakRef<Object> object_;
    bool isObject_ = false;
};

}  // namespace eng
