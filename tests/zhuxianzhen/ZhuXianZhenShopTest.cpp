// The ZhuXianZhen points shop: its pages, a chosen good's texts, the confirm box's quantities,
// the exchange and its refusals.
#include <gtest/gtest.h>

#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "ZhuXianZhenFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"

using zxztest::ZhuXianZhenFixture;

namespace {
// Null when the shop is missing or the tagged child is no MyScrollView, so a test can assert on
// the result before using it.
MyScrollView* goodsView(eng::Node* shop) {
    return dynamic_cast<MyScrollView*>(shop ? shop->getChildByTag(ZhuXianZhen::kShopViewTag) : nullptr);
}
}  // namespace

class ZhuXianZhenPointsShop : public ZhuXianZhenFixture {
protected:
    // The shop is looked up by tag after the click has gone through andReply. A reply that opens
    // no shop therefore comes back as null, which the last test relies on.
    eng::Node* openShop(ZhuXianZhen* screen) {
        andReply([&] { screen->clickConvertRewardButtonAfter(nullptr); });
        return screen->getChildByTag(ZhuXianZhen::kShopTag);
    }
    // A good's button carries its goodId as its tag. The search starts at the scroll view, so a
    // label or button elsewhere in the shop with the same number is not picked up.
    static eng::MenuItem* good(eng::Node* shop, int goodId) {
        MyScrollView* view = goodsView(shop);
        return dynamic_cast<eng::MenuItem*>(view ? testkit::findByTag(view, goodId) : nullptr);
    }
    // The confirm box tags each quantity button with the amount it stands for: 1, 10 or 100. The
    // box must be open when this is called.
    static eng::MenuItem* quantity(ZhuXianZhen* screen, int n) {
        return dynamic_cast<eng::MenuItem*>(testkit::findByTag(screen->getChildByTag(ZhuXianZhen::kExchangeBoxTag), n));
    }
};

// A page is 480 wide and holds nine goods, so the container's width shows the page count: ten
// goods need a second page (960), nine fill one (480), none leave a width of 0.
TEST_F(ZhuXianZhenPointsShop, TenGoodsLieOnTwoPagesNineOnOneNoneOnNone) {
    const struct {
        int goods;
        float width;
    } cases[] = {{10, 960}, {9, 480}, {0, 0}};
    for (const auto& c : cases) {
        std::string list = "[";
        // The comma goes before each entry but the first. All entries share one goodId, so the
        // count checked below also shows that repeated ids are kept as separate goods.
        for (int k = 0; k < c.goods; ++k) list += (k ? "," : "") + std::string(R"({"goodId": 2060, "pointForExchange": 5})");
        server.reply("zxz!listConvertibleGoods", testkit::Reply::json(R"({"res": 0, "goods": )" + list + "]}"));
        // Each case starts from an empty scene, so the screen of the case before cannot answer for
        // this one.
        scene->removeAllChildren();
        ZhuXianZhen* screen = open();
        eng::Node* shop = openShop(screen);
        ASSERT_NE(goodsView(shop), nullptr) << c.goods;
        EXPECT_FLOAT_EQ(goodsView(shop)->getContainer()->getContentSize().width, c.width) << c.goods;
        EXPECT_EQ(screen->shop().goods()->count(), static_cast<std::size_t>(c.goods));
    }
}

TEST_F(ZhuXianZhenPointsShop, TheStandInsGoodsAndTheirPagesSnap) {
    ZhuXianZhen* screen = open();
    eng::Node* shop = openShop(screen);
    EXPECT_EQ(server.last("zxz!listConvertibleGoods").method, "GET");
    ASSERT_EQ(screen->shop().goods()->count(), 10u);
    EXPECT_EQ(textOf(shop, ZhuXianZhen::kShopPointsTag), "260");
    EXPECT_FALSE(testkit::findByFrameName(shop, "OtherPic/PropPic/Prop80.png").empty());
    EXPECT_FALSE(testkit::findByFrameName(shop, "InterfaceUI/TitlePic/YYLelePic30.png").empty());
    MyScrollView* view = goodsView(shop);
    // A drag past 50 points turns to the second page; past the last page it snaps back.
    view->setContentOffset({-60, 0});
    screen->scrollViewMoveOver(view);
    // Pages count downwards from 0, so page times 480 gives the resting offset: page -1 rests at
    // -480.
    EXPECT_EQ(screen->shop().page(), -1);
    view->setContentOffset({-700, 0});
    screen->scrollViewMoveOver(view);
    EXPECT_EQ(screen->shop().page(), -1);
    // The snap back from -700 to -480 takes time, so the clock must move on before the offset is
    // read.
    advance(0.5);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -480);
    // -400 lies 80 points back from the second page's -480, more than the 50 needed to turn, so
    // the first page returns.
    view->setContentOffset({-400, 0});
    screen->scrollViewMoveOver(view);
    EXPECT_EQ(screen->shop().page(), 0);
    // The shop's close takes it away.
    screen->deleteParentClassLayer(testkit::findByFrameName(shop, "InterfaceUI/ControlPic/Close0.png").at(0)->getParent());
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kShopTag), nullptr);
}

TEST_F(ZhuXianZhenPointsShop, AChosenGoodShowsItsTextsAndACardOffersOnlyOne) {
    ZhuXianZhen* screen = open();
    eng::Node* shop = openShop(screen);
    screen->clickProductButtonAfter(good(shop, 80));
    EXPECT_EQ(screen->shop().selectedGood(), 80);
    EXPECT_EQ(textOf(shop, ZhuXianZhen::kShopNameTag), "玉麒麟");
    EXPECT_EQ(screen->shop().descriptionLabel()->getString(), "恢复体力");
    EXPECT_FALSE(screen->shop().detailButton()->isVisible());
    EXPECT_TRUE(good(shop, 80)->isSelected());

    // Choosing another good must also release the one chosen before, since only one may stay
    // selected.
    screen->clickProductButtonAfter(good(shop, 2104));
    EXPECT_FALSE(good(shop, 80)->isSelected());
    EXPECT_TRUE(screen->shop().cardGood());
    EXPECT_EQ(textOf(shop, ZhuXianZhen::kShopNameTag), "黄飞虎");
    EXPECT_TRUE(screen->shop().detailButton()->isVisible());
    screen->clickViewDetailButton(nullptr);
    ASSERT_EQ(detailAsked.size(), 1u);
    // The detail view is asked for the card's base id, 104, not for the shop's goodId 2104, and at
    // level 0 and hierarchy 0.
    EXPECT_EQ(detailAsked[0].baseId, 104);
    EXPECT_EQ(detailAsked[0].level, 0);
    EXPECT_EQ(detailAsked[0].hierarchy, 0);

    screen->clickExchangeButtonAfter(nullptr);
    eng::Node* box = screen->getChildByTag(ZhuXianZhen::kExchangeBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(testkit::findByText(box, "黄飞虎").empty());
    // A card can be taken one at a time, so the larger quantities are disabled and their price is
    // left out: 300 for one is shown, 3000 for ten is not.
    EXPECT_TRUE(quantity(screen, 1)->isEnabled());
    EXPECT_FALSE(quantity(screen, 10)->isEnabled());
    EXPECT_FALSE(quantity(screen, 100)->isEnabled());
    EXPECT_FALSE(testkit::findByText(box, "300").empty());
    EXPECT_TRUE(testkit::findByText(box, "3000").empty());
    screen->closeExchangeLayer(nullptr);
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kExchangeBoxTag), nullptr);
    // A good then is no card any more.
    screen->clickProductButtonAfter(good(shop, 2060));
    EXPECT_FALSE(screen->shop().cardGood());
    EXPECT_FALSE(screen->shop().detailButton()->isVisible());
}

TEST_F(ZhuXianZhenPointsShop, TheExchangeTakesExactlyThePointsItCosts) {
    ZhuXianZhen* screen = open();
    eng::Node* shop = openShop(screen);
    // With no good chosen yet, the exchange button only gives a message and no confirm box
    // appears.
    screen->clickExchangeButtonAfter(nullptr);
    EXPECT_TRUE(says("请选择需要兑换的物品"));
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kExchangeBoxTag), nullptr);

    screen->clickProductButtonAfter(good(shop, 2010));  // 20 points
    screen->clickExchangeButtonAfter(nullptr);
    // The quantities stay enabled whatever the points allow: 100 pieces at 20 cost 2000. The cost
    // is checked only when a quantity is clicked, and that refusal comes before any request is
    // sent.
    for (int n : {1, 10, 100}) EXPECT_TRUE(quantity(screen, n)->isEnabled()) << n;
    EXPECT_FALSE(testkit::findByText(screen->getChildByTag(ZhuXianZhen::kExchangeBoxTag), "2000").empty());
    screen->clickExchangeRequest(quantity(screen, 100));
    EXPECT_TRUE(says("积分不足！"));
    EXPECT_EQ(server.count("zxz!exchange"), 0u);

    // 13 of them cost all 260 points: allowed.
    const unsigned long before = listener()->routedCount();
    // The box has no button for 13, so a bare item carries that number as its tag, which is where
    // the screen reads the quantity from. 13 times 20 is 260, the exact balance, which tests the
    // edge of the points check.
    auto* thirteen = eng::MenuItem::create();
    thirteen->setTag(13);
    screen->clickExchangeRequest(thirteen);
    ASSERT_TRUE(routed(before));
    const testkit::RecordedRequest sent = server.last("zxz!exchange");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "item=2010&num=13");
    // A successful exchange closes the confirm box, shows the gain box, and brings the points down
    // in the screen's own label as well as in the shop's.
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kExchangeBoxTag), nullptr);
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(screen).size(), 1u);
    EXPECT_EQ(screen->points(), 0);
    EXPECT_EQ(textOf(screen, ZhuXianZhen::kPointsLabelTag), "0");
    EXPECT_EQ(textOf(shop, ZhuXianZhen::kShopPointsTag), "0");
    // The same reply again takes nothing more.
    screen->exchangeRequestCompleteCallBack(testkit::parseObject(zxztest::fixture("zxz!exchange")));
    EXPECT_EQ(screen->points(), 0);
}

TEST_F(ZhuXianZhenPointsShop, AShopReplyWithoutGoodsOpensNothing) {
    // Neither entry is usable: the first has no pointForExchange and the second is a bare number.
    // Both are dropped, yet the shop still opens, with no goods in it.
    server.reply("zxz!listConvertibleGoods", testkit::Reply::json(R"({"res": 0, "goods": [{"goodId": 80}, 3]})"));
    ZhuXianZhen* screen = open();
    eng::Node* shop = openShop(screen);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(screen->shop().goods()->count(), 0u);
    scene->removeAllChildren();
    server.reply("zxz!listConvertibleGoods", testkit::Reply::json(R"({"res": 0})"));
    screen = open();
    // Here the reply has no goods list at all, unlike the unusable entries above, and no shop is
    // added.
    EXPECT_EQ(openShop(screen), nullptr);
}
