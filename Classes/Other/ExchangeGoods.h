#pragma once
// The goods of the points shops (the arena's and the ZhuXianZhen's). A good is named by its id
// ("goodId"): 10 to 850 a treasure by its id (810 to 850 the universal souls), 2010 to 2050 an
// element (2000 + its element code), 2060 gold, 2070 copper, 2080 vigour, and any other value a
// card whose type id is the value minus 2000. Plain rules: the kind of a good, its name and
// description, and where the shop's paged grid puts it.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class ExchangeGoods {
public:
    enum class Kind { Treasure, Soul, Element, Gold, Copper, Vigour, Card };

    static constexpr int kFirstTreasure = 10;
    static constexpr int kFirstSoul = 810;
    static constexpr int kLastSoul = 850;
    static constexpr int kFirstElement = 2010;
    static constexpr int kLastElement = 2050;
    static constexpr int kGold = 2060;
    static constexpr int kCopper = 2070;
    static constexpr int kVigour = 2080;
    static constexpr int kIdOffset = 2000;  // elements and cards: the code or type id plus this

    // The grid: pages of three rows of three, 480 wide and 520 high.
    static constexpr int kPerRow = 3;
    static constexpr int kPerPage = 9;
    static constexpr float kPageWidth = 480;
    static constexpr float kPageHeight = 520;

    static Kind kindOf(int goodId);
    static bool isCard(int goodId) { return kindOf(goodId) == Kind::Card; }
    // The card type or element code the id stands for.
    static int offsetId(int goodId) { return goodId - kIdOffset; }

    struct Text {
        std::string name;
        std::string description;
    };
    // A treasure's "name" and "memo" from the treasure table, a card's "name" and "comment" from
    // the card table (both empty when the table does not know the id), the fixed names of the
    // elements, gold, copper and vigour with their help texts.
    static Text describe(int goodId, const eng::Array* cardTable, const eng::Array* treasureTable);

    // The grid's width for `count` goods: one page for each nine goods begun.
    static float gridWidth(int count);
    // The lower-left corner of each good's button, in the grid's container, in list order.
    static std::vector<eng::Point> gridPlaces(int count);
};
