// The city interior on the loopback server: the city data and its retries, the give-up back to
// the board, the buildings and their dialog, one upgrade per visit across re-entering, a city
// with seven records, and the board's links to the visit's state.
#include <gtest/gtest.h>

#include "CityInFixture.h"
#include "Frame/ReplyRoutes.h"
#include "Frame/TransitionTargets.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyMenu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

using cityintest::CityInFixture;
using cityintest::cityData;
using testkit::Reply;

namespace {

// Follows a visit from the first request to leaving, checking the layer's nodes against the city
// data behind them. The intoCity reply fills that data and the layer draws from it; selecting a
// building opens the dialog, and the upgrade runs its checks before anything is sent. The data
// outlives the layer, so a layer created again in the same visit draws without asking the server.
// Releasing the data through the links ends the visit, and the next entry has to load afresh.
class CityInLayerTest : public CityInFixture {
protected:
    // Level labels sit on the content layer under the building's number plus 10, so the mine's has
    // tag 12. A missing label reads as "?", which fails the comparison instead of crashing the
    // test.
    std::string levelShown(CityInLayer* layer, int building) {
        auto* label = dynamic_cast<eng::LabelAtlas*>(layer->contentLayer()->getChildByTag(building + 10));
        return label ? label->getString() : "?";
    }
    // Each cast may fail, and a failure gives an empty name, so a wrong node type shows up as a
    // mismatch and not as a null access.
    std::string picture(CityInLayer* layer, int building) {
        auto* item = dynamic_cast<eng::MenuItemImage*>(layer->buildings().item(building));
        auto* sprite = item ? dynamic_cast<eng::Sprite*>(item->getNormalImage()) : nullptr;
        return sprite ? sprite->textureName() : "";
    }
};

TEST_F(CityInLayerTest, TheCityDataShowsTheBuildingsTheirIconsAndTheCitysElement) {
    // The sixth level is 0, which leaves the furnace unbuilt beside seven built ones. The lists
    // mix usable entries with ones that must be dropped: card 999 and specialty 7.
    CityInLayer* layer = enter(cityData({3, 2, 1, 1, 1, 0, 1, 1},
                                        R"("eles":[10,40],"ldfCard":101,"defaultKcEles":[50,40,30,20,10],)"
                                        R"("cards":[{"id":101,"price":500},{"id":999,"price":1}],"specials":[1,7])"));
    EXPECT_EQ(server.last("cityIn!intoCity").method, "GET");
    EXPECT_EQ(listener()->registry.cityInLayer, layer);
    EXPECT_TRUE(layer->buildings().menu()->isEnabled());
    EXPECT_EQ(layer->buildings().menu()->getTag(), CityInLayer::kBuildingsMenuTag);
    EXPECT_EQ(levelShown(layer, 1), "3");
    EXPECT_EQ(levelShown(layer, 6), "0");
    EXPECT_EQ(picture(layer, 1), "CityInUI/CityInBuild1L3.png");
    // Level 0 still gets a picture, that of the first stage, although its label says 0.
    EXPECT_EQ(picture(layer, 6), "CityInUI/CityInBuild6L1.png");
    EXPECT_EQ(layer->elementLabel()->getString(), "金");
    EXPECT_EQ(layer->bonusLabel()->getString(), "(钱庄出产+30%)");

    // The bank and the mine hop; the furnace is not built; the alchemy card waits.
    ASSERT_NE(layer->collect().icon(CityInLayer::kBankCode), nullptr);
    EXPECT_NE(layer->collect().icon(CityInLayer::kMineCode), nullptr);
    EXPECT_EQ(layer->collect().icon(CityInLayer::kFurnaceCode), nullptr);
    ASSERT_NE(layer->collect().icon(CityInLayer::kAlchemyCode), nullptr);
    EXPECT_TRUE(layer->collect().icon(CityInLayer::kAlchemyCode)->isVisible());
    // Exactly one action: a hop started twice on the same icon would count 2.
    EXPECT_EQ(layer->collect().icon(CityInLayer::kBankCode)->numberOfRunningActions(), 1u);
    EXPECT_TRUE(layer->buildings().manorDot()->isVisible());
    EXPECT_TRUE(layer->buildings().alchemyDot()->isVisible());
    // Arrows: below the office only (the office itself may rise).
    EXPECT_TRUE(layer->buildings().arrow(1)->isVisible());
    EXPECT_TRUE(layer->buildings().arrow(2)->isVisible());
    EXPECT_FALSE(layer->buildings().arrow(5)->isVisible());  // the manor is at the shop's level
    // At level 0 the furnace is below both the mine's 2 and the office's 3, and both must hold for
    // its arrow.
    EXPECT_TRUE(layer->buildings().arrow(6)->isVisible());   // the furnace stays below the mine
    // What the visit keeps: the offers with a template, the known specialties, the order.
    EXPECT_EQ(city()->cityId, 3);
    EXPECT_EQ(city()->cityCards->count(), 1u);
    EXPECT_EQ(city()->specialties->count(), 1u);
    EXPECT_EQ(city()->elements->count(), 2u);
    EXPECT_EQ(city()->defaultKcEles->count(), 5u);
    EXPECT_EQ(city()->remainTimes, 1);
    EXPECT_EQ(city()->building(3)->intForKey("receive"), 1);
}

TEST_F(CityInLayerTest, EmptyCityDataIsAskedForAgainThreeTimesWithAWordAtTheSecond) {
    // The reply succeeds but carries no city data, so it is the content that sets off the retries,
    // not an error code.
    server.reply("cityIn!intoCity", Reply::json(R"({"res":0})"));
    CityInLayer* layer = CityInLayer::create();
    scene->addChild(layer);
    ASSERT_TRUE(waitForReply("cityIn!intoCity", 4));
    // The server has answered four times by now; draining lets the last answer be handled before
    // the texts and the counter are read.
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("cityIn!intoCity"), 4u);
    // The counter includes the first empty answer, so three repeats leave it at 4.
    EXPECT_EQ(layer->intoCityRetries(), 4);
    EXPECT_TRUE(shows("数据异常，正在重新获取城池数据..."));
    EXPECT_TRUE(shows("数据异常，请点击【出城】后，重新选择【进城】"));
    EXPECT_FALSE(layer->buildings().menu()->isEnabled());
    // Running out of retries does not leave the city by itself; the message asks the player to do
    // that.
    EXPECT_EQ(boardScenes, 0);
}

TEST_F(CityInLayerTest, ACityDataRequestGivenUpGoesBackToTheBoard) {
    // The late answer keeps the request open, so the give-up below arrives first.
    server.reply("cityIn!intoCity", Reply::json(R"({"res":0})").after(5));
    CityInLayer* layer = CityInLayer::create();
    scene->addChild(layer);
    // The layer is registered before any city data has come, which lets the give-up find it.
    ASSERT_EQ(listener()->registry.cityInLayer, layer);
    // The HUD is not there, so the give-up answer is the city screen's.
    listener()->routes().gaveUp("cityIn!intoCity");
    EXPECT_EQ(boardScenes, 1);
}

TEST_F(CityInLayerTest, OneUpgradePerVisitAlsoAfterGoingOutAndInAgain) {
    // The mine's upgrade from level 1 costs 4000, so this covers it and leaves 1000.
    player()->copper = 5000;
    CityInLayer* layer = enter(cityData({3, 1, 1, 1, 1, 1, 1, 1}, R"("eles":[20])"));
    server.reply("cityIn!update",
                 Reply::json(R"({"addedCopper":-4000,"kcNum":3,"nextLevelInfo":"再升一级","ele":30,"special":1})"));
    layer->selectBuild(layer->buildings().item(2));
    EXPECT_TRUE(layer->buildingDialog().dialogOpen());
    EXPECT_TRUE(layer->buildingDialog().dialogBlocker()->isVisible());
    EXPECT_EQ(layer->buildingDialog().levelLabel()->getString(), "1级");
    EXPECT_EQ(layer->buildingDialog().priceLabel()->getString(), "4000");
    EXPECT_TRUE(layer->buildingDialog().settingsButton()->isVisible());
    EXPECT_FALSE(layer->buildingDialog().enterButton()->isVisible());
    layer->upBuilding(layer->buildingDialog().upgradeButton());
    ASSERT_TRUE(waitForReply("cityIn!update"));
    // The mine is building 2 but goes to the server as 20.
    EXPECT_EQ(server.last("cityIn!update").body, "type=20");
    // The change comes from the reply's addedCopper: 5000 - 4000.
    EXPECT_EQ(player()->copper, 1000);
    EXPECT_EQ(city()->level(2), 2);
    EXPECT_EQ(city()->kcNum, 3);
    EXPECT_EQ(city()->upgradesLeft, 0);
    // The city came with element 20 and the reply adds 30.
    EXPECT_EQ(city()->elements->count(), 2u);
    EXPECT_EQ(city()->specialties->count(), 1u);
    EXPECT_EQ(city()->building(2)->stringForKey("nextLevelInfo"), "再升一级");
    EXPECT_FALSE(layer->buildingDialog().dialogOpen());
    // The arrows go from all eight buildings, not just the mine, because the upgrade is counted
    // for the visit.
    for (int b = 1; b <= 8; ++b) EXPECT_FALSE(layer->buildings().arrow(b)->isVisible()) << b;
    // The building rises behind a cover; then the icons come back.
    EXPECT_NE(layer->getChildByTag(CityInLayer::kBlockerTag), nullptr);
    // Long enough for the rise to end; until then the cover is in place and the new level is not
    // checked.
    advance(1.1);
    EXPECT_EQ(layer->getChildByTag(CityInLayer::kBlockerTag), nullptr);
    EXPECT_EQ(levelShown(layer, 2), "2");
    EXPECT_NE(layer->collect().icon(CityInLayer::kBankCode), nullptr);

    // Out to a building screen and back: the kept data shows without a request.
    layer->removeFromParent();
    // A plain create without a new city reply: whatever this layer shows must come from the kept
    // data.
    CityInLayer* again = CityInLayer::create();
    scene->addChild(again);
    testkit::drainMainQueue();
    // The queue was drained first, so a request put off to the main queue would be counted too.
    EXPECT_EQ(server.count("cityIn!intoCity"), 1u);
    EXPECT_EQ(levelShown(again, 2), "2");
    again->selectBuild(again->buildings().item(3));
    EXPECT_EQ(again->buildingDialog().descriptionLabel()->getString(), "升级次数已用完");
    // Plenty of copper, so the refusal can only come from the used upgrade.
    player()->copper = 100000;
    again->upBuilding(again->buildingDialog().upgradeButton());
    EXPECT_TRUE(shows("每次只能升级一个建筑,你已经升级过了"));
    EXPECT_EQ(server.count("cityIn!update"), 1u);

    // The city dialog closed: the next visit starts afresh.
    listener()->links.releaseCityData();
    again->removeFromParent();
    CityInLayer* next = enter(cityData({3, 2, 1, 1, 1, 1, 1, 1}));
    // The new data brings the upgrade back; without the release above, the count would have stayed
    // at 0.
    EXPECT_EQ(city()->upgradesLeft, 1);
    EXPECT_TRUE(next->buildings().arrow(3)->isVisible());
}

TEST_F(CityInLayerTest, TheUpgradeChecksComeBeforeTheRequest) {
    player()->position = 2420;  // the water city: a fifth off
    player()->copper = 1000;
    CityInLayer* layer = enter(cityData({10, 3, 3, 3, 3, 1, 1, 1}));
    EXPECT_EQ(layer->elementLabel()->getString(), "水");
    layer->selectBuild(layer->buildings().item(1));
    EXPECT_EQ(layer->buildingDialog().descriptionLabel()->getString(), "已经满级");
    EXPECT_EQ(layer->buildingDialog().priceLabel()->getString(), "-");
    EXPECT_FALSE(layer->buildingDialog().upgradeButton()->isVisible());
    // The button is hidden at the maximum, so the handler is called directly to show that it
    // checks the level itself.
    layer->upBuilding(layer->buildingDialog().upgradeButton());
    EXPECT_TRUE(shows("已经满级,不能再升级"));
    layer->closeDialogBox(nullptr);
    EXPECT_FALSE(layer->buildingDialog().dialogBlocker()->isVisible());
    // 0 stands for no building selected; buildings count from 1.
    EXPECT_EQ(city()->selectedBuilding, 0);

    layer->selectBuild(layer->buildings().item(5));  // the manor at the shop's level
    // Manor and shop are both at 3, and each requirement is the manor's level plus one. The office
    // is named too, although its 10 already meets the 4.
    EXPECT_EQ(layer->buildingDialog().descriptionLabel()->getString(), "府衙4级\n特产铺4级");
    EXPECT_EQ(layer->buildingDialog().descriptionLabel()->getColor(), eng::Color3B(255, 0, 0));
    // Entering does not depend on the upgrade: the button shows even while the requirements are
    // unmet.
    EXPECT_TRUE(layer->buildingDialog().enterButton()->isVisible());
    layer->upBuilding(layer->buildingDialog().upgradeButton());
    EXPECT_TRUE(shows("没有满足升级所需条件"));

    layer->selectBuild(layer->buildings().item(7));  // 7000 x 2 x 0.8 = 11200 copper, 1000 owned
    EXPECT_EQ(layer->buildingDialog().priceLabel()->getString(), "11200");
    EXPECT_EQ(layer->buildingDialog().rulesButton()->getTag(), 7);
    layer->upBuilding(layer->buildingDialog().upgradeButton());
    EXPECT_TRUE(shows("您身上铜钱不够"));
    // Maximum level, unmet requirements and too little copper each stopped before sending.
    EXPECT_EQ(server.count("cityIn!update"), 0u);

    // Entering: level 0 is refused; the manor opens its screen and loses its dot.
    int manorScenes = 0;
    // The link is replaced by a counter with an empty scene, so entering can be checked without
    // building the manor's own screen.
    listener()->links.juXianZhuangScene = [&manorScenes] {
        ++manorScenes;
        return eng::Scene::create();
    };
    layer->selectBuild(layer->buildings().item(5));
    layer->enterBuilding(layer->buildingDialog().enterButton());
    EXPECT_EQ(manorScenes, 1);
    // The visited mark is kept in the city data, and the dot goes out with it.
    EXPECT_TRUE(city()->manorVisited);
    EXPECT_FALSE(layer->buildings().manorDot()->isVisible());
}

TEST_F(CityInLayerTest, ACityOfSevenRecordsLeavesItsEighthBuildingAtLevelZeroAndClosed) {
    // Seven levels make seven records, so building 8 has none at all, unlike a record that says
    // level 0.
    CityInLayer* layer = enter(cityData({3, 1, 1, 1, 1, 1, 1}, R"("ldfCard":101)"));
    EXPECT_EQ(levelShown(layer, 8), "0");
    EXPECT_FALSE(layer->buildings().item(8)->isEnabled());
    EXPECT_FALSE(layer->buildings().arrow(8)->isVisible());
    // The direct call goes past the disabled menu item, so selecting must refuse level 0 on its
    // own.
    layer->selectBuild(layer->buildings().item(8));
    EXPECT_FALSE(layer->buildingDialog().dialogOpen());
    // The card waits in an alchemy room that is not there: its icon stays hidden.
    ASSERT_NE(layer->collect().icon(CityInLayer::kAlchemyCode), nullptr);
    // The waiting card is enough for the icon to be created; whether it is visible also depends on
    // the room's level.
    EXPECT_FALSE(layer->collect().icon(CityInLayer::kAlchemyCode)->isVisible());
    // The one-key collection needs the alchemy room too.
    layer->onClickOneKEY(layer->oneKeyButton());
    // Bank, mine and furnace are all at level 1, so the alchemy room alone causes this refusal.
    EXPECT_TRUE(shows("钱庄，矿产，炼宝炉，炼丹房的等级必须都达到1级"));
    EXPECT_EQ(server.count("cityIn!gainAllOutput"), 0u);
}

TEST_F(CityInLayerTest, BadRecordsAreSkippedAndTheRestShown) {
    // Three kinds of bad input: a string among the records, a string where the element list
    // belongs, and a number where a card object belongs.
    CityInLayer* layer = enter(R"({"cityId":3,"info":[{"level":2},"x",{"level":1}],"eles":"10","cards":[5]})");
    EXPECT_EQ(city()->buildings->count(), 2u);
    // Skipping "x" closes the gap: the third entry becomes building 2, and its level 1 is shown
    // there.
    EXPECT_EQ(levelShown(layer, 2), "1");
    EXPECT_TRUE(city()->elements->empty());
    EXPECT_TRUE(city()->cityCards->empty());
}

TEST_F(CityInLayerTest, TheBoardReadsMarksAndDropsTheVisitAndTheLoadingScreenOpensIt) {
    // Asking for the marks before any visit is allowed and gives city 0.
    EXPECT_EQ(listener()->links.cityVisitMarks().cityId, 0);
    enter(cityData({1, 1, 1, 1, 1, 1, 1, 1}));
    listener()->links.markCityTradeVisited();
    const CityVisitMarks marks = listener()->links.cityVisitMarks();
    // The marks are a copy taken while the data exists, so they must be read before the release
    // below.
    EXPECT_EQ(marks.cityId, 3);
    EXPECT_TRUE(marks.tradeVisited);
    listener()->links.releaseCityData();
    EXPECT_FALSE(CityInfoData::exists());
    ASSERT_TRUE(static_cast<bool>(listener()->links.cityInScene));
    eng::Scene* opened = TransitionTargets::sceneFor(TransitionTargets::kCityInterior);
    ASSERT_NE(opened, nullptr);
    // The scene is built after the release, so the interior can be opened with no visit data in
    // place.
    EXPECT_EQ(testkit::findOfType<CityInLayer>(opened).size(), 1u);
}

TEST_F(CityInLayerTest, LeavingGoesToTheBoardOnce) {
    CityInLayer* layer = enter(cityData({1, 1, 1, 1, 1, 1, 1, 1}));
    layer->outCity(layer->exitButton());
    EXPECT_EQ(boardScenes, 1);
    // Leaving disables the button, so a second tap while the scenes change cannot open the board
    // again.
    EXPECT_FALSE(layer->exitButton()->isEnabled());
}

}  // namespace
