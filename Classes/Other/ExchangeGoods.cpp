/*
 * Turns a shop good's id into a kind, a name and a description, and works out where each good
 * stands in a paged grid. The texts start from kindOf, whose answer decides between a table row
 * and a fixed word. The grid functions depend on the count alone, and nothing here keeps state.
 */
#include "Other/ExchangeGoods.h"

#include <cmath>

#include "Frame/TableRow.h"
#include "Other/RuleLayer.h"

namespace {
const char* const kElementNames[] = {"金元素", "木元素", "水元素", "火元素", "土元素"};
constexpr int kElementStep = 10;

// Where the first good of a page stands, and the steps between goods.
constexpr float kFirstX = 12, kTopY = 365, kColumnStep = 155, kRowStep = 168;

ExchangeGoods::Text fromRow(const eng::Array* table, int id, const char* nameKey, const char* descriptionKey) {
    const eng::Dictionary* row = findRow(table, id);
    if (!row) return {};
    return {row->stringForKey(nameKey), row->stringForKey(descriptionKey)};
}
}  // namespace

ExchangeGoods::Kind ExchangeGoods::kindOf(int goodId) {
    // Souls top the treasure range, which splits at 810: 809 is a treasure, 810 a soul. The last
    // return takes whatever is left, so 2051 is a card of type 51.
    if (goodId >= kFirstSoul && goodId <= kLastSoul) return Kind::Soul;
    if (goodId >= kFirstTreasure && goodId < kFirstSoul) return Kind::Treasure;
    if (goodId >= kFirstElement && goodId <= kLastElement) return Kind::Element;
    if (goodId == kGold) return Kind::Gold;
    if (goodId == kCopper) return Kind::Copper;
    if (goodId == kVigour) return Kind::Vigour;
    return Kind::Card;
}

ExchangeGoods::Text ExchangeGoods::describe(int goodId, const eng::Array* cardTable, const eng::Array* treasureTable) {
    switch (kindOf(goodId)) {
        case Kind::Treasure:
        case Kind::Soul: return fromRow(treasureTable, goodId, "name", "memo");
        case Kind::Card: return fromRow(cardTable, offsetId(goodId), "name", "comment");
        case Kind::Element: {
            // 2010 metal to 2050 earth; an id between two codes is named by the code below it.
            const int index = (offsetId(goodId) - kElementStep) / kElementStep;
            // kindOf lets only 2010 to 2050 in here, so the index stays within 0 to 4; 2035 gives
            // (35 - 10) / 10 = 2, the third name.
            return {kElementNames[index], RuleLayer::helpText("elementExplain")};
        }
        case Kind::Gold: return {"元宝", RuleLayer::helpText("universalExplain")};
        case Kind::Copper: return {"铜钱", RuleLayer::helpText("cuExplain")};
        case Kind::Vigour: return {"行动点", RuleLayer::helpText("phExplain")};
    }
    return {};
}

float ExchangeGoods::gridWidth(int count) {
    if (count <= 0) return 0;
    // Adding 0.99 before the floor rounds a begun page up: 9 goods give 1.99 and one page, 10 give
    // 2.10 and two, 960 wide.
    return kPageWidth * std::floor(static_cast<double>(count) / kPerPage + 0.99);
}

std::vector<eng::Point> ExchangeGoods::gridPlaces(int count) {
    std::vector<eng::Point> places;
    int page = 0;
    float x = kFirstX, y = kTopY;
    for (int k = 1; k <= count; ++k) {
        places.emplace_back(x, y);
        if (k % kPerRow != 0) {
            x += kColumnStep;
        } else {
            y -= kRowStep;
            x = page * kPageWidth + kFirstX;
        }
        // The ninth good also ends a row, so this overrides the row step just made: good 10 stands
        // at (492, 365).
        if (k % kPerPage == 0) {
            ++page;
            x = page * kPageWidth + kFirstX;
            y = kTopY;
        }
    }
    return places;
}
