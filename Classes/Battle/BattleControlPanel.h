#pragma once
// The battle's buttons: start (menu 204); treasure, auto and skip (menu 205); speed (menu
// 206); surrender (menu 209, hidden until auto play lets the player give up). Every button
// calls the one handler with itself as sender; its tag tells which it is.
#include "engine/core/MenuItem.h"

namespace eng {
class Menu;
class MenuItemSprite;
class Node;
}  // namespace eng

class BattleControlPanel {
public:
    static constexpr int kSurrender = 94;
    static constexpr int kSkip = 95;
    static constexpr int kTreasure = 96;
    static constexpr int kSpeed = 97;
    static constexpr int kAuto = 98;
    static constexpr int kStart = 99;
    static constexpr int kStartMenu = 204;
    static constexpr int kSideMenu = 205;
    static constexpr int kSpeedMenu = 206;
    static constexpr int kSurrenderMenu = 209;

    // The skip button is there only when `withSkip`.
    BattleControlPanel(eng::Node* layer, bool withSkip, eng::MenuItem::Callback onButton);

    // Touch on or off, white or grey.
    void enableMenu(int menuTag, bool enable);
    void showMenu(int menuTag, bool visible);
    void showFastSpeed(bool fast);
    eng::Menu* menu(int menuTag) const;
    // Shared with the duel's buttons: a menu of the layer on or off, white or grey, and the
    // treasure button's glint.
    static void enableMenuOn(eng::Node* layer, int menuTag, bool enable);
    static void addTreasureGlint(eng::Node* button);

private:
    eng::Node* layer_;
    eng::MenuItemSprite* speedButton_ = nullptr;
};
