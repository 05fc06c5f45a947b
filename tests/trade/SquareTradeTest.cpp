// The travelling merchant (selection order, the checks before buying, closing after the last
// offer) and the Taiyi palace (badges, one donation a visit, refusals, the bar, pages) on the
// loopback server.
#include <gtest/gtest.h>

#include "City/TooPrefecture.h"
#include "City/TravelShop.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "TradeFixture.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "Other/Layout.h"

using testkit::Reply;
using tradetest::TradeFixture;

namespace {

// These tests open a merchant or a palace screen from a JSON list of ids, press its parts by
// calling the same handlers the buttons use, and then compare three things: the request body the
// loopback server got, the player's copper and carried goods, and what the screen shows. The
// fixture supplies the product table, 5000 copper, room for ten goods and a board map link that
// records the scenes it makes, so an empty boardScenes means that the screen was not left. A reply
// has to be set up before the press that asks for it, and waitForReply has to come before checks
// on its effects.
class MerchantTest : public TradeFixture {
protected:
    // The RefPtr holds the parsed list while create reads it. The returned pointer is a plain one,
    // good for as long as the shop stays in the scene.
    TravelShop* open(const std::string& ids) {
        eng::RefPtr<eng::Array> offers(testkit::parseArray(ids));
        TravelShop* shop = TravelShop::create(offers.get());
        scene->addChild(shop);
        return shop;
    }
    // Cells are numbered from 1. The call goes through selectProp, which toggles, so a second call
    // with the same k deselects the offer. A failed ASSERT_NE leaves just this helper; the calling
    // test runs on.
    static void select(TravelShop* shop, int k) {
        ASSERT_NE(shop->offerCell(k), nullptr) << k;
        shop->selectProp(shop->offerCell(k)->menuItem);
    }
    // Gives null both when no popup is shown and when there are several, so a non-null result
    // proves that there is exactly one.
    GainBoxLayer* popup() const {
        const std::vector<GainBoxLayer*> shown = testkit::findOfType<GainBoxLayer>(testkit::runningScene());
        return shown.size() == 1 ? shown.front() : nullptr;
    }
};

// Presses 3, 1, 2, 2, 2: the fourth press takes tea out and the fifth puts it back at the end,
// which gives 30,10,20 in the request. The carried goods follow that same order.
TEST_F(MerchantTest, OffersGoInTheOrderSelectedAndTheLastSelectedIsDescribed) {
    server.reply(TravelShop::kBuyTag, Reply::json(R"({"res": 0, "addedCopper": -1000})"));
    TravelShop* shop = open("[10, 20, 30, 40]");
    EXPECT_EQ(shop->offerCell(4)->getPosition(), layout::designPoint(90, 320));  // a second row
    select(shop, 3);
    select(shop, 1);
    EXPECT_EQ(shop->nameLabel()->getString(), "丝绸");
    select(shop, 2);
    EXPECT_EQ(shop->nameLabel()->getString(), "茶叶");
    select(shop, 2);  // deselecting the last shows the one before it
    EXPECT_EQ(shop->nameLabel()->getString(), "丝绸");
    EXPECT_EQ(shop->descriptionLabel()->getString(), "\t西岐的丝绸");
    select(shop, 2);
    shop->buyGoods(shop->buyButton());
    ASSERT_TRUE(waitForReply(TravelShop::kBuyTag));
    EXPECT_EQ(server.last(TravelShop::kBuyTag).body, "specials=30,10,20");
    // 5000 less the 1000 that the reply takes; salt 200, silk 500 and tea 300 make the same sum.
    EXPECT_EQ(player()->copper, 4000);
    EXPECT_EQ(carried(), (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(shop->countLabel()->getString(), "3/10");
    EXPECT_EQ(shop->offersLeft(), 1);
    // The bought cells go, but the offer left keeps its number: it is still cell 4, not cell 1.
    EXPECT_EQ(shop->offerCell(1), nullptr);
    EXPECT_NE(shop->offerCell(4), nullptr);
    EXPECT_TRUE(shop->selectedOffers()->empty());
    EXPECT_EQ(shop->nameLabel()->getString(), "");
    // Some offers left: closing the popup keeps the merchant open.
    ASSERT_NE(popup(), nullptr);
    // With one offer left the board link must not be called, which the empty boardScenes shows.
    popup()->getCloseItem()->activate();
    EXPECT_TRUE(boardScenes.empty());
}

// Sets off the three refusals one after another, each with the other conditions met as far as
// needed, so that the text seen can only come from the check meant.
TEST_F(MerchantTest, NothingIsSentWithoutSelectionRoomOrCopper) {
    TravelShop* shop = open("[10, 20, 30]");
    shop->buyGoods(shop->buyButton());
    EXPECT_TRUE(shows("您还未选择商品"));
    closeBoxes();
    // Eight of ten places are taken, so two more goods fit and three do not. The large copper sum
    // rules out a refusal for money.
    carry({20, 20, 20, 20, 20, 20, 20, 20});
    player()->copper = 100000;
    select(shop, 1);
    select(shop, 2);
    select(shop, 3);
    shop->buyGoods(shop->buyButton());
    EXPECT_TRUE(shows("特产包裹装不下,提升人物等级可扩大包裹容量"));
    closeBoxes();
    // Deselects salt. Eight carried and two selected fill the ten places exactly, which is
    // allowed, so the next refusal comes from copper: 799 against 800.
    select(shop, 3);
    player()->copper = 799;  // 500 + 300 asked
    shop->buyGoods(shop->buyButton());
    EXPECT_TRUE(shows("您的铜钱不够"));
    // Work still waiting in the main queue runs first, so a request on its way could not slip past
    // the count.
    testkit::drainMainQueue();
    EXPECT_EQ(server.count(TravelShop::kBuyTag), 0u);
}

// Of the four entries, 77 is not in the product table and "x" is no number. Both must drop out of
// the count of offers left as well, or it would stay above 0 after all visible goods were bought
// and the merchant would never close.
TEST_F(MerchantTest, BuyingTheLastOfferClosesTheMerchantEvenWhenOneHadNoTemplate) {
    server.reply(TravelShop::kBuyTag, Reply::json(R"({"res": 0, "addedCopper": -800})"));
    TravelShop* shop = open(R"([10, 77, "x", 20])");
    ASSERT_EQ(shop->offerTemplates()->count(), 2u);
    EXPECT_EQ(shop->offersLeft(), 2);
    // Cells are numbered over the offers that resolved, so cell 2 is tea (20), although it stood
    // fourth in the list.
    select(shop, 1);
    select(shop, 2);
    shop->buyGoods(shop->buyButton());
    ASSERT_TRUE(waitForReply(TravelShop::kBuyTag));
    EXPECT_EQ(server.last(TravelShop::kBuyTag).body, "specials=10,20");
    EXPECT_EQ(shop->offersLeft(), 0);
    ASSERT_NE(popup(), nullptr);
    // The merchant closes on the popup's close, not on the reply. One recorded board scene means
    // the way back was taken once.
    popup()->getCloseItem()->activate();
    EXPECT_EQ(boardScenes.size(), 1u);
}

// A reply with a non-zero res must change nothing: the offer, its selection and the carried list
// stay as they were, so the player can press buy again at once.
TEST_F(MerchantTest, AFailedPurchaseKeepsTheSelection) {
    server.reply(TravelShop::kBuyTag, Reply::json(R"({"res": 2})"));
    TravelShop* shop = open("[10]");
    select(shop, 1);
    shop->buyGoods(shop->buyButton());
    ASSERT_TRUE(waitForReply(TravelShop::kBuyTag));
    EXPECT_TRUE(shows("购买失败,请重新选择购买"));
    EXPECT_EQ(shop->selectedOffers()->count(), 1u);
    EXPECT_NE(shop->offerCell(1), nullptr);
    EXPECT_TRUE(carried().empty());
}

// ---- The palace ----

class PalaceTest : public TradeFixture {
protected:
    // An empty text hands create a null list, the case of an arrival without donations. The wait
    // belongs in here because cell() and badge() have nothing to find until the grid is built.
    TooPrefecture* open(const std::string& donated) {
        eng::RefPtr<eng::Array> ids(donated.empty() ? nullptr : testkit::parseArray(donated));
        TooPrefecture* palace = TooPrefecture::create(ids.get());
        scene->addChild(palace);
        advance(0.2);  // the grid comes 0.1 s later
        return palace;
    }
    // The picture of the badge with that tag.
    static std::string badge(TooPrefecture* palace, int tag) {
        // Finds the node by its tag, then looks for it among the nodes that show each picture.
        // Several badges share a picture, so the match is by pointer. A tag without a node ends in
        // "(none)".
        eng::Node* sprite = palace->container()->getChildByTag(tag);
        for (const char* file : {"InterfaceUI/ControlPic/HasDonated.png", "InterfaceUI/ControlPic/CanDonate.png",
                                 "InterfaceUI/ControlPic/TemporaryLack.png"}) {
            for (eng::Node* shown : testkit::findByFrameName(palace->container(), file))
                if (shown == sprite) return file;
        }
        return "(none)";
    }
    // Selects the cell first, since the donate button acts on the current selection. Both handlers
    // run even when the donation is going to be refused.
    void donate(TooPrefecture* palace, int id) {
        palace->productFairCallback(palace->cell(id));
        palace->clickDonationButton(palace->donateButton());
    }
};

// Specialty 10 is carried twice, so the test can tell that a donation takes one unit, the first:
// {10, 20, 10} becomes {20, 10}.
TEST_F(PalaceTest, OneDonationAVisitAndItsBadgeTurns) {
    carry({10, 20, 10});
    server.reply(TooPrefecture::kTributeTag, Reply::json(R"({"res": 0})"));
    TooPrefecture* palace = open("[30]");
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    // In these tests the badge of a kind carried or donated has the tag 100 + id, here 110 and
    // 130; a kind the player lacks has the negative id, such as -20.
    EXPECT_EQ(badge(palace, 110), "InterfaceUI/ControlPic/CanDonate.png");
    EXPECT_EQ(badge(palace, 130), "InterfaceUI/ControlPic/HasDonated.png");
    EXPECT_EQ(palace->cell(40), nullptr);  // above 30: not the palace's
    EXPECT_EQ(palace->countLabel()->getString(), "1");
    // Each donation is worth 4 percent, so 25 fill the bar.
    EXPECT_FLOAT_EQ(palace->progress()->getPercentage(), 4);

    donate(palace, 10);
    ASSERT_TRUE(waitForReply(TooPrefecture::kTributeTag));
    EXPECT_EQ(server.last(TooPrefecture::kTributeTag).body, "specialId=10");
    EXPECT_TRUE(shows("恭喜!进贡成功"));
    EXPECT_EQ(carried(), (std::vector<int>{20, 10}));
    EXPECT_EQ(badge(palace, 110), "InterfaceUI/ControlPic/HasDonated.png");
    EXPECT_EQ(palace->countLabel()->getString(), "2");
    EXPECT_FLOAT_EQ(palace->progress()->getPercentage(), 8);
    closeBoxes();

    // Tea is carried and not yet donated, so only the limit of one donation a visit can refuse it.
    // The request count staying at 1 shows that the refusal comes before sending.
    donate(palace, 20);  // another specialty, the same visit
    EXPECT_TRUE(shows("每次最多只能进贡一件特产，欢迎下次再来！"));
    testkit::drainMainQueue();
    EXPECT_EQ(server.count(TooPrefecture::kTributeTag), 1u);
}

TEST_F(PalaceTest, RefusalsBeforeAndFromTheServer) {
    carry({10});
    TooPrefecture* palace = open("[30]");
    EXPECT_EQ(badge(palace, -20), "InterfaceUI/ControlPic/TemporaryLack.png");
    // Nothing is selected yet; the button answers with the same text as for a specialty that is
    // not carried.
    palace->clickDonationButton(palace->donateButton());
    EXPECT_TRUE(shows("您没有此特产！"));
    closeBoxes();
    // Salt is both donated and not carried. The text shows that the donated check comes first.
    donate(palace, 30);
    EXPECT_TRUE(shows("此特产已进贡！"));
    closeBoxes();
    donate(palace, 20);
    EXPECT_TRUE(shows("您没有此特产！"));
    closeBoxes();

    // A refused donation counts for nothing; the visit may still donate.
    server.enqueue(TooPrefecture::kTributeTag, Reply::json(R"({"res": 5})"));
    // Queued replies are used in order: the first donation gets res 5, the second gets res 0.
    server.enqueue(TooPrefecture::kTributeTag, Reply::json(R"({"res": 0})"));
    donate(palace, 10);
    ASSERT_TRUE(waitForReply(TooPrefecture::kTributeTag));
    EXPECT_EQ(palace->tributesThisVisit(), 0);
    EXPECT_EQ(carried(), (std::vector<int>{10}));
    EXPECT_EQ(palace->donated()->count(), 1u);
    closeBoxes();
    // The cell is not pressed again, so this also checks that a refused donation leaves the
    // selection in place.
    palace->clickDonationButton(palace->donateButton());
    // Requests are counted from the start of the test. The first one would already satisfy a wait
    // for 1, hence the 2.
    ASSERT_TRUE(waitForReply(TooPrefecture::kTributeTag, 2));
    EXPECT_EQ(palace->tributesThisVisit(), 1);
    EXPECT_TRUE(carried().empty());
}

TEST_F(PalaceTest, TheTwentyFifthDonationFillsTheBar) {
    carry({10});
    server.reply(TooPrefecture::kTributeTag, Reply::json(R"({"res": 0})"));
    std::string earlier = "[";
    // Builds 24 ids that are not in the product table. They count towards the bar all the same: 24
    // times 4 is 96.
    for (int i = 101; i <= 124; ++i) earlier += (i > 101 ? "," : "") + std::to_string(i);
    TooPrefecture* palace = open(earlier + "]");
    EXPECT_FLOAT_EQ(palace->progress()->getPercentage(), 96);
    donate(palace, 10);
    ASSERT_TRUE(waitForReply(TooPrefecture::kTributeTag));
    EXPECT_FLOAT_EQ(palace->progress()->getPercentage(), 100);
    EXPECT_EQ(palace->countLabel()->getString(), "25");
}

TEST_F(PalaceTest, AnArrivalWithoutDonationsAndTenSpecialtiesMakeTwoPages) {
    std::string table = "[";
    for (int id = 1; id <= 12; ++id)
        table += std::string(id > 1 ? "," : "") + R"({"id": ")" + std::to_string(id) + R"(", "price": "10"})";
    // The table has to be replaced before the palace opens, because the grid is built from it.
    productGlobal_array = testkit::parseArray(table + "]");
    TooPrefecture* palace = open("");
    EXPECT_TRUE(palace->donated()->empty());
    // Nine cells fill a page, so twelve specialties need two pages of 510 points.
    EXPECT_EQ(palace->container()->getContentSize().width, 1020);
    // Cell 10 is the first of the second page: 30 + 510 = 540, in the top row. Cell 4 starts the
    // second row of the first page, 160 points lower.
    EXPECT_EQ(palace->cell(10)->getParent()->getParent()->getPosition(), eng::Point(540, 330));
    EXPECT_EQ(palace->cell(4)->getParent()->getParent()->getPosition(), eng::Point(30, 170));
    EXPECT_TRUE(palace->getChildByTag(TooPrefecture::kRightArrowTag)->isVisible());
    EXPECT_FALSE(palace->getChildByTag(TooPrefecture::kLeftArrowTag)->isVisible());
    // A drag of 31 points is just past the 30 that turn a page. On the last page the arrows change
    // places.
    palace->grid()->setContentOffset({-31, 0});
    palace->scrollViewMoveOver(palace->grid());
    EXPECT_EQ(palace->pageOffset(), -510);
    EXPECT_TRUE(palace->getChildByTag(TooPrefecture::kLeftArrowTag)->isVisible());
    EXPECT_FALSE(palace->getChildByTag(TooPrefecture::kRightArrowTag)->isVisible());
    palace->closeButtonAfter(nullptr);
    EXPECT_EQ(boardScenes.size(), 1u);
}

}  // namespace
