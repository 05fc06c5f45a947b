#pragma once
// The toast: a framed one-line text that swallows taps (at the plain menus' priority) and goes
// by itself 1.5 s after it enters the scene. No opening animation.
#include <string>

#include "engine/core/Layer.h"
#include "engine/ui/LabelTTF.h"

class PopupLayer : public eng::Layer {
public:
    static constexpr float kShownSeconds = 1.5f;

    static PopupLayer* create();
    // A toast showing `text`.
    static PopupLayer* create(const std::string& text);
    bool init() override;
    const char* describe() const override { return "PopupLayer"; }

    void setPopupLabel(const std::string& text);
    void removeSelf(float dt);
    eng::LabelTTF* getLabel() const { return label_; }

private:
    eng::LabelTTF* label_ = nullptr;
};
