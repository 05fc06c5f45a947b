#pragma once
// The game's help: the "help" text of the shared help table in a vertical list, its beginning
// on show; the close button goes back to the board map once.
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class Scene;
}
class MyScrollView;

class VelaHelp : public eng::Layer {
public:
    static constexpr const char* kHelpFile = "OtherPic/help.plist";
    static constexpr float kTextWidth = 580, kTextHeight = 2550;

    static eng::Scene* scene();
    static VelaHelp* create();
    bool init() override;
    ~VelaHelp() override;
    const char* describe() const override { return "VelaHelp"; }

    void closeButtonAfter(eng::Object* sender);

    MyScrollView* view() const { return view_; }
    eng::LabelTTF* text() const { return text_; }
    eng::MenuItem* closeButton() const { return close_; }

private:
    MyScrollView* view_ = nullptr;
    eng::LabelTTF* text_ = nullptr;
    eng::MenuItem* close_ = nullptr;
};
