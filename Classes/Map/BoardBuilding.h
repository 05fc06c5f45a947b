#pragma once
// One row of the board's buildings table ("WorldUI/MainUIPDTJZ.pvr.ccz"): where the building
// stands, its picture, the kind of place it is and the road squares it covers (the first is its
// own square), and for a city the cards its popup shows. Values arrive as text.
#include <string>
#include <vector>

#include "engine/base/Values.h"

struct BoardBuilding {
    int x = 0;
    int y = 0;  // counted down from the top of the board
    int pic = 0;
    int type = 0;  // SquareType
    std::vector<int> squares;
    std::vector<int> dropCards;

    static bool isCityType(int type) { return type == 210 || type == 220 || type == 230 || type == 240 || type == 250; }
    bool isCity() const { return isCityType(type); }
    int ownSquare() const { return squares.empty() ? 0 : squares.front(); }

    // Reads a row; a row without "x", "y", "pic", "type" or squares, or whose own square lies
    // off the board, is refused with the reason in `fault`.
    static bool read(const eng::Dictionary* row, BoardBuilding* building, std::string* fault);
};
