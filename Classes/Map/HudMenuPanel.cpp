/*
 * Builds the pop-out menu as a layer holding one picture, with numbered buttons laid out on it.
 * Opening and closing only move the whole layer between two fixed points, and no separate flag is
 * kept: whether it is open is read back from its position.
 */
#include "Map/HudMenuPanel.h"

#include <string>
#include <vector>

#include "Other/Layout.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {
// Closed, the panel waits far off the window; open, it lies at the origin.
const eng::Point kClosedAt{-1000, -1000};
// Also the value isOpen compares with, so a panel at any other position counts as closed.
const eng::Point kOpenAt{0, 0};

// Indexes into kPanelRows, so the order here must match the rows below.
enum PanelRow { kPictureRow };
const std::vector<layout::Row> kPanelRows = {
    layout::picture("MainUI/main_beijing4.png", {20, 110}, 0, HudMenuPanel::kPictureTag, {0, 0}),
};
// Four buttons a row, two rows, inside the picture.
eng::Point buttonPoint(int n) { return eng::Point(67 + 110 * ((n - 1) % 4), 181 - 105 * ((n - 1) / 4)); }
// State 1 is the normal picture and 2 the selected one: button 3 selected gives
// "MainUI/MenuPic/main_menu3Bt2.png".
std::string buttonPicture(int n, int state) {
    return "MainUI/MenuPic/main_menu" + std::to_string(n) + "Bt" + std::to_string(state) + ".png";
}
}  // namespace

// Returns null if init fails. Otherwise the panel is autoreleased, so the caller must add it to a
// parent to keep it.
HudMenuPanel* HudMenuPanel::create(eng::MenuItem::Callback onButton) {
    auto* panel = new HudMenuPanel();
    if (!panel->init(std::move(onButton))) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool HudMenuPanel::init(eng::MenuItem::Callback onButton) {
    if (!eng::Layer::init()) return false;
    setPosition(kClosedAt);
    eng::Node* picture = layout::place(this, kPanelRows).at(kPictureRow);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(0);
    for (int n = 1; n <= kButtons; ++n) {
        eng::MenuItemImage* button = eng::MenuItemImage::create(buttonPicture(n, 1), buttonPicture(n, 2), onButton);
        // Button 6 falls in the second column of the second row: x = 67 + 110 = 177, y = 181 - 105
        // = 76.
        button->setPosition(buttonPoint(n));
        // The tag is how the shared callback tells the buttons apart, so it must match the tags in
        // the entry tables.
        button->setTag(n);
        menu->addChild(button);
    }
    // Taps on the picture between the buttons stop here.
    eng::MenuItem* background = eng::MenuItem::createWithSize(picture->getContentSize());
    // With anchor and position both at the corner, the item covers exactly the picture's area.
    background->setAnchorPoint(eng::Point(0, 0));
    background->setPosition(eng::Point(0, 0));
    menu->addChild(background);
    picture->addChild(menu, 0, kMenuTag);
    return true;
}

void HudMenuPanel::open() { setPosition(kOpenAt); }
void HudMenuPanel::close() { setPosition(kClosedAt); }
bool HudMenuPanel::isOpen() const { return getPosition() == kOpenAt; }
