// The top-up screen on the loopback server: pages of products, the own pay box to both orders,
// the channel plug-in's payment, and the results that come back later.
#include <gtest/gtest.h>

#include "City/RechargePayForwarder.h"
#include "Frame/ActivityEntries.h"
#include "Frame/ReplyRoutes.h"
#include "MallFixture.h"
#include "Other/PopBox.h"
#include "engine/core/Director.h"
#include "engine/ui/LabelTTF.h"

using malltest::MallFixture;
using testkit::Reply;

namespace {

// Adds what the top-up tests share: opening the screen on a given product list, and counting the
// calls that reached the bridge.
class RechargeLayerTest : public MallFixture {
protected:
    RechargeLayer* open(const std::string& list) {
        server.reply("product!listProductsZFB", Reply::json(list));
        // Taken before the screen asks, so that a test can open a second screen and wait for that
        // one's own reply.
        const std::size_t sent = server.count("product!listProductsZFB");
        RechargeLayer* layer = RechargeLayer::create();
        scene->addChild(layer);  // entering asks for the list
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
        EXPECT_TRUE(waitForReply("product!listProductsZFB", sent + 1));
        return layer;
    }
    // Counts over the whole test. The record is not cleared between steps, so an unchanged count
    // means that no new call was made.
    std::size_t activityCalls(const std::string& method) const {
        std::size_t n = 0;
        for (const auto& call : bridge->calls())
            if (call.method == method) ++n;
        return n;
    }
};

// Before the first purchase a page holds six products: 7 need two pages and 13 need three.
TEST_F(RechargeLayerTest, SevenAndThirteenProductsMakeTwoAndThreePages) {
    RechargeLayer* layer = open(products(7));
    // The fixture's version number 3 goes out as 300.
    EXPECT_EQ(server.last("product!listProductsZFB").body, "version=300");
    EXPECT_EQ(layer->pageCount(), 2);
    EXPECT_TRUE(layer->arrow(RechargeLayer::kRightArrowTag)->isVisible());
    EXPECT_FALSE(layer->arrow(RechargeLayer::kLeftArrowTag)->isVisible());
    // Product 7 is the first cell of the second page, one page width of 504 to the right.
    EXPECT_EQ(layer->productCell(7)->getPosition(), eng::Point(504 + 6, 309 - 3));
    layer->onClickArrow(layer->arrow(RechargeLayer::kRightArrowTag));
    EXPECT_EQ(layer->page(), 1);
    EXPECT_FALSE(layer->arrow(RechargeLayer::kRightArrowTag)->isVisible());
    layer->onClickArrow(layer->arrow(RechargeLayer::kLeftArrowTag));
    EXPECT_EQ(layer->page(), 0);

    // Every list reply rebuilds all cells; three pages move one at a time.
    server.reply("product!listProductsZFB", Reply::json(products(13)));
    layer->getServersRechargeList();
    // The second request of this test; the first was sent when the screen opened. The rebuild
    // replaces the cells, so cells and arrows are fetched anew after it and not kept from before.
    ASSERT_TRUE(waitForReply("product!listProductsZFB", 2));
    EXPECT_EQ(layer->pageCount(), 3);
    EXPECT_EQ(layer->productCell(13)->getPosition(), eng::Point(2 * 504 + 6, 309 - 3));
    layer->onClickArrow(layer->arrow(RechargeLayer::kRightArrowTag));
    EXPECT_EQ(layer->page(), 1);
    EXPECT_TRUE(layer->arrow(RechargeLayer::kLeftArrowTag)->isVisible());
    EXPECT_TRUE(layer->arrow(RechargeLayer::kRightArrowTag)->isVisible());
    layer->onClickArrow(layer->arrow(RechargeLayer::kRightArrowTag));
    // One press more than there are pages: the page stays at the last one.
    layer->onClickArrow(layer->arrow(RechargeLayer::kRightArrowTag));
    EXPECT_EQ(layer->page(), 2);

    // After the first purchase: nine a page and no arrows.
    server.reply("product!listProductsZFB", Reply::json(products(13, 1)));
    layer->getServersRechargeList();
    ASSERT_TRUE(waitForReply("product!listProductsZFB", 3));
    // 13 products at nine a page need two pages.
    EXPECT_EQ(layer->pageCount(), 2);
    // In this layout the arrow does not exist at all, whereas at the ends of the other layout it
    // is there but hidden.
    EXPECT_EQ(layer->arrow(RechargeLayer::kRightArrowTag), nullptr);
}

// Badges and pictures keep the anchors they were given inside the view's container.
TEST_F(RechargeLayerTest, TheProductPicturesKeepTheirAnchorsInTheContainer) {
    RechargeLayer* layer = open(products(1));
    // Two levels up from the cell is the container that pictures and labels are placed in
    // directly.
    eng::Node* container = layer->productCell(1)->getParent()->getParent();
    const auto prices = testkit::findByFrameName(layer, "InterfaceUI/RechargeLayerPic/jiagebox.png");
    ASSERT_EQ(prices.size(), 1u) << testkit::dumpRunningScene();
    EXPECT_EQ(prices[0]->getParent(), container);
    EXPECT_EQ(prices[0]->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    const eng::Point cell = layer->productCell(1)->getPosition();
    // The cell is itself shifted by (6, -3) from its grid point. Taking that back leaves the price
    // plate 78 to the right of the grid point and 39 below it.
    EXPECT_EQ(prices[0]->getPosition(), cell + eng::Point(78 - 6, -39 + 3));
    for (eng::Node* label : testkit::findOfType<eng::LabelTTF>(container))
        EXPECT_EQ(label->getAnchorPoint(), eng::Point(0.5f, 0.5f)) << label->describeText();
}

// A purchase takes two steps: rechargeTypeNumber keeps the product and opens the box, then the
// button pressed decides which order is sent. The product id in the request shows that the two
// steps belong together.
TEST_F(RechargeLayerTest, TheOwnPayBoxOrdersBothWays) {
    RechargeLayer* layer = open(products(3));
    server.reply("product!buyWeixin", Reply::json(
        R"({"sign":"s","timestamp":"t","noncestr":"n","partnerid":"p","prepayid":"q","package":"k","appid":"a"})"));
    server.reply("product!buyZFBAsClient", Reply::json(R"({"orderString":"order-1"})"));

    layer->rechargeTypeNumber(layer->productCell(2));
    eng::Node* box = scene->getChildByTag(RechargeLayer::kPayBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::findByText(box, "¥6").size(), 1u);
    eng::Node* weChat = eng::Node::create();
    // The handler tells the two roads apart by the sender's tag, so a bare node with that tag is
    // enough.
    weChat->setTag(RechargeLayer::kWeChatButton);
    layer->payLayerButtonCallBack(weChat);
    // The box closes at the choice itself, before the order's reply is in.
    EXPECT_EQ(scene->getChildByTag(RechargeLayer::kPayBoxTag), nullptr);
    ASSERT_TRUE(waitForReply("product!buyWeixin"));
    EXPECT_EQ(server.last("product!buyWeixin").body, "product=2");
    // The payment is handed to the platform once the complete order has arrived.
    EXPECT_EQ(activityCalls("buyGlodWithWX"), 1u);

    // The choice closed the box, so the next order starts again from a product.
    layer->rechargeTypeNumber(layer->productCell(3));
    eng::Node* alipay = eng::Node::create();
    alipay->setTag(RechargeLayer::kAlipayButton);
    layer->payLayerButtonCallBack(alipay);
    ASSERT_TRUE(waitForReply("product!buyZFBAsClient"));
    EXPECT_EQ(server.last("product!buyZFBAsClient").body, "product=3");
    EXPECT_EQ(activityCalls("aliPayIngotPurchase"), 1u);

    // Orders that lack their keys start nothing.
    server.reply("product!buyWeixin", Reply::json(R"({"sign":"s","timestamp":"t"})"));
    server.reply("product!buyZFBAsClient", Reply::json(R"({"res":0})"));
    layer->rechargeTypeNumber(layer->productCell(1));
    layer->payLayerButtonCallBack(weChat);
    ASSERT_TRUE(waitForReply("product!buyWeixin", 2));
    layer->rechargeTypeNumber(layer->productCell(1));
    layer->payLayerButtonCallBack(alipay);
    ASSERT_TRUE(waitForReply("product!buyZFBAsClient", 2)) << server.count("product!buyZFBAsClient") << " "
                                                            << listener()->lastRoute().tag;
    // Still the one call from the complete order.
    EXPECT_EQ(activityCalls("buyGlodWithWX"), 1u);
    EXPECT_EQ(activityCalls("aliPayIngotPurchase"), 1u);
    EXPECT_EQ(testkit::findByText(scene, "数据异常").size(), 1u);
}

// The channel pays when exactly one plug-in is there. With two the screen starts neither.
TEST_F(RechargeLayerTest, TheChannelPaysWithOnePlugInOnly) {
    GLOBAL_PAY_MODE = 0;
    // Together with pay mode 0 this entry, which matches the fixture's channel and version, leads
    // away from the own pay box.
    plat_versions_string = "000003v3";
    eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
    sdk.setChannelId("160280");
    sdk.setPayPluginCount(2);
    sdk.loadPlugins();
    RechargeLayer* layer = open(products(2));
    layer->rechargeTypeNumber(layer->productCell(1));
    EXPECT_TRUE(sdk.payPluginForScripting(0)->payments().empty());
    EXPECT_TRUE(sdk.payPluginForScripting(1)->payments().empty());
    EXPECT_FALSE(layer->channelPaying());

    sdk.setPayPluginCount(1);
    // The forwarder has to be attached before the plug-in reports, since it carries the result to
    // the screen.
    RechargePayForwarder::instance().attach();
    layer->rechargeTypeNumber(layer->productCell(2));
    ASSERT_EQ(sdk.payPluginForScripting()->payments().size(), 1u);
    // Channel 160280 takes the inner id, so product 2 is paid as "101".
    EXPECT_EQ(sdk.payPluginForScripting()->payments().front().at("Product_Id"), "101");
    EXPECT_FALSE(sdk.payPluginForScripting()->debugMode());
    EXPECT_TRUE(layer->channelPaying());

    // Success reloads the list; the foreground return follows the payment up once.
    sdk.payPluginForScripting()->reportPayResult(0);
    ASSERT_TRUE(waitForReply("product!listProductsZFB", 2));
    // Asking also clears the mark: the first call gives true and the second false, so a payment is
    // not followed up twice.
    EXPECT_TRUE(layer->takePendingWebPayment());
    EXPECT_FALSE(layer->takePendingWebPayment());
}

TEST_F(RechargeLayerTest, ActivityResultsShowAfterADelay) {
    RechargeLayer* layer = open(products(1));
    ActivityEntries::payResult(5);  // not a result the screen shows
    // Longer than the delay, so a notice that was merely late would be seen here.
    advance(2.0);
    EXPECT_TRUE(testkit::findOfType<PopBox>(scene).empty());

    ActivityEntries::payResult(1);
    advance(1.0);
    EXPECT_EQ(server.count("product!listProductsZFB"), 1u);
    advance(0.6);
    ASSERT_TRUE(waitForReply("product!listProductsZFB", 2));
    ASSERT_EQ(testkit::findOfType<PopBox>(scene).size(), 1u);
    // The notice must outlast the wait; its button is what closes it.
    advance(3.0);  // the notice waits for its button
    ASSERT_EQ(testkit::findOfType<PopBox>(scene).size(), 1u);
    eng::Node* notice = testkit::findByTextContaining(scene, "支付成功后").front();
    (void)notice;
    PopBox* box = testkit::findOfType<PopBox>(scene).front();
    std::vector<eng::MenuItem*> items = testkit::findOfType<eng::MenuItem>(box);
    ASSERT_FALSE(items.empty());
    items.front()->activate();
    EXPECT_EQ(mallTime_int, -10);
    EXPECT_TRUE(testkit::findOfType<PopBox>(scene).empty());

    ActivityEntries::payResult(3);
    // Past the same delay; result 3 shows the text for a cancelled payment.
    advance(1.6);
    EXPECT_EQ(testkit::findByText(scene, "支付取消！").size(), 1u);
    (void)layer;
}

// A payment can outlive its screen, so the plug-in reports to a forwarder that stays, and the
// forwarder must cope with the screen being gone.
TEST_F(RechargeLayerTest, AChannelResultAfterTheScreenClosedIsDropped) {
    eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
    sdk.setPayPluginCount(1);
    sdk.loadPlugins();
    {
        RechargeLayer* layer = open(products(1));
        layer->removeFromParent();
        // Draining the pool lets go of the last held references, so that the layer is really
        // destroyed before the result comes in.
        eng::AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(listener()->registry.rechargeLayer, nullptr);
    // The listener is the lasting forwarder, not the layer just destroyed, so the plug-in holds no
    // dangling pointer.
    EXPECT_EQ(sdk.payPluginForScripting()->payListener(), &RechargePayForwarder::instance());
    sdk.payPluginForScripting()->reportPayResult(0);
    // Gives a reaction that was queued the chance to run; without this the count below would prove
    // little.
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("product!listProductsZFB"), 1u);
}

TEST_F(RechargeLayerTest, TheQuickBattleCardWaitsForItsLevelAndBadProductsShowNothing) {
    // Level 5 is below the 12 that the quick battle card asks for, so a press shows the notice and
    // no pay box.
    player()->level = 5;
    player()->endFightLevel = 12;
    RechargeLayer* layer = open(
        R"({"firstBought":0,"products":[{"id":1,"name":"速战卡","price":30},{"id":2},"junk",{"id":3,"name":"月卡","price":25}]})");
    layer->productCell(1)->activate();
    EXPECT_EQ(testkit::findByText(scene, "速战卡 满12级可购买").size(), 1u);
    EXPECT_EQ(scene->getChildByTag(RechargeLayer::kPayBoxTag), nullptr);
    EXPECT_NE(layer->productCell(2), nullptr);  // shown with price 0
    EXPECT_EQ(layer->productCell(3), nullptr);  // not a product
    // Cells go by place in the list, not by product id: the month card has id 3 but stands fourth.
    // The text entry before it keeps its place empty and does not move the others up.
    EXPECT_EQ(layer->monthCardItem, layer->productCell(4));

    RechargeLayer* empty = open(R"({"firstBought":0,"products":{"id":1}})");
    // Products that are not a list give an empty list, not null.
    EXPECT_EQ(empty->products()->count(), 0u);
}

}  // namespace

namespace {

// The key goes to a screen that is open when it arrives. One that came earlier is not kept for
// later, so the newly opened screen has none until the reply comes again.
TEST_F(RechargeLayerTest, TheChannelsPaymentKeyReachesTheOpenScreenOnly) {
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(R"({"key":"k-123"})"));
    listener()->routes().channelReply("product!gainHuaweiPrivateKey", reply.get());  // no screen: nothing
    RechargeLayer* layer = open(products(1));
    EXPECT_FALSE(layer->hasPaymentKey());
    listener()->routes().channelReply("product!gainHuaweiPrivateKey", reply.get());
    EXPECT_TRUE(layer->hasPaymentKey());
}

}  // namespace
