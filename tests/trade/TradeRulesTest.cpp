// The trade rules alone: discounts, strict numbers, offer states, merging, where cells stand,
// page snapping, the countdown's text and the carried list.
#include <gtest/gtest.h>

#include "City/TradeRules.h"
#include "City/WholeNumber.h"
#include "engine/base/Values.h"

namespace {

// Checks the trade rules as plain static functions, with no scene, player or server, so a failure
// here points at the rule and not at a screen. Most tests run samples chosen on both sides of a
// limit: a price below ten, a drag of exactly 30 points, a minute less one second. The cell and
// page tests pin the layout that the trade screens build on, and the last test works on an engine
// list as the player carries it.
TEST(TradeRulesTest, ADiscountTakesTheWholeTensOfThePrice) {
    struct Case { int price, tenths, shown; };
    // The price loses its last digit before the discount: 125 has 12 tens, times 8 is 96, not 100.
    // A price of 9 has no tens and becomes 0.
    const Case cases[] = {{125, 8, 96}, {125, 10, 120}, {500, 8, 400}, {9, 7, 0}, {300, 0, 0}, {1205, 5, 600}};
    for (const Case& c : cases) EXPECT_EQ(TradeRules::discounted(c.price, c.tenths), c.shown) << c.price << " " << c.tenths;
    // A price far outside the game's (a reply's) stops at the integer's bound.
    EXPECT_EQ(TradeRules::discounted(2147483647, 30), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(TradeRules::discounted(-2147483647 - 1, 30), -2147483647 - 1);
    EXPECT_EQ(TradeRules::limitedSellingPrice(700, 8), 560);
    // Here the fraction is dropped after multiplying: 655.5 times 0.9 is 589.95, so 589. Going by
    // whole tens would give 585.
    EXPECT_EQ(TradeRules::limitedSellingPrice(655.5, 9), 589);
}

TEST(TradeRulesTest, OnlyWholeNumbersAreRead) {
    eng::RefPtr<eng::Object> keep[] = {eng::String::create("110"), eng::String::create("-1"), eng::String::create("abc"),
                                       eng::String::create("12x"), eng::String::create(""), eng::Double::create(3),
                                       eng::Dictionary::create(), eng::String::create("99999999999"), eng::Double::create(3.5)};
    EXPECT_EQ(wholeNumber(keep[0].get()), 110);
    EXPECT_EQ(wholeNumber(keep[1].get()), -1);
    EXPECT_FALSE(wholeNumber(keep[2].get()));
    EXPECT_FALSE(wholeNumber(keep[3].get()));
    EXPECT_FALSE(wholeNumber(keep[4].get()));
    EXPECT_EQ(wholeNumber(keep[5].get()), 3);
    EXPECT_FALSE(wholeNumber(keep[6].get()));
    // Too large for a 32-bit int: the text is refused, not cut to the bound.
    EXPECT_FALSE(wholeNumber(keep[7].get()));
    EXPECT_FALSE(wholeNumber(keep[8].get()));  // a fraction is no whole number
    EXPECT_FALSE(wholeNumber(nullptr));
}

TEST(TradeRulesTest, OfferStatesAndTheSpecialtyOfAnOffer) {
    using Show = TradeRules::OfferShow;
    EXPECT_EQ(TradeRules::offerShow(0), Show::Cell);
    EXPECT_EQ(TradeRules::offerShow(-1), Show::Lock);
    EXPECT_EQ(TradeRules::offerShow(1), Show::Hidden);
    // Any state other than 0, -1 and 1 shows nothing, whether it is above or below them.
    EXPECT_EQ(TradeRules::offerShow(2), Show::Nothing);
    EXPECT_EQ(TradeRules::offerShow(-7), Show::Nothing);
    // The last two digits of the offer's number name the specialty: 110 gives 10 and 1260 gives
    // 60.
    EXPECT_EQ(TradeRules::specialtyOfOffer(110), 10);
    EXPECT_EQ(TradeRules::specialtyOfOffer(1260), 60);
}

TEST(TradeRulesTest, MergingMakesOneCellAKindInOrderOfFirstAppearance) {
    const std::vector<TradeRules::SellItem> items = {
        {501, 10, 400, 650}, {502, 20, 240, 420}, {503, 10, 500, 700}, {504, 10, 0, 650}};
    const std::vector<TradeRules::MergedCell> cells = TradeRules::merge(items);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].usId, 501);
    EXPECT_EQ(cells[0].num, 3);
    // The buying prices are summed item by item, 400 + 500 + 0, while the selling total is 650
    // times 3 even though item 503 has 700.
    EXPECT_EQ(cells[0].totalBuy, 900);
    EXPECT_EQ(cells[0].totalSell, 1950);  // the first item's price for all three
    EXPECT_EQ(cells[1].usId, 502);
    // The index of the kind's first item in the input list, not its id.
    EXPECT_EQ(cells[1].first, 1u);
    EXPECT_EQ(cells[1].num, 1);
    EXPECT_EQ(cells[1].totalSell, 420);
    EXPECT_TRUE(TradeRules::merge({}).empty());
}

TEST(TradeRulesTest, CellsStandByPagesAndRows) {
    struct Case { int k; eng::Point sell, bag, list; };
    // Three layouts by cell number from 1. Sell pages hold 6 cells, so cell 7 stands at -25 + 560
    // = 535; bag pages hold 9, so cell 10 stands at 2 + 480 = 482; list pages hold 10 in rows of
    // five, so cell 11 stands at 9 + 568 = 577.
    const Case cases[] = {
        {1, {-25, 230}, {2, 357}, {9, 120}},
        {3, {347, 230}, {332, 357}, {237, 120}},
        {4, {-25, 0}, {2, 187}, {351, 120}},
        {6, {347, 0}, {332, 187}, {9, 10}},
        {7, {535, 230}, {2, 17}, {123, 10}},
        {10, {535, 0}, {482, 357}, {465, 10}},
        {11, {721, 0}, {647, 357}, {577, 120}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TradeRules::sellCellPoint(c.k), c.sell) << c.k;
        EXPECT_EQ(TradeRules::bagCellPoint(c.k), c.bag) << c.k;
        EXPECT_EQ(TradeRules::listItemPoint(c.k), c.list) << c.k;
    }
    // Pages round up, and an empty list has none.
    EXPECT_EQ(TradeRules::pages(0, 6), 0);
    EXPECT_EQ(TradeRules::pages(6, 6), 1);
    EXPECT_EQ(TradeRules::pages(7, 6), 2);
    EXPECT_EQ(TradeRules::pages(10, 9), 2);
}

TEST(TradeRulesTest, ADragOfMoreThanThirtyPointsTurnsOnePage) {
    struct Case { int page, x, next; };
    // The drag is measured from the current page, not from 0: at -560, an offset of -530 is
    // exactly 30 back and stays, while -520 is 40 back and returns to 0.
    const Case cases[] = {{0, -31, -560}, {0, -30, 0}, {0, 20, 0}, {-560, -530, -560}, {-560, -520, 0}, {-560, -600, -1120}};
    for (const Case& c : cases) EXPECT_EQ(TradeRules::pageAfterDrag(c.page, c.x, 560), c.next) << c.page << " " << c.x;
    EXPECT_EQ(TradeRules::pageAfterDrag(0, -31, 480), -480);
}

TEST(TradeRulesTest, CountdownTexts) {
    // Negative seconds run up to the start, positive ones to the end. Minutes are whole, so 59
    // seconds read as 0, and exactly 0 gives an empty text.
    EXPECT_EQ(TradeRules::countdownText(-300), "5分后开始");
    EXPECT_EQ(TradeRules::countdownText(-59), "0分后开始");
    EXPECT_EQ(TradeRules::countdownText(59), "剩0分钟");
    EXPECT_EQ(TradeRules::countdownText(1800), "剩30分钟");
    EXPECT_EQ(TradeRules::countdownText(0), "");
}

TEST(TradeRulesTest, TheMiniMapHalvesTheBoard) {
    EXPECT_EQ(TradeRules::miniMapPlayerPoint({2268, 295}), eng::Point(1149, 175.5f));
    // The city's y runs downwards, so its half is taken from 1792, while the player's point is
    // only halved and shifted.
    EXPECT_EQ(TradeRules::miniMapCityPoint(2198, 2061), eng::Point(1144, 1792 - 1030.5f + 55));
}

TEST(TradeRulesTest, TheCarriedListLosesOnlyTheFirstEqualEntry) {
    eng::RefPtr<eng::Array> list(eng::Array::create());
    // The entries are doubles, as parsed replies may hold, and must still match the int asked for.
    for (int id : {10, 20, 10}) list->addObject(eng::Double::create(id));
    EXPECT_EQ(TradeRules::carriedCount(list.get(), 10), 2);
    EXPECT_TRUE(TradeRules::removeFirstCarried(list.get(), 10));
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(eng::readInt(list->objectAtIndex(0)), 20);
    EXPECT_EQ(eng::readInt(list->objectAtIndex(1)), 10);
    EXPECT_FALSE(TradeRules::removeFirstCarried(list.get(), 30));
    EXPECT_FALSE(TradeRules::removeFirstCarried(nullptr, 10));
    EXPECT_EQ(TradeRules::carriedCount(nullptr, 10), 0);
}

}  // namespace
