#pragma once
// The compact card of the deck editor's list: the head picture in a frame of the card's
// element, the level in a corner badge and an invisible button over it.
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
}  // namespace eng

class CardHeadLayer : public eng::Layer {
public:
    // menuType 1 a MyMenu, 2 a MyMenu1, otherwise the engine's plain menu.
    static CardHeadLayer* create(int baseId, int level, int hierarchy, int tag, int exp, int menuType);
    const char* describe() const override { return "CardHeadLayer"; }

    // The button's own callback; the deck editor puts its own on the item.
    void selectorMenu(eng::Object* sender);
    // exp >= 0 sets the experience; level < 0 stops there, otherwise the level is shown.
    void levelAnExpSet(int level, int exp);

    eng::MenuItem* headItem = nullptr;
    int baseId = 0;
    int level = 0;
    int star = 0;
    int type = 10;
    int exp = 0;
    int hierarchy = 1;
    eng::LabelTTF* levelLabel = nullptr;

private:
    bool initHead(int tag, int menuType);
};
