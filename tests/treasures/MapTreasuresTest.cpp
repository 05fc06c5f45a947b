// The treasures on the board, started from the HUD's quick-use panel (or on entering the map)
// against the loopback server: each kind's request, its reply applied once, the panels and
// choosers, the teleport picker's touches, the icon row and the route by the treasure in use.
#include <gtest/gtest.h>

#include "Frame/ReplyRoutes.h"
#include "Map/BoardTreasuresPanel.h"
#include "Map/HudButtonsPanel.h"
#include "Map/MainUserPropLayer.h"
#include "Map/MapSelectPosLayer.h"
#include "Map/BoardGeometry.h"
#include "Map/BuildingPopup.h"
#include "Other/PropsBox.h"
#include "Other/WaitingLayer.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/ui/LabelTTF.h"
#include "tests/treasures/TreasureFixture.h"

namespace {

// The helpers look panels, pickers and icons up in the node tree at each call and cache nothing,
// so after a removal they give null or an empty list instead of an old pointer.
class MapTreasuresTest : public treasuretest::TreasureFixture {
protected:
    // Presses the HUD's own button, then takes the last panel found below the HUD. Null means that
    // none stands there, for example because the button did not open one.
    MainUserPropLayer* openPanel() {
        hud()->buttons().quickUseButton()->activate();
        const auto panels = testkit::findOfType<MainUserPropLayer>(hud());
        return panels.empty() ? nullptr : panels.back();
    }
    // Opens the quick-use panel and presses the treasure's cell.
    void useFromPanel(int treasure) {
        // An ASSERT that fails here leaves only this helper, so the calling test runs on. Tests
        // that need the result must check for themselves that a panel or picker appeared.
        MainUserPropLayer* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        auto* cell = dynamic_cast<PropsBox*>(panel->getContentLayer()->getChildByTag(treasure));
        ASSERT_NE(cell, nullptr) << treasure;
        cell->menuItem->activate();
    }
    eng::Node* panelOnMap() const { return map->getChildByTag(MainMapLayer::kTreasurePanelTag); }
    // The picker is a child of the board layer, unlike the panel, which hangs on the map itself.
    // The cast of a missing child gives null, so this also serves to check that the picker is
    // gone.
    MapSelectPosLayer* picker() const {
        return dynamic_cast<MapSelectPosLayer*>(map->boardLayer->getChildByTag(MainMapLayer::kTeleportPickerTag));
    }
    // A square's middle on the window, where the view now shows it.
    eng::Point onWindow(int position) const {
        // The board layer's position is added at the time of the call, so a point taken before the
        // board scrolls no longer hits its square afterwards.
        return BoardGeometry::roadPosTransformPoint(position) + eng::Point(28, 22) + map->boardLayer->getPosition();
    }
    std::vector<int> iconTags() const {
        std::vector<int> tags;
        for (const auto& child : map->treasureIconMenu->getChildren()) tags.push_back(child->getTag());
        return tags;
    }
};

TEST_F(MapTreasuresTest, TheSceneOneReplyGoesByTheTreasureInUse) {
    ASSERT_NE(openHud(), nullptr);
    // Two treasures, 60 and 110, share one handler, while 90, 150 and 70 each have their own. The
    // action name is the same for all five, so only the treasure in use can tell them apart.
    const struct {
        int treasure;
        const char* handler;
    } cases[] = {
        {60, "MainMapLayer::useFengHuoLunPorpCallBack"}, {110, "MainMapLayer::useFengHuoLunPorpCallBack"},
        {90, "MainMapLayer::useDingFengZhuCallBack"},     {150, "MainMapLayer::useSiBuXiangCallBack"},
        {70, "MainMapLayer::useHuiMaQiangPorpCallBack"},
    };
    for (const auto& c : cases) {
        currentScene_int = 1;  // the capital's event after a teleport or a replay leaves 5
        // The handler is chosen from this global when the reply arrives, so it has to be set
        // before the callback and must still hold the id while a reply is on its way.
        useingPropId_int = c.treasure;
        listener()->responseDicCallback("treasure!useTreasure", testkit::parseObject(R"({"res": 0})"));
        // Comparing with a list of one also proves that no second handler took the same reply.
        EXPECT_EQ(listener()->lastRoute().handlers, std::vector<std::string>{c.handler}) << c.treasure;
    }
}

TEST_F(MapTreasuresTest, ADiceTreasureFromThePanelReplacesEitherDiceEntry) {
    // A use of 150 adds 10 steps. Over 130 with 4 left the old entry goes and 150:10 stands; over
    // 150 with 4 left the steps add up to 14. In the last row before is 0, which puts treasure 10
    // in use with 50 steps: it is no dice entry, so it stays beside 130:10.
    const struct {
        int before, beforeSteps, used;
        const char* after;
        int dice;
        const char* message;
    } cases[] = {
        {130, 4, 150, "150:10", 2, "四不像使用成功"},
        {150, 4, 150, "150:14", 2, "四不像使用成功"},
        {0, 0, 130, "10:50 130:10", 3, "青鸾使用成功"},
    };
    for (const auto& c : cases) {
        // Each row needs its own scene, but the player's lists outlive the director, so they are
        // emptied by hand. Otherwise the entries of the row before would show up in inUseText.
        scene = startFreshDirector();
        player()->userTreasures->removeAllObjects();
        player()->usedTreasures->removeAllObjects();
        if (c.before) inUse(c.before, c.beforeSteps);
        else inUse(10, 50);
        own(c.used, 1);
        ASSERT_NE(openHud(), nullptr);
        answered("treasure!useTreasure", R"({"res": 0})", [&] { useFromPanel(c.used); });
        EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=" + std::to_string(c.used));
        EXPECT_EQ(inUseText(), c.after);
        EXPECT_EQ(selectDice_int, c.dice);
        EXPECT_EQ(held(c.used), 0);
        EXPECT_EQ(useingPropId_int, 0);
        EXPECT_TRUE(shown(c.message)) << c.message;
        // Only 150 plays with two dice; after 130 the flag must be off, as selectDice_int is 3
        // then.
        EXPECT_EQ(map->twoDiceActive, c.used == 150);
        EXPECT_TRUE(testkit::findOfType<MainUserPropLayer>(hud()).empty()) << "the panel closes after a use";
    }
}

TEST_F(MapTreasuresTest, TheChosenDicePanelOffersSixTotalsADie) {
    // With 150 in use the player has two dice, and this sets how many totals the panel offers: 2 x
    // 6 = 12.
    inUse(150, 3);
    own(120, 1);
    player()->position = 2021;  // a village: the event of the walk of no steps shows nothing
    ASSERT_NE(openHud(), nullptr);
    useFromPanel(120);
    eng::Node* panel = panelOnMap();
    ASSERT_NE(panel, nullptr);
    std::vector<float> heights;
    eng::MenuItem* nine = nullptr;
    for (eng::Node* node : testkit::allNodes(panel)) {
        auto* button = dynamic_cast<eng::MenuItemImage*>(node);
        // A button's tag is the total it stands for, so image buttons with a tag below 1 are no
        // totals and would spoil the count.
        if (!button || button->getTag() < 1) continue;
        heights.push_back(button->getPositionY());
        if (button->getTag() == 9) nine = button;
    }
    ASSERT_EQ(heights.size(), 12u);
    // The heights come in the order of the nodes, so the first total stands 100 points above the
    // last: the totals fill more than one row, from the top down.
    EXPECT_FLOAT_EQ(heights.front(), 515);
    EXPECT_FLOAT_EQ(heights.back(), 415);
    // The HUD refuses to throw while the total is being chosen.
    tapDiceBox();
    EXPECT_EQ(server.count("gu!shakeDice"), 0u);
    ASSERT_NE(nine, nullptr);
    // The lists of directions and positions are empty, so the piece stays on its square and the
    // checks below see only the effects of the treasure.
    answered("treasure!useTreasure", R"({"res": 0, "dirs": [], "poss": []})", [&] { nine->activate(); });
    EXPECT_EQ(server.last("treasure!useTreasure").body, "count=9&proId=120");
    EXPECT_EQ(currentScene_int, 1);
    EXPECT_EQ(selectDice_int, 2);
    EXPECT_EQ(panelOnMap(), nullptr);
    EXPECT_EQ(held(120), 0);
    EXPECT_EQ(useingPropId_int, 0);
}

TEST_F(MapTreasuresTest, TurningBackOnARoadSendsAtOnceAndAtACrossroadsAsks) {
    own(190, 2);
    ASSERT_NE(openHud(), nullptr);
    // The delay of 0.2 s keeps the reply away while the waiting layer is looked for; an instant
    // reply might have removed it already.
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0})").after(0.2));
    // Must be read before the treasure is used: waitForRoute compares with this count, and a later
    // reading could already include the reply it waits for.
    const unsigned long before = listener()->routedCount();
    useFromPanel(190);
    // The capital's road runs 1 and 2; facing 1, the other way is sent under a waiting layer.
    EXPECT_NE(map->getChildByTag(MainMapLayer::kTurnBackWaitingTag), nullptr);
    waitForRoute("treasure!useTreasure", before);
    EXPECT_EQ(server.last("treasure!useTreasure").body, "direction=2&proId=190");
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kTurnBackWaitingTag), nullptr);
    EXPECT_EQ(player()->direction, 2);
    // Two were owned and one turn was made, so 2 - 1 = 1 is left for the crossroads below.
    EXPECT_EQ(held(190), 1);
    EXPECT_TRUE(shown("回马枪使用成功"));

    // At the deer mesa's crossroads (1, 2, 3) facing 2 the arrows offer 1 and 3.
    player()->position = 2220;
    useFromPanel(190);
    eng::Node* panel = panelOnMap();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(testkit::findByText(panel, "回马枪使用中").empty());
    std::vector<int> arrows;
    eng::MenuItem* three = nullptr;
    for (eng::Node* node : testkit::allNodes(panel)) {
        auto* item = dynamic_cast<eng::MenuItemImage*>(node);
        // The arrows carry their direction, 1 to 4, as the tag. The range keeps the panel's other
        // image buttons out of the list.
        if (item && item->getTag() >= 1 && item->getTag() <= 4) {
            arrows.push_back(item->getTag());
            if (item->getTag() == 3) three = item;
        }
    }
    EXPECT_EQ(arrows, (std::vector<int>{1, 3}));
    ASSERT_NE(three, nullptr);
    answered("treasure!useTreasure", R"({"res": 0})", [&] { three->activate(); });
    EXPECT_EQ(server.last("treasure!useTreasure").body, "direction=3&proId=190");
    EXPECT_EQ(panelOnMap(), nullptr);
    EXPECT_EQ(player()->direction, 3);
}

TEST_F(MapTreasuresTest, ARefusedOrLostTurnBackFreesTheBoard) {
    own(190, 2);
    ASSERT_NE(openHud(), nullptr);
    // A refusal is not routed to the map: its message box is the central one.
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 1, "message": "回马枪不能使用"})"));
    useFromPanel(190);
    ASSERT_NE(map->getChildByTag(MainMapLayer::kTurnBackWaitingTag), nullptr);
    // As this reply never reaches the map's route, there is no routed count to wait for; the
    // removal of the waiting layer is the sign that the refusal was handled.
    ASSERT_TRUE(testkit::waitUntil([&] { return map->getChildByTag(MainMapLayer::kTurnBackWaitingTag) == nullptr; }));
    EXPECT_EQ(useingPropId_int, 0);
    EXPECT_TRUE(shown("回马枪不能使用")) << "the refusal is still shown";
    EXPECT_EQ(held(190), 2);
    EXPECT_EQ(player()->direction, 1);
    // Given up after its sends: the same.
    useingPropId_int = 190;
    currentScene_int = 1;
    map->addChild(WaitingLayer::create(), MainMapLayer::kTurnBackWaitingZ, MainMapLayer::kTurnBackWaitingTag);
    listener()->routes().gaveUp("treasure!useTreasure");
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kTurnBackWaitingTag), nullptr);
    EXPECT_EQ(useingPropId_int, 0);
    // Not the board's use: nothing happens to the map.
    useingPropId_int = 190;
    // Only the scene differs from the case above. The same action given up in scene 3 must leave
    // the pending id alone, since the use does not belong to the board.
    currentScene_int = 3;
    listener()->routes().gaveUp("treasure!useTreasure");
    EXPECT_EQ(useingPropId_int, 190);
}

TEST_F(MapTreasuresTest, TheTeleportPanelsStandTheirCancelByTheirOwnOffset) {
    const struct {
        int treasure;
        const char* banner;
        float cancelFromLabel;
    } cases[] = {{60, "山河社稷图使用中", 160}, {110, "风火轮使用中", 155}};
    for (const auto& c : cases) {
        own(c.treasure, 1);
        ASSERT_NE(openHud(), nullptr);
        useFromPanel(c.treasure);
        ASSERT_NE(panelOnMap(), nullptr) << c.treasure;
        const auto labels = testkit::findByText(panelOnMap(), c.banner);
        const auto cancels = testkit::findOfType<eng::MenuItemImage>(panelOnMap());
        ASSERT_FALSE(labels.empty());
        ASSERT_EQ(cancels.size(), 1u);
        // The distance between the two nodes is measured, not their places, so the check holds
        // wherever the panel puts its banner: 160 points for treasure 60, 155 for 110.
        EXPECT_FLOAT_EQ(cancels[0]->getPosition().x - labels[0]->getPosition().x, c.cancelFromLabel) << c.treasure;
        // Called without a sender, as if the cancel button had been pressed. It also clears the
        // board for the next row, which opens the HUD again on the same player.
        map->giveUpUseFengHuoLun(nullptr);
        EXPECT_EQ(panelOnMap(), nullptr);
    }
}

TEST_F(MapTreasuresTest, TheTeleportPickerChoosesAFreeSquareAndTheReplyPlacesThePiece) {
    own(60, 1);
    // A god standing on square 2026 makes that square occupied. The entry has to be in the
    // player's list before the picker is asked about the square.
    eng::Dictionary* god = eng::Dictionary::create();
    god->setDouble(30, "godId");
    god->setDouble(2026, "position");
    player()->gods->addObject(god);
    ASSERT_NE(openHud(), nullptr);
    useFromPanel(60);
    ASSERT_NE(picker(), nullptr);
    ASSERT_NE(panelOnMap(), nullptr);
    EXPECT_FALSE(testkit::findByText(panelOnMap(), "山河社稷图使用中").empty());
    // The quick-use button is off while a teleport is pending, so that no second treasure can be
    // started over it; the reply at the end turns it on again.
    EXPECT_FALSE(hud()->buttons().quickUseButton()->isEnabled());
    eng::TouchDispatcher& touches = eng::Director::instance().touchDispatcher();

    // A god's square is refused without a question.
    testkit::tapPoint(onWindow(2026));
    EXPECT_TRUE(shown(MapSelectPosLayer::kGodThereText));
    EXPECT_EQ(confirmBox(), nullptr);
    advance(2.1);  // the message box closes by itself
    // The own square chooses nothing.
    testkit::tapPoint(onWindow(2020));
    // A chosen position of 0 means that no square is chosen.
    EXPECT_EQ(picker()->chosenPosition(), 0);
    EXPECT_EQ(confirmBox(), nullptr);
    // The tap went on to the board: the capital's building below opened its popup.
    for (BuildingPopup* popup : testkit::findOfType<BuildingPopup>(testkit::runningScene())) popup->removeFromParent();
    // A drag of 16 points hides the marker and asks nothing; one of 15 still asks.
    const eng::Point village = onWindow(2021);
    touches.touchDown(1, village);
    // The marker shows as soon as the finger is down, before it is known whether this is a tap or
    // a drag; the question waits for the finger to go up.
    EXPECT_TRUE(picker()->marker()->isVisible());
    touches.touchMove(1, village + eng::Point(16, 0));
    touches.touchUp(1, village + eng::Point(16, 0));
    EXPECT_FALSE(picker()->marker()->isVisible());
    EXPECT_EQ(confirmBox(), nullptr);
    touches.touchDown(2, village);
    // The finger moves 15 points on both axes, about 21.2 in a straight line, and the question
    // still comes. The limit is therefore held against each axis and not against the length of the
    // drag.
    touches.touchMove(2, village + eng::Point(15, -15));
    touches.touchUp(2, village + eng::Point(15, -15));
    EXPECT_EQ(confirmText(), MapSelectPosLayer::kConfirmText);
    // Cancelling the question keeps the picker for another choice.
    cancel();
    ASSERT_NE(picker(), nullptr);
    testkit::tapPoint(village);
    EXPECT_EQ(picker()->chosenPosition(), 2021);

    // Read before the use, because the teleport costs one point of vigour on top of the treasure
    // itself.
    const int vigour = player()->dices;
    answered("treasure!useTreasure", R"({"res": 0, "direction": 4, "cityInfo": {"event": 1}})", [&] { confirm(); });
    EXPECT_EQ(server.last("treasure!useTreasure").body, "pos=2021&proId=60");
    EXPECT_EQ(player()->position, 2021);
    EXPECT_EQ(player()->direction, 4);
    EXPECT_EQ(player()->dices, vigour - 1);
    // The piece must stand exactly on the target's player point once the reply is handled; it does
    // not walk there over several frames.
    EXPECT_EQ(map->player->getPosition(), BoardGeometry::playerPoint(2021));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(panelOnMap(), nullptr);
    EXPECT_EQ(held(60), 0);
    EXPECT_EQ(useingPropId_int, 0);
    EXPECT_EQ(squareEventShown(), "village");
    EXPECT_TRUE(hud()->buttons().quickUseButton()->isEnabled());
}

TEST_F(MapTreasuresTest, CancellingATeleportRemovesPanelAndPickerAndFreesTheBoard) {
    own(110, 1);
    ASSERT_NE(openHud(), nullptr);
    useFromPanel(110);
    ASSERT_NE(picker(), nullptr);
    EXPECT_FALSE(map->scrollView->isTouchEnabled()) << "the wind-fire wheel holds the board still";
    // A second use while it is pending is refused (the HUD's button is off meanwhile; a panel
    // opened before is not).
    EXPECT_FALSE(hud()->buttons().quickUseButton()->isEnabled());
    // The disabled button cannot open a panel, so one is made by hand to stand for a panel opened
    // earlier. The refusal must come from the use itself and not only from the button.
    MainUserPropLayer* panel = MainUserPropLayer::create();
    hud()->addChild(panel);
    dynamic_cast<PropsBox*>(panel->getContentLayer()->getChildByTag(110))->menuItem->activate();
    EXPECT_TRUE(shown("您有风火轮正在使用中,请先取消使用"));
    map->giveUpUseFengHuoLun(nullptr);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(panelOnMap(), nullptr);
    EXPECT_TRUE(map->scrollView->isTouchEnabled());
    EXPECT_TRUE(hud()->buttons().quickUseButton()->isEnabled());
    EXPECT_EQ(useingPropId_int, 0);
    // Cancelling sends no use to the server, so the treasure is still owned and can be tried again
    // below.
    EXPECT_EQ(held(110), 1);
    // Without vigour the wheel asks for it and places nothing.
    player()->dices = 0;
    useFromPanel(110);
    EXPECT_TRUE(shown("使用风火轮需要1个体力,您当前体力值不够"));
    EXPECT_EQ(picker(), nullptr);
}

TEST_F(MapTreasuresTest, TheBuildingUpgradeTakesAnOwnCityOnly) {
    own(20, 1);
    eng::Dictionary* manor = eng::Dictionary::create();
    manor->setDouble(2020, "id");
    // The list is replaced by one that holds only 2020, so that the capital is the player's sole
    // city and any other building counts as foreign.
    player()->manors.reset(eng::Array::create());
    player()->manors->addObject(manor);
    // Chosen in the item bag: the map starts it 0.3 s after it is entered.
    useingPropId_int = 20;
    ASSERT_NE(openHud(), nullptr);
    // 0.35 s is just past the 0.3 s delay; a check made sooner would find no panel.
    advance(0.35);
    ASSERT_NE(panelOnMap(), nullptr);
    EXPECT_FALSE(map->scrollView->isTouchEnabled());
    // A foreign city opens its usual popup, and the treasure stays pending.
    dynamic_cast<eng::MenuItem*>(buildingItem(map, 2))->activate();
    EXPECT_FALSE(testkit::findOfType<BuildingPopup>(testkit::runningScene()).empty());
    EXPECT_EQ(confirmBox(), nullptr);
    EXPECT_EQ(useingPropId_int, 20);

    // The same kind of press on an own city asks for confirmation and marks the building instead
    // of opening the popup.
    dynamic_cast<eng::MenuItem*>(buildingItem(map, 1))->activate();
    EXPECT_NE(confirmText().find("朝歌"), std::string::npos);
    EXPECT_NE(confirmText().find("\n您确定要升级么?"), std::string::npos);
    EXPECT_TRUE(map->treasures().buildingMarker()->isVisible());
    answered("treasure!useTreasure", R"({"res": 0, "updateFull": 1})", [&] { confirm(); });
    EXPECT_EQ(server.last("treasure!useTreasure").body, "pos=2020&proId=20");
    // The reply's updateFull is written into the player's own entry, the object this test still
    // points to, and the building's flag is changed to match it.
    EXPECT_EQ(manor->intForKey("updateFull"), 1);
    auto* flag = dynamic_cast<eng::Sprite*>(buildingItem(map, 1)->getChildByTag(MainMapLayer::kBuildingFlagTag));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->frameName(), "MyBuildingFullFlag.png");
    EXPECT_EQ(panelOnMap(), nullptr);
    // The marker is gone altogether, not just hidden: the getter gives null once the use is over,
    // so callers must not keep the pointer.
    EXPECT_EQ(map->treasures().buildingMarker(), nullptr);
    EXPECT_EQ(useingPropId_int, 0);
    EXPECT_EQ(held(20), 0);
    EXPECT_TRUE(map->scrollView->isTouchEnabled());
    // The builders work for 0.9 s, then the success shows.
    advance(1.1);
    EXPECT_TRUE(shown("乾坤图使用成功！"));
}

TEST_F(MapTreasuresTest, TheReplayPearlReplaysTheSquareAndBuysMissingPearls) {
    own(90, 1);
    ASSERT_NE(openHud(), nullptr);
    useFromPanel(90);
    // The price of a replay is its number on this square: the first takes 1 pearl, and as 1 is
    // owned no gold is mentioned.
    EXPECT_EQ(confirmText(), "此地第1次使用定风珠,需消耗1个\n\n当前拥有1个定风珠");
    const int vigour = player()->dices;
    answered("treasure!useTreasure", R"({"res": 0, "useNum": 1, "cityInfo": {"event": 1}})", [&] { confirm(); });
    EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=90");
    // The count comes from the reply's useNum, and the next question is built from it: 1 use so
    // far makes the next one the second, at 2 pearls.
    EXPECT_EQ(player()->dfzUseTimes, 1);
    EXPECT_EQ(player()->dices, vigour - 1);
    EXPECT_EQ(squareEventShown(), "city");  // the square replayed is the capital's
    EXPECT_EQ(useingPropId_int, 0);

    // The second replay here takes 2; holding none (an entry of 0) it buys them: 130 gold needed.
    own(90, 0);
    player()->gold = 100;
    map->fabaoUseDFZ();
    EXPECT_EQ(confirmText(), "此地第2次使用定风珠,需消耗2个\n\n当前拥有0个定风珠,需额外80元宝");
    confirm();
    EXPECT_EQ(confirmText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("mall!buy"), 0u);
    // Cancelling the top-up question leaves the pearl question open, which is why the confirm
    // below can buy without another call of fabaoUseDFZ.
    cancel();
    player()->gold = 200;
    // This reply has to be ready before the purchase, since the map sends the use by itself as
    // soon as the pearls are bought.
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "useNum": 2})"));
    answered("mall!buy", R"({"addedGold": -80})", [&] { confirm(); });
    EXPECT_EQ(server.last("mall!buy").body, "buyNum=2&proId=90");
    // The balance moves by the reply's addedGold: 200 - 80 = 120.
    EXPECT_EQ(player()->gold, 120);
    ASSERT_TRUE(server.waitForRequests("treasure!useTreasure", 2));
    // waitForRequests only tells that the second request reached the server; the count changes
    // later, when its reply has been handled, so it needs a wait of its own.
    ASSERT_TRUE(testkit::waitUntil([&] { return player()->dfzUseTimes == 2; }));
    EXPECT_EQ(held(90), 0);
}

TEST_F(MapTreasuresTest, TheBootsSwitchOnAndOffAndTheLastPairSwitchesThemOff) {
    own(160, 1);
    ASSERT_NE(openHud(), nullptr);
    answered("gu!changeStatusForMBX", R"({"res": 0})", [&] { useFromPanel(160); });
    // The request carries the status wanted, 1 for on and 0 for off, so the second press of the
    // same cell sends 0.
    EXPECT_EQ(server.last("gu!changeStatusForMBX").body, "statusForMBX=1");
    EXPECT_EQ(manBuXueStatus_int, 1);
    // Switching on adds an entry in use, and the icon row follows it; switching off takes both
    // away. No pair is spent by either.
    EXPECT_EQ(inUseText(), "160:1");
    EXPECT_EQ(iconTags(), std::vector<int>{160});
    EXPECT_TRUE(shown("漫步靴当前状态： 开启"));
    answered("gu!changeStatusForMBX", R"({"res": 0})", [&] { useFromPanel(160); });
    EXPECT_EQ(server.last("gu!changeStatusForMBX").body, "statusForMBX=0");
    EXPECT_EQ(manBuXueStatus_int, 0);
    EXPECT_EQ(inUseText(), "");
    EXPECT_TRUE(iconTags().empty());
    // A refusal changes nothing.
    answered("gu!changeStatusForMBX", R"({"res": 2})", [&] { useFromPanel(160); });
    EXPECT_TRUE(shown("漫步靴状态更改失败"));
    EXPECT_EQ(manBuXueStatus_int, 0);

    // One pair used at a crossroads: with the last one gone the boots are off.
    manBuXueStatus_int = 1;
    inUse(160, 1);
    // The pair from the start is still owned, so this makes two: 2 - 1 = 1 is left and the boots
    // stay on.
    own(160, 1);
    map->useManBuXueCallBack(nullptr);
    EXPECT_EQ(held(160), 1);
    EXPECT_EQ(manBuXueStatus_int, 1) << "boots are left";
    // Emptying the list first leaves exactly one pair, so the next use is the last: 1 - 1 = 0
    // switches the boots off and drops their entry.
    player()->userTreasures->removeAllObjects();
    own(160, 1);
    map->useManBuXueCallBack(nullptr);
    EXPECT_EQ(held(160), 0);
    EXPECT_EQ(manBuXueStatus_int, 0);
    EXPECT_EQ(inUseText(), "");
}

TEST_F(MapTreasuresTest, TheIconRowShowsTheTreasuresInUseThenTheGod) {
    inUse(10, 120);
    inUse(30, 2);
    inUse(130, 7);
    inUse(999, 1);  // not a treasure the row knows: no icon
    // A god's id and a treasure's id are separate numbers: treasure 30 is in use here too, and
    // both get an icon.
    player()->god = 30;
    ASSERT_NE(openHud(), nullptr);
    const auto& icons = map->treasureIconMenu->getChildren();
    // Three known treasures and the god make 4. The row keeps the order of use with the god last,
    // so icons[3] is the god and icons[2] is 130.
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_FLOAT_EQ(icons[3]->getPositionX(), 220);
    EXPECT_FLOAT_EQ(icons[0]->getPositionY(), 960 - 210);
    EXPECT_TRUE(map->threeDiceActive);
    EXPECT_TRUE(map->stepTreasureActive);
    // Pressing an icon tells the treasure's name, its effect and the steps left, here the 7 given
    // to 130 above.
    map->selectUseingPropIcon(icons[2]);
    EXPECT_TRUE(shown("青鸾\n三个骰子\n剩余行动次数:7"));
}

TEST_F(MapTreasuresTest, TheGodSendingCharmNeedsAnAttachedGod) {
    own(180, 1);
    ASSERT_NE(openHud(), nullptr);
    useFromPanel(180);
    EXPECT_TRUE(shown("您的身上没有神仙跟随,无需使用送神符"));
    // The missing god is noticed before anything is sent, so the charm is not spent and the same
    // one serves for the use below.
    EXPECT_EQ(server.count("treasure!useTreasure"), 0u);
    player()->god = 30;
    answered("treasure!useTreasure", R"({"res": 0})", [&] { useFromPanel(180); });
    EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=180");
    EXPECT_EQ(held(180), 0);
    EXPECT_EQ(useingPropId_int, 0);
}

}  // namespace
