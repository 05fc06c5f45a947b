// The city's specialty market on the loopback server: the list reply, both request bodies, a
// purchase joining the sell grid, a sale (refused or not) and its effect on the carried list,
// one-sided selection, merge mode, pages, and the wallet bar coming back after the bag.
#include <gtest/gtest.h>

#include "City/SpecialtyPack.h"
#include "City/SpecialtyTransaction.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "TradeFixture.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelTTF.h"

using testkit::Reply;
using tradetest::TradeFixture;

namespace {

// Covers each status the list knows: "0" on offer, "-1" locked up to a level, "1" dropped and "2"
// an empty place. In the sell list `usId` names one single item and `id` its kind, so 501 and 502
// are two separate items of kind 10.
const char* const kList = R"({"res": 0,
  "citySpecials": [{"id": "110", "status": "0"}, {"id": "160", "status": "0", "discount": 8},
                   {"id": "140", "status": "-1", "level": 30}, {"id": "150", "status": "1"},
                   {"id": "abc", "status": "0"}, {"id": "230", "status": "2"}],
  "sellingSpecials": [{"usId": 501, "id": 10, "sellingPrice": 650}, {"usId": 502, "id": 10, "sellingPrice": 650},
                      {"usId": 503, "id": 20, "sellingPrice": 420, "boughtDiscount": 8}]})";

class MarketTest : public TradeFixture {
protected:
    void SetUp() override {
        TradeFixture::SetUp();
        // Merge mode is stored between visits. It is switched off here because most tests count
        // one cell for each item.
        eng::UserDefault::instance().setStringForKey(SpecialtyTransaction::kMergeKey, "0");
    }
    // Takes the list reply as text so that a test can give its own offers and items, and returns
    // once that reply has been received.
    SpecialtyTransaction* open(const std::string& list = kList) {
        server.reply(SpecialtyTransaction::kListTag, Reply::json(list));
        SpecialtyTransaction* market = SpecialtyTransaction::create();
        scene->addChild(market);
        EXPECT_TRUE(waitForReply(SpecialtyTransaction::kListTag));
        return market;
    }
    static eng::Node* buyContainer(SpecialtyTransaction* market) { return market->buyList()->getContainer(); }
    // Cells of the sell grid are tagged with the item's `usId`, not with its kind or place, so two
    // equal items can be told apart.
    static PropsBox* sellBox(SpecialtyTransaction* market, int usId) {
        return dynamic_cast<PropsBox*>(market->sellGrid()->getContainer()->getChildByTag(usId));
    }
    static int sellCells(SpecialtyTransaction* market) {
        return static_cast<int>(testkit::findOfType<PropsBox>(market->sellGrid()).size());
    }
};

TEST_F(MarketTest, TheListShowsOffersLocksAndGapsAndSkipsBadEntries) {
    SpecialtyTransaction* market = open();
    // Status 1 and the non-numeric id are gone; status 2 keeps an empty place.
    ASSERT_EQ(market->buySpecials()->count(), 4u);
    EXPECT_EQ(buyContainer(market)->getTag(), SpecialtyTransaction::kBuyContainerTag);
    EXPECT_EQ(buyContainer(market)->getContentSize().width, 560);
    ASSERT_NE(market->offerCell(110), nullptr);
    ASSERT_NE(market->offerCell(160), nullptr);
    // Places are 131 points apart: the second offer is at 149 and the locked third at 280.
    EXPECT_EQ(market->offerCell(160)->getPosition(), eng::Point(149, 19));
    EXPECT_EQ(market->offerCell(230), nullptr);
    // A discount of 8 on 125 shows 96, and its badge.
    EXPECT_EQ(testkit::findByText(market->offerCell(160), "96").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(market->offerCell(160), "InterfaceUI/ActivityPic/NoticesPic/zk8.png").size(), 1u);
    EXPECT_EQ(testkit::findByText(market->offerCell(110), "500").size(), 1u);
    const std::vector<eng::Node*> locks = testkit::findByFrameName(buyContainer(market), "InterfaceUI/ControlPic/blockade.png");
    // Must hold before `front()` is used below.
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks.front()->getPosition(), eng::Point(280, 19));
    // The level that opens the offer is written on the lock itself.
    EXPECT_EQ(testkit::findByText(locks.front(), "30").size(), 1u);
    // Opening the list also points the tutorial at the first offer, here 110, which is open for
    // buying.
    EXPECT_EQ(newbieSellTC_Id_int, 110);

    // The sell grid: three cells, the discounted one priced 8 x 30.
    EXPECT_EQ(sellCells(market), 3);
    EXPECT_EQ(sellBox(market, 503)->getPosition(), eng::Point(347, 230));
    // This is the price paid, not the 420 it sells for: kind 20 costs 300, and 300 / 10 x 8 = 240.
    EXPECT_EQ(testkit::findByText(sellBox(market, 503), "240").size(), 1u);
    // Three cells fit on one page, so the grid does not take drags.
    EXPECT_FALSE(market->sellGrid()->isTouchEnabled());
}

TEST_F(MarketTest, ALockedFirstOfferLeavesTheTutorialsOfferAlone) {
    // A marker value the list could not have set. The market looks at the first entry alone: it is
    // locked, so the id stays 7 even though offer 110 behind it is open.
    newbieSellTC_Id_int = 7;
    open(R"({"res": 0, "citySpecials": [{"id": "140", "status": "-1", "level": 3}, {"id": "110", "status": "0"}]})");
    EXPECT_EQ(newbieSellTC_Id_int, 7);
}

TEST_F(MarketTest, BuyingSendsTheOffersWithATrailingCommaAndAddsWhatWasBought) {
    // The bought items come back under their own kinds, 10 and 60, not under the offer ids 110 and
    // 160 that were sent. The copper is signed: 500 + 96 spent gives -596.
    server.reply(SpecialtyTransaction::kBuyTag, Reply::json(R"({"res": 0, "addedCopper": -596,
        "boughtSpecials": [{"usId": 601, "id": 10, "sellingPrice": 650}, {"usId": 602, "id": 60, "sellingPrice": 150, "boughtDiscount": 8}]})"));
    SpecialtyTransaction* market = open();
    market->specialtyBuy(market->buyButton());
    EXPECT_TRUE(shows("请先选择要购买的特产"));
    closeBoxes();

    // Several offers may be selected at a time on the buying side; the second tap does not clear
    // the first.
    market->selectsSpecialtyBuy(market->offerCell(110));
    market->selectsSpecialtyBuy(market->offerCell(160));
    EXPECT_TRUE(market->offerCell(160)->isSelected());
    market->specialtyBuy(market->buyButton());
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kBuyTag));
    // The purchase body ends with a comma, while the sale body further down does not. The two
    // formats must not be unified.
    EXPECT_EQ(server.last(SpecialtyTransaction::kBuyTag).body, "specials=110,160,");
    EXPECT_EQ(player()->copper, 5000 - 596);
    EXPECT_EQ(popups(), 1u);
    // The carried list holds kinds, with one entry for each item bought.
    EXPECT_EQ(carried(), (std::vector<int>{10, 60}));
    EXPECT_EQ(market->countLabel()->getString(), "2/10");
    // The bought offers leave the list; the lock stays.
    ASSERT_EQ(market->buySpecials()->count(), 2u);
    EXPECT_EQ(market->offerCell(110), nullptr);
    // The three items from the list plus the two just bought, added without asking for the list
    // again.
    EXPECT_EQ(sellCells(market), 5);
    ASSERT_NE(sellBox(market, 602), nullptr);
    // The discount that came with the bought item is applied to its price of 125, giving 96 as on
    // the offer.
    EXPECT_EQ(testkit::findByText(sellBox(market, 602), "96").size(), 1u);
}

TEST_F(MarketTest, AnEmptyEntryAmongTheBoughtItemsIsLeftOut) {
    // One entry is empty and one has a null `usId`. Both are skipped without stopping the loop, so
    // the valid third one still gets its cell: 3 + 1 = 4.
    server.reply(SpecialtyTransaction::kBuyTag, Reply::json(R"({"res": 0,
        "boughtSpecials": [{}, {"usId": null}, {"usId": 601, "id": 10, "sellingPrice": 650}]})"));
    SpecialtyTransaction* market = open();
    market->selectsSpecialtyBuy(market->offerCell(110));
    market->specialtyBuy(market->buyButton());
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kBuyTag));
    EXPECT_EQ(sellCells(market), 4);
    EXPECT_NE(sellBox(market, 601), nullptr);
}

TEST_F(MarketTest, AFailedPurchaseKeepsTheSelection) {
    // A failure code other than 1 reaches the market, which shows its own message. Offers,
    // selection and copper stay, so the player can press the button again.
    server.reply(SpecialtyTransaction::kBuyTag, Reply::json(R"({"res": 3})"));
    SpecialtyTransaction* market = open();
    market->selectsSpecialtyBuy(market->offerCell(110));
    market->specialtyBuy(market->buyButton());
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kBuyTag));
    EXPECT_TRUE(shows("购买失败,请重新选择购买"));
    EXPECT_EQ(popups(), 0u);
    EXPECT_EQ(market->buySpecials()->count(), 4u);
    EXPECT_TRUE(market->offerCell(110)->isSelected());
    EXPECT_EQ(player()->copper, 5000);
}

TEST_F(MarketTest, SellingOneOfTwoEqualItemsRemovesOneListEntry) {
    carry({10, 10, 20});
    server.reply(SpecialtyTransaction::kSellTag, Reply::json(R"({"res": 0, "addedCopper": 650, "cszCopper": 650})"));
    SpecialtyTransaction* market = open();
    // Takes the second of the two equal items, to prove that the sale goes by `usId` and not by
    // the first match.
    market->selectsSpecialtySell(market->sellCell(502));
    market->specialtySell(market->sellButton());
    // The question gives the number of items and the sum of their selling prices before anything
    // is sent.
    EXPECT_EQ(warnText(), "出售1件商品您将获得650铜钱,确定要出售吗?");
    confirm();
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kSellTag));
    EXPECT_EQ(server.last(SpecialtyTransaction::kSellTag).body, "specials=502");
    // One of the two 10s goes. The carried list has no `usId`, so which of them does not matter
    // there.
    EXPECT_EQ(carried(), (std::vector<int>{10, 20}));
    // `cszCopper` comes on top of `addedCopper`: 650 + 650 = 1300.
    EXPECT_EQ(player()->copper, 5000 + 1300);  // the pearl doubles it
    EXPECT_TRUE(shows("      携带财神珠收益翻倍。"));
    EXPECT_EQ(market->sellSpecials()->count(), 2u);
    // In the sell list it does matter: exactly 502 is gone and 501 is still there.
    EXPECT_EQ(market->sellCell(502), nullptr);
    EXPECT_NE(market->sellCell(501), nullptr);
    EXPECT_EQ(market->countLabel()->getString(), "2/10");
}

TEST_F(MarketTest, ARefusedSaleKeepsTheItems) {
    carry({10, 10, 20});
    // Code 2 is handled by the market itself: its own message, no reward popup and no change to
    // either list.
    server.reply(SpecialtyTransaction::kSellTag, Reply::json(R"({"res": 2})"));
    SpecialtyTransaction* market = open();
    market->selectsSpecialtySell(market->sellCell(501));
    market->specialtySell(market->sellButton());
    confirm();
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kSellTag));
    EXPECT_EQ(carried(), (std::vector<int>{10, 10, 20}));
    EXPECT_EQ(market->sellSpecials()->count(), 3u);
    EXPECT_EQ(popups(), 0u);
    EXPECT_TRUE(shows("出售失败,请重新选择出售"));
    // "res" 1 never reaches the market: the listener shows its message and nothing goes.
    closeBoxes();
    server.reply(SpecialtyTransaction::kSellTag, Reply::json(R"({"res": 1, "message": "不能出售"})"));
    // Item 501 is still selected after the failure, so the sale is repeated without another tap.
    market->specialtySell(market->sellButton());
    confirm();
    // Waits for the second sale reply, as the first one has already been counted.
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kSellTag, 2));
    EXPECT_TRUE(shows("不能出售"));
    EXPECT_EQ(carried(), (std::vector<int>{10, 10, 20}));
}

TEST_F(MarketTest, SellMessagesForAnEmptyListAndForNoSelection) {
    SpecialtyTransaction* market = open(R"({"res": 0, "citySpecials": [], "sellingSpecials": []})");
    // An empty sell list has its own message, different from the one for a list with nothing
    // selected.
    market->specialtySell(market->sellButton());
    EXPECT_TRUE(shows("没有任何特产可以出售 "));
    closeBoxes();
    market->specialtyBuy(market->buyButton());  // nothing on offer: nothing at all
    EXPECT_EQ(testkit::findOfType<PopBox>(scene).size(), 0u);

    // The reply has no "citySpecials" at all; the sell side is still filled.
    SpecialtyTransaction* second = open(R"({"res": 0, "sellingSpecials": [{"usId": 9, "id": 10, "sellingPrice": 0}]})");
    second->specialtySell(second->sellButton());
    EXPECT_TRUE(shows("请先选择要出售的特产"));
    // The same text is expected again below, so the box is closed first to make sure a new one is
    // found.
    closeBoxes();
    // The item is selected, but its total is 0. That counts as no selection, so the question never
    // opens.
    second->selectsSpecialtySell(second->sellCell(9));  // priced 0: still nothing to sell
    second->specialtySell(second->sellButton());
    EXPECT_TRUE(shows("请先选择要出售的特产"));
    EXPECT_EQ(warnText(), "(no box)");
}

TEST_F(MarketTest, TheTwoSidesNeverHoldASelectionTogether) {
    SpecialtyTransaction* market = open();
    market->selectsSpecialtySell(market->sellCell(501));
    // Side 2 is selling and side 1 is buying.
    EXPECT_EQ(market->selectSide(), 2);
    market->selectsSpecialtyBuy(market->offerCell(110));
    EXPECT_EQ(market->selectSide(), 1);
    EXPECT_FALSE(market->sellCell(501)->isSelected());
    // A selection is kept twice, on the cell and as "select" in the list entry. Both have to be
    // cleared, or an item that no longer looks selected could still be sent.
    EXPECT_EQ(market->sellSpecials()->at<eng::Dictionary>(0)->stringForKey("select"), "0");
    market->selectsSpecialtySell(market->sellCell(503));
    EXPECT_FALSE(market->offerCell(110)->isSelected());
    EXPECT_EQ(market->buySpecials()->at<eng::Dictionary>(0)->stringForKey("select"), "0");
    // A second tap deselects.
    market->selectsSpecialtySell(market->sellCell(503));
    EXPECT_FALSE(market->sellCell(503)->isSelected());
    EXPECT_EQ(market->sellSpecials()->at<eng::Dictionary>(2)->stringForKey("select"), "0");
}

TEST_F(MarketTest, MergeModeShowsOneCellAKindAndSellsTheWholeKind) {
    server.reply(SpecialtyTransaction::kSellTag, Reply::json(R"({"res": 0, "addedCopper": 1950})"));
    // Matches the items in the sell list below, so the sale of the kind can be followed in both
    // lists.
    carry({10, 10, 10, 20});
    const char* const three = R"({"res": 0, "sellingSpecials": [
        {"usId": 1, "id": 10, "sellingPrice": 650}, {"usId": 2, "id": 20, "sellingPrice": 420},
        {"usId": 3, "id": 10, "sellingPrice": 650, "boughtDiscount": 8}, {"usId": 4, "id": 10, "sellingPrice": 650}]})";
    SpecialtyTransaction* market = open(three);
    // Ticking the box rebuilds the grid at once from the items already loaded.
    market->selectSpecialtiesShow(market->mergeBox());
    EXPECT_EQ(market->mergeMode(), 1);
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey(SpecialtyTransaction::kMergeKey), "1");
    EXPECT_EQ(sellCells(market), 2);
    ASSERT_EQ(market->mergedSpecials()->count(), 2u);
    const auto* silk = market->mergedSpecials()->at<eng::Dictionary>(0);
    EXPECT_EQ(silk->intForKey("num"), 3);
    // What was paid for the three: 500 each, and 500 / 10 x 8 = 400 for the one bought at a
    // discount, 1400 in all.
    EXPECT_EQ(silk->intForKey("totalPrice"), 500 + 400 + 500);
    // The merged cell carries the `usId` of the first item of its kind, here 1.
    PropsBox* cell = sellBox(market, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(testkit::findByText(cell, "3").size(), 1u);
    // The cell shows both sums, 3 x 650 = 1950 to be earned and the 1400 paid.
    EXPECT_EQ(testkit::findByText(cell, "1950").size(), 1u);
    EXPECT_EQ(testkit::findByText(cell, "1400").size(), 1u);

    market->selectsSpecialtySell(market->sellCell(1));
    market->specialtySell(market->sellButton());
    EXPECT_EQ(warnText(), "出售3件商品您将获得1950铜钱,确定要出售吗?");
    confirm();
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kSellTag));
    // One tap sells the kind: the ids of all its items are sent, in list order. Item 2 is of
    // another kind and is left out.
    EXPECT_EQ(server.last(SpecialtyTransaction::kSellTag).body, "specials=1,3,4");
    // Three entries of 10 leave the carried list, one for each id sold.
    EXPECT_EQ(carried(), (std::vector<int>{20}));
    EXPECT_EQ(sellCells(market), 1);

    // The mode is kept for the next visit.
    SpecialtyTransaction* next = open(three);
    EXPECT_EQ(next->mergeMode(), 1);
    EXPECT_TRUE(next->mergeBox()->isSelected());
}

TEST_F(MarketTest, SevenItemsMakeTwoPagesThatSnap) {
    std::string list = R"({"res": 0, "sellingSpecials": [)";
    for (int i = 1; i <= 7; ++i) list += std::string(i > 1 ? "," : "") + R"({"usId": )" + std::to_string(i) + R"(, "id": 10, "sellingPrice": 600})";
    SpecialtyTransaction* market = open(list + "]}");
    MyScrollView* grid = market->sellGrid();
    EXPECT_TRUE(grid->isTouchEnabled());
    // Two pages of 560 points; with more than one page the grid takes drags.
    EXPECT_EQ(grid->getContentSize().width, 1120);
    EXPECT_EQ(sellBox(market, 7)->getPosition(), eng::Point(535, 230));

    // 31 points is just over the limit of 30, so the page turns.
    grid->setContentOffset({-31, 0});
    market->scrollViewMoveOver(grid);
    // The target page is set at once, while the grid itself needs the time below to slide there.
    EXPECT_EQ(market->sellPageOffset(), -560);
    advance(0.2);
    EXPECT_EQ(grid->getContentOffset().x, -560);
    // Back from -560 to -530 is exactly 30 points, which springs back to the same page.
    grid->setContentOffset({-530, 0});
    market->scrollViewMoveOver(grid);
    EXPECT_EQ(market->sellPageOffset(), -560);  // 30 points is not a turn
    advance(0.2);
    EXPECT_EQ(grid->getContentOffset().x, -560);
    // The buy list scrolls freely.
    market->scrollViewMoveOver(market->buyList());
    EXPECT_EQ(market->sellPageOffset(), -560);
}

TEST_F(MarketTest, ACarriedItemWithoutTemplateHasNoCellAndStaysCarried) {
    carry({77, 10});
    SpecialtyTransaction* market = open(R"({"res": 0, "sellingSpecials": [
        {"usId": 1, "id": 77, "sellingPrice": 650}, {"usId": 2, "id": 10, "sellingPrice": 600}]})");
    // Kind 77 has no template and gets no cell, but its entry stays in the sell list. The number
    // of cells can therefore be smaller than the list.
    EXPECT_EQ(sellCells(market), 1);
    EXPECT_EQ(market->sellCell(1), nullptr);
    EXPECT_EQ(market->sellSpecials()->count(), 2u);
    EXPECT_EQ(carried(), (std::vector<int>{77, 10}));
}

TEST_F(MarketTest, TheWalletBarComesBackWhenTheBagPops) {
    server.reply(SpecialtyTransaction::kListTag, Reply::json(kList));
    // Uses the real scene and the director instead of a bare layer, since the wallet bar is
    // registered and released as scenes come and go.
    eng::Scene* marketScene = SpecialtyTransaction::scene();
    director().replaceScene(marketScene);
    frames(2);
    auto* market = dynamic_cast<SpecialtyTransaction*>(marketScene->getChildren().front());
    ASSERT_NE(market, nullptr);
    CoinAnGoldLayer* wallet = listener()->registry.coinAnGoldLayer;
    ASSERT_NE(wallet, nullptr);
    market->toSpecialtyPack(nullptr);
    // Scene changes take effect as the director runs frames, so each one is followed by some.
    frames(2);
    EXPECT_NE(listener()->registry.specialtyPack, nullptr);
    // Opened from the market, the bag stands in a scene of its own and no wallet bar is registered
    // meanwhile.
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    listener()->registry.specialtyPack->closeButtonAfter(nullptr);
    frames(2);
    EXPECT_EQ(director().runningScene(), marketScene);
    // The same bar as before, registered again when its scene returns, and not a new one.
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, wallet);
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kListTag));
}

TEST_F(MarketTest, CloseGoesBackToTheBoard) {
    SpecialtyTransaction* market = open();
    eng::MenuItem* button = market->buyButton();
    market->closeLayer(button);
    // The pressed button is disabled, so a second tap cannot ask for the board twice.
    EXPECT_FALSE(button->isEnabled());
    ASSERT_EQ(boardScenes.size(), 1u);
}

}  // namespace

namespace {

TEST_F(MarketTest, DuringTheTutorialAPurchaseMovesItOnAndItsPopupLeavesTheMarket) {
    int nextLayouts = 0, hides = 0;
    ScreenLinks& links = listener()->links;
    // The links must be in place before the market opens, because opening already moves the
    // tutorial on. An empty node stands for the overlay and the other two links only count their
    // calls.
    links.tutorialOverlay = [](int) -> eng::Node* { return eng::Node::create(); };
    links.tutorialNextLayout = [&nextLayouts](eng::Node*) { ++nextLayouts; };
    links.tutorialHide = [&hides](eng::Node*) { ++hides; };
    newbieLayoutId_int = 3;
    server.reply(SpecialtyTransaction::kBuyTag, Reply::json(R"({"res": 0, "addedCopper": -500})"));
    SpecialtyTransaction* market = open();
    EXPECT_EQ(nextLayouts, 1);
    // The tutorial presses the first offer and the buy button.
    market->selectsSpecialtyBuy(market->offerCell(newbieSellTC_Id_int));
    market->specialtyBuy(market->buyButton());
    ASSERT_TRUE(waitForReply(SpecialtyTransaction::kBuyTag));
    EXPECT_EQ(hides, 1);
    // The purchase moves the step from 3 to 4, even though this reply names no bought items.
    EXPECT_EQ(newbieLayoutId_int, 4);
    const std::vector<GainBoxLayer*> shown = testkit::findOfType<GainBoxLayer>(scene);
    ASSERT_EQ(shown.size(), 1u);
    // During the tutorial, closing the reward popup also closes the market and goes back to the
    // board.
    shown.front()->getCloseItem()->activate();
    EXPECT_EQ(boardScenes.size(), 1u);
    // The step is a global that outlives the test; 0 takes the later tests out of the tutorial.
    newbieLayoutId_int = 0;
}

}  // namespace
