#pragma once
// The message box: a framed text that closes at a tap anywhere on the window or, unless asked
// not to, by itself 2.0 s after it is shown. Closing activates its full-window item, which
// removes the box, or runs the callback a creator put there instead (that callback then removes
// the item's grandparent, the box). It takes taps at -304, above everything but the tutorial.
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"
#include "Other/ModalShape.h"

class PopBox : public eng::Layer {
public:
    static constexpr float kAutoCloseSeconds = 2.0f;
    // Where the creators attach it: into a given parent, or into the running scene.
    static constexpr int kZOrderInParent = 101;
    static constexpr int kZOrderInScene = 9998;

    // An empty box that closes itself on a tap or after 2.0 s.
    static PopBox* create();
    // A filled box, ready to be added (its inner layer at scale 0, to scale in): the text; the
    // callback its item runs instead of closing the box (none: the box just closes); the event
    // title picture; the item's node tag when above 0; and whether it waits for a tap. A box
    // with an event title waits for a tap too.
    static PopBox* create(const std::string& text, eng::MenuItem::Callback callback, bool eventTitle = false,
                          int tag = 0, bool stayOpen = false);
    // The same with a target and selector, held weakly: once the target is gone the box closes
    // itself instead, so it never blocks the window for good.
    template <class T>
    static PopBox* create(const std::string& text, T* target, void (T::*selector)(eng::Object*),
                          bool eventTitle = false, int tag = 0, bool stayOpen = false);

    bool init() override;
    const char* describe() const override { return "PopBox"; }
    void onEnter() override;

    void setPopBoxLabel(const std::string& text);
    // The event title above the frame; the caller that shows it also clears autoClose.
    void addEventSP();
    // Presses the box's item as a tap would.
    void selectItem(float dt);
    void removeSelf(eng::Object* sender);

    eng::MenuItem* getMenuItem() const { return menuItem_; }
    eng::LabelTTF* getLabel() const { return label_; }
    eng::Layer* getBoxLayer() const { return boxLayer_; }

    // Whether the box presses its own item 2.0 s after it enters the scene.
    bool autoClose = true;

private:
    void fill(const std::string& text, bool eventTitle, int tag, bool stayOpen);

    eng::MenuItem* menuItem_ = nullptr;
    eng::LabelTTF* label_ = nullptr;
    eng::Layer* boxLayer_ = nullptr;
};

template <class T>
PopBox* PopBox::create(const std::string& text, T* target, void (T::*selector)(eng::Object*), bool eventTitle,
                       int tag, bool stayOpen) {
    PopBox* box = create();
    if (!box) return nullptr;
    if (target && selector) {
        box->menuItem_->setCallback(ModalShape::targetOr(target, selector, eng::bindWeak(box, &PopBox::removeSelf)));
    }
    box->fill(text, eventTitle, tag, stayOpen);
    return box;
}
