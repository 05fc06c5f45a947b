// The illustration books' rules alone: entry lists by star and element, pages, cells and the
// snap of a drag that has come to rest.
#include <gtest/gtest.h>

#include "Cards/IllustrationRules.h"
#include "support/GameStateFixture.h"

namespace {
// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
std::vector<int> ids(const std::vector<BookEntry>& list) {
    std::vector<int> out;
    for (const BookEntry& e : list) out.push_back(e.id);
    return out;
}

// Ids run up from type * 10, so 13 rows of type 20 are 200 to 212, each with one star. With n = 0
// the text is an empty array.
eng::RefPtr<eng::Array> tableOfOneElement(int n, int type) {
    std::string json = "[";
    for (int i = 0; i < n; ++i) json += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(type * 10 + i) +
                                        R"(, "star": 1, "type": )" + std::to_string(type) + "}";
    return testkit::parseArray(json + "]");
}
}  // namespace

TEST(IllustrationRulesTest, EntriesRunFromTheHighestStarAndGroupByElement) {
    // The rows are mixed on purpose, and the last is a bare string, which has to be passed over
    // like the cards with a star or type outside the book.
    eng::RefPtr<eng::Array> table = testkit::parseArray(R"([
      {"id": 101, "star": 1, "type": 10}, {"id": 301, "star": 2, "type": 30}, {"id": 102, "star": 3, "type": 10},
      {"id": 201, "star": 3, "type": 20}, {"id": 103, "star": 1, "type": 10}, {"id": 501, "star": 5, "type": 50},
      {"id": 104, "star": 3, "type": 10}, {"id": 601, "star": 6, "type": 10}, {"id": 602, "star": 2, "type": 60},
      {"id": 603, "star": 0, "type": 40}, {"id": 401, "star": 4, "type": 40}, "not a card"
    ])");
    const CardBookLists lists = IllustrationRules::cardLists(table.get());
    // Cards of equal star keep the order of the table: 102 before 104 with three stars, then 101
    // before 103 with one.
    EXPECT_EQ(ids(lists.metal), (std::vector<int>{102, 104, 101, 103}));
    EXPECT_EQ(ids(lists.wood), (std::vector<int>{201}));
    EXPECT_EQ(ids(lists.water), (std::vector<int>{301}));
    EXPECT_EQ(ids(lists.fire), (std::vector<int>{401}));
    EXPECT_EQ(ids(lists.earth), (std::vector<int>{501}));
    // Star 6, type 60 and star 0 are in no list.
    EXPECT_EQ(ids(lists.all), (std::vector<int>{102, 104, 101, 103, 201, 301, 401, 501}));
    EXPECT_EQ(lists.metal.front().star, 3);
    // No table at all counts as an empty one.
    EXPECT_TRUE(IllustrationRules::cardLists(nullptr).all.empty());
}

TEST(IllustrationRulesTest, PagesCountAPartlyFilledPageAndNoneForNoEntries) {
    struct Case { int n, perPage, pages; };
    const Case cases[] = {{0, 12, 0}, {1, 12, 1}, {12, 12, 1}, {13, 12, 2}, {24, 12, 2}, {25, 12, 3},
                          {0, 9, 0},  {9, 9, 1},  {10, 9, 2},  {18, 9, 2}};
    for (const Case& c : cases) EXPECT_EQ(IllustrationRules::pages(c.n, c.perPage), c.pages) << c.n << "/" << c.perPage;
    EXPECT_EQ(IllustrationRules::cardLists(tableOfOneElement(12, 20).get()).wood.size(), 12u);
    // Takes the count from a real list rather than a literal: 13 cards at 12 a page round up to 2.
    EXPECT_EQ(IllustrationRules::pages(static_cast<int>(IllustrationRules::cardLists(tableOfOneElement(13, 20).get()).all.size()),
                                       IllustrationRules::kCardsPerPage), 2);
}

TEST(IllustrationRulesTest, CellsFillThreeColumnsThenRowsThenTheNextPage) {
    // Columns are 160 apart and rows 160 down, with 12 cells to a page. Index 11 is column 2, row
    // 3: 40 + 320 = 360 and 575 - 480 = 95. Index 12 starts again at the top, one page of 510
    // further right.
    const std::vector<eng::Point> cards = IllustrationRules::cardCells(14);
    EXPECT_EQ(cards[0], eng::Point(40, 575));
    EXPECT_EQ(cards[2], eng::Point(360, 575));
    EXPECT_EQ(cards[3], eng::Point(40, 415));
    EXPECT_EQ(cards[11], eng::Point(360, 95));
    EXPECT_EQ(cards[12], eng::Point(550, 575));  // the second page
    EXPECT_EQ(cards[13], eng::Point(710, 575));
    // Three rows of three, columns 170 and rows 176 apart. Index 4 is the middle cell, 7 + 170 =
    // 177 and 354 - 176 = 178.
    const std::vector<eng::Point> items = IllustrationRules::itemCells(10);
    EXPECT_EQ(items[0], eng::Point(7, 354));
    EXPECT_EQ(items[4], eng::Point(177, 178));
    EXPECT_EQ(items[8], eng::Point(347, 2));
    EXPECT_EQ(items[9], eng::Point(507, 354));
}

TEST(IllustrationRulesTest, DragsSnapByPageBeyondTheEndsToo) {
    // For the card book `page` and `expected` are page numbers, for the item books offsets in
    // points; `offset` is in points for both.
    struct Case { int page, offset, expected; };
    // The card book turns past 50 points from the page's offset.
    const Case cards[] = {{0, -40, 0}, {0, -50, 0}, {0, -60, -1}, {0, 40, 0}, {0, 60, 1},
                          {-1, -510 - 60, -2}, {-1, -510 + 60, 0}, {-1, -510 + 40, -1}};
    // The rule is given no page count, so it does not stop at the ends: from page 0 an offset of
    // 60 gives page 1, though pages to the right of the first are numbered -1 and down.
    for (const Case& c : cards) EXPECT_EQ(IllustrationRules::cardPageAfterDrag(c.page, c.offset), c.expected) << c.offset;
    // The item books turn past 30.
    const Case items[] = {{0, -30, 0}, {0, -31, -500}, {0, 31, 500}, {-500, -469, 0}, {-500, -531, -1000}, {-500, -520, -500}};
    // Measured from the current offset: from -500 an offset of -469 is 31 away and turns back to
    // 0, while -520 is only 20 away and stays.
    for (const Case& c : items) EXPECT_EQ(IllustrationRules::itemOffsetAfterDrag(c.page, c.offset), c.expected) << c.offset;
    for (int type : {10, 20, 40}) EXPECT_TRUE(IllustrationRules::shownTreasure(type));
    for (int type : {0, 1, 30, 50}) EXPECT_FALSE(IllustrationRules::shownTreasure(type));
}
