#pragma once
// What the tutorial overlay needs of the screens it lies on, filled in by the composition root
// (the overlay may not know the host screens' classes): the registered host screen, the node a
// pressed control's path starts from, the hosts' own handlers, and the few services of the
// board and the battle that its steps use. Any of them may be empty: the overlay then logs
// the step and does nothing.
#include <functional>

#include "Tutorial/TutorialSteps.h"

namespace eng {
class Node;
class Touch;
}  // namespace eng

namespace tutorial {

// Where a pressed control's path of child tags starts.
enum class Part {
    HudPopOut,        // the HUD's pop-out menu layer
    HudBottomMenu,    // the HUD's bottom menu
    ItemBagDiceCell,  // the button of the item bag's choose-dice treasure (120)
    InnCardButton,    // the inn's offered card
    ChooserList,      // the deck editor's card chooser list
    CityContent,      // the city interior's content node
    CityUpgrade,      // the building dialog's upgrade button
    CityCollectMenu,  // the city interior's collect menu
    MarketRoot,       // the specialty market screen
    MarketBuy,        // the market's buy button
    BattleRoot,       // the card battle screen
};

struct Hosts {
    std::function<eng::Node*(Host)> screen;
    std::function<eng::Node*(Part)> part;
    // A host's handler, the pressed item as sender.
    std::function<void(Does, eng::Node* sender)> handle;
    // The board's real gods back after the course.
    std::function<void()> restoreGods;
    // The board map's view slides left (step 7).
    std::function<void()> slideMapLeft;
    // Whether the own field's box (2 to 6) of the card battle holds a card.
    std::function<bool(int box)> battleBoxHoldsCard;
};

// The process-long table; the composition root fills it in.
Hosts& hosts();

}  // namespace tutorial
