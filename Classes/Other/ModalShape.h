#pragma once
// The shape every modal layer of the game shares, written once: a full-window item in a menu of
// its own that swallows every tap at the layer's priority, the scale-in of the inner layer
// (to 1.2 over 0.15 s, then to 1.0 over 0.1 s), a black dimmer that fades in, and callbacks
// that fall back to closing the box when their target is gone (a box whose callback can no
// longer run would otherwise block the window for good).
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"

class ModalShape {
public:
    // The touch-priority ladder of the modal layers (smaller numbers are asked first).
    static constexpr int kBoxPriority = -304;
    static constexpr int kWaitingPriority = -303;
    static constexpr int kToastPriority = eng::kMenuDefaultPriority;

    static constexpr float kOpeningOvershoot = 1.2f;
    static constexpr float kOpeningGrowSeconds = 0.15f;
    static constexpr float kOpeningSettleSeconds = 0.1f;

    // Adds to `owner` a menu at `priority` holding one window-sized item at the origin, and
    // returns the item; its callback (none: the tap is just swallowed) may be set later.
    static eng::MenuItem* addBlocker(eng::Node* owner, int priority, eng::MenuItem::Callback callback = nullptr);
    // The window-sized inner layer that a box scales in, added to `owner`.
    static eng::Layer* addInnerLayer(eng::Node* owner);
    // The box frame at the window centre and an empty box text (RGB (139, 100, 50), wrapped in
    // 380 x 300, centred both ways) at `textAt`, both in `inner`. Answers the label.
    static eng::LabelTTF* addFramedText(eng::Node* inner, float fontSize, const eng::Point& textAt);
    // The popup opening, run on the inner layer that the creator set to scale 0.
    static void runOpening(eng::Node* inner);
    // A window-sized black layer at the origin, transparent at first, fading to `opacity`.
    static eng::LayerColor* addDimmer(eng::Node* owner, unsigned char opacity, float seconds, int zOrder);
    static eng::Point windowCentre();

    // Calls target's selector with the sender while the target lives, else `fallback`.
    template <class T>
    static eng::MenuItem::Callback targetOr(T* target, void (T::*selector)(eng::Object*),
                                            eng::MenuItem::Callback fallback);
};

template <class T>
eng::MenuItem::Callback ModalShape::targetOr(T* target, void (T::*selector)(eng::Object*),
                                             eng::MenuItem::Callback fallback) {
    eng::WeakRef<T> weak(target);
    return [weak, selector, fallback](eng::Object* sender) {
        if (T* alive = weak.get()) {
            eng::KeepAlive keep(alive);
            (alive->*selector)(sender);
        } else if (fallback) {
            fallback(sender);
        }
    };
}
