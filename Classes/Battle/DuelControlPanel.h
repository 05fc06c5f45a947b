#pragma once
// The duel's buttons: ready (menu 204, with its light, tag 135), auto fight (menu 205),
// the treasure chooser (menu 209, general duels only) and leave. Every button calls the one
// handler with itself as sender; its tag tells which it is.
#include "engine/core/MenuItem.h"

namespace eng {
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace eng

class DuelControlPanel {
public:
    static constexpr int kLeave = 95;
    static constexpr int kTreasure = 96;
    static constexpr int kAuto = 98;
    static constexpr int kReady = 99;
    static constexpr int kReadyMenu = 204;
    static constexpr int kAutoMenu = 205;
    static constexpr int kLeaveMenu = 207;
    static constexpr int kTreasureMenu = 209;
    static constexpr int kLightTag = 135;

    DuelControlPanel(eng::Node* layer, bool withTreasure, eng::MenuItem::Callback onButton);

    void enableMenu(int menuTag, bool on);
    eng::Menu* menu(int menuTag) const;
    // The auto button's pictures: its cancel pair while auto fight is on.
    void showAuto(bool autoOn);
    // The light over the ready button blinks (255 to 76 every 0.7 s) or hides.
    void setLight(bool on);
    eng::Sprite* light() const { return light_; }

private:
    eng::Node* layer_;
    eng::MenuItemSprite* autoButton_ = nullptr;
    eng::Sprite* light_ = nullptr;
};
