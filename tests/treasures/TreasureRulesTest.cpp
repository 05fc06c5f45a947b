// The plain rules behind the treasures: the pearl's replay cost, the teleport picker's choice,
// the item bag's lists, cells and pages, and what the bag's use button does.
#include <gtest/gtest.h>

#include "Map/BoardGeometry.h"
#include "Map/ItemBagRules.h"
#include "Map/ItemBagUse.h"
#include "Map/ReplayTreasureOffer.h"
#include "Map/TeleportTarget.h"
#include "support/GameStateFixture.h"

namespace {
// The returned pointer holds the parsed array. In calls such as list(...).get() the temporary
// lives until the whole expression ends, which covers the call it is passed to.
eng::RefPtr<eng::Array> list(const char* json) { return eng::RefPtr<eng::Array>(testkit::parseArray(json)); }

// With n earlier replays the next one costs n + 1 pearls, and the missing ones are priced from the
// mall row. For 2 replays and 1 pearl held, 3 are needed, 2 are missing, and 2 x 40 gives the 80
// in the text.
TEST(ReplayTreasureOfferTest, TheNthReplayOnASquareTakesNPearlsAndPricesTheMissingOnes) {
    const auto mall = list(R"([{"goods_id": 90, "price": 40, "unit": 1}])");
    struct Case {
        int replaysHere;
        const char* owned;
        int missing;
        const char* boardText;
        const char* bagText;
    } cases[] = {
        // The second replay with an entry of 0 pearls asks for 2 and prices both.
        {1, R"([{"baseId": 90, "quantity": 0}])", 2, "此地第2次使用定风珠,需消耗2个\n\n当前拥有0个定风珠,需额外80元宝",
         "此地第2次使用定风珠,需消耗2个当前拥有0个定风珠,需额外80元宝。"},
        {0, R"([{"baseId": 90, "quantity": 3}])", 0, "此地第1次使用定风珠,需消耗1个\n\n当前拥有3个定风珠",
         "此地第1次使用定风珠,需消耗1个当前拥有3个定风珠。"},
        {2, R"([{"baseId": 90, "quantity": 1}])", 2, "此地第3次使用定风珠,需消耗3个\n\n当前拥有1个定风珠,需额外80元宝",
         "此地第3次使用定风珠,需消耗3个当前拥有1个定风珠,需额外80元宝。"},
    };
    for (const Case& c : cases) {
        const ReplayTreasureOffer offer = ReplayTreasureOffer::of(c.replaysHere, list(c.owned).get(), mall.get());
        EXPECT_EQ(offer.missing(), c.missing) << c.boardText;
        EXPECT_EQ(offer.boardText(), c.boardText);
        EXPECT_EQ(offer.bagText(), c.bagText);
    }
    // Without an entry nothing is held; the gold test counts 65 a pearl whatever the mall asks.
    const ReplayTreasureOffer none = ReplayTreasureOffer::of(1, list("[]").get(), nullptr);
    // hasEntry separates having no entry from holding an entry of 0 pearls, although both leave 2
    // missing here.
    EXPECT_FALSE(none.hasEntry());
    EXPECT_EQ(none.missing(), 2);
    // With no entry and a null mall table the price reads 0, and the text ends right after the
    // number.
    EXPECT_EQ(none.boardText(), "此地第2次使用定风珠,需消耗2个\n\n当前拥有0个定风珠,需额外0");
    // Two missing pearls at 65 each make 130, so 130 is just enough and 129 is one short.
    EXPECT_TRUE(none.goldCovers(130));
    EXPECT_FALSE(none.goldCovers(129));
}

TEST(TeleportTargetTest, ATapChoosesAFreeRoadSquareOnly) {
    // 2022 is left out on purpose for the case below: its point lies on the board, but no row
    // makes it a road square.
    const auto squares = list(R"([{"id": "2020"}, {"id": "2021"}, {"id": "2026"}])");
    const auto gods = list(R"([{"godId": 30, "position": 2026}])");
    // The middle of a square's diamond lies about 27.5 right of and 22 above its point.
    auto onSquare = [](int position) { return BoardGeometry::roadPosTransformPoint(position) + eng::Point(28, 22); };
    // A square taken by a god has its own result, so a caller can tell it from a tap that hit
    // nothing usable.
    struct Case {
        eng::Point at;
        int chosen;
    } cases[] = {
        {onSquare(2021), 2021},
        {onSquare(2020), TeleportTarget::kNone},           // the player's own square
        {onSquare(2026), TeleportTarget::kGodStandsThere},  // a god stands there
        {onSquare(2022), TeleportTarget::kNone},           // on the board, but no road square
        {eng::Point(-5000, -5000), TeleportTarget::kNone},  // beyond the board
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeleportTarget::choose(c.at, 2020, gods.get(), squares.get()), c.chosen) << c.at.x << "," << c.at.y;
    // Each axis is measured by itself: 15 on both is still a tap, although the straight distance
    // is about 21, while 16 on either one is a drag.
    EXPECT_FALSE(TeleportTarget::isDrag({100, 100}, {115, 85}));
    EXPECT_TRUE(TeleportTarget::isDrag({100, 100}, {116, 100}));
    EXPECT_TRUE(TeleportTarget::isDrag({100, 100}, {100, 84}));
}

TEST(ItemBagRulesTest, TheTabsListTreasuresBySortSpecialtiesByUnitAndStonesByStar) {
    // Treasure 999 is owned but has no row here, so it must appear in neither list.
    const auto props = list(R"([{"id": 10, "type": 1, "memo": "m"}, {"id": 210, "type": 20}])");
    const auto owned = list(
        R"([{"baseId": 10, "quantity": 3}, {"baseId": 210, "quantity": 1}, {"baseId": 999, "quantity": 4}])");
    // The last argument picks the list: false gives the type 1 treasure, true the type 20 one.
    const auto map = eng::RefPtr<eng::Array>(ItemBagRules::treasureRecords(owned.get(), props.get(), false));
    ASSERT_EQ(map->count(), 1u);
    EXPECT_EQ(map->at<eng::Dictionary>(0)->intForKey("qty"), 3);
    EXPECT_EQ(map->at<eng::Dictionary>(0)->stringForKey("memo"), "m");
    const auto battle = eng::RefPtr<eng::Array>(ItemBagRules::treasureRecords(owned.get(), props.get(), true));
    ASSERT_EQ(battle->count(), 1u);
    EXPECT_EQ(battle->at<eng::Dictionary>(0)->intForKey("id"), 210);

    const auto products = list(R"([{"id": 10, "price": 500}, {"id": 20, "price": 300}])");
    // Each unit gets a record of its own, so 10 appears twice, and 77 is dropped because it has no
    // product row. The qty field carries the price here, hence 500 for the third record.
    const auto specials = eng::RefPtr<eng::Array>(
        ItemBagRules::specialtyRecords(list("[10, 20, 10, 77]").get(), products.get()));
    ASSERT_EQ(specials->count(), 3u);
    EXPECT_EQ(specials->at<eng::Dictionary>(2)->stringForKey("id"), "10");
    EXPECT_EQ(specials->at<eng::Dictionary>(2)->intForKey("qty"), 500);

    const auto cardTable = list(R"([{"id": 1, "star": 2}, {"id": 2, "star": 5}, {"id": 3, "star": 2}])");
    const auto cards = list(R"([{"baseId": 1, "soul": 4}, {"baseId": 2, "soul": 0}, {"baseId": 3, "soul": 6},
        {"baseId": 9, "soul": 1}, {"baseId": 2, "soul": 7}])");
    const auto universal = list(R"([{"baseId": 820, "quantity": 2}, {"baseId": 830, "quantity": 0}])");
    // Entries with nothing in them are dropped: universal stone 830 has quantity 0, and the first
    // entry of card 2 has soul 0. Card 2 is still listed through its later entry with soul 7.
    const auto stones = eng::RefPtr<eng::Array>(ItemBagRules::spiritStoneRecords(universal.get(), cards.get(), cardTable.get()));
    std::vector<int> order;
    for (const auto& object : *stones) order.push_back(dynamic_cast<eng::Dictionary*>(object.get())->intForKey("id"));
    // Universal stones first, then 5-star, 2-star in card order, and the card without a template as 1 star.
    EXPECT_EQ(order, (std::vector<int>{820, 2, 1, 3, 9}));
}

TEST(ItemBagRulesTest, CellsStandThreeByThreeAPageAndDragsSnapByPages) {
    // Cells count from 1. Cell 9 is two columns and two rows on from cell 1, which is 330 right
    // and 340 down. Cell 10 opens the next page at the height of cell 1, 490 further right (504 -
    // 14). The second argument shifts the starting point.
    EXPECT_EQ(ItemBagRules::cellPoint(1, 1), eng::Point(14, 370));
    EXPECT_EQ(ItemBagRules::cellPoint(9, 1), eng::Point(344, 30));
    EXPECT_EQ(ItemBagRules::cellPoint(10, 1), eng::Point(504, 370));
    EXPECT_EQ(ItemBagRules::cellPoint(1, 3), eng::Point(7, 354));
    EXPECT_EQ(ItemBagRules::cellPoint(1, 4), eng::Point(7, 370));
    // A started page counts in full, so 10 cells need 2 pages, but an empty bag has 0 pages rather
    // than 1.
    EXPECT_EQ(ItemBagRules::pages(9), 1);
    EXPECT_EQ(ItemBagRules::pages(10), 2);
    EXPECT_EQ(ItemBagRules::pages(0), 0);
    // The first argument is where the drag ended, the second where its page rests. More than 30
    // turns the page: -31 goes on to -490 and -30 falls back to 0. From -490, ending at -450 is 40
    // away and turns back, while -470 is 20 away and stays.
    EXPECT_FLOAT_EQ(ItemBagRules::snappedPage(-31, 0), -490);
    EXPECT_FLOAT_EQ(ItemBagRules::snappedPage(-30, 0), 0);
    EXPECT_FLOAT_EQ(ItemBagRules::snappedPage(-450, -490), 0);
    EXPECT_FLOAT_EQ(ItemBagRules::snappedPage(-470, -490), -490);
}

TEST(ItemBagRulesTest, TheDemandTextNamesEachCityWithItsRealm) {
    const auto squares = list(R"([{"id": "2026", "name": "西岐", "country": "10"},
        {"id": "3030", "name": "朝歌", "country": "50"}])");
    // City 4444 has no square and is left out. The realm in brackets comes from the country
    // number, 10 or 50 here, and the comma after the last city is part of the text.
    EXPECT_EQ(ItemBagRules::demandText(list("[2026, 3030, 4444]").get(), squares.get()),
              "需求城市:西岐(西岐),朝歌(殷商),");
}

TEST(ItemBagUseTest, TheUseButtonHandsOverRefusesOrAsks) {
    using Kind = ItemBagUse::Kind;
    // The first field is the treasure now in use, with 0 for none: the rows that put 20 or 110
    // there are refused for that same treasure. The tired state is zero throughout, which is why
    // 60, 70, 90 and 180 are refused under it, while 120 and 190 still go to the map.
    const ItemBagUse::State rested{0, 5, 30, 100};
    const ItemBagUse::State tired{0, 0, 0, 0};
    struct Case {
        int treasure;
        ItemBagUse::State state;
        Kind kind;
        const char* text;
    } cases[] = {
        {20, rested, Kind::MapConfirmation, ""},
        {20, {20, 5, 0, 0}, Kind::Message, "您有乾坤图正在使用中,请先取消使用"},
        {60, tired, Kind::Message, "使用山河社稷图需要1个体力,您当前体力值不够"},
        {110, rested, Kind::MapConfirmation, ""},
        {110, {110, 5, 0, 0}, Kind::Message, "您有风火轮正在使用中,请先取消使用"},
        {90, tired, Kind::Message, "使用定风珠需要1个体力,您当前体力值不够"},
        {90, rested, Kind::ReplayPearl, ""},
        {120, tired, Kind::MapConfirmation, ""},
        {190, tired, Kind::MapConfirmation, ""},
        {50, rested, Kind::Message, "捆仙绳 只能在购买卡牌时使用"},
        {160, rested, Kind::Message, "漫步靴可在地图主界面开启！"},
        {170, rested, Kind::Message, "醒酒毡 只能在战斗后使用"},
        {70, tired, Kind::Message, "您当前可以帮助朋友挑战怪物,不需要使用该道具"},
        {70, rested, Kind::UseConfirmation, ""},
        {80, tired, Kind::JadeQilin, ""},
        {180, tired, Kind::Message, "您的身上没有神仙跟随,无需使用送神符"},
        {180, rested, Kind::UseConfirmation, ""},
        {510, rested, Kind::UseAtOnce, ""},
        {520, rested, Kind::UseAtOnce, ""},
        {10, tired, Kind::UseConfirmation, ""},
        {333, tired, Kind::UseConfirmation, ""},
    };
    for (const Case& c : cases) {
        const ItemBagUse::Decision d = ItemBagUse::decide(c.treasure, c.state);
        EXPECT_EQ(d.kind, c.kind) << c.treasure;
        // The text is compared for every kind, so a decision that is not a message must leave it
        // empty.
        EXPECT_EQ(d.text, c.text) << c.treasure;
    }
}

TEST(ItemBagUseTest, StepAndBattleTreasuresAddUpInOneEntry) {
    // The list starts as 30 with 2 steps and 150 with 4. Two uses of 10 join in one entry of 400
    // steps. Extending 30 makes 5 steps and moves its entry to the end, so the final order is 150,
    // 10, 30.
    const auto inUse = list(R"([{"treasureId": 30, "steps": 2}, {"treasureId": 150, "steps": 4}])");
    ItemBagUse::extendInUse(inUse.get(), 10, ItemBagUse::stepsAdded(10));
    ItemBagUse::extendInUse(inUse.get(), 10, ItemBagUse::stepsAdded(10));
    ItemBagUse::extendInUse(inUse.get(), 30, ItemBagUse::stepsAdded(30));
    ASSERT_EQ(inUse->count(), 3u);
    EXPECT_EQ(inUse->at<eng::Dictionary>(0)->intForKey("treasureId"), 150);
    EXPECT_EQ(inUse->at<eng::Dictionary>(1)->intForKey("steps"), 400);
    EXPECT_EQ(inUse->at<eng::Dictionary>(2)->intForKey("treasureId"), 30);
    EXPECT_EQ(inUse->at<eng::Dictionary>(2)->intForKey("steps"), 5);
    // Treasure 130 adds no steps by this route.
    EXPECT_EQ(ItemBagUse::stepsAdded(130), 0);
}

}  // namespace
