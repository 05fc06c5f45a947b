#pragma once
// The confirm box: a framed text with a confirm and a cancel button. A tap that misses both is
// swallowed. Both buttons close the box unless a creator gives them its own callbacks, which
// then close the box themselves (or leave it open when they refuse, such as for lack of gold).
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/MenuItemImage.h"
#include "engine/ui/LabelTTF.h"
#include "Other/ModalShape.h"

class WarnBox : public eng::Layer {
public:
    static constexpr int kZOrderInScene = 9999;

    static WarnBox* create();
    // A filled box, ready to be added (inner layer at scale 0, to scale in); a null callback
    // leaves its button closing the box.
    static WarnBox* create(const std::string& text, eng::MenuItem::Callback onConfirm,
                           eng::MenuItem::Callback onCancel);
    // The same with targets and selectors held weakly: a button whose target is gone closes the box.
    template <class T, class U>
    static WarnBox* create(const std::string& text, T* okTarget, void (T::*okSelector)(eng::Object*),
                           U* cancelTarget, void (U::*cancelSelector)(eng::Object*));

    bool init() override;
    const char* describe() const override { return "WarnBox"; }
    void onEnter() override;

    void setWarnBoxLabel(const std::string& text);
    void removeSelf(eng::Object* sender);
    // Closes the confirm box that holds the pressed button (a creator's own OK callback).
    static void closeHolding(eng::Object* sender);

    eng::MenuItemImage* getConfirmItem() const { return confirmItem_; }
    eng::MenuItemImage* getCancelItem() const { return cancelItem_; }
    eng::LabelTTF* getLabel() const { return label_; }
    eng::Layer* getBoxLayer() const { return boxLayer_; }

private:
    template <class T>
    void connect(eng::MenuItem* button, T* target, void (T::*selector)(eng::Object*));
    void fill(const std::string& text);

    eng::MenuItemImage* confirmItem_ = nullptr;
    eng::MenuItemImage* cancelItem_ = nullptr;
    eng::LabelTTF* label_ = nullptr;
    eng::Layer* boxLayer_ = nullptr;
};

template <class T>
void WarnBox::connect(eng::MenuItem* button, T* target, void (T::*selector)(eng::Object*)) {
    if (target && selector) {
        button->setCallback(ModalShape::targetOr(target, selector, eng::bindWeak(this, &WarnBox::removeSelf)));
    }
}

template <class T, class U>
WarnBox* WarnBox::create(const std::string& text, T* okTarget, void (T::*okSelector)(eng::Object*),
                         U* cancelTarget, void (U::*cancelSelector)(eng::Object*)) {
    WarnBox* box = create();
    if (!box) return nullptr;
    box->connect(box->confirmItem_, okTarget, okSelector);
    box->connect(box->cancelItem_, cancelTarget, cancelSelector);
    box->fill(text);
    return box;
}
