#pragma once
// One good of a points shop's grid: its box button (tagged with the good's id) with the good's
// icon, name picture, new-card mark and stars, and under it the points it costs. The arena's
// and the ZhuXianZhen's shops lay their grids out of these.
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Menu;
class MenuItemImage;
class Node;
}  // namespace eng

class ExchangeGoodCell {
public:
    static constexpr const char* kBoxNormal = "InterfaceUI/ControlPic/PropsBox0.png";
    static constexpr const char* kBoxPressed = "InterfaceUI/ControlPic/PropsBox1.png";

    // Adds the good's button (anchor (0, 0) at `corner`) to `menu` and its price to `container`;
    // answers the button.
    static eng::MenuItemImage* add(eng::Node* container, eng::Menu* menu, int goodId, int price,
                                   const eng::Point& corner, const eng::Color3B& priceColour,
                                   eng::MenuItem::Callback onChoose);

private:
    static void addIcon(eng::MenuItemImage* box, int goodId);
    static void addCardMarks(eng::MenuItemImage* box, int cardType);
};
