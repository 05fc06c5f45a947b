// The mall screen on the loopback server: lists once per opening, pages, selection, the money
// checks before "mall!buy", the purchase's cost applied once, the mysterious shop's countdown,
// and the top-up tab entered again.
#include <gtest/gtest.h>

#include "City/MallRules.h"
#include "City/PropsMall.h"
#include "MallFixture.h"
#include "Other/GainBoxLayer.h"
#include "Other/WarnBox.h"
#include "engine/ui/LabelTTF.h"

using malltest::MallFixture;
using testkit::Reply;

namespace {

// Each test gives the server its replies before opening the shop, because opening a tab may ask
// for its list at once. The test then calls the shop's own click handlers and compares three
// places: the shop's state, the player's money and the requests the server recorded. Anything read
// from a list must come after the wait for its reply.
class ShopLayerTest : public MallFixture {
protected:
    // Adds the shop to the scene before returning it, so that the text and type searches, which
    // start from the scene, can reach it and its pop-ups.
    ShopLayer* open(int tab) {
        ShopLayer* shop = ShopLayer::create(tab);
        scene->addChild(shop, 999);
        return shop;
    }
    // Counts over the whole scene, so a box counts wherever it was attached, to the shop or beside
    // it.
    template <class T>
    std::size_t countOf() {
        return testkit::findOfType<T>(scene).size();
    }
    // Seven treasures: the chest 510 first, then six at 30 gold.
    static std::string sevenTreasures() {
        // `offers(6, 20, 30, 1)` yields an array with ids 20 to 25. Dropping its opening bracket
        // lets these entries continue the array begun by hand with the chest, and its own closing
        // bracket then ends the joined list.
        return R"({"mallTreasures":[{"treasureId":510,"price":50,"unit":1},)" + offers(6, 20, 30, 1).substr(1) + "}";
    }
};

// Six offers fit on a page, so the seventh is the smallest list that needs an arrow. The chest
// comes first so that one list covers both layouts of the buy buttons.
TEST_F(ShopLayerTest, SevenTreasuresMakeTwoPagesAndTheChestHasOneButton) {
    server.reply("mall!listProducts", Reply::json(sevenTreasures()));
    ShopLayer* shop = open(2);
    ASSERT_TRUE(waitForReply("mall!listProducts"));
    EXPECT_EQ(server.last("mall!listProducts").body, "type=10");
    EXPECT_EQ(shop->currentTab(), 2);
    ASSERT_EQ(shop->offers(2)->count(), 7u);
    EXPECT_TRUE(shop->arrow(2, ShopLayer::kRightArrowTag)->isVisible());
    EXPECT_FALSE(shop->arrow(2, ShopLayer::kLeftArrowTag)->isVisible());
    // Id 25 is the last of 20 to 25 and, with the chest in front, the seventh offer.
    eng::MenuItem* seventh = shop->offerButton(2, 25);
    ASSERT_NE(seventh, nullptr);
    // The node two levels above the button carries the position. The seventh offer starts page
    // two: x is 84 for the first column plus 506 for one page, 590 in all.
    EXPECT_EQ(seventh->getParent()->getParent()->getPosition(), eng::Point(84 + 506, 390));

    // The right arrow turns one page, and a second press stays on the last.
    shop->onClickArrow(shop->arrow(2, ShopLayer::kRightArrowTag));
    shop->onClickArrow(shop->arrow(2, ShopLayer::kRightArrowTag));
    // Pages count downwards from 0, so the second page is -1. Without the stop at the end, two
    // presses would give -2.
    EXPECT_EQ(shop->page(2), -1);
    EXPECT_TRUE(shop->arrow(2, ShopLayer::kLeftArrowTag)->isVisible());
    EXPECT_FALSE(shop->arrow(2, ShopLayer::kRightArrowTag)->isVisible());

    const float centre = director().winSize().width / 2;
    // The chest is sold singly: the buttons for 5 and 10 disappear and the single one moves near
    // the middle.
    shop->onClickItemBox(shop->offerButton(2, 510));
    EXPECT_EQ(shop->selected(), 510);
    EXPECT_FLOAT_EQ(shop->buyButton(2, 1)->getPositionX(), centre + 10);
    EXPECT_FALSE(shop->buyButton(2, 5)->isVisible());
    EXPECT_FALSE(shop->buyButton(2, 10)->isVisible());
    // Choosing an ordinary offer afterwards must undo the chest's layout, so the single button
    // goes back to the left and the other two return.
    shop->onClickItemBox(shop->offerButton(2, 20));
    EXPECT_FLOAT_EQ(shop->buyButton(2, 1)->getPositionX(), centre - 160);
    EXPECT_TRUE(shop->buyButton(2, 5)->isVisible());
    EXPECT_TRUE(shop->buyButton(2, 10)->isVisible());
}

// The refusals come first, while the count of "mall!buy" must still be 0, and the one accepted
// purchase comes last. Moving a purchase forward would spoil that count.
TEST_F(ShopLayerTest, MoneyChecksSendNothingAndAPurchaseCostsOnce) {
    // Unit 1 is paid in gold and unit 2 in copper, so the two offers reach the two different money
    // checks.
    server.reply("mall!listProducts",
                 Reply::json(R"({"mallTreasures":[{"treasureId":30,"price":30,"unit":1},{"treasureId":40,"price":2000,"unit":2}]})"));
    // The cost in the reply, 100, differs on purpose from 5 × 30 = 150, which shows whether the
    // shop uses the server's figure or its own product.
    server.reply("mall!buy", Reply::json(R"({"addedGold":-100,"treasureId":30,"treasures":[{"baseId":30,"quantity":1}]})"));
    ShopLayer* shop = open(2);
    ASSERT_TRUE(waitForReply("mall!listProducts"));

    shop->onClickBuy(shop->buyButton(2, 1));  // nothing selected
    EXPECT_EQ(testkit::findByText(scene, "必须先选择一件商品").size(), 1u);

    player()->gold = 250;
    shop->onClickItemBox(shop->offerButton(2, 30));
    shop->onClickBuy(shop->buyButton(2, 10));  // 300 gold asked, 250 owned
    ASSERT_EQ(countOf<WarnBox>(), 1u);
    // Its OK leads to the top-up tab.
    WarnBox* box = testkit::findOfType<WarnBox>(scene).front();
    // Pressing OK must both close the box and change the tab. The top-up screen exists as soon as
    // the press returns, with no wait.
    box->getConfirmItem()->activate();
    EXPECT_EQ(shop->currentTab(), 5);
    EXPECT_EQ(countOf<WarnBox>(), 0u);
    EXPECT_NE(shop->rechargeLayer(), nullptr);

    // The box has moved the shop to tab 5, so tab 2 has to be entered again before its offers are
    // used.
    shop->shopLayerChange(shop->tabButton(2));
    shop->onClickItemBox(shop->offerButton(2, 40));
    // One coin less than the price of 2000, the nearest amount that must still be refused.
    player()->copper = 1999;
    shop->onClickBuy(shop->buyButton(2, 1));
    EXPECT_EQ(testkit::findByText(scene, "您的铜钱数量不足").size(), 1u);
    // Covers all three refusals above: nothing selected, too little gold and too little copper.
    EXPECT_EQ(server.count("mall!buy"), 0u);

    shop->onClickItemBox(shop->offerButton(2, 30));
    // 5 × 30 = 150 is within the 250 gold owned, so this request goes out.
    shop->onClickBuy(shop->buyButton(2, 5));
    ASSERT_TRUE(waitForReply("mall!buy"));
    EXPECT_EQ(server.last("mall!buy").body, "buyNum=5&proId=30");
    // 250 - 100 = 150. Charging the local price would leave 100, and applying the reply twice
    // would leave 50.
    EXPECT_EQ(player()->gold, 150);
    std::vector<GainBoxLayer*> popups = testkit::findOfType<GainBoxLayer>(shop);
    ASSERT_EQ(popups.size(), 1u);
    // The cost arrives in the same reply as the goods, but the pop-up must not list it as
    // something gained.
    EXPECT_TRUE(testkit::findByTextContaining(popups.front(), "100").empty());
}

TEST_F(ShopLayerTest, EachTabIsRequestedOncePerOpening) {
    // Queued replies are handed out in order, so they follow the order in which the tabs are
    // entered: tab 3 reads "favorableMalls", then tab 1 reads "mallKbs".
    server.enqueue("mall!listProducts", Reply::json("{\"favorableMalls\":" + offers(8, 70, 10, 1) + "}"));
    server.enqueue("mall!listProducts", Reply::json("{\"mallKbs\":" + offers(2, 600, 10, 1) + "}"));
    ShopLayer* shop = open(3);
    ASSERT_TRUE(waitForReply("mall!listProducts"));
    // Eight offers make two pages. Leaving tab 3 on its second page shows later whether coming
    // back resets it.
    shop->onClickArrow(shop->arrow(3, ShopLayer::kRightArrowTag));
    shop->shopLayerChange(shop->tabButton(1));
    // The number is a total since the start: the reply for tab 3 was the first, this one is the
    // second.
    ASSERT_TRUE(waitForReply("mall!listProducts", 2));
    shop->shopLayerChange(shop->tabButton(3));
    // Runs the work already waiting on the main queue, so that a repeated request would have its
    // chance to appear before the count is read.
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("mall!listProducts"), 2u);  // tab 1 once, tab 3 once
    EXPECT_EQ(shop->page(3), -1);                      // the page stayed

    // A purchase on tab 3 takes one from the cell's purchases left, never below 0.
    server.reply("mall!buy", Reply::json(R"({"treasureId":70})"));
    // The reply names the treasure and brings no new list, so the changed count in the cell has to
    // come from the shop itself.
    shop->onClickItemBox(shop->offerButton(3, 70));
    shop->onClickBuy(shop->buyButton(3, 1));
    ASSERT_TRUE(waitForReply("mall!buy"));
    EXPECT_EQ(testkit::findByText(shop->tabLayer(3), "1/3").size(), 1u);
}

TEST_F(ShopLayerTest, TheMysteriousShopCountsDownToARefresh) {
    // "refreshTime" is in milliseconds: 3661000 is 3661 seconds, or 1 hour, 1 minute and 1 second,
    // shown as 01:01:01.
    server.reply("mall!listProducts",
                 Reply::json("{\"mallMysteriousTreasures\":" + offers(2, 80, 20, 1) + R"(,"refreshTime":3661000,"refreshGold":20})"));
    server.reply("mall!refreshMysteriousTreasures",
                 Reply::json("{\"mallMysteriousTreasures\":" + offers(1, 90, 25, 1) + R"(,"refreshGold":30,"addedGold":-20})"));
    ShopLayer* shop = open(4);
    ASSERT_TRUE(waitForReply("mall!listProducts"));
    auto* countdown = dynamic_cast<eng::LabelTTF*>(shop->tabLayer(4)->getChildByTag(ShopLayer::kCountdownLabelTag));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "01:01:01");
    advance(1.0);
    EXPECT_EQ(countdown->getString(), "01:01:00");
    EXPECT_EQ(shop->refreshPrice(), 20);

    // The last seconds: with too little gold the refresh asks for a top-up and sends nothing.
    player()->gold = 10;
    // One second has passed already, so 3660 more use up the 3661 and the refresh starts by
    // itself. Its price of 20 is above the 10 gold owned.
    advance(3660.0);
    EXPECT_EQ(countOf<WarnBox>(), 1u);
    EXPECT_EQ(server.count("mall!refreshMysteriousTreasures"), 0u);

    player()->gold = 100;
    // Called directly, because the countdown has already run out. The handler does not need a
    // sender here.
    shop->refreshSM(nullptr);
    ASSERT_TRUE(waitForReply("mall!refreshMysteriousTreasures"));
    EXPECT_EQ(server.last("mall!refreshMysteriousTreasures").method, "GET");
    // 100 - 20 = 80: the reply's "addedGold" is applied once. The new price of 30 counts for the
    // next refresh, not for this one.
    EXPECT_EQ(player()->gold, 80);
    // The new list replaces the two old offers. Appending would give 3.
    EXPECT_EQ(shop->offers(4)->count(), 1u);
    EXPECT_EQ(shop->refreshPrice(), 30);
    // No "refreshTime": the countdown stays stopped.
    const int seconds = shop->refreshSeconds();
    advance(2.0);
    EXPECT_EQ(shop->refreshSeconds(), seconds);
}

TEST_F(ShopLayerTest, BadListsLeaveTheTabEmptyAndAMessageShowsOnly) {
    // This reply carries a message and no list; the next has a string where the array belongs.
    // Neither may leave an offer in the tab.
    server.enqueue("mall!listProducts", Reply::json(R"({"message":"商城维护中"})"));
    server.enqueue("mall!listProducts", Reply::json(R"({"mallKbs":"none"})"));
    ShopLayer* shop = open(1);
    ASSERT_TRUE(waitForReply("mall!listProducts"));
    EXPECT_EQ(testkit::findByText(scene, "商城维护中").size(), 1u);
    EXPECT_EQ(shop->offers(1)->count(), 0u);
    shop->shopLayerChange(shop->tabButton(2));
    shop->shopLayerChange(shop->tabButton(1));  // asked again, the list is still empty
    ASSERT_TRUE(waitForReply("mall!listProducts", 2));
    EXPECT_EQ(shop->offers(1)->count(), 0u);
    // With no offers there is no second page, so the right arrow has nothing to turn to.
    EXPECT_FALSE(shop->arrow(1, ShopLayer::kRightArrowTag)->isVisible());
}

// The pictures under a tab-1 button stand centred on their points inside the scroll view's
// container, as the button does, not shifted half their size by the view's own add-child.
TEST_F(ShopLayerTest, TheTenPackPicturesStandCentredUnderTheirButton) {
    server.reply("mall!listProducts", Reply::json(R"({"mallKbs":[{"treasureId":910,"price":100,"unit":1}]})"));
    ShopLayer* shop = open(1);
    ASSERT_TRUE(waitForReply("mall!listProducts"));
    eng::MenuItem* button = shop->offerButton(1, 910);
    ASSERT_NE(button, nullptr);
    // Taken in the space of the button's own parent. Comparing it with the pictures' positions
    // holds as long as that parent sits at the container's origin.
    const eng::Point at = button->getPosition();
    // Offsets are from the button's centre: the first two pictures lie below it, the last one up
    // and to the right. The middle file name contains the treasure id.
    const struct { const char* picture; eng::Point offset; } cases[] = {
        {"InterfaceUI/Mall/unitBg1.png", {0, -115}},
        {"OtherPic/PropNamePic/PropName910.png", {0, -87}},
        {"InterfaceUI/Mall/tenIcon.png", {40, 45}},
    };
    for (const auto& c : cases) {
        const auto found = testkit::findByFrameName(shop, c.picture);
        ASSERT_EQ(found.size(), 1u) << c.picture << "\n" << testkit::dumpRunningScene();
        // The pictures hang one level above the button's parent, so they are placed directly in
        // the container.
        EXPECT_EQ(found[0]->getParent(), button->getParent()->getParent()) << c.picture;
        EXPECT_EQ(found[0]->getAnchorPoint(), eng::Point(0.5f, 0.5f)) << c.picture;
        EXPECT_EQ(found[0]->getPosition(), at + c.offset) << c.picture;
    }
}

TEST_F(ShopLayerTest, EnteringTheTopUpTabAgainReplacesItsScreen) {
    server.reply("mall!listProducts", Reply::json("{}"));
    server.reply("product!listProductsZFB", Reply::json(products(2)));
    ShopLayer* shop = open(5);
    EXPECT_EQ(countOf<RechargeLayer>(), 1u);
    RechargeLayer* first = shop->rechargeLayer();
    // The shared slot holds a plain pointer to compare with, so it must follow the screen that is
    // in use.
    EXPECT_EQ(listener()->registry.rechargeLayer, first);
    shop->shopLayerChange(shop->tabButton(1));
    shop->shopLayerChange(shop->tabButton(5));
    // Draining releases what the tab changes dropped. The checks come after it so that an old
    // screen clearing the slot on its way out would be noticed.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(countOf<RechargeLayer>(), 1u);
    EXPECT_NE(shop->rechargeLayer(), nullptr);
    EXPECT_EQ(listener()->registry.rechargeLayer, shop->rechargeLayer());
    // Opened on tab 5 without the hub: the full background and the mall's wallet bar.
    EXPECT_FALSE(testkit::findByFrameName(shop, "InterfaceUI/Mall/shopBg.png").empty());
    EXPECT_NE(listener()->registry.coinLayer, nullptr);
}

TEST_F(ShopLayerTest, ATopUpScreenGivesTheSlotBackToTheHiddenOne) {
    server.reply("mall!listProducts", Reply::json("{}"));
    server.reply("product!listProductsZFB", Reply::json(products(1)));
    // Registers itself on creation, before any shop exists, and so is the one to return to later.
    RechargeLayer* hidden = RechargeLayer::create();  // the events screen's month-card one
    hidden->setPosition(-1500, -1500);
    scene->addChild(hidden, 0, 666);
    EXPECT_EQ(listener()->registry.rechargeLayer, hidden);
    ShopLayer* shop = open(5);
    EXPECT_EQ(listener()->registry.rechargeLayer, shop->rechargeLayer());
    shop->removeLayer(nullptr);
    // The shop's top-up screen has to be really gone before the slot is read, hence the drain
    // first.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.rechargeLayer, hidden);
}

TEST_F(ShopLayerTest, TheHubOpensTabsAndItsWalletButtonOpensTopUp) {
    server.reply("mall!listProducts", Reply::json("{}"));
    server.reply("product!listProductsZFB", Reply::json(products(1)));
    PropsMall* hub = PropsMall::create();
    scene->addChild(hub);
    EXPECT_EQ(listener()->registry.propsMall, hub);
    eng::Node* bad = eng::Node::create();
    // The shop's tabs run from 1 to 5, so 9 must open nothing.
    bad->setTag(9);
    hub->onClickShop(bad);  // logged only
    EXPECT_EQ(listener()->registry.shopLayer, nullptr);
    eng::Node* second = eng::Node::create();
    second->setTag(2);
    hub->onClickShop(second);
    ShopLayer* shop = listener()->registry.shopLayer;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->currentTab(), 2);
    // Over the hub the shop leaves out its full background, unlike when it is opened alone.
    EXPECT_TRUE(testkit::findByFrameName(shop, "InterfaceUI/Mall/shopBg.png").empty());
    // The same node with tag 2 now leads to tab 5: with a shop already open, the tag no longer
    // chooses the tab.
    hub->onClickShop(second);  // the wallet bar's button above the open mall
    EXPECT_EQ(shop->currentTab(), 5);

    eng::Scene* board = eng::Scene::create();
    listener()->links.boardMapScene = [board] { return board; };
    shop->removeLayer(nullptr);
    hub->closeButtonAfter(nullptr);
    // Gives the closing time to run before the running scene is compared.
    advance(0.3);
    EXPECT_EQ(director().runningScene(), board);
}

}  // namespace
