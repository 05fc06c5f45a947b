// The black market against the loopback server: the wares it shows, buying for copper or gold
// (exactly enough, one short), the reward popup of the one purchase a visit, a failed purchase.
#include <gtest/gtest.h>

#include "Frame/PlayerStock.h"
#include "Map/BlackMarket.h"
#include "Map/WildCaseRetry.h"
#include "Other/Layout.h"
#include "Other/PropsBox.h"
#include "engine/ui/LabelTTF.h"
#include "tests/places/PlaceFixture.h"

namespace {

// Tests reach a ware by its place, counted from 1, and not by its treasure id: in the list 10, 20
// the ware at place 2 is treasure 20.
class BlackMarketTest : public placestest::PlaceFixture {
protected:
    BlackMarket* open(const std::string& treasures) {
        // The RefPtr keeps the parsed list alive until the scene has been built and run.
        eng::RefPtr<eng::Array> list(testkit::parseArray(treasures));
        return run<BlackMarket>(BlackMarket::scene(list.get()));
    }
    static void select(BlackMarket* market, int number) {
        PropsBox* box = market->cell(number);
        // A failed ASSERT leaves only this helper, before the null box is used; the calling test
        // goes on.
        ASSERT_NE(box, nullptr) << number;
        // The selection takes the ware's own menu item, whose tag is the place number.
        market->selectProp(box->menuItem);
    }
    // Reads the player's treasures at the moment of the call, so it shows what a purchase has just
    // changed.
    int held(int treasure) const { return WildCaseRetry::heldQuantity(player()->userTreasures.get(), treasure); }
};

TEST_F(BlackMarketTest, UnknownTreasuresAreLeftOutAndTheNextWareTakesTheirPlace) {
    BlackMarket* market = open("[10, 77, 20, 30]");
    ASSERT_NE(market, nullptr);
    // Three of four entries remain. The places are numbered after 77 has dropped out, so 20 stands
    // at place 2 and no gap is left.
    ASSERT_EQ(market->wareList()->count(), 3u);
    EXPECT_TRUE(logged("黑市：法宝 77 不在法宝表中"));
    const int ids[] = {10, 20, 30};
    const bool gold[] = {true, false, true};  // "black_unit" 20 and 1 are gold, 2 copper
    for (int n = 1; n <= 3; ++n) {
        PropsBox* box = market->cell(n);
        ASSERT_NE(box, nullptr) << n;
        EXPECT_EQ(box->id, ids[n - 1]);
        EXPECT_EQ(box->isGold, gold[n - 1]) << n;
        EXPECT_EQ(box->menuItem->getTag(), n);
    }
    EXPECT_EQ(market->cell(2)->price, 800);
    EXPECT_EQ(market->cell(1)->getPosition(), layout::designPoint(90, 470));
    EXPECT_EQ(market->cell(3)->getPosition(), layout::designPoint(416, 470));
    // A place past the last ware gives null, not a neighbouring ware.
    EXPECT_EQ(market->cell(4), nullptr);

    select(market, 2);
    EXPECT_EQ(market->selection(), 2);
    EXPECT_TRUE(market->cell(2)->menuItem->isSelected());
    EXPECT_EQ(market->nameLabel()->getString(), "乾坤图");
    EXPECT_EQ(market->descriptionLabel()->getString(), "\t乾坤");
    // Only one ware is selected at a time: choosing place 1 has to release the item at place 2.
    select(market, 1);
    EXPECT_FALSE(market->cell(2)->menuItem->isSelected());
    EXPECT_TRUE(market->cell(1)->menuItem->isSelected());
}

TEST_F(BlackMarketTest, ACopperWareNeedsItsWholePriceAndTheRewardShowsOnlyTheTreasure) {
    BlackMarket* market = open("[10, 20]");
    // With nothing selected the purchase stops at a message.
    market->buyGoods(nullptr);
    EXPECT_EQ(popText(), "您还未选择商品");
    closeBoxes();

    select(market, 2);
    // One copper below the price of 800. The refusal is made on the client, which the request
    // count of 0 below confirms.
    player()->copper = 799;
    market->buyGoods(nullptr);
    EXPECT_EQ(popText(), "您的铜钱不够");
    closeBoxes();
    EXPECT_EQ(server.count("city!buyHS"), 0u);

    player()->copper = 800;
    player()->gold = 5;
    // Besides the price the reply carries 3 gold and card 1. Neither belongs to a treasure bought
    // for copper, so the checks below expect both to be dropped.
    server.reply("city!buyHS", testkit::Reply::json(R"({"res": 0, "addedCopper": -800, "addedGold": 3, "card": 1})"));
    sendAndWait("city!buyHS", [&] { market->buyGoods(nullptr); });
    // The request names the treasure id 20, not place 2.
    EXPECT_EQ(server.last("city!buyHS").body, "proId=20");
    EXPECT_EQ(listener()->registry.blackMarket, market);
    // 800 - 800 = 0: holding exactly the price is enough.
    EXPECT_EQ(player()->copper, 0);
    EXPECT_EQ(player()->gold, 5);  // a gain the reply carries is not the purchase's
    EXPECT_EQ(held(20), 1);
    EXPECT_EQ(PlayerStock(*player()).ownedCard(1), nullptr);
    // A sold ware leaves its place empty, and the selection falls back to 0, which stands for
    // none.
    EXPECT_EQ(market->cell(2), nullptr);
    EXPECT_EQ(market->selection(), 0);
    EXPECT_EQ(market->purchasesLeft(), 0);
    EXPECT_EQ(market->descriptionLabel()->getString(), "");
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), 7);
    // The one cell is the treasure; the gold and the card of the reply get none.
    EXPECT_EQ(popup->getCells()->count(), 1u);
    // The one purchase of the visit made, closing the popup goes back to the board.
    ASSERT_TRUE(closeRewardPopup());
    EXPECT_TRUE(backOnMap());
}

TEST_F(BlackMarketTest, AGoldWareShortOfGoldOffersTheTopUp) {
    BlackMarket* market = open("[10, 30]");
    select(market, 1);
    // One gold below the price of 2000, with plenty of copper beside it: copper must not stand in
    // for gold.
    player()->gold = 1999;
    player()->copper = 1000000;
    market->buyGoods(nullptr);
    EXPECT_EQ(warnText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("city!buyHS"), 0u);
    closeBoxes();

    // The same selection is still in force after the box closes, so the second attempt needs no
    // new choice.
    player()->gold = 2000;
    server.reply("city!buyHS", testkit::Reply::json(R"({"res": 0, "addedGold": -2000})"));
    sendAndWait("city!buyHS", [&] { market->buyGoods(nullptr); });
    EXPECT_EQ(server.last("city!buyHS").body, "proId=10");
    EXPECT_EQ(player()->gold, 0);
    // A gold ware leaves the copper alone.
    EXPECT_EQ(player()->copper, 1000000);
    EXPECT_EQ(held(10), 1);
}

TEST_F(BlackMarketTest, AFailedPurchaseChangesNothing) {
    BlackMarket* market = open("[30]");
    select(market, 1);
    player()->gold = 100;
    // The reply names an amount although its result is not 0. Only a result of 0 may touch the
    // stock, so the gold stays at 100 and does not fall to 70.
    server.reply("city!buyHS", testkit::Reply::json(R"({"res": 2, "addedGold": -30})"));
    sendAndWait("city!buyHS", [&] { market->buyGoods(nullptr); });
    EXPECT_EQ(popText(), "购买失败,请重新选择购买");
    EXPECT_EQ(player()->gold, 100);
    EXPECT_NE(market->cell(1), nullptr);
    // Ware, selection and the visit's one purchase all survive the failure, so the player can try
    // again.
    EXPECT_EQ(market->selection(), 1);
    EXPECT_EQ(market->purchasesLeft(), 1);
    EXPECT_TRUE(shownOf<GainBoxLayer>().empty());
    EXPECT_EQ(held(30), 0);
}

TEST_F(BlackMarketTest, ALongListGoesOnInASecondRow) {
    // An entry may be a bare id or an object with an id, and a treasure listed twice gets a place
    // for each entry.
    BlackMarket* market = open(R"([10, 20, 30, {"id": 10}])");
    ASSERT_NE(market->cell(4), nullptr);
    EXPECT_EQ(market->cell(4)->id, 10);
    // Place 4 has the x of place 1 again and a y larger by 170 (470 to 640): a row holds three
    // wares.
    EXPECT_EQ(market->cell(4)->getPosition(), layout::designPoint(90, 640));
}

}  // namespace
