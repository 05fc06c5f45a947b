// The square kinds, the boundary stones' texts and the wild-land entries with their arguments.
#include <gtest/gtest.h>

#include "Map/SquareEventRules.h"
#include "Map/WalkPlan.h"
#include "support/GameStateFixture.h"

namespace {

// The return value alone cannot show an unknown type, since City is also a real kind. The second
// result, known, is what tells type 210 from type 260.
TEST(SquareEventRules, EachEventKindHasItsSquareAndAnUnknownTypeIsACity) {
    // One square type of each kind the map dispatches, and the kinds spread over several types
    // at their ends: the scenic spots' three, the monsters' range, the cities' range.
    const struct {
        int type;
        SquareEvent event;
    } rows[] = {
        {10, SquareEvent::Village},        {20, SquareEvent::WildLand},     {30, SquareEvent::ScenicSpot},
        {36, SquareEvent::ScenicSpot},     {40, SquareEvent::BoundaryStone}, {50, SquareEvent::FairyCave},
        {60, SquareEvent::Inn},            {70, SquareEvent::TravelShop},   {80, SquareEvent::Lottery},
        {100, SquareEvent::BlackMarket},   {110, SquareEvent::WildMonster}, {150, SquareEvent::WildMonster},
        {160, SquareEvent::GoddessTemple}, {170, SquareEvent::Divination},  {180, SquareEvent::Prefecture},
        {190, SquareEvent::CaveMaze},      {200, SquareEvent::DeerMesa},    {210, SquareEvent::City},
        {250, SquareEvent::City},
    };
    for (const auto& row : rows) {
        // Starts as the opposite of the expected value, here and in the loop below, so a call that
        // leaves it unwritten fails.
        bool known = false;
        EXPECT_EQ(SquareEventRules::eventOf(row.type, &known), row.event) << row.type;
        EXPECT_TRUE(known) << row.type;
    }
    // 115 lies between the monster types 110 and 150 and is still unknown: values inside a range
    // are not accepted just for lying there.
    for (const int unknown : {0, 90, 115, 260, -10}) {
        bool known = true;
        EXPECT_EQ(SquareEventRules::eventOf(unknown, &known), SquareEvent::City) << unknown;
        EXPECT_FALSE(known) << unknown;
    }
}

// Two classes each answer whether a square is a boundary stone, and they have to agree. A stone
// known to one alone would be counted by the walk without a text, or have a text and not be
// counted.
TEST(SquareEventRules, TheStonesWithATextAreTheStonesTheWalkCounts) {
    for (const int stone : {1724, 1732, 1815, 2616, 2632, 3515, 3624, 3633}) {
        EXPECT_TRUE(SquareEventRules::isBoundaryStone(stone)) << stone;
        EXPECT_TRUE(WalkPlan::isBoundaryStone(stone)) << stone;
        // Direction 0 is not a stone's own direction, and the text is still not empty: the second
        // text serves for other directions.
        EXPECT_NE(SquareEventRules::boundaryText(stone, 0), "") << stone;
    }
    // 1725 is the number right after stone 1724, so a test by range instead of by exact number
    // would fail here.
    for (const int square : {2020, 1725, 0}) {
        EXPECT_FALSE(SquareEventRules::isBoundaryStone(square)) << square;
        EXPECT_FALSE(WalkPlan::isBoundaryStone(square)) << square;
    }
}

// Every stone has one direction of its own: 1 for 2616, 2 for 1724, 3 for 3633. Another direction
// swaps the two regions in the text, so it names the one the player is heading into. A square that
// is no stone gives an empty text.
TEST(SquareEventRules, ABoundaryStoneShowsItsFirstTextOnlyFacingItsDirection) {
    EXPECT_EQ(SquareEventRules::boundaryText(2616, 1), "\t此地乃南鄂跟朝歌交界,继续向前走将进入朝歌范围。");
    EXPECT_EQ(SquareEventRules::boundaryText(2616, 2), "\t此地乃朝歌跟南鄂交界,继续向前走将进入南鄂范围。");
    EXPECT_EQ(SquareEventRules::boundaryText(1724, 2), "\t此地乃东鲁跟朝歌交界,继续向前走将进入朝歌范围。");
    EXPECT_EQ(SquareEventRules::boundaryText(1724, 1), "\t此地乃朝歌跟东鲁交界,继续向前走将进入东鲁范围。");
    EXPECT_EQ(SquareEventRules::boundaryText(3633, 3), "\t此地乃西岐跟北崇交界,继续向前走将进入北崇范围。");
    EXPECT_EQ(SquareEventRules::boundaryText(2020, 1), "");
}

// The entry and the arguments, written out as the formatter would take them.
std::string describe(const SquareEventRules::WildLandText& text) {
    // Key and arguments are joined by "|", as in "event.random6|300". The bar is written even for
    // an empty argument, so "event.random2||0" shows an empty city name followed by a 0.
    std::string out = text.key;
    for (const CheckedFormat::Arg& arg : text.args) {
        out += "|";
        // The kind decides which accessor is read: text as it stands, other kinds as integers.
        out += arg.kind() == CheckedFormat::Arg::Kind::Text ? arg.text() : std::to_string(arg.integer());
    }
    return out;
}

// The rows fix which entry is chosen and how values are prepared. Event 7 turns -500 into 500,
// event 14 turns 200 into -200, and event 16 cuts 80.9 to 80. Event 13 counts a list of two as 2
// and a plain id as 1.
TEST(SquareEventRules, EachWildLandEventNamesItsEntryWithTheServersValuesInOrder) {
    // Specialty ids are turned into names through this list, so id 12 appears as 茶叶 in event 14.
    eng::RefPtr<eng::Array> products(testkit::parseArray(R"([{"id": 11, "name": "丝绸"}, {"id": 12, "name": "茶叶"}])"));
    const struct {
        int event;
        const char* store;
        // Missing data can mean no text at all. For event 15 a "sellCount" of 4 gives the full
        // entry, 0 gives the "_1" entry without a count, and a missing one gives nothing, so 0 and
        // missing must not be treated alike. With two elements in event 3, water is named and fire
        // is not.
        const char* expected;  // "" for no text
    } rows[] = {
        {1, "{}", "event.random1"},
        {2, R"({"cityName": "西岐", "copyNum": 3})", "event.random2|西岐|3"},
        {2, "{}", "event.random2||0"},
        {3, R"({"cityName": "朝歌", "addedWaterEle": 7, "addedFireEle": 9})", "event.random3|朝歌|7|水"},
        {3, R"({"cityName": "朝歌"})", "event.random3|朝歌|0|"},
        {4, "{}", "event.random4"},
        {5, "{}", "event.random5"},
        {6, R"({"addedCopper": 300})", "event.random6|300"},
        {7, R"({"addedCopper": -500})", "event.random7|500"},
        {8, R"({"cszCopper": 10})", "event.random8"},
        {8, "{}", "event.random8_1"},
        {9, R"({"specials": [11, 12, 12]})", "event.random9|3"},
        {10, "{}", "event.random10"},
        {11, R"({"addedDices": 5})", "event.random11|5"},
        {12, "{}", "event.random12_1"},
        {13, R"({"robbedSpecial": [11, 12]})", "event.random13|2"},
        {13, R"({"robbedSpecial": 11})", "event.random13|1"},
        {13, "{}", ""},
        {14, R"({"addedCopper": 200})", "event.random14|-200"},
        {14, R"({"robbedSpecial": 12})", "event.random14_1|茶叶"},
        {14, R"({"robbedSpecial": [11]})", "event.random14_1|丝绸"},
        {14, "{}", ""},
        {15, R"({"priceRate": 2, "supSpecialId": 11, "sellCount": 4})", "event.random15|2|丝绸|4"},
        {15, R"({"priceRate": 2, "supSpecialId": 11, "sellCount": 0})", "event.random15_1|2|丝绸"},
        {15, R"({"priceRate": 2, "supSpecialId": 11})", ""},
        {16, R"({"addedCopper": 80.9})", "event.random16|80"},
        {17, R"({"direction": 2, "pos": 3001})", ""},
        {0, "{}", ""},
        {18, "{}", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.event) + " " + row.store);
        eng::RefPtr<eng::Dictionary> store(testkit::parseObject(row.store));
        // A fresh text for each row, so arguments from an earlier row cannot slip into this one.
        SquareEventRules::WildLandText text;
        const bool shown = SquareEventRules::wildLandText(row.event, *store, products.get(), &text);
        // The return value must say whether there is a text. The contents are compared just when
        // it is true, as a refused event promises nothing about them.
        EXPECT_EQ(shown, *row.expected != '\0');
        if (shown) {
            EXPECT_EQ(describe(text), row.expected);
        }
    }
}

}  // namespace
