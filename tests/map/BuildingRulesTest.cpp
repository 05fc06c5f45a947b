/*
 * Checks the rules that turn server and table data into what a building on the board shows,
 * without opening a map. JSON text is parsed into engine objects, read into a BoardBuilding or
 * BoardSquares, and the results are compared with exact numbers and strings. The picture number
 * picks the places of plate, flag and loop, while the squares a building covers decide whether a
 * manor owns it.
 */
#include <gtest/gtest.h>

#include "Map/BoardBuilding.h"
#include "Map/BoardSquares.h"
#include "Map/BuildingArt.h"
#include "Map/CityOwnership.h"
#include "engine/base/Json.h"
#include "engine/base/Object.h"

namespace {
using eng::Point;

class BuildingRulesTest : public ::testing::Test {
protected:
    // Drained after each test, so that autoreleased objects do not pile up into the next one.
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }

    // The cast gives null when the JSON is not an object, and BoardBuilding::read has to refuse
    // null.
    static eng::Dictionary* row(const char* json) { return dynamic_cast<eng::Dictionary*>(eng::json::parse(json)); }
    static eng::Array* list(const char* json) { return dynamic_cast<eng::Array*>(eng::json::parse(json)); }

    // Sets only the type and the squares, which is enough for the ownership cases; the other
    // fields keep their defaults.
    static BoardBuilding city(std::vector<int> squares) {
        BoardBuilding building;
        building.type = 210;
        building.squares = std::move(squares);
        return building;
    }
};

// All values come as strings, as do the entries of both lists. The building's own square is the
// first one in "id", here 2020, so the order of that list must be kept.
TEST_F(BuildingRulesTest, ARowOfTextValuesReadsAsNumbers) {
    BoardBuilding building;
    std::string fault;
    ASSERT_TRUE(BoardBuilding::read(
        row(R"({"x": "2198", "y": "2061", "pic": "28", "type": "250", "id": ["2020", "2021"], "drop_cards": ["4", "104"]})"),
        &building, &fault));
    EXPECT_EQ(building.x, 2198);
    EXPECT_EQ(building.y, 2061);
    EXPECT_EQ(building.pic, 28);
    EXPECT_TRUE(building.isCity());
    EXPECT_EQ(building.ownSquare(), 2020);
    EXPECT_EQ(building.squares, (std::vector<int>{2020, 2021}));
    EXPECT_EQ(building.dropCards, (std::vector<int>{4, 104}));
}

// Each row lacks or spoils one thing only, so the reason can be compared word for word. A square
// is row x 100 + column: 5101 is row 51 of 50, and 2047 is column 47 of 46.
TEST_F(BuildingRulesTest, RowsThatCannotBePlacedAreRefusedWithTheirReason) {
    const struct {
        const char* json;
        const char* fault;
    } rows[] = {
        {R"({"y": "1", "pic": "5", "type": "10", "id": ["2020"]})", "no \"x\""},
        {R"({"x": "1", "y": "1", "pic": "5", "id": ["2020"]})", "no \"type\""},
        {R"({"x": "1", "y": "1", "pic": "5", "type": "10"})", "no squares in \"id\""},
        {R"({"x": "1", "y": "1", "pic": "5", "type": "10", "id": []})", "no squares in \"id\""},
        {R"({"x": "1", "y": "1", "pic": "5", "type": "10", "id": ["5101"]})", "square 5101 is off the board"},
        {R"({"x": "1", "y": "1", "pic": "5", "type": "10", "id": ["2047"]})", "square 2047 is off the board"},
    };
    for (const auto& bad : rows) {
        BoardBuilding building;
        std::string fault;
        EXPECT_FALSE(BoardBuilding::read(row(bad.json), &building, &fault)) << bad.json;
        EXPECT_EQ(fault, bad.fault);
    }
    // For a null row only the refusal is checked, not the text of the reason.
    std::string fault;
    BoardBuilding building;
    EXPECT_FALSE(BoardBuilding::read(nullptr, &building, &fault));
}

// 211 and 260 are near misses: neither a range test nor a test for multiples of ten would pass.
TEST_F(BuildingRulesTest, OnlyTheFiveCityKindsAreCities) {
    for (const int type : {210, 220, 230, 240, 250}) EXPECT_TRUE(BoardBuilding::isCityType(type)) << type;
    for (const int type : {0, 10, 200, 211, 260}) EXPECT_FALSE(BoardBuilding::isCityType(type)) << type;
}

// A plate narrower than 70 moves 15 to the left, and 69.5 shows that the width is not rounded
// first. In the listed pictures the flag stands 70 left of the wide plate and 2 below it, as 100 -
// 70 = 30 and 112 - 2 = 110 for picture 5; picture 30 differs, with its flag 4 above the plate.
// Picture 9 has no place of its own and falls back to (0, 2) and (0, 0).
TEST_F(BuildingRulesTest, PlatesAndFlagsSitByThePictureNumber) {
    const struct {
        int pic;
        Point wide, narrow, flag;
    } places[] = {
        {5, {100, 112}, {85, 112}, {30, 110}},   {8, {110, 112}, {95, 112}, {40, 110}},
        {28, {128, 132}, {113, 132}, {58, 130}}, {29, {124, 102}, {109, 102}, {54, 100}},
        {30, {102, 112}, {87, 112}, {32, 116}},  {31, {94, 112}, {79, 112}, {24, 110}},
        {33, {105, 127}, {90, 127}, {35, 125}},  {40, {125, 132}, {110, 132}, {55, 130}},
        {45, {92, 102}, {77, 102}, {22, 100}},   {9, {0, 2}, {-15, 2}, {0, 0}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.pic);
        EXPECT_EQ(BuildingArt::platePoint(place.pic, 70), place.wide);
        EXPECT_EQ(BuildingArt::platePoint(place.pic, 69.5f), place.narrow);
        EXPECT_EQ(BuildingArt::flagPoint(place.pic), place.flag);
    }
    EXPECT_EQ(BuildingArt::flagFrame(1), "MyBuildingFlag.png");
    EXPECT_EQ(BuildingArt::flagFrame(2), "MyBuildingFullFlag.png");
    EXPECT_EQ(BuildingArt::flagFrame(0), "");
    EXPECT_EQ(BuildingArt::plateFrame(2020), "CityN2020.png");
    EXPECT_EQ(BuildingArt::flagStars(3), "InterfaceUI/ControlPic/flagStars3.png");
}

TEST_F(BuildingRulesTest, FiveBuildingsPlayALoopAtTheirOwnPlace) {
    // An item of 200 x 160 has its middle at (100, 80), which is where the loop of picture 23 must
    // come out.
    const eng::Size item(200, 160);
    const struct {
        int pic;
        const char* firstFrame;
        Point point;
    } loops[] = {
        {21, "LTaction1.png", {123, 127}}, {23, "MXDaction1.png", {100, 80}}, {25, "WWQaction1.png", {85, 100}},
        {27, "NWMaction1.png", {95, 130}}, {36, "TYFaction1.png", {102, 105}},
    };
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.pic);
        const BuildingArt::Animation* animation = BuildingArt::animation(loop.pic);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(BuildingArt::animationFrame(*animation, 1), loop.firstFrame);
        EXPECT_EQ(BuildingArt::animationPoint(*animation, item), loop.point);
    }
    // Frame numbers are written without leading zeros, so the tenth frame simply ends in 10.
    EXPECT_EQ(BuildingArt::animationFrame(*BuildingArt::animation(36), 10), "TYFaction10.png");
    // 22 lies between two pictures with a loop, so the lookup has to match the exact number. Null
    // means that the building stands still.
    for (const int still : {1, 22, 28, 37}) EXPECT_EQ(BuildingArt::animation(still), nullptr) << still;
}

// State 0 is not owned, 1 owned, and 2 owned with a non-zero "updateFull", which may also come as
// text. In the last case the full manor on 3000 must be skipped, since it lies on neither square;
// a missing "hierarchy" gives grade 0.
TEST_F(BuildingRulesTest, AManorOnAnyOfTheBuildingsSquaresOwnsIt) {
    const struct {
        const char* manors;
        int flagState, grade;
    } cases[] = {
        {R"([])", 0, 0},
        {R"([{"id": 3000}])", 0, 0},
        {R"([{"id": 2026}])", 1, 0},                                          // no "updateFull"
        {R"([{"id": 2026, "updateFull": 0, "hierarchy": 2}])", 1, 2},
        {R"([{"id": 2027, "updateFull": 1, "hierarchy": 4}])", 2, 4},         // its second square
        {R"([{"id": 3000, "updateFull": 1}, {"id": 2026, "updateFull": "2"}])", 2, 0},
    };
    for (const auto& ownership : cases) {
        SCOPED_TRACE(ownership.manors);
        const CityOwnership owned = CityOwnership::of(city({2026, 2027}), list(ownership.manors));
        EXPECT_EQ(owned.flagState, ownership.flagState);
        EXPECT_EQ(owned.grade, ownership.grade);
    }
    // A missing manor list counts as no owner.
    EXPECT_FALSE(CityOwnership::of(city({2026}), nullptr).isOwned());
}

TEST_F(BuildingRulesTest, SquaresAreFoundByPositionAndTheirPopupTextsByKind) {
    const BoardSquares squares(list(R"([{"id": "2020", "name": "朝歌"}, {"id": "2026", "name": "西岐"},
                                         {"id": "2026", "name": "second"}])"));
    EXPECT_EQ(squares.posTransformIndex(2020), 0);
    EXPECT_EQ(squares.posTransformIndex(2026), 1);  // the first of equal ids
    EXPECT_EQ(squares.posTransformIndex(2021), -1);
    EXPECT_EQ(squares.squareAt(2021), nullptr);
    // A missing table behaves like an empty one and finds nothing.
    EXPECT_EQ(BoardSquares(nullptr).posTransformIndex(2020), -1);

    // The text is joined from the name, the grade of the type, and on a second line the element
    // with its effect. Type 20 with element 0 has none of these, so only the name is left, without
    // a line break.
    EXPECT_EQ(BoardSquares::popupText("朝歌", 250, 50), "朝歌 （主城）\n土属性（30％概率矿场双份收成）");
    EXPECT_EQ(BoardSquares::popupText("西岐", 220, 20), "西岐 （二级城）\n木属性（练兵经验+30%）");
    EXPECT_EQ(BoardSquares::popupText("荒原", 20, 0), "荒原");
    EXPECT_EQ(BoardSquares::gradeText(210), "（初级城）");
    EXPECT_EQ(BoardSquares::elementText(30), "水属性");
    EXPECT_EQ(BoardSquares::effectText(20), "（练兵经验+30％）");
    // An element outside the known ones gives an empty text and no brackets.
    EXPECT_EQ(BoardSquares::effectText(60), "");
}
}  // namespace
