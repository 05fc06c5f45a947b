// The popups' arithmetic, apart from nodes.
#include <gtest/gtest.h>

#include "Battle/DuelPopupRules.h"
#include "support/GameStateFixture.h"

namespace {

// The first score key present in the row wins, even when its value is 0: with score_today 0 and
// score 500 the result is 0. A row with no score key at all also gives 0.
TEST(DuelPopupRules, RankerScoreTakesTheFirstScorePresent) {
    struct Case {
        const char* row;
        int score;
    } cases[] = {
        {R"({"score": 500})", 500},
        {R"({"score_today": 0, "score": 500})", 0},
        {R"({"score_yesterday": 7, "score": 500})", 7},
        {R"({"nickname": "甲"})", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(duelpopups::rankerScore(testkit::parseObject(c.row)), c.score) << c.row;
}

TEST(DuelPopupRules, OwnRowBeyondTheFirstViewScrollsToTheBottom) {
    // Rows count from 0. Row 6 of 10 has three rows below it, so the offset is -450, and the last
    // row gives 0. Row 3 is still inside a first view of four and gives no value, which is not the
    // same as an offset of 0.
    EXPECT_EQ(duelpopups::ownRowOffset(10, 6, 4), -450.0f);
    EXPECT_EQ(duelpopups::ownRowOffset(10, 9, 4), 0.0f);
    EXPECT_FALSE(duelpopups::ownRowOffset(10, 3, 4));
}

// For gold the third button offers the smaller of wallet / price and the purchases left, and its
// tag is 100 plus that number: 100 / 30 gives 3, so 103. Price 0 must not reach the division. For
// beans the third tag stays 200, and just the enabled flag follows the wallet.
TEST(DuelPopupRules, QuantityButtonsByPriceWalletAndPurchasesLeft) {
    struct Case {
        bool beans;
        int price, wallet, remaining;
        int thirdTag;
        bool tenOn, thirdOn;
    } cases[] = {
        {false, 30, 100, 5, 103, false, true},   // three affordable, ten not
        {false, 30, 1000, 5, 105, false, true},  // five purchases left
        {false, 10, 1000, 20, 120, true, true},
        {false, 0, 0, 4, 104, false, true},      // a free offer: every purchase left
        {true, 2, 150, 0, 200, true, false},     // a hundred would need 200 beans
        {true, 1, 100, 0, 200, true, true},
        {true, 20, 150, 0, 200, false, false},
    };
    for (const Case& c : cases) {
        const duelpopups::QuantityButtons b = c.beans ? duelpopups::beanButtons(c.price, c.wallet)
                                                      : duelpopups::goldButtons(c.price, c.wallet, c.remaining);
        EXPECT_EQ(b.one.tag, 1);
        EXPECT_EQ(b.ten.tag, 10);
        EXPECT_EQ(b.third.tag, c.thirdTag) << c.price << "/" << c.wallet;
        EXPECT_EQ(b.ten.enabled, c.tenOn) << c.price << "/" << c.wallet;
        EXPECT_EQ(b.third.enabled, c.thirdOn) << c.price << "/" << c.wallet;
        // The tag is all that a pressed button hands on, so decoding it must give back the
        // quantity the button was built with.
        EXPECT_EQ(duelpopups::purchaseQuantity(b.third.tag, c.beans), b.third.quantity);
    }
    EXPECT_EQ(duelpopups::goldButtons(30, 100, 5).third.price, 90);
}

// A row is 240 high and the last row lies at 0, so the first of three rows is at 480. The filler's
// index equals the number of offers, which can put it below the last row, at -240.
TEST(DuelPopupRules, OfferCellsTwoARowAndTheFillerAfterTheLast) {
    EXPECT_EQ(duelpopups::offerRows(5), 3);
    EXPECT_EQ(duelpopups::offerCell(0, 3), eng::Point(10, 480));
    EXPECT_EQ(duelpopups::offerCell(1, 3), eng::Point(296, 480));
    // Five offers: the filler takes the right cell of the third row; four: one row below.
    EXPECT_EQ(duelpopups::offerCell(5, 3), eng::Point(296, 0));
    EXPECT_EQ(duelpopups::offerCell(4, 2), eng::Point(10, -240));
}

// Cells count from 1 and fill a page of three by three from the top left. Cell 10 opens the second
// page, at 548 + 4 = 552.
TEST(DuelPopupRules, TicketGridPagesOfNine) {
    EXPECT_EQ(duelpopups::gridCell(1), eng::Point(4, 365));
    EXPECT_EQ(duelpopups::gridCell(3), eng::Point(370, 365));
    EXPECT_EQ(duelpopups::gridCell(4), eng::Point(4, 182));
    EXPECT_EQ(duelpopups::gridCell(10), eng::Point(552, 370));
    EXPECT_EQ(duelpopups::gridContentWidth(12), 1096.0f);
    EXPECT_EQ(duelpopups::gridContentWidth(9), 548.0f);
    EXPECT_EQ(duelpopups::gridContentWidth(0), 0.0f);
    // Pages count downwards from 0, and page -1 rests at -548. A drag of 60 from the resting place
    // turns the page, one of 40 does not.
    EXPECT_EQ(duelpopups::pageAfterDrag(0, -60, 2), -1);
    EXPECT_EQ(duelpopups::pageAfterDrag(0, -40, 2), 0);
    EXPECT_EQ(duelpopups::pageAfterDrag(-1, -548 + 60, 2), 0);
    // Neither before the first page nor past the last.
    EXPECT_EQ(duelpopups::pageAfterDrag(0, 60, 2), 0);
    EXPECT_EQ(duelpopups::pageAfterDrag(-1, -548 - 60, 2), -1);
}

TEST(DuelPopupRules, ExchangeableTreasuresAreOwnedStarOneAndTwo) {
    eng::Array* table = testkit::parseArray(
        R"([{"id": 10, "name": "财神珠", "star": 2}, {"id": 30, "star": 3}, {"id": 70, "name": "定风珠", "star": 1}])");
    eng::Array* owned = testkit::parseArray(
        R"([{"baseId": 30, "quantity": 4}, {"baseId": 70, "quantity": 3}, {"quantity": 9}, {"baseId": 999, "quantity": 1},
            {"baseId": 10, "quantity": 12}])");
    // The result keeps the order of the bag, so 70 comes before 10 although the table lists 10
    // first. Star 3, an entry without baseId and an id missing from the table all drop out.
    eng::Array* list = duelpopups::exchangeableTreasures(owned, table);
    ASSERT_EQ(list->count(), 2u);
    auto* first = dynamic_cast<eng::Dictionary*>(list->objectAtIndex(0));
    EXPECT_EQ(first->intForKey("id"), 70);
    EXPECT_EQ(first->stringForKey("name"), "定风珠");
    EXPECT_EQ(first->intForKey("quantity"), 3);
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(list->objectAtIndex(1))->intForKey("quantity"), 12);
    EXPECT_EQ(duelpopups::exchangeableTreasures(nullptr, table)->count(), 0u);
}

// The bubble grows more slowly than its text: a message three times as high, 84 against 28,
// stretches it to just 1.5.
TEST(DuelPopupRules, ChatBubblesGrowWithTheirMessage) {
    EXPECT_EQ(duelpopups::bubbleScale(28), 1.0f);
    EXPECT_FLOAT_EQ(duelpopups::bubbleScale(84), 1.5f);
    EXPECT_EQ(duelpopups::lineHeight(1), 149.0f);
    EXPECT_EQ(duelpopups::messageRise(1, 28), 46.0f);
    EXPECT_FLOAT_EQ(duelpopups::messageRise(1.5f, 84), 91.0f);
}

}  // namespace
