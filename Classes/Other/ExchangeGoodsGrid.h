#pragma once
// The paged goods grid of a points shop (the arena's and the ZhuXianZhen's): the goods copied
// from the shop's reply, their boxes in a horizontal scroll view in pages of nine, the chosen
// box kept highlighted, and a card good's detail popup.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

class MyScrollView;
class MyScrollViewDelegate;
namespace eng {
class Node;
}

class ExchangeGoodsGrid {
public:
    // Fills `goods` with a {"goodId", "pointForExchange"} copy of each entry of `list`; answers
    // the 1-based rows left out (no dictionary, or a key missing).
    static std::vector<int> copyGoods(const eng::Array* list, eng::Array* goods);

    // The grid of `goods` at `corner` on `shop` (the view tagged `viewTag`), over the shop's own
    // blocker; `delegate` hears the drags end, `onChoose` the taps on a box (tagged its good).
    static MyScrollView* add(eng::Node* shop, const eng::Array* goods, const eng::Point& corner, int viewTag,
                             MyScrollViewDelegate* delegate, const eng::Color3B& priceColour,
                             eng::MenuItem::Callback onChoose);

    // A tap on a box: it stays highlighted and the one chosen before is not. False when the box
    // was chosen already (nothing changes); else `chosen` takes its good.
    static bool choose(eng::MenuItem* box, int& chosen);

    // The card popup of a card good (level 0, grade 0) on `parent`; nothing for a card type the
    // card table does not know.
    static void showCardDetail(eng::Node* parent, int goodId, int z);
};
