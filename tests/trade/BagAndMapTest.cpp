// The specialty bag (selection, discard of one of two equal items, a refused discard, the way
// back) and the business map (the limited-time city, its countdown, the sale points with and
// without that city listed, the own-only list) on the loopback server.
#include <gtest/gtest.h>

#include "City/BusinessSense.h"
#include "City/SpecialtyPack.h"
#include "City/SpecialtyTransaction.h"
#include "City/TravelShop.h"
#include "Frame/DataTableLoader.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "TradeFixture.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "support/FrameTestFolders.h"

using testkit::Reply;
using tradetest::TradeFixture;

namespace {

// Handlers are called directly with the cell or button a tap would pass, so these tests cover the
// bag's logic and not the touch path.
class BagTest : public TradeFixture {
protected:
    // Returns once the grid exists, so callers may use the grid and its cells at once.
    SpecialtyPack* open() {
        SpecialtyPack* bag = SpecialtyPack::create();
        scene->addChild(bag);
        advance(0.2);  // the grid comes 0.1 s later
        return bag;
    }
    // Counts the boxes really found under the grid, so a cell left behind after a discard would
    // show up here even when the carried list is right.
    static int cells(SpecialtyPack* bag) { return static_cast<int>(testkit::findOfType<PropsBox>(bag->grid()).size()); }
};

TEST_F(BagTest, DiscardingOneOfTwoEqualItemsRemovesTheFirstOfThem) {
    // The two 10s stand at places 2 and 4 with a 30 between them, so the resulting order tells
    // which of them was removed.
    carry({20, 10, 30, 10});
    server.reply(SpecialtyPack::kDiscardTag, Reply::json(R"({"res": 0})"));
    SpecialtyPack* bag = open();
    EXPECT_EQ(cells(bag), 4);
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    // With nothing selected the button only asks for a selection; the confirmation box is not
    // reached.
    bag->discardSpecialtyButton(bag->discardButton());
    EXPECT_TRUE(shows("请选择要丢弃特产"));
    closeBoxes();

    // Cells are numbered by place from 1, so cell 4 is the second 10.
    bag->clickingSpecialtyButtonAfter(bag->cell(4));
    EXPECT_EQ(bag->selectedSpecialtyId(), 10);
    EXPECT_EQ(bag->commentLabel()->getString(), "西岐的丝绸");
    bag->clickingSpecialtyButtonAfter(bag->cell(4));  // again: still selected
    EXPECT_TRUE(bag->cell(4)->isSelected());
    // Choosing another cell drops the earlier one, so one item at most is selected. Cell 4 is then
    // chosen again, to discard from the later of the two 10s.
    bag->clickingSpecialtyButtonAfter(bag->cell(1));
    EXPECT_FALSE(bag->cell(4)->isSelected());
    bag->clickingSpecialtyButtonAfter(bag->cell(4));

    // The button only opens the question; the request goes out after the confirmation.
    bag->discardSpecialtyButton(bag->discardButton());
    EXPECT_EQ(warnText(), "确定要丢弃此特产吗?");
    confirm();
    ASSERT_TRUE(waitForReply(SpecialtyPack::kDiscardTag));
    // The body names the kind and not the place, so the bag itself picks which of two equal
    // entries goes.
    EXPECT_EQ(server.last(SpecialtyPack::kDiscardTag).body, "specialId=10");
    // The first 10 went although the second was selected: {20, 10, 30, 10} becomes {20, 30, 10}.
    // Removing the selected place would have left {20, 10, 30}.
    EXPECT_EQ(carried(), (std::vector<int>{20, 30, 10}));
    // The selection goes with the item: 0 for both the id and the cell tag means that nothing is
    // selected.
    EXPECT_EQ(bag->selectedSpecialtyId(), 0);
    EXPECT_EQ(bag->selectedCellTag(), 0);
    EXPECT_EQ(bag->commentLabel()->getString(), "");
    EXPECT_EQ(cells(bag), 3);
}

TEST_F(BagTest, ARefusedDiscardKeepsTheItem) {
    carry({10, 10});
    // The two replies are used up in order: a refusal with a message, then another failure code
    // without one. Neither may touch the carried list.
    server.enqueue(SpecialtyPack::kDiscardTag, Reply::json(R"({"res": 1, "message": "不能丢弃"})"));
    server.enqueue(SpecialtyPack::kDiscardTag, Reply::json(R"({"res": 4})"));
    SpecialtyPack* bag = open();
    bag->clickingSpecialtyButtonAfter(bag->cell(2));
    // Calls the confirmed step itself, skipping the question, and does not need a sender.
    bag->okSpecialtyDiscard(nullptr);
    ASSERT_TRUE(waitForReply(SpecialtyPack::kDiscardTag));
    EXPECT_TRUE(shows("不能丢弃"));
    EXPECT_EQ(carried(), (std::vector<int>{10, 10}));
    bag->okSpecialtyDiscard(nullptr);
    // Waits for the second reply; a count of one is already met by the first refusal.
    ASSERT_TRUE(waitForReply(SpecialtyPack::kDiscardTag, 2));
    EXPECT_EQ(carried(), (std::vector<int>{10, 10}));
    // The selection outlives both refusals, which is why the second attempt above needed no new
    // tap.
    EXPECT_EQ(bag->selectedSpecialtyId(), 10);
    EXPECT_EQ(cells(bag), 2);
}

TEST_F(BagTest, TenItemsMakeTwoPagesThatSnap) {
    carry({10, 10, 10, 10, 10, 20, 20, 20, 20, 30});
    SpecialtyPack* bag = open();
    // Two pages of 480 points each.
    EXPECT_EQ(bag->grid()->getContentSize().width, 960);
    auto* tenth = dynamic_cast<PropsBox*>(bag->grid()->getContainer()->getChildByTag(10));
    ASSERT_NE(tenth, nullptr);
    // 482 is 480 + 2, so the tenth item begins the second page.
    EXPECT_EQ(tenth->getPosition(), eng::Point(482, 357));
    // Dragging left makes the offset negative. A pull of 40 points is enough to turn the page, and
    // the end of the move settles on a whole page, -480.
    bag->grid()->setContentOffset({-40, 0});
    bag->scrollViewMoveOver(bag->grid());
    EXPECT_EQ(bag->pageOffset(), -480);
}

TEST_F(BagTest, ADiscardOverTheMerchantRefreshesItsCountToo) {
    carry({10, 20});
    server.reply(SpecialtyPack::kDiscardTag, Reply::json(R"({"res": 0})"));
    eng::RefPtr<eng::Array> offers(testkit::parseArray("[30]"));
    // The merchant stays in the scene under the bag, since the bag has to find it to refresh its
    // label.
    TravelShop* shop = TravelShop::create(offers.get());
    scene->addChild(shop);
    EXPECT_EQ(shop->countLabel()->getString(), "2/10");
    SpecialtyPack* bag = open();
    // Over the merchant the merchant's wallet bar stays registered.
    EXPECT_NE(listener()->registry.coinAnGoldLayer, nullptr);
    bag->clickingSpecialtyButtonAfter(bag->cell(1));
    bag->okSpecialtyDiscard(nullptr);
    ASSERT_TRUE(waitForReply(SpecialtyPack::kDiscardTag));
    // The label follows the carried list, which fell from two items to one, out of a limit of ten.
    EXPECT_EQ(shop->countLabel()->getString(), "1/10");
}

TEST_F(BagTest, AloneTheBagGoesBackToTheBoard) {
    SpecialtyPack* bag = open();
    // With no merchant underneath, closing asks for a board scene, which the fixture records.
    bag->closeButtonAfter(nullptr);
    EXPECT_EQ(boardScenes.size(), 1u);
}

// ---- The business map ----

const char* const kCities = R"([
  {"x": "2198", "y": "2061", "id": ["2020"]}, {"x": "2537", "y": "1866", "id": ["2026"]},
  {"x": "2311", "y": "1736", "id": ["2426"]}, {"x": "1972", "y": "1931", "id": ["2420"]}])";
// Silk (10) is at discount 8 in city 2426, a city that kCities lists. The 1800 seconds are shown
// as 30 minutes.
const char* const kLimit = R"({"res": 0, "cityLimitSpecialArray": [{"specialId": 10, "discount": 8}],
                               "limitSpecialCity": 2426, "remainTime": 1800})";

class BusinessMapTest : public TradeFixture {
protected:
    void SetUp() override {
        TradeFixture::SetUp();
        std::string table = kCities;
        // The table is written in its scrambled form, the one the map's loader reads, and before
        // any map is created.
        TableCipher().scramble(table);
        dirs.writeResource(DataTableFiles::kCityBuildings, table);
        player()->position = 2021;
        // The own-only choice is stored and read again by the next map, so it is reset here;
        // otherwise a test that turns it on would shorten the lists of later ones.
        eng::UserDefault::instance().setStringForKey(BusinessSense::kOwnOnlyKey, "0");
    }
    // The reply is set before the map is created, because opening it sends the request. The wait
    // is an EXPECT since a gtest ASSERT cannot be used in a function that returns a value.
    BusinessSense* open(const std::string& limit = kLimit) {
        server.reply(BusinessSense::kLimitTag, Reply::json(limit));
        BusinessSense* map = BusinessSense::create();
        scene->addChild(map);
        EXPECT_TRUE(waitForReply(BusinessSense::kLimitTag));
        return map;
    }
    std::size_t markers(BusinessSense* map, const char* picture) {
        return testkit::findByFrameName(map->mapPicture(), std::string("InterfaceUI/BusinessSensePic/") + picture).size();
    }
    // `n` is the number of city replies expected so far in the test, so a second choice has to
    // pass 2.
    void choose(BusinessSense* map, int id, const std::string& reply, std::size_t n = 1) {
        server.reply(BusinessSense::kCitiesTag, Reply::json(reply));
        map->selectSpecialtiesUpdateProcess(map->listItem(id));
        ASSERT_TRUE(waitForReply(BusinessSense::kCitiesTag, n));
    }
};

TEST_F(BusinessMapTest, TheLimitedTimeCityIsMarkedWithItsCountdown) {
    BusinessSense* map = open();
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    EXPECT_EQ(map->cityTable()->count(), 4u);
    EXPECT_EQ(map->limitCityId(), 2426);
    EXPECT_EQ(markers(map, "business7.png"), 1u);
    EXPECT_EQ(markers(map, "business13.png"), 1u);  // the player
    EXPECT_EQ(testkit::findByText(map->mapPicture(), "剩30分钟").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(map->mapPicture(), "CityN2426.png").size(), 1u);
    // Every specialty is listed; silk carries the city's discount badge.
    EXPECT_EQ(testkit::findOfType<eng::MenuItem>(map->list()).size(), 6u);
    // The badge picture carries the discount's number, here 8.
    EXPECT_EQ(testkit::findByFrameName(map->listItem(10), "InterfaceUI/ActivityPic/NoticesPic/zk8.png").size(), 1u);
    EXPECT_TRUE(testkit::findByFrameName(map->listItem(20), "InterfaceUI/ActivityPic/NoticesPic/zk8.png").empty());
}

TEST_F(BusinessMapTest, TheListedLimitedCityShowsItsOwnDiscountedPriceOnce) {
    BusinessSense* map = open();
    choose(map, 10, R"({"res": 0, "specialCities": [{"cityId": 2026, "price": 500}, {"cityId": 2426, "price": 450}],
                        "sellingCities": [{"cityId": 2420, "price": 650}, {"cityId": 2426, "price": 700}]})");
    EXPECT_EQ(server.last(BusinessSense::kCitiesTag).body, "specialId=10");
    // The limited-time city never carries a source marker.
    EXPECT_EQ(markers(map, "business5.png"), 1u);
    EXPECT_EQ(markers(map, "business6.png"), 1u);
    EXPECT_EQ(markers(map, "business70.png"), 1u);
    // The limited-time city buys at 700 with discount 8, shown as 700 x 8 / 10 = 560. Its plain
    // 700 and its source price of 450 must not appear.
    EXPECT_EQ(testkit::findByText(map->mapPicture(), "560").size(), 1u);
    EXPECT_EQ(testkit::findByText(map->mapPicture(), "650").size(), 1u);
    EXPECT_EQ(testkit::findByText(map->mapPicture(), "500").size(), 1u);
    EXPECT_TRUE(testkit::findByText(map->mapPicture(), "450").empty());
    EXPECT_TRUE(testkit::findByText(map->mapPicture(), "700").empty());
    EXPECT_EQ(testkit::findByText(map->mapPicture(), "剩30分钟").size(), 1u);
    advance(0.6);
    // Scrolled to the first producing city, within bounds.
    EXPECT_NEAR(map->mapView()->getContentOffset().x, 290 - 2537 / 2.0f, 0.01);
    EXPECT_NEAR(map->mapView()->getContentOffset().y, 247 - (1792 - 1866 / 2.0f), 0.01);
}

TEST_F(BusinessMapTest, AnUnlistedLimitedCityGetsNoDiscountMarker) {
    BusinessSense* map = open();
    choose(map, 10, R"({"res": 0, "specialCities": [], "sellingCities": [{"cityId": 2420, "price": 650}, {"cityId": 9999, "price": 1}]})");
    EXPECT_EQ(markers(map, "business70.png"), 0u);
    // City 9999 is not in the city table, so it is passed over and only 2420 gets a sale marker.
    EXPECT_EQ(markers(map, "business6.png"), 1u);
    EXPECT_TRUE(testkit::findByText(map->mapPicture(), "560").empty());
    EXPECT_TRUE(testkit::findByText(map->mapPicture(), "剩30分钟").empty());
    advance(0.6);
    // With no producing city there is nothing to scroll to, and the map keeps its offset.
    EXPECT_NEAR(map->mapView()->getContentOffset().x, 0, 0.01);
    EXPECT_NEAR(map->mapView()->getContentOffset().y, 0, 0.01);
}

TEST_F(BusinessMapTest, TheSameItemTwiceAsksOnceAndAMessageLeavesTheMap) {
    BusinessSense* map = open();
    choose(map, 20, R"({"res": 0, "specialCities": [{"cityId": 2026, "price": 300}]})");
    // Pressing the selected item again sends no request and keeps it selected.
    map->selectSpecialtiesUpdateProcess(map->listItem(20));
    testkit::drainMainQueue();
    EXPECT_EQ(server.count(BusinessSense::kCitiesTag), 1u);
    EXPECT_TRUE(map->listItem(20)->isSelected());

    choose(map, 30, R"({"res": 0, "message": "暂无城市收购"})", 2);
    EXPECT_TRUE(shows("暂无城市收购"));
    EXPECT_EQ(markers(map, "business5.png"), 1u);  // tea's source is still shown
    // The selection has moved on although the markers have not.
    EXPECT_FALSE(map->listItem(20)->isSelected());
}

TEST_F(BusinessMapTest, CountdownBeforeTheStartAndAMissingCity) {
    // A negative time counts down to the start: -300 seconds reads as 5 minutes to go.
    BusinessSense* map = open(R"({"cityLimitSpecialArray": [], "limitSpecialCity": 2020, "remainTime": -300})");
    EXPECT_EQ(testkit::findByText(map->mapPicture(), "5分后开始").size(), 1u);

    // City 3333 is not in the table, so it has no place for a marker or a countdown.
    BusinessSense* other = open(R"({"cityLimitSpecialArray": [], "limitSpecialCity": 3333, "remainTime": 600})");
    EXPECT_EQ(markers(other, "business7.png"), 0u);
    EXPECT_TRUE(testkit::findByText(other->mapPicture(), "剩10分钟").empty());
}

TEST_F(BusinessMapTest, OwnOnlyListsTheCarriedKindsWithTheirCounts) {
    carry({10, 20, 10, 10});
    BusinessSense* map = open();
    // The four carried items are grouped by kind already on opening, before the box is ticked:
    // three of 10 and one of 20.
    ASSERT_EQ(map->ownSpecialties()->count(), 2u);
    map->selectSpecialtiesShow(map->ownOnlyBox());
    EXPECT_EQ(map->ownOnly(), 1);
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey(BusinessSense::kOwnOnlyKey), "1");
    EXPECT_EQ(testkit::findOfType<eng::MenuItem>(map->list()).size(), 2u);
    EXPECT_EQ(testkit::findByText(map->listItem(10), "x3").size(), 1u);
    EXPECT_EQ(testkit::findByText(map->listItem(20), "x1").size(), 1u);
    // A new map takes the mode from the stored value, without another press.
    BusinessSense* again = open();
    EXPECT_EQ(again->ownOnly(), 1);
}

}  // namespace
