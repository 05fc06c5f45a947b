#pragma once
// The attached god: its arrival from a square or from divination, with the arrival animation
// on the board map, the god at the player's side, and its farewell when its steps or its
// time are up.
#include "engine/core/MenuItem.h"

namespace eng {
class Array;
class Dictionary;
class Sprite;
}
class MyListener;

class GodPresence {
public:
    explicit GodPresence(MyListener& listener) : l_(listener) {}

    void gainGod(eng::Dictionary* reply, bool animate, eng::MenuItem::Callback onClose);
    void gainGodCallBack(eng::Array* items);
    void farewellGod(eng::MenuItem::Callback onClose);
    void farewellGodCallBack(eng::Array* items);
    // The map's god sprite at the player's side shows the attached god (or none) facing the
    // player's direction; answers the sprite, null without the map.
    eng::Sprite* showGodAtPlayersSide();

private:
    void showGodPopup(eng::Dictionary* reply, eng::MenuItem::Callback onClose);
    void attachGodFromTable(int godId, eng::Dictionary* reply);
    void detachGod();

    MyListener& l_;
    eng::MenuItem::Callback godArrivalCallback_;
    eng::MenuItem::Callback godFarewellCallback_;
};
