// Every square kind's arrival against what opens and what the player holds after; the wild-land
// events with their texts, the random teleport, the monster square's battle set-up, and a walk
// of the dice that ends on a wild-land square.
#include <gtest/gtest.h>

#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Frame/GlobalHelpers.h"
#include "Map/HotelInn.h"
#include "Map/HudDicePanel.h"
#include "engine/core/Director.h"
#include "tests/squares/SquareFixture.h"

namespace {

// The screens an arrival can open are replaced by stubs that note their name, while popups open
// for real on the map. whatOpened() folds both into one string, so a row can state the whole
// outcome, including that nothing opened.
class SquareArrivalTest : public squaretest::SquareFixture {
protected:
    // The screen links are set after the HUD is open. The lambdas hold this fixture's pointer and
    // write to its members, so they are valid for the length of one test.
    void SetUp() override {
        SquareFixture::SetUp();
        ASSERT_NE(openHud(), nullptr);
        ScreenLinks& links = listener()->links;
        links.travelShopScene = [this](eng::Array* list) { return placeScene("TravelShop", list); };
        links.blackMarketScene = [this](eng::Array* list) { return placeScene("BlackMarket", list); };
        links.fanCentsCaveScene = [this](eng::Array* list) { return placeScene("FanCentsCave", list); };
        links.tooPrefectureScene = [this](eng::Array* list) { return placeScene("TooPrefecture", list); };
        links.bigLotteryScene = [this](eng::Dictionary*) { return placeScene("BigLottery", nullptr); };
        links.goddessTempleScene = [this](eng::Dictionary*) { return placeScene("GoddessTemple", nullptr); };
        links.divinationScene = [this] { return placeScene("Divination", nullptr); };
        // This link gets a number instead of a list, so the value is kept aside in deerCopper for
        // a check of its own.
        links.deerMesaScene = [this](int copperPerExp) {
            deerCopper = copperPerExp;
            return placeScene("DeerMesa", nullptr);
        };
    }
    // A list adds its length, as in "TravelShop:2"; a null list leaves the bare name. That tells
    // an arrival without a list from one with an empty list, which would read ":0". The returned
    // scene is empty but real, so the caller has something to show.
    eng::Scene* placeScene(const std::string& name, eng::Array* list) {
        opened.push_back(name + (list ? ":" + std::to_string(list->count()) : std::string()));
        return eng::Scene::create();
    }
    // What the arrival opened over the map, by class and title or event number.
    std::string whatOpened() const {
        // The parts come in a fixed order (rewards, events, monster, screens, city, closed), not
        // in the order they opened. Two things opening by mistake would both appear and fail the
        // comparison.
        std::string out;
        for (GainBoxLayer* popup : shownOf<GainBoxLayer>()) out += "reward" + std::to_string(popup->getTitle()) + " ";
        for (EventBox* box : shownOf<EventBox>()) out += "event:" + box->textLabel()->getString() + " ";
        if (!shownOf<WildCase>().empty()) out += "monster ";
        for (const std::string& name : opened) out += name + " ";
        // A city's dialog is always of the square the player stands on.
        if (!shownOf<CityDialog>().empty()) out += "city" + std::to_string(player()->position) + " ";
        if (popBoxSays("想进福临轩？ 可惜【没门】")) out += "closed ";
        // Each part ends with a space and the last one is dropped. The check for empty matters, as
        // pop_back() on an empty string is undefined.
        if (!out.empty()) out.pop_back();
        return out;
    }

    std::vector<std::string> opened;
    // -1 means that the link was not called.
    int deerCopper = -1;
};

// Every row arrives on the same map. Several squares appear twice, once with their data and once
// without, since a missing list or amount decides between opening something and staying silent:
// 3009 opens with "specials" and not without, while 3004 shows its reward even for an empty
// arrival.
TEST_F(SquareArrivalTest, EachSquareKindOpensItsPopupOrScreen) {
    const struct {
        int position;
        const char* arrival;
        const char* expected;
        // Counted from 1000, so event 6 with 300 gives 1300 and event 7 with -500 gives 500. Rows
        // that open nothing must also leave the copper alone.
        int copperAfter;
    } rows[] = {
        {3001, R"({"addedCopper": 120})", "reward1", 1120},
        {3001, "{}", "", 1000},
        {3003, R"({"addedGoldEle": 5})", "reward3", 1000},
        {3004, "{}", "reward3", 1000},
        {3005, "{}", "reward3", 1000},
        {1724, R"({"boundCopper": 250})", "reward4", 1250},
        {3007, R"({"treasureId": 20})", "reward5", 1000},
        {3002, R"({"event": 6, "eventType": 10, "addedCopper": 300})", "event:拾得300铜钱", 1300},
        {3002, R"({"event": 7, "eventType": -10, "addedCopper": -500})", "event:失去500铜钱", 500},
        {3002, R"({"event": 16, "eventType": 10, "addedCopper": 5})", "event:赏5铜钱%", 1005},
        {3002, R"({"eventType": 10})", "", 1000},
        {3002, R"({"event": 15, "priceRate": 2, "supSpecialId": 11})", "", 1000},
        {3012, R"({"cards": [{"baseId": 1, "level": 3}], "level": 3, "randomGoal": 1})", "monster", 1000},
        {3013, "{}", "", 1000},
        {3009, R"({"specials": [11, 12]})", "TravelShop:2", 1000},
        {3009, "{}", "", 1000},
        {3010, "{}", "BigLottery", 1000},
        {3011, R"({"treasures": [{"id": 20, "price": 5}]})", "BlackMarket:1", 1000},
        {3014, "{}", "GoddessTemple", 1000},
        {3015, "{}", "Divination", 1000},
        {3016, "{}", "TooPrefecture", 1000},
        {3016, R"({"specialCells": [1, 2, 3]})", "TooPrefecture:3", 1000},
        {3017, R"({"poss": [3001]})", "FanCentsCave:1", 1000},
        {3018, R"({"copperPerExp": 40})", "DeerMesa", 1000},
        {3018, "{}", "", 1000},
        {3019, R"({"ownCity": 0})", "city3019", 1000},
        {2020, "{}", "city2020", 1000},
        {3020, "{}", "city3020", 1000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.position) + " " + row.arrival);
        // Copper and the list of opened screens are reset for each row, or one row's result would
        // be added to the next one's.
        player()->copper = 1000;
        opened.clear();
        arrive(row.position, row.arrival);
        EXPECT_EQ(whatOpened(), row.expected);
        EXPECT_EQ(player()->copper, row.copperAfter);
        removeAll();
        // These two are globals that a monster row writes, so they are put back by hand; removing
        // the popups does not reset them.
        battleStatus_int = 0;
        currentScene_int = 0;
    }
    // 40 comes from the row with "copperPerExp". The later row without it did not call the link,
    // or the value would have changed or a name been noted.
    EXPECT_EQ(deerCopper, 40);
    EXPECT_TRUE(logged("999"));  // the unknown kind is logged on its way to the city
}

// The inn's link is not replaced in SetUp, so this arrival builds the real screen.
TEST_F(SquareArrivalTest, TheInnOpensItsScreenWithTheOffers) {
    arrive(3008, R"({"cards": [{"id": 1, "price": 500}, {"id": 2, "price": 800}]})");
    // The screen is looked for in the running scene, so time and frames must pass first for the
    // change of scene to take effect.
    advance(0.3f);
    frames(2);
    HotelInn* inn = nullptr;
    for (eng::Node* node : testkit::findByClass(testkit::runningScene(), "HotelInn")) inn = dynamic_cast<HotelInn*>(node);
    ASSERT_NE(inn, nullptr);
    EXPECT_EQ(inn->cards()->count(), 2u);
}

TEST_F(SquareArrivalTest, TheLotteryHouseUnderTheChannelSwitchShowsOnlyItsMessage) {
    // The channel and version are globals shared with other tests. They are saved here and put
    // back at the end. The check between them is an EXPECT, which does not leave the test, so the
    // restoring lines run even when it fails.
    const std::string mark = GLOBAL_CHANNEL_MARK;
    const int version = GLOBAL_VERSION_NUMBER;
    GLOBAL_CHANNEL_MARK = "000003";
    GLOBAL_VERSION_NUMBER = 54;
    // An entry is the channel mark, a "v" and the version. The second entry, "000003v54", is the
    // one that matches the values set above.
    plat_versions_string = "000001v54,000003v54";
    arrive(3010, "{}");
    EXPECT_EQ(whatOpened(), "closed");
    plat_versions_string.clear();
    GLOBAL_CHANNEL_MARK = mark;
    GLOBAL_VERSION_NUMBER = version;
}

// The arrival lacks "boundCopper", so the popup takes its amount from what the walk left in the
// dice panel.
TEST_F(SquareArrivalTest, ABoundaryStoneWithoutItsCopperShowsOneShareOfTheStonesPassed) {
    // The bonus of 301 is shared by the two entries of the step list, which gives the 150 looked
    // for below. The number of entries counts here, not their "time" values.
    hud()->dice().setBonusCopper(301);
    hud()->dice().setBonusSteps(testkit::parseArray(R"([{"time": 2}, {"time": 5}])"));
    // The last argument is the direction. Facing 1 at stone 2616 selects the text that leads from
    // 南鄂 into 朝歌.
    arrive(2616, "{}", 1);
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), 4);
    EXPECT_FALSE(testkit::findByTextContaining(popup, "此地乃南鄂跟朝歌交界").empty());
    EXPECT_FALSE(testkit::findByTextContaining(popup, "150").empty());
    EXPECT_EQ(player()->copper, 1000);  // the walk added it already
}

TEST_F(SquareArrivalTest, AMissingSquareShowsItsNoticeAndNothingElse) {
    arrive(3100, R"({"addedCopper": 10})");
    EXPECT_EQ(map->infoLabel->getString(), "没有此id？");
    EXPECT_EQ(whatOpened(), "");
    // With this flag cleared, a valid square still opens nothing, so the block left by the missing
    // square does not depend on isEventFired.
    isEventFired = false;
    arrive(3001, R"({"addedCopper": 10})");
    EXPECT_EQ(whatOpened(), "");
}

// "getTeChan" is taken as the whole new list, not as a change to the old one: [11, 11, 12] becomes
// [12].
TEST_F(SquareArrivalTest, TheSpecialtyEventsReplaceTheListOnlyWhenTheyBringOne) {
    player()->specials.reset(testkit::parseArray("[11, 11, 12]"));
    arrive(3002, R"({"event": 8, "eventType": -10, "cszCopper": 100, "addedCopper": 50})");
    EXPECT_EQ(player()->specials->count(), 3u);  // no "getTeChan": the list stays
    // The first event's box has to go, as theOne() below expects a single one.
    removeAll();
    arrive(3002, R"({"event": 12, "eventType": -10, "getTeChan": [12]})");
    ASSERT_EQ(player()->specials->count(), 1u);
    EXPECT_EQ(eng::readInt(player()->specials->objectAtIndex(0)), 12);
    EventBox* box = theOne<EventBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textLabel()->getString(), "商队没收");
}

// The city name is made of format directives. It must go in as an argument to the entry's text; as
// part of the format itself, its %s, %n and %d would each ask for a value that is not there.
TEST_F(SquareArrivalTest, AServerTextIsShownAndNeverUsedAsAFormat) {
    arrive(3002, R"({"event": 2, "eventType": 10, "cityName": "%s%n%d", "copyNum": 2})");
    EventBox* box = theOne<EventBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textLabel()->getString(), "%s%n%d的2份副本");
}

// The arrival is on 3002 and the event sends the piece on to 3001. The player's data, the map's
// arrival direction and the drawn piece must agree afterwards, or the next throw would start from
// the wrong square.
TEST_F(SquareArrivalTest, TheRandomTeleportMovesThePieceWithoutAWalkOrASecondEvent) {
    arrive(3002, R"({"event": 17, "direction": 3, "pos": 3001})");
    EXPECT_EQ(player()->position, 3001);
    EXPECT_EQ(player()->direction, 3);
    EXPECT_EQ(map->arrivalDirection, 3);
    EXPECT_EQ(map->player->getPosition(), BoardGeometry::playerPoint(3001));
    EventBox* box = theOne<EventBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textLabel()->getString(), "\t随机传送至  【柳家庄】");
    EXPECT_TRUE(shownOf<GainBoxLayer>().empty());  // the village's event does not run
    // A walk in progress would leave this true and keep the player from acting.
    EXPECT_FALSE(isAction_bool);
}

// The encounter takes its enemies from the global dictionary, so the arrival's cards, level and
// goal have to be copied there along with the battle state.
TEST_F(SquareArrivalTest, AMonsterSquareWritesTheBattleSetUpAndOpensTheEncounter) {
    arrive(3013, R"({"cards": [{"baseId": 1, "level": 3}, {"baseId": 2, "level": 4, "hierarchy": 1}],
                     "level": 7, "randomGoal": 2})");
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("type"), 50);
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("level"), 7);
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("randomGoal"), 2);
    ASSERT_NE(enemyInfoGlobal_dic->get<eng::Array>("cards"), nullptr);
    EXPECT_EQ(enemyInfoGlobal_dic->get<eng::Array>("cards")->count(), 2u);
    EXPECT_EQ(battleStatus_int, 1);
    EXPECT_EQ(currentScene_int, 12);
    WildCase* encounter = theOne<WildCase>();
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(encounter->getParent(), map);
    EXPECT_EQ(encounter->getZOrder(), MainMapLayer::kWildCaseZ);
    EXPECT_TRUE(encounter->opensAnimated);

    // Without cards nothing opens, and the battle state stays.
    removeAll();
    // 2 and 0 differ from the 1 and 12 that a monster square writes, so a write made despite the
    // missing cards would show.
    battleStatus_int = 2;
    currentScene_int = 0;
    arrive(3012, R"({"level": 7})");
    EXPECT_TRUE(shownOf<WildCase>().empty());
    EXPECT_EQ(battleStatus_int, 2);
    EXPECT_EQ(currentScene_int, 0);
}

// Unlike the other tests, this one starts from a throw: the piece walks one square from 3001 to
// 3002, and the reply's "cityInfo" serves as the arrival.
TEST_F(SquareArrivalTest, AThrowThatEndsOnAWildLandSquareOpensItsEventBox) {
    player()->position = 3001;
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1], "poss": [3002], "randoms": [1],
                  "cityInfo": {"event": 11, "eventType": 10, "addedDices": 4}})");
    // Read after the throw, so what the throw itself cost is left out and the difference is the
    // event's 4 alone.
    const int vigour = player()->dices;
    // The walk runs on game time, so the clock must pass its end before the event box can exist.
    advance(1.88f + 0.4f + 0.1f);
    frames(2);
    EventBox* box = theOne<EventBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textLabel()->getString(), "得4点体力");
    EXPECT_EQ(player()->dices, vigour + 4);
}

}  // namespace
