#pragma once
// A full-window node that can take touches: it registers with the touch dispatcher when it
// enters the scene (at the priority set before) and unregisters when it leaves.
#include "engine/core/Node.h"
#include "engine/core/TouchDelegate.h"

namespace eng {

enum class TouchMode { OneByOne, AllAtOnce };

class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    Layer();
    bool init() override;
    const char* describe() const override { return "Layer"; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Registers with the dispatcher as the settings say; subclasses may register otherwise.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    void reRegisterIfActive();
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    TouchMode touchMode_ = TouchMode::OneByOne;  // single touches unless a layer asks for sets
    bool registered_ = false;
};

}  // namespace eng
