#pragma once
// The HUD's buttons: the top and bottom rows, the side column of timed entries (placed and
// shown by SideColumn), their name plates, badges and highlight animations, the boss's
// countdown, and the quick-use button. What a button opens is HudEntriesPanel's.
#include "engine/base/Values.h"
#include "engine/core/MenuItemSprite.h"

namespace eng {
class Menu;
}  // namespace eng

class MainInterface;

class HudButtonsPanel {
public:
    explicit HudButtonsPanel(MainInterface& hud) : hud_(hud) {}

    // The quick-use button, the side column's boxes and the main menu, in that order.
    void build();
    void refreshActivityIcon();
    void showAdvancedTaskButton();
    // Plays highlight `kind` (a row of its table) over the button.
    void addItemSpecial(eng::MenuItem* item, int kind, int frames, float delay);
    void monsterCountdownShow();
    void stopBossCountdown();

    eng::Menu* mainMenu() const { return mainMenu_; }
    eng::MenuItem* mainMenuItem(int tag) const;
    eng::MenuItemSprite* quickUseButton() const { return quickUse_.get(); }

private:
    void addQuickUseButton();
    void addEntryBoxes();
    void addMainMenu();
    void addNamePlate(eng::MenuItem* button, bool advancedTasks);

    MainInterface& hud_;
    eng::Menu* mainMenu_ = nullptr;
    eng::RefPtr<eng::MenuItemSprite> quickUse_;
};
