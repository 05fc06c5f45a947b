#pragma once
// The arrows beside the player's piece that choose a way out of its square: the walking boots
// at a crossroads and the turn-back treasure both show them, one arrow a way but the one left
// out, each button tagged with its RoadDirection.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Menu;
}

namespace DirectionChooser {

// The ways out of a board square (its "way" list); none for an unknown square.
std::vector<int> waysOf(int position);

// Adds to `menu` an arrow for each of `ways` but `leftOut`, placed from the piece's point on
// the window; a tap calls `onChoose` with the arrow (its tag is the way).
void addArrows(eng::Menu* menu, const std::vector<int>& ways, int leftOut, const eng::Point& piece,
               const eng::MenuItem::Callback& onChoose);

}  // namespace DirectionChooser
