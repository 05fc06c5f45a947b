// The duel ranking and the bean shop, opened from the hall's panel and answered by the peer.
#include <gtest/gtest.h>

#include <string>

#include "Battle/BuyMerchandise.h"
#include "Battle/FightRank.h"
#include "DuelPopupFixture.h"
#include "Frame/VelaSFSListener.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "engine/core/MenuItem.h"

namespace {

// Ten rankers, the player's own (fighter 12) at position 7.
std::string tenRankers() {
    std::string rows;
    for (int g = 0; g < 10; ++g) {
        if (g) rows += ",";
        // Index 6 carries the player's own id, so the own row has rank 7 and three rows below it.
        // The other ids start at 100 and cannot collide with 12.
        const int id = g == 6 ? 12 : 100 + g;
        rows += R"({"id": )" + std::to_string(id) + R"(, "rank": )" + std::to_string(g + 1) +
                R"(, "score": 500, "title": 2, "head": 1, "server": "一区", "nickname": "甲)" + std::to_string(g) + "\"}";
    }
    return R"({"rankers": [)" + rows + "]}";
}

class FightRankTest : public DuelPopupFixture {};

TEST_F(FightRankTest, TabsAskOncePerChangeAndTheOwnRowComesIntoView) {
    ASSERT_TRUE(openHall(R"({"ticket": "10"})"));
    // Opening the popup already sends the request for type 10, so the count starts at 1 before a
    // tab is touched.
    hall->createPKRankLayer(nullptr);
    FightRank* rank = popup<FightRank>();
    ASSERT_TRUE(rank);
    EXPECT_EQ(listener()->registry.fightRank, rank);
    ASSERT_EQ(peer->sendsOf("room.getFighterRank").size(), 1u);
    EXPECT_EQ(peer->sendsOf("room.getFighterRank")[0].params->intForKey("type"), 10);
    // Tag 10 is the tab already shown, and choosing it again must not send a second request.
    rank->requestData(testkit::findByTag(rank, 10));
    EXPECT_EQ(peer->sendsOf("room.getFighterRank").size(), 1u);

    reply("room.getFighterRank", tenRankers());
    auto* view = dynamic_cast<MyScrollView*>(rank->listView());
    ASSERT_TRUE(view);
    // Four rows fit the first view, so index 6 of ten lies below it and the list scrolls to -450,
    // the same value the rules test expects for that row.
    EXPECT_EQ(view->getContentOffset().y, -450.0f);
    // The own row has a different background from the other nine, which proves that it was matched
    // by fighter id and not by position.
    EXPECT_EQ(testkit::findByFrameName(view, "ImmortalWitsPic/phzjDK.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(view, "ImmortalWitsPic/phbrDK.png").size(), 9u);
    EXPECT_FALSE(testkit::findByText(view, "[" + VelaSFSListener::levelConvertTitle(2) + "]一区.甲6").empty());

    // Another tab asks again; an empty list empties the view, a broken one keeps it.
    rank->requestData(testkit::findByTag(rank, 20));
    ASSERT_EQ(peer->sendsOf("room.getFighterRank").size(), 2u);
    EXPECT_EQ(peer->sendsOf("room.getFighterRank")[1].params->intForKey("type"), 20);
    // This row has both score keys: the 0 for today has to be shown, not the 500.
    reply("room.getFighterRank", R"({"rankers": [{"id": 3, "score_today": 0, "score": 500}]})");
    EXPECT_FALSE(testkit::findByText(rank, "积分：0").empty());
    // A rankers value that is not an array must not tear down the list on screen. The same holds
    // for the reply below that brings just a message.
    reply("room.getFighterRank", R"({"rankers": "none"})");
    EXPECT_TRUE(rank->listView());
    reply("room.getFighterRank", R"({"message": "排行未开放"})");
    EXPECT_TRUE(shows("排行未开放"));
    EXPECT_TRUE(rank->listView());
    reply("room.getFighterRank", R"({"rankers": []})");
    EXPECT_FALSE(rank->listView());

    // The listener keeps a plain pointer to the open ranking in its registry. It has to be gone
    // once the popup is, or a later reply would reach a dead node.
    rank->closeButtonAfter(nullptr);
    frames(1);
    EXPECT_FALSE(listener()->registry.fightRank);
}

class BeanShopTest : public DuelPopupFixture {
protected:
    // The wallet is set through the hall: 150 beans and 5 more to collect. The shop asks for its
    // products when it opens, so the offers can be answered straight after. Null means that the
    // hall or the shop did not open.
    BuyMerchandise* openShop(const std::string& offersJson) {
        if (!openHall(R"({"bean": "150", "ticket": "4", "abled_award_bean": "5"})")) return nullptr;
        hall->createShopLayer(nullptr);
        BuyMerchandise* shop = popup<BuyMerchandise>();
        if (shop) reply("room.getShopProduct", R"({"shopProducts": )" + offersJson + "}");
        return shop;
    }
    // Null when the shop has no offers, since no list node is built then.
    eng::Node* list(BuyMerchandise* shop) const { return shop->getChildByTag(BuyMerchandise::kListTag); }
    // The dialog is looked up again on each call because it is created and removed several times
    // within one test. Call this while a dialog is open.
    eng::MenuItem* dialogButton(BuyMerchandise* shop, int tag) const {
        return dynamic_cast<eng::MenuItem*>(testkit::findByTag(shop->getChildByTag(BuyMerchandise::kDialogTag), tag));
    }
};

// Each offer covers one case for 100 gold and 150 beans: the first sells for both, the second is
// locked by level, the third has no purchases left and costs too many beans, the fourth costs too
// much gold, and the last has no prices. Tags follow the index: the index itself for the bean
// button, 1000 more for the gold button and 1100 more for the count label.
const char* const kOffers = R"([
    {"id": 1, "good_id": 10, "min_level": 1, "remain_time": 5, "limit": 8, "need_gold": 30, "need_bean": 2},
    {"id": 2, "good_id": 999, "min_level": 5, "remain_time": 5, "limit": 5, "need_gold": 30, "need_bean": 20},
    {"id": 3, "good_id": 70, "min_level": 1, "remain_time": 0, "limit": 3, "need_gold": 30, "need_bean": 200},
    {"id": 4, "good_id": 10, "min_level": 1, "remain_time": 2, "limit": 2, "need_gold": 300, "need_bean": 1},
    {"id": 5, "min_level": 1}])";

TEST_F(BeanShopTest, OffersShowLocksAndTheDialogFollowsPricesWalletAndLimits) {
    BuyMerchandise* shop = openShop(kOffers);
    ASSERT_TRUE(shop);
    EXPECT_EQ(peer->sendsOf("room.getShopProduct").size(), 1u);
    ASSERT_TRUE(list(shop));
    EXPECT_EQ(text(shop->getChildByTag(BuyMerchandise::kWalletTag), BuyMerchandise::kBeanLabelTag), "150");
    // Five offers: three rows, the filler in the right cell of the last.
    auto fillers = testkit::findByFrameName(list(shop), "ImmortalWitsPic/jqqd.png");
    ASSERT_EQ(fillers.size(), 1u);
    EXPECT_EQ(fillers[0]->getPosition(), eng::Point(296, 0));
    // Title level 3: the offer from level 5 is locked, its unknown treasure nameless, its
    // bean button there.
    EXPECT_FALSE(testkit::findByTag(list(shop), 1001));
    EXPECT_TRUE(testkit::findByTag(list(shop), 1000));
    EXPECT_EQ(testkit::findByFrameName(list(shop), "ImmortalWitsPic/lssdDT.png").size(), 1u);
    // The label shows purchases made against the limit: 8 - 5 left = 3.
    EXPECT_EQ(text(list(shop), 1100), "3/8");

    struct Case {
        int button;
        const char* refusal;  // null: the dialog opens
    } refusals[] = {{1002, "您购买次数已使用完"}, {1003, "元宝不足"}, {2, "仙豆不足"}};
    // Each button fails for its own reason. Offer 2 is affordable at 30 gold but has 0 purchases
    // left, and offer 3 has two left but costs 300. The bean button of offer 2 reports missing
    // beans, 200 against 150, although its purchases are used up as well.
    for (const Case& c : refusals) {
        shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), c.button));
        EXPECT_TRUE(shows(c.refusal)) << c.button;
        EXPECT_FALSE(shop->getChildByTag(BuyMerchandise::kDialogTag)) << c.button;
    }

    // Gold 30 each with 100 gold and 5 left: all three affordable, ten not.
    shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), 1000));
    // Tag 103 is 100 plus the three that 100 gold buys at 30 each, so finding the button by this
    // tag already checks the quantity.
    ASSERT_TRUE(dialogButton(shop, 103));
    EXPECT_TRUE(dialogButton(shop, 103)->isEnabled());
    EXPECT_FALSE(dialogButton(shop, 10)->isEnabled());
    EXPECT_FALSE(testkit::findByFrameName(dialogButton(shop, 10), "InterfaceUI/Mall/buyNum10.png").empty());
    // closeButtonAfter goes by its sender: the dialog's own button, tag 456, closes just the
    // dialog, and the shop is used further below. With null it closes the shop itself.
    shop->closeButtonAfter(dialogButton(shop, 456));
    EXPECT_FALSE(shop->getChildByTag(BuyMerchandise::kDialogTag));

    // Beans 2 each with 150: a hundred are out of reach; the locked offer still sells for beans.
    shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), 0));
    // Ten cost 20 of the 150 beans, while a hundred would cost 200.
    EXPECT_TRUE(dialogButton(shop, 10)->isEnabled());
    EXPECT_FALSE(dialogButton(shop, 200)->isEnabled());
    EXPECT_FALSE(testkit::findByFrameName(dialogButton(shop, 200), "InterfaceUI/Mall/yibai.png").empty());
    shop->closeButtonAfter(dialogButton(shop, 456));
    shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), 1));
    EXPECT_TRUE(shop->getChildByTag(BuyMerchandise::kDialogTag));
}

TEST_F(BeanShopTest, BuyingForGoldAndBeansUpdatesWalletsLimitsAndShowsTheGain) {
    BuyMerchandise* shop = openShop(kOffers);
    ASSERT_TRUE(shop);
    shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), 1000));
    // The request is built from the offer chosen before and the button's tag: type 10 for gold,
    // the offer's id 1, and 103 - 100 = 3 as the count.
    shop->clickExchangeRequest(dialogButton(shop, 103));
    auto buys = peer->sendsOf("room.buyShopProduct");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].params->intForKey("type"), 10);
    EXPECT_EQ(buys[0].params->intForKey("id"), 1);
    EXPECT_EQ(buys[0].params->intForKey("count"), 3);

    // A refusal leaves the purchase pending as well as the dialog open: the next reply is applied
    // although no new request was sent.
    reply("room.buyShopProduct", R"({"message": "商品已下架"})");
    EXPECT_TRUE(shows("商品已下架"));
    EXPECT_TRUE(shop->getChildByTag(BuyMerchandise::kDialogTag));
    EXPECT_EQ(player()->gold, 100);

    // addedGold is a signed change, so 100 - 90 leaves 10. Purchases left fall by the count that
    // was sent, 5 - 3 = 2, and the label becomes 6/8.
    reply("room.buyShopProduct", R"({"addedGold": -90, "spId": 10})");
    EXPECT_EQ(player()->gold, 10);
    EXPECT_EQ(text(list(shop), 1100), "6/8");
    EXPECT_EQ(text(shop->getChildByTag(BuyMerchandise::kWalletTag), BuyMerchandise::kGoldLabelTag), "10");
    // The hall's panel has its own gold label and must follow along with the shop's.
    EXPECT_EQ(walletText(ImmortalAssembly::kGoldLabelTag), "10");
    EXPECT_FALSE(shop->getChildByTag(BuyMerchandise::kDialogTag));
    EXPECT_TRUE(popup<GainBoxLayer>());
    // The same reply again applies nothing.
    reply("room.buyShopProduct", R"({"addedGold": -90, "spId": 10})");
    EXPECT_EQ(player()->gold, 10);
    EXPECT_EQ(text(list(shop), 1100), "6/8");

    // Ten bought with two purchases left (the server allowed it): none left, never fewer.
    player()->gold = 1000;
    shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), 1000));
    EXPECT_FALSE(dialogButton(shop, 10)->isEnabled());
    // The handler is called directly, which gets past the disabled button. Subtracting would give
    // 2 - 10 = -8, and the result has to stop at 0.
    shop->clickExchangeRequest(dialogButton(shop, 10));
    reply("room.buyShopProduct", R"({"addedGold": -300, "spId": 10})");
    EXPECT_EQ(dynamic_cast<eng::Dictionary*>(shop->offers()->objectAtIndex(0))->intForKey("remain_time"), 0);
    EXPECT_EQ(text(list(shop), 1100), "8/8");

    // Ten for beans.
    shop->buyMerchandiseButtomAfter(testkit::findByTag(list(shop), 0));
    shop->clickExchangeRequest(dialogButton(shop, 10));
    ASSERT_EQ(peer->sendsOf("room.buyShopProduct").size(), 3u);
    EXPECT_EQ(peer->sendsOf("room.buyShopProduct")[2].params->intForKey("type"), 20);
    reply("room.buyShopProduct", R"({"addedBean": -20, "spId": 10})");
    // Ten at 2 beans each cost 20, so 150 becomes 130. The count lives in the hall as a number and
    // in the fighter record as a string, and both have to change or a popup opened later would
    // show the old amount.
    EXPECT_EQ(hall->beanCount, 130);
    EXPECT_EQ(hall->fighterRecord()->stringForKey("bean"), "130");
    EXPECT_EQ(walletText(ImmortalAssembly::kBeanLabelTag), "130");
}

TEST_F(BeanShopTest, TapsReachTheOffersAndTheDialog) {
    BuyMerchandise* shop = openShop(kOffers);
    ASSERT_TRUE(shop);
    frames(1);
    // The other tests call the handlers themselves. Here the tap has to find its button, so a
    // layer in front that swallows touches would fail the test.
    testkit::tapNode(testkit::findByTag(list(shop), 0));
    ASSERT_TRUE(shop->getChildByTag(BuyMerchandise::kDialogTag));
    frames(1);
    testkit::tapNode(dialogButton(shop, 1));
    ASSERT_EQ(peer->sendsOf("room.buyShopProduct").size(), 1u);
    // The dialog was opened by the bean button, and the quantity button must still send type 20:
    // the currency is remembered from the first tap.
    EXPECT_EQ(peer->sendsOf("room.buyShopProduct")[0].params->intForKey("type"), 20);
    EXPECT_EQ(peer->sendsOf("room.buyShopProduct")[0].params->intForKey("count"), 1);
}

TEST_F(BeanShopTest, CollectingBeansOnceRemovesTheCollectButton) {
    BuyMerchandise* shop = openShop("[]");
    ASSERT_TRUE(shop);
    // An empty list of offers builds no list node, yet the rest of the shop, including the collect
    // button, is there.
    EXPECT_FALSE(list(shop));
    ASSERT_TRUE(shop->getChildByTag(BuyMerchandise::kCollectMenuTag));
    EXPECT_TRUE(shop->getChildByTag(BuyMerchandise::kBeanAnimationTag));
    // The glow starts again after each growth.
    advance(2.5);
    EXPECT_TRUE(shop->getChildByTag(BuyMerchandise::kGlowTag));

    shop->beanReceiveButtonAfter(nullptr);
    EXPECT_EQ(peer->sendsOf("room.getBean").size(), 1u);
    // The reply's 5 beans are added to the 150, and the record's collectable amount goes to 0.
    reply("room.getBean", R"({"addedBean": 5})");
    EXPECT_TRUE(shows("您已成功领取 5 仙豆"));
    EXPECT_EQ(hall->beanCount, 155);
    EXPECT_EQ(hall->fighterRecord()->stringForKey("abled_award_bean"), "0");
    EXPECT_EQ(text(shop->getChildByTag(BuyMerchandise::kWalletTag), BuyMerchandise::kBeanLabelTag), "155");
    EXPECT_FALSE(shop->getChildByTag(BuyMerchandise::kCollectMenuTag));
    EXPECT_FALSE(shop->getChildByTag(BuyMerchandise::kGlowTag));
    // A repeated reply must not pay again, so the count stays at 155.
    reply("room.getBean", R"({"addedBean": 5})");
    EXPECT_EQ(hall->beanCount, 155);

    // A shop opened again offers no collection.
    shop->closeButtonAfter(nullptr);
    hall->createShopLayer(nullptr);
    frames(1);
    EXPECT_FALSE(popup<BuyMerchandise>()->getChildByTag(BuyMerchandise::kCollectMenuTag));
}

}  // namespace
