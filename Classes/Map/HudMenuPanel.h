#pragma once
// The HUD's menu panel: a picture with eight buttons (trade sense, the spirit realm, friends,
// the item bag, the handbook, mail, achievements, help), kept off-screen while closed.
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

class HudMenuPanel : public eng::Layer {
public:
    static constexpr int kPictureTag = 201;
    static constexpr int kMenuTag = 1;
    static constexpr int kButtons = 8;

    // `onButton` gets each button's press (the sender's tag is the button, 1 to 8).
    static HudMenuPanel* create(eng::MenuItem::Callback onButton);
    const char* describe() const override { return "HudMenuPanel"; }

    void open();
    void close();
    bool isOpen() const;

private:
    bool init(eng::MenuItem::Callback onButton);
};
