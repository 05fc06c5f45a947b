// What entering the board map brings back, by the screen context it was left in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Map/MainInterface.h"
#include "Map/WildCase.h"
#include "engine/core/Menu.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"
#include "tests/map/MapFixture.h"

namespace {

// Each test puts the game into the state another screen would leave, opens the map with enter(),
// and checks what the entry did. The service links set in SetUp write their names into one shared
// log, so the order and the repeats of their calls are checked along with the calls themselves.
// State has to be set before enter(), since the entry reads it while the map opens, and delayed
// effects show only after advance().
class MapEntryTest : public maptest::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ScreenLinks& links = listener()->links;
        // What the entry runs is seen by the services it reaches: a city dialog reads the
        // visit's marks, a closed one drops the visit, a god's farewell asks for the board's stage;
        // the wild-monster encounter by its layer on the map.
        links.cityVisitMarks = [this] {
            // The position is read when the link runs, so the entry also proves which square the
            // player stood on; the fixture puts him on 2020.
            calls.push_back("city dialog " + std::to_string(player()->position));
            return CityVisitMarks{};
        };
        links.releaseCityData = [this] { calls.push_back("close city"); };
        links.mapGodStage = [this](MainMapLayer*) {
            calls.push_back("farewell god");
            return MapGodStage{};
        };
        links.tutorialOverlay = [this](int step) -> eng::Node* {
            calls.push_back("tutorial " + std::to_string(step));
            return eng::Layer::create();
        };
    }

    // Clearing the log first keeps an earlier entry out of the result. The encounter has no link
    // to log it, so it is searched for once the map is open and its mark always comes last.
    std::vector<std::string> enter() {
        calls.clear();
        map = openMap();
        if (map && !testkit::findOfType<WildCase>(map).empty()) calls.push_back("wild case");
        return calls;
    }

    MainMapLayer* map = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(MapEntryTest, EachScreenContextBringsBackWhatThePlayerLeft) {
    // The table pairs the globals and the god before the entry with the expected log and the
    // battle status after it. For example, scene 7 with battle 2 and tutorial 37 logs the closed
    // city, then the tutorial, and leaves battle 0.
    const struct {
        const char* what;
        int sceneCode, battle, tutorial, god;
        Calls calls;
        int battleAfter;
    } cases[] = {
        {"back from the city interior", 5, 0, 0, 0, {"city dialog 2020"}, 0},
        {"back from trade", 6, 0, 0, 0, {"city dialog 2020"}, 0},
        {"a city battle won, a soldier god attached", 7, 2, 0, 60, {"city dialog 2020"}, 2},
        {"a city battle lost, god 100 attached", 7, 3, 0, 100, {"city dialog 2020"}, 3},
        {"a city battle won, another god", 7, 2, 0, 10, {"city dialog 2020"}, 2},
        {"tutorial step 37 clears the city", 7, 2, 37, 60, {"close city", "tutorial 37"}, 0},  // closing ends the battle
        {"tutorial step 41 clears the city", 5, 0, 41, 0, {"close city", "tutorial 41"}, 0},
        {"a wild fight lost", 12, 3, 0, 0, {"wild case"}, 3},
        {"back from the deck editor before a wild fight", 12, 1, 0, 0, {"wild case"}, 1},
        {"a wild fight won", 12, 2, 0, 0, {}, 0},
        {"a wild fight lost during the tutorial", 12, 3, 5, 0, {"tutorial 5"}, 3},
        {"the tutorial's city step", 1, 0, 32, 0, {"city dialog 2020", "tutorial 32"}, 0},
        {"the tutorial's city step back from the city", 5, 0, 32, 0, {"city dialog 2020", "tutorial 32"}, 0},
        {"plain board", 1, 0, 0, 0, {}, 0},
    };
    // Every row sets all its inputs again because the entry itself changes some of them: a wild
    // fight won goes in as battle 2 and comes out as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        currentScene_int = c.sceneCode;
        battleStatus_int = c.battle;
        newbieLayoutId_int = c.tutorial;
        player()->god = c.god;
        isCityInto_bool = false;
        EXPECT_EQ(enter(), c.calls);
        EXPECT_EQ(battleStatus_int, c.battleAfter);
        // The flag was false before the entry, so true here was set by the entry: tutorial 32 from
        // scene 1 sets it, the same step from scene 5 does not.
        EXPECT_EQ(isCityInto_bool, c.tutorial == 32 && c.sceneCode != 5);
        // The god leaves 0.1 s later only after a city battle with a soldier or a shrimp god.
        calls.clear();
        advance(0.1);
        const bool leaves = c.sceneCode == 7 && c.tutorial == 0 && (c.god == 60 || c.god == 100);
        EXPECT_EQ(calls, leaves ? Calls{"farewell god"} : Calls{});
        // The map leaves the scene before the next row opens its own, so two boards never run side
        // by side.
        map->removeFromParent();
    }
}

TEST_F(MapEntryTest, TheEncounterAndTheTutorialSitAtTheirZOrders) {
    currentScene_int = 12;
    battleStatus_int = 3;
    enter();
    ASSERT_EQ(map->getChildrenCount() > 0, true);
    const eng::Node* encounter = nullptr;
    // The info label is passed over so that it cannot be taken for the encounter if it shares that
    // z order.
    for (const eng::Node* child : map->getChildren())
        if (child->getZOrder() == MainMapLayer::kWildCaseZ && child != static_cast<const eng::Node*>(map->infoLabel)) encounter = child;
    EXPECT_NE(encounter, nullptr);
    map->removeFromParent();

    currentScene_int = 1;
    newbieLayoutId_int = 6;
    enter();
    ASSERT_NE(map->newbieLayer, nullptr);
    EXPECT_EQ(map->newbieLayer->getParent(), map);
    EXPECT_EQ(map->newbieLayer->getZOrder(), MainMapLayer::kTutorialZ);
}

TEST_F(MapEntryTest, ATreasureChosenElsewhereComesIntoUseAfterAPause) {
    useingPropId_int = 20;  // the building upgrade: its panel shows it in use
    enter();
    // The two checks fence the pause in: no panel after 0.25 s, a panel after 0.35 s. The further
    // second shows that the use is not repeated.
    advance(0.25);
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kTreasurePanelTag), nullptr);
    advance(0.1);
    EXPECT_NE(map->getChildByTag(MainMapLayer::kTreasurePanelTag), nullptr);
    advance(1);
    int panels = 0;
    for (const eng::Node* child : map->getChildren()) panels += child->getTag() == MainMapLayer::kTreasurePanelTag;
    EXPECT_EQ(panels, 1);
}

TEST_F(MapEntryTest, NewAchievementsAreShownOnceOnTheRegisteredMap) {
    // The link captures this local list by reference, so it may run only while the test body does.
    std::vector<int> shown;
    listener()->links.achievementList = [&shown](eng::Array* ids) -> eng::Node* {
        for (const auto& id : *ids) shown.push_back(eng::readInt(id.get()));
        return eng::Layer::create();
    };
    player()->awardTasks = testkit::parseArray("[3, 5]");
    enter();
    EXPECT_EQ(shown, (std::vector<int>{3, 5}));
    EXPECT_TRUE(player()->awardTasks->empty());
    bool boxAt99 = false;
    for (const eng::Node* child : map->getChildren()) boxAt99 |= child->getZOrder() == MainMapLayer::kAchievementListZ;
    EXPECT_TRUE(boxAt99);
    map->removeFromParent();
    enter();
    // The first entry emptied the player's list, so the second has nothing to show and the count
    // stays at 2 instead of reaching 4.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MapEntryTest, WithoutTheLaterScreensTheMapStillOpensAndKeepsTheirData) {
    // Fresh links drop those from SetUp as well, while the state below still calls for a city
    // dialog, a tutorial and an achievement list.
    listener()->links = ScreenLinks();
    currentScene_int = 7;
    battleStatus_int = 3;
    newbieLayoutId_int = 5;
    player()->awardTasks = testkit::parseArray("[3]");
    enter();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->hud, nullptr);
    EXPECT_EQ(map->newbieLayer, nullptr);
    EXPECT_EQ(player()->awardTasks->count(), 1u);  // not shown, so kept for a map that can
    // Lets whatever the entry put off run with the links still empty.
    advance(1);
}

TEST_F(MapEntryTest, TheHudIsLaidOverTheMapWithTheTreasureIcons) {
    // Has to come before enter(), because the choice is passed to the map when it is created.
    mapHud = MainMapLayer::Hud::Over;
    player()->god = 30;  // the row of treasures in use shows the attached god
    enter();
    ASSERT_NE(map->hud, nullptr);
    EXPECT_EQ(map->hud->mapLayer, map);
    EXPECT_EQ(map->hud->getZOrder(), MainMapLayer::kHudZ);
    ASSERT_NE(map->treasureIconMenu, nullptr);
    EXPECT_EQ(map->treasureIconMenu->getParent(), map->hud);
    EXPECT_EQ(map->treasureIconMenu->getChildrenCount(), 1u);
}

}  // namespace
