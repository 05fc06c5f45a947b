// The arena's points shop: the goods in pages of nine, choosing a good by its kind, the
// quantity buttons, the exchange and what it leaves of the points.
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"

using arenatest::ArenaFixture;

// Opens the shop and checks the layout, the icon of each kind and the second opening. The goods
// are looked up by their id, which is also the tag of their button.
TEST_F(ArenaFixture, FourteenGoodsFillTwoPagesOfTheGrid) {
    Arena* arena = open();
    eng::Node* shop = openShop(arena);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(server.last("pvp!listConvertibleGoods").method, "GET");
    ASSERT_EQ(arena->goods()->count(), 14u);
    auto* view = dynamic_cast<MyScrollView*>(shop->getChildByTag(Arena::kGoodsViewTag));
    ASSERT_NE(view, nullptr);
    // Fourteen goods begin a second page, so the container is 2 * 480 wide while the view shows
    // one page.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().width, 960);
    EXPECT_FLOAT_EQ(view->getViewSize().width, 480);
    // The ninth good closes the first page; the tenth opens the second at its top left.
    EXPECT_EQ(good(shop, 2104)->getPosition(), eng::Point(12, 365));
    EXPECT_EQ(good(shop, 2050)->getPosition(), eng::Point(322, 29));
    EXPECT_EQ(good(shop, 2060)->getPosition(), eng::Point(492, 365));
    // The last of the fourteen, in the middle of page two's second row.
    EXPECT_EQ(good(shop, 2303)->getPosition(), eng::Point(647, 197));
    // Each kind shows its own icon; a card the player owns none of carries the new mark.
    EXPECT_FALSE(testkit::findByFrameName(good(shop, 2030), "InterfaceUI/TitlePic/YYLelePic30.png").empty());
    EXPECT_FALSE(testkit::findByFrameName(good(shop, 810), "OtherPic/PropNamePic/PropName810.png").empty());
    EXPECT_FALSE(testkit::findByFrameName(good(shop, 2080), "InterfaceUI/ControlPic/VigourIcon.png").empty());
    // Four stars, as card 104 has in the card table.
    EXPECT_EQ(testkit::findByFrameName(good(shop, 2104), "InterfaceUI/ControlPic/Stars.png").size(), 4u);
    EXPECT_FALSE(testkit::findByFrameName(good(shop, 2104), "InterfaceUI/ControlPic/NewCion.png").empty());
    // The id written as a sum is 2104 again. Its picture is h104, so a card good's id is the
    // card's own plus 2000.
    EXPECT_EQ(testkit::findByFrameName(good(shop, 2101 + 3), "OtherPic/CardsHeadPic/h104.pvr.ccz").size(), 1u);
    EXPECT_EQ(textOf(shop, Arena::kPointsLabelTag), "300");
    // Closing and opening again asks no second time.
    arena->removeLayer(nullptr);
    EXPECT_EQ(arena->getChildByTag(Arena::kShopLayerTag), nullptr);
    arena->clickNavigationButtonAfter(nullptr);
    EXPECT_NE(arena->getChildByTag(Arena::kShopLayerTag), nullptr);
    EXPECT_EQ(server.count("pvp!listConvertibleGoods"), 1u);
}

// Chooses one good of each kind in the same open shop, so each case also checks that the one
// before leaves nothing behind in name, text or buttons.
TEST_F(ArenaFixture, ChoosingAGoodShowsItsTextAndItsQuantities) {
    Arena* arena = open();
    eng::Node* shop = openShop(arena);
    const float centre = director().winSize().width / 2;
    const struct {
        int goodId;
        bool card;
        const char* name;
        const char* description;
    } cases[] = {
        {2104, true, "黄飞虎", "金系4星卡牌"}, {10, false, "财神珠", "行走时每步获得铜钱"},
        {2030, false, "水元素", "元素说明"},    {2060, false, "元宝", "元宝说明"},
        {2070, false, "铜钱", "铜钱说明"},      {2080, false, "行动点", "行动点说明"},
        {120, false, "七香车", "选择骰子的点数"},  {2303, true, "", ""},  // a card type the table lacks
    };
    for (const auto& c : cases) {
        arena->clickProductButtonAfter(good(shop, c.goodId));
        EXPECT_EQ(arena->chosenGood(), c.goodId);
        EXPECT_TRUE(good(shop, c.goodId)->isSelected()) << c.goodId;
        EXPECT_EQ(arena->cardGood(), c.card) << c.goodId;
        EXPECT_EQ(arena->chosenName(), c.name) << c.goodId;
        EXPECT_EQ(arena->descriptionLabel()->getString(), c.description) << c.goodId;
        EXPECT_EQ(arena->detailButton()->isVisible(), c.card) << c.goodId;
        // Cards are exchanged one at a time, so their single button stands in the centre. For
        // other goods it moves 180 to the left to make room for those for 5 and 10.
        EXPECT_FLOAT_EQ(arena->quantityButton(1)->getPositionX(), c.card ? centre : centre - 180) << c.goodId;
        EXPECT_EQ(arena->quantityButton(5)->isVisible(), !c.card) << c.goodId;
        EXPECT_EQ(arena->quantityButton(10)->isVisible(), !c.card) << c.goodId;
    }
    // Only the last chosen good stays selected.
    EXPECT_FALSE(good(shop, 2104)->isSelected());
    // The price belongs to good 2303, the last one chosen.
    EXPECT_EQ(arena->chosenPrice(), 200);
}

// The player has 300 points and spends them all, so having exactly enough must pass the check.
TEST_F(ArenaFixture, ExchangingACardAtItsFullPriceLeavesNoPoints) {
    Arena* arena = open();
    eng::Node* shop = openShop(arena);
    arena->clickProductButtonAfter(good(shop, 2104));
    arena->clickViewDetailButton(nullptr);
    ASSERT_EQ(detailAsked.size(), 1u);
    // The detail view gets the card's own id, 2104 - 2000 = 104, with level and hierarchy 0, as
    // the good is not a card from the player's collection.
    EXPECT_EQ(detailAsked[0].baseId, 104);
    EXPECT_EQ(detailAsked[0].level, 0);
    EXPECT_EQ(detailAsked[0].hierarchy, 0);

    const unsigned long before = listener()->routedCount();
    arena->clickExchangeRequest(arena->quantityButton(1));
    ASSERT_TRUE(routed(before));
    const testkit::RecordedRequest sent = server.last("pvp!exchange");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "item=2104&num=1");
    EXPECT_EQ(arena->points(), 0);
    // The shop and the arena behind it each have a points label under the same tag, and both must
    // follow.
    EXPECT_EQ(textOf(shop, Arena::kPointsLabelTag), "0");
    EXPECT_EQ(textOf(arena, Arena::kPointsLabelTag), "0");
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(arena).size(), 1u);
    // The reward popup applied the gains of the reply.
    EXPECT_EQ(player()->userTreasures ? player()->userTreasures->count() : 0u, 1u);
    // The reply once more is no second exchange.
    arena->exchangeRequestCompleteCallBack(testkit::parseObject(arenatest::fixture("pvp!exchange")));
    EXPECT_EQ(arena->points(), 0);
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(arena).size(), 1u);
}

// Both checks run before anything is sent: first that a good is chosen, then that its price times
// the quantity is covered.
TEST_F(ArenaFixture, AnExchangeNeedsAGoodAndThePoints) {
    Arena* arena = open();
    eng::Node* shop = openShop(arena);
    arena->clickExchangeRequest(arena->quantityButton(1));
    EXPECT_TRUE(says("请选择兑换物品！"));
    arena->clickProductButtonAfter(good(shop, 2060));  // 100 points each
    // Five at 100 points cost 500, more than the 300 held. One costs 100 and goes through.
    arena->clickExchangeRequest(arena->quantityButton(5));
    EXPECT_TRUE(says("积分不足！"));
    EXPECT_EQ(server.count("pvp!exchange"), 0u);
    arena->clickExchangeRequest(arena->quantityButton(1));
    ASSERT_TRUE(testkit::waitUntil([&] { return server.count("pvp!exchange") == 1; }));
    EXPECT_EQ(server.last("pvp!exchange").body, "item=2060&num=1");
    // The refused attempt with 5 must not linger in the quantity.
    EXPECT_EQ(arena->exchangeQuantity(), 1);
}

// The goods are read from "goods", which this reply does not have, so the shop stays closed and
// the arena remains usable.
TEST_F(ArenaFixture, AGoodsReplyWithoutItsListOpensNoShop) {
    server.reply("pvp!listConvertibleGoods", testkit::Reply::json(R"({"res": 0, "goodsList": []})"));
    Arena* arena = open();
    // The reply is still routed, so openShop() ends its wait normally and finds no layer.
    EXPECT_EQ(openShop(arena), nullptr);
    EXPECT_EQ(arena->getChildByTag(Arena::kListLayerTag) != nullptr, true);
    // Goods without an id or a price are left out of the list.
    arena->exchangeRequestCallBack(testkit::parseObject(
        R"({"goods": [{"goodId": 10}, {"pointForExchange": 5}, 4, {"goodId": 2060, "pointForExchange": 100}]})"));
    // Of the four entries only 2060 has both an id and a price, and one good is enough to open the
    // shop.
    ASSERT_EQ(arena->goods()->count(), 1u);
    EXPECT_NE(good(arena->getChildByTag(Arena::kShopLayerTag), 2060), nullptr);
}
