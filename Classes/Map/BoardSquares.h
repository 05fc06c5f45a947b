#pragma once
// The board's road squares (MapSquare rows of the squares table, posGlobal_array): found by
// their RoadPosition, with the texts the building popups show for a square's city grade and
// element.
#include <string>

#include "engine/base/Values.h"

class BoardSquares {
public:
    explicit BoardSquares(const eng::Array* squares) : squares_(squares) {}

    // Index of the first square whose "id" is the position, or -1.
    int posTransformIndex(int position) const;
    // That square, or null.
    eng::Dictionary* squareAt(int position) const;

    // " （初级城）" ... " （主城）" by SquareType; "" for other kinds.
    static std::string gradeSuffix(int type);
    // "（初级城）" ... "（主城）", the city popup's grade alone.
    static std::string gradeText(int type);
    // "金属性" ... "土属性" by ElementCode, "" for others.
    static std::string elementText(int element);
    // "（钱庄出产+30％）" ... by ElementCode: what the element does in the city.
    static std::string effectText(int element);
    // The plain popup's whole text: name, grade and the element line.
    static std::string popupText(const std::string& name, int type, int element);

private:
    const eng::Array* squares_;
};
