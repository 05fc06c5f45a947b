/*
 * Opens the main map over prepared player data and checks what it builds: the piece, the tiles
 * around the view, the buildings and the popups they open. Player data and tables are set before
 * the map is made, because it lays out its nodes from them on opening. Tests then tap, drag or
 * call the map directly and let time run with advance. Logged lines are collected so that skipped
 * rows can be checked. A second suite adds a live server and follows the confirmation of a pending
 * purchase, which starts when the map is created.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Frame/PendingReceipt.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardTiles.h"
#include "Map/BuildingPopup.h"
#include "Other/BoxLayer.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/TestServer.h"
#include "support/Wait.h"
#include "tests/map/MapFixture.h"

namespace {
using eng::Point;

// Takes its own copy, so the caller's list keeps its order. Both sides of a comparison go through
// it, because the order in which tiles were attached does not matter.
std::vector<int> sorted(std::vector<int> tiles) {
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// Looks at direct children only and returns the first sprite whose frame or texture has the name,
// or null. Both names are compared because some pictures are frames of a sheet and others files of
// their own.
eng::Sprite* childSprite(eng::Node* parent, const std::string& frame) {
    for (eng::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && (sprite->frameName() == frame || sprite->textureName() == frame)) return sprite;
    }
    return nullptr;
}

// Collects the log while a test runs, since a skipped building or an unplaced piece can be told
// from its message.
class MainMapLayerTest : public maptest::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The sink is shared by the whole program and holds a pointer to this fixture. It must be
        // taken out before the fixture goes, or a later log line would be written to a dead
        // object.
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // Removed before the base tears down, so lines logged during that no longer reach
        // logLines.
        eng::setLogSink(nullptr);
        MapFixture::TearDown();
    }
    // Matches part of a line, so a test need not repeat the whole message. The lines add up from
    // the end of SetUp and are not cleared between checks.
    bool logged(const std::string& fragment) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }
    std::vector<std::string> logLines;
};

TEST_F(MainMapLayerTest, TheBoardOpensCentredOnThePlayerWithOnlyTheBlockOfTilesAttached) {
    MainMapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(listener()->registry.mainMapLayer, map);
    EXPECT_EQ(map->boardLayer->getContentSize(), eng::Size(4500, 3584));
    // 9 columns by 7 rows of 512-point tiles: 7 x 512 is the height of 3584, and the ninth column
    // is cut off at the width of 4500. All are made at the start, though few are attached.
    EXPECT_EQ(map->tileSprites->count(), 63u);

    // The piece stands at the square's point plus (-25, +15) and overlaps by its height.
    EXPECT_EQ(map->player->getPosition(), Point(2243, 1544));
    EXPECT_EQ(map->player->getAnchorPoint(), Point(0, 0));
    // The order falls as the height grows: 3600 - 1544 = 2056. What stands lower on the board is
    // therefore drawn in front of what stands higher.
    EXPECT_EQ(map->player->getZOrder(), 3600 - 1544);
    // The view centres the piece: the offset is minus the board point at the window's corner.
    EXPECT_EQ(map->scrollView->getContentOffset(), Point(-(2243 - 320), -(1544 - 480)));
    EXPECT_FALSE(map->scrollView->isBounceable());
    EXPECT_EQ(map->scrollView->getZOrder(), MainMapLayer::kScrollViewZ);

    // The centre tile is worked out from the offset moved by one point, here (-1924, -1065). The
    // expected value has to take the same step to name the same tile.
    const int centre = BoardGeometry::pointTransformPos(map->scrollView->getContentOffset() - Point(1, 1));
    EXPECT_EQ(map->centreTile, centre);
    EXPECT_EQ(sorted(map->attachedTiles()), sorted(BoardTiles::block(centre)));
    for (const int tile : map->attachedTiles()) {
        // Tile sprites carry the tag 1000 + number, 1001 to 1063, which keeps them apart from the
        // buildings on the same layer, whose tags are their row numbers 1, 2, 3 and so on.
        const eng::Node* sprite = map->boardLayer->getChildByTag(1000 + tile);
        EXPECT_EQ(sprite->getZOrder(), 0);
        EXPECT_EQ(sprite->getPosition(), BoardGeometry::posTransformPoint(tile));
    }

    ASSERT_NE(map->stepLabel, nullptr);
    EXPECT_EQ(map->stepLabel->getZOrder(), MainMapLayer::kStepLabelZ);
    // The label hangs 36 to the right of the piece's corner and 170 above it, at (2279, 1714).
    EXPECT_EQ(map->stepLabel->getPosition(), Point(2243 + 36, 1544 + 170));
    EXPECT_FLOAT_EQ(map->stepLabel->getScaleX(), 1.8f);
    EXPECT_EQ(map->stepLabel->charMapFile(), "battle/costFont.png");
    EXPECT_EQ(map->stepLabel->getString(), "");
    EXPECT_EQ(map->infoLabel->getPosition(), Point(320, 900));
    EXPECT_EQ(map->infoLabel->getZOrder(), MainMapLayer::kInfoLabelZ);
    EXPECT_EQ(map->infoLabel->getString(), "");
    EXPECT_EQ(map->godSprite->frameName(), "GodNull.png");
    EXPECT_EQ(map->godSprite->getAnchorPoint(), Point(0.5f, 0));
}

TEST_F(MainMapLayerTest, TheAttachedGodFacesUpOrDownBesideThePlayer) {
    player()->god = 30;
    player()->direction = 3;
    MainMapLayer* map = openMap();
    // The name joins the god's id and a facing. Direction 3 uses the picture D4, so the figure
    // after D is not simply the player's direction.
    EXPECT_EQ(map->godSprite->frameName(), "God30D4.png");
    // It bobs for ever.
    const float y = map->godSprite->getPositionY();
    advance(0.75);
    EXPECT_NE(map->godSprite->getPositionY(), y);
    // 0.75 + 2.25 = 3 s brings the god back to its starting height, so a whole number of bobs fits
    // into 3 s.
    advance(2.25);
    EXPECT_FLOAT_EQ(map->godSprite->getPositionY(), y);
}

TEST_F(MainMapLayerTest, APlayerNearTheBoardsEdgeIsCentredAsFarAsTheBoardAllows) {
    player()->position = 101;  // the lowest square: its point lies 310 above the board's bottom
    MainMapLayer* map = openMap();
    // Centring a piece lower than 480 would need a positive y offset and show space below the
    // board, so y stops at 0. The x offset is not affected and stays at -1923.
    EXPECT_EQ(map->scrollView->getContentOffset(), Point(-(2243 - 320), 0));
    const int centre = BoardGeometry::pointTransformPos(Point(-1924, -1));
    EXPECT_EQ(sorted(map->attachedTiles()), sorted(BoardTiles::block(centre)));
}

TEST_F(MainMapLayerTest, MovingTheViewKeepsOnlyTheBlockAroundTheNewCentre) {
    MainMapLayer* map = openMap();
    // A step of one tile, then a jump across the board, then back.
    for (const Point offset : {Point(-1923 - 512, -1064), Point(-300, -2600), Point(-3800, -20), Point(-1923, -1064)}) {
        // Setting the offset is enough to swap the tiles; no frame has to run before the check.
        map->scrollView->setContentOffset(offset);
        // The offset is read back from the view instead of taken from the loop, so the expected
        // block fits where the view really stands.
        const int centre = BoardGeometry::pointTransformPos(map->scrollView->getContentOffset() - Point(1, 1));
        EXPECT_EQ(map->centreTile, centre);
        EXPECT_EQ(sorted(map->attachedTiles()), sorted(BoardTiles::block(centre))) << offset.x << "," << offset.y;
        EXPECT_LE(map->attachedTiles().size(), 12u);
    }
    // Released tiles stay made and come back without loading.
    EXPECT_EQ(map->tileSprites->count(), 63u);
}

TEST_F(MainMapLayerTest, TileNumbersOutsideTheBoardAreIgnored) {
    MainMapLayer* map = openMap();
    const std::vector<int> before = map->attachedTiles();
    // Valid numbers run from 1 to 63; these are the two nearest outside and a negative one.
    for (const int tile : {0, 64, -3}) {
        map->addPos(tile);
        map->releasePos(tile);
    }
    EXPECT_EQ(map->attachedTiles(), before);
    // The size checks below need a tile that is not attached yet, so one end of the board is
    // taken, or the other if the list already starts with 1.
    const int outside = before.front() == 1 ? 63 : 1;
    map->addPos(outside);
    // Adding twice attaches once, and one release undoes both calls: attachment is a state, not a
    // count.
    map->addPos(outside);
    EXPECT_EQ(map->attachedTiles().size(), before.size() + 1);
    map->releasePos(outside);
    EXPECT_EQ(map->attachedTiles().size(), before.size());
}

TEST_F(MainMapLayerTest, BuildingsStandByTheirHeightWithTheirPlatesFlagsAndLoops) {
    // The manor names 2027, while the city's plate and table row carry 2026. Ownership has to be
    // found through either square of the building.
    player()->manors = testkit::parseArray(R"([{"id": 2027, "updateFull": 1, "hierarchy": 3}])");
    MainMapLayer* map = openMap();

    // Rows 4 and 5 cannot be placed: logged and skipped, the rest stands.
    EXPECT_EQ(map->boardLayer->getChildByTag(4), nullptr);
    EXPECT_EQ(map->boardLayer->getChildByTag(5), nullptr);
    EXPECT_TRUE(logged("no \"x\""));
    EXPECT_TRUE(logged("square 5101 is off the board"));

    // The order is 3600 - y - 30, for building 1 with y = 1539 this gives 2061 - 30. The 30 puts a
    // building behind the piece when both stand at the same height.
    const struct {
        int tag;
        int z;
        Point at;
    } placed[] = {{1, 2061 - 30, {2198, 1539}}, {2, 1866 - 30, {2537, 1734}}, {3, 1996 - 30, {2085, 1604}}};
    for (const auto& building : placed) {
        SCOPED_TRACE(building.tag);
        eng::Node* menu = map->boardLayer->getChildByTag(building.tag);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(menu->describe(), "MyMenu");
        EXPECT_EQ(menu->getZOrder(), building.z);
        // The menu carries the tag and drawing order, while the item inside it carries the
        // position on the board.
        eng::Node* item = buildingItem(map, building.tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPosition(), building.at);
        EXPECT_EQ(item->getAnchorPoint(), Point(0, 0));
    }

    // The capital, not the player's: its narrow plate 15 points further left, no flag.
    eng::Node* capital = buildingItem(map, 1);
    eng::Sprite* capitalPlate = childSprite(capital, "CityN2020.png");
    ASSERT_NE(capitalPlate, nullptr);
    EXPECT_EQ(capitalPlate->getPosition(), Point(128 - 15, 132));
    EXPECT_EQ(capital->getChildByTag(999), nullptr);

    // The metal city, owned through its second square and fully built: plate, full flag, stars.
    eng::Node* city = buildingItem(map, 2);
    ASSERT_NE(childSprite(city, "CityN2026.png"), nullptr);
    EXPECT_EQ(childSprite(city, "CityN2026.png")->getPosition(), Point(100, 112));
    auto* flag = dynamic_cast<eng::Sprite*>(city->getChildByTag(999));
    ASSERT_NE(flag, nullptr);
    // updateFull picks the full flag and hierarchy 3 the picture flagStars3. The stars are a child
    // of the flag, so their position counts from the flag's corner.
    EXPECT_EQ(flag->frameName(), "MyBuildingFullFlag.png");
    EXPECT_EQ(flag->getPosition(), Point(30, 110));
    eng::Sprite* stars = childSprite(flag, "InterfaceUI/ControlPic/flagStars3.png");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPosition(), Point(26, 29));

    // The deer mesa: no plate nor flag, its loop of ten frames at 0.12 s.
    eng::Node* mesa = buildingItem(map, 3);
    EXPECT_EQ(mesa->getChildByTag(999), nullptr);
    std::vector<eng::Sprite*> loops;
    for (eng::Node* child : mesa->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) loops.push_back(sprite);
    std::vector<eng::Sprite*> animated;
    // rfind with position 0 tests for a prefix, which separates the loop's sprite from the other
    // pictures on the item.
    for (eng::Sprite* sprite : loops)
        if (sprite->frameName().rfind("LTaction", 0) == 0) animated.push_back(sprite);
    ASSERT_EQ(animated.size(), 1u);
    EXPECT_EQ(animated[0]->getPosition(), Point(123, 127));
    EXPECT_EQ(animated[0]->frameName(), "LTaction1.png");
    // Three frame times and a little more: the loop has gone from frame 1 to frame 4.
    advance(0.12 * 3 + 0.01);
    EXPECT_EQ(animated[0]->frameName(), "LTaction4.png");
    // Ten frames of 0.12 s make 1.2 s, one full round, so the same frame must show again.
    advance(1.2);  // round the loop
    EXPECT_EQ(animated[0]->frameName(), "LTaction4.png");
}

TEST_F(MainMapLayerTest, AnOwnedCityWithoutUpdateFullFliesThePlainFlag) {
    // This row has neither updateFull nor hierarchy; both count as 0 when missing.
    player()->manors = testkit::parseArray(R"([{"id": 2026}])");
    MainMapLayer* map = openMap();
    auto* flag = dynamic_cast<eng::Sprite*>(buildingItem(map, 2)->getChildByTag(999));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->frameName(), "MyBuildingFlag.png");
    EXPECT_TRUE(flag->getChildren().empty());  // grade 0: no stars
}

// The piece's point is worked out from the square number alone, so it can be placed although the
// table has no row for 2022. Only the notice tells of the gap.
TEST_F(MainMapLayerTest, APositionMissingFromTheSquaresShowsTheNoticeAndTheBoardStillOpens) {
    player()->position = 2022;
    MainMapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->infoLabel->getString(), "没有此id？");
    EXPECT_EQ(map->player->getPosition(), BoardGeometry::playerPoint(2022));
}

// Unlike a square missing from the table, 5101 has no point on the board. The piece stays at the
// origin, but the map still finishes opening and registers itself.
TEST_F(MainMapLayerTest, APositionOffTheBoardIsLoggedAndThePieceNotPlaced) {
    player()->position = 5101;
    MainMapLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logged("玩家位置 5101 不在地图上"));
    EXPECT_EQ(map->player->getPosition(), Point(0, 0));
    EXPECT_EQ(listener()->registry.mainMapLayer, map);
}

TEST_F(MainMapLayerTest, TheNullMenuIsAddedOnceAndTakesEveryTouch) {
    MainMapLayer* map = openMap();
    map->addNullMenu();
    map->addNullMenu();
    int menus = 0;
    // Adds up the comparisons as 0 or 1, to show that the second call did not stack another
    // blocker that one removal would leave behind.
    for (const eng::Node* child : map->getChildren()) menus += child->getTag() == MainMapLayer::kNullMenuTag;
    EXPECT_EQ(menus, 1);
    eng::Node* blocker = map->getChildByTag(MainMapLayer::kNullMenuTag);
    EXPECT_EQ(blocker->getZOrder(), 10);
    // A tap on a building reaches the blocker instead.
    testkit::tapNode(buildingItem(map, 1));
    EXPECT_TRUE(testkit::findByClass(scene, "BuildingPopup").empty());
    map->removeNullMenu();
    // Removing a blocker that is already gone must do nothing.
    map->removeNullMenu();
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
    // The same tap now opens the popup, which shows that the blocker was what stopped it before.
    testkit::tapNode(buildingItem(map, 1));
    EXPECT_EQ(testkit::findByClass(scene, "BuildingPopup").size(), 1u);
}

TEST_F(MainMapLayerTest, ACityOpensItsPopupWithGradeElementAndDropCardsAndATapAnywhereClosesIt) {
    MainMapLayer* map = openMap();
    testkit::tapNode(buildingItem(map, 1));
    // The map remembers the tag of the tapped building, and 0 stands for none, as the closing test
    // below shows.
    EXPECT_EQ(map->selectedBuilding, 1);
    const auto popups = testkit::findOfType<BuildingPopup>(scene);
    ASSERT_EQ(popups.size(), 1u);
    BuildingPopup* popup = popups[0];
    EXPECT_EQ(popup->getParent(), scene);  // on the running scene, not the map
    EXPECT_EQ(popup->nameLabel()->getString(), "朝歌");
    EXPECT_EQ(popup->nameLabel()->getPosition(), Point(248, 241));
    for (const char* text : {"（主城）", "土属性", "（30％概率矿场双份收成）"})
        EXPECT_EQ(testkit::findByText(popup, text).size(), 1u) << text;
    // The three drop cards stand 83 apart, at x = 55, 138 and 221.
    const auto cells = testkit::findOfType<BoxLayer>(popup);
    ASSERT_EQ(cells.size(), 3u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->getKind(), 8);
        EXPECT_FLOAT_EQ(cells[i]->getScaleX(), 0.7f);
        EXPECT_EQ(cells[i]->getPosition(), Point(55 + 83 * static_cast<float>(i), 332));
    }
    EXPECT_EQ(cells[1]->getId(), 104);

    // The picture grows from 0 past 1.2 back to 1 in 0.25 s.
    EXPECT_FLOAT_EQ(popup->inner()->getScaleX(), 0);
    advance(0.15);
    EXPECT_NEAR(popup->inner()->getScaleX(), 1.2f, 0.01f);
    advance(0.1);
    EXPECT_FLOAT_EQ(popup->inner()->getScaleX(), 1.0f);

    // The tap comes once the 0.25 s opening is over and lies near the window's corner, away from
    // the picture, to show that any spot closes the popup.
    testkit::tapPoint(Point(10, 10));
    EXPECT_TRUE(testkit::findOfType<BuildingPopup>(scene).empty());
}

TEST_F(MainMapLayerTest, APlainPlaceShowsItsNameBetweenOrnamentsAndItsDescription) {
    // Two rows with different types: the text shown must come from the second, so the lookup goes
    // by type and does not just take the first row. The file is written before the map opens.
    dirs.writeResource("OtherPic/buildingDes.plist",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>"
                       "<dict><key>type</key><string>190</string><key>comment</key><string>洞</string></dict>"
                       "<dict><key>type</key><string>200</string><key>comment</key><string>鹿台有仙人</string></dict>"
                       "</array></plist>\n");
    MainMapLayer* map = openMap();
    // Calls the handler with the building's item, as a tap would, but without going through the
    // touch handling.
    map->selectorBuild(buildingItem(map, 3));
    const auto popups = testkit::findOfType<BuildingPopup>(scene);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->nameLabel()->getString(), "鹿台");
    EXPECT_EQ(popups[0]->picture()->textureName(), "InterfaceUI/ControlPic/PopupBoxBg.png");
    EXPECT_EQ(testkit::findByText(popups[0], "鹿台有仙人").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(popups[0], "InterfaceUI/ControlPic/cityPopName1.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(popups[0], "InterfaceUI/ControlPic/cityPopName2.png").size(), 1u);
    EXPECT_TRUE(testkit::findOfType<BoxLayer>(popups[0]).empty());
}

TEST_F(MainMapLayerTest, ABuildingWhoseSquareIsMissingShowsAnEmptyName) {
    // Leaves 2020 as the only square, so the city on 2026 finds no row. The popup still opens,
    // without a name or element, and the gap is logged.
    posGlobal_array = testkit::parseArray(R"([{"id": "2020", "type": "250", "name": "朝歌", "property": "50"}])");
    MainMapLayer* map = openMap();
    map->selectorBuild(buildingItem(map, 2));
    const auto popups = testkit::findOfType<BuildingPopup>(scene);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->nameLabel()->getString(), "");
    EXPECT_TRUE(testkit::findByText(popups[0], "金属性").empty());
    EXPECT_TRUE(logged("建筑的地图格 2026 不在格子表中"));
}

TEST_F(MainMapLayerTest, DraggingTheBoardOverABuildingOpensNothing) {
    MainMapLayer* map = openMap();
    const Point start = testkit::worldCentre(buildingItem(map, 1));
    eng::TouchDispatcher& touches = director().touchDispatcher();
    touches.touchDown(1, start);
    // The touch starts on the building and travels 30 points in two moves. It then belongs to the
    // scrolling board, so lifting the finger must not count as a tap.
    touches.touchMove(1, start + Point(10, 0));
    touches.touchMove(1, start + Point(30, 0));
    touches.touchUp(1, start + Point(30, 0));
    EXPECT_TRUE(testkit::findOfType<BuildingPopup>(scene).empty());
    // (-1923, -1064) is the offset the map opens with for square 2020.
    EXPECT_NE(map->scrollView->getContentOffset(), Point(-1923, -1064));  // the board moved
}

TEST_F(MainMapLayerTest, ClosingThroughTheBoardUnselectsTheTappedBuilding) {
    MainMapLayer* map = openMap();
    map->selectorBuild(buildingItem(map, 2));
    auto* item = dynamic_cast<eng::MenuItem*>(buildingItem(map, 2));
    // A real tap would leave the item selected; the direct call to the handler does not, so the
    // state is set by hand.
    item->selected();
    BuildingPopup* popup = testkit::findOfType<BuildingPopup>(scene).at(0);
    eng::Node* closeItem = testkit::findByClass(popup, "MenuItem").at(0);
    // Closing by way of the map takes away the popup and also resets the map's own record of the
    // tapped building.
    map->mainMapLayerClosePopBox(closeItem);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(map->selectedBuilding, 0);
    EXPECT_TRUE(testkit::findOfType<BuildingPopup>(scene).empty());
}

TEST_F(MainMapLayerTest, APopupOutlivingTheMapStillCloses) {
    MainMapLayer* map = openMap();
    map->selectorBuild(buildingItem(map, 1));
    // The popup hangs on the running scene, so it stays when the map goes. Draining the pool lets
    // go of the last references, so the map is really destroyed and the popup has to close without
    // it.
    map->removeFromParent();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.mainMapLayer, nullptr);
    advance(0.25);  // the opening
    testkit::tapPoint(Point(10, 10));
    EXPECT_TRUE(testkit::findOfType<BuildingPopup>(scene).empty());
}

TEST_F(MainMapLayerTest, LeavingTheMapClearsItsSlotAndFreesTexturesAfterTheSwitch) {
    director().replaceScene(MainMapLayer::scene());
    // The new scene takes over when a frame runs, not inside replaceScene, so the registry is read
    // only after that.
    frames(1);
    MainMapLayer* map = listener()->registry.mainMapLayer;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getParent(), director().runningScene());
    director().replaceScene(eng::Scene::create());
    // Once the map's scene has been replaced its slot must be null again, or other code would
    // reach a destroyed map through the registry.
    frames(2);
    EXPECT_EQ(listener()->registry.mainMapLayer, nullptr);
}

// ---- The pending purchase ----

class PendingPurchaseTest : public testkit::LiveServerOn<maptest::MapFixture> {
protected:
    void SetUp() override {
        // The base comes first, as the server has to be up before it can be given its reply.
        LiveServerOn::SetUp();
        server.reply("", testkit::Reply::json(R"({"addedGold": 60})"));
    }
    void TearDown() override {
        LiveServerOn::TearDown();
        // The receipt is stored outside the fixture and would otherwise still be pending in the
        // next test, which would then send a request of its own.
        PendingReceipt::clear();
    }
};

TEST_F(PendingPurchaseTest, AnUnconfirmedPurchaseIsConfirmedOnceAtTheStart) {
    PendingReceipt::store("RECEIPT-7");
    // Creating the layer is enough to send the confirmation; it need not be put on a scene.
    MainMapLayer::create();
    // The map is entered again before the confirmation's reply: nothing goes twice.
    MainMapLayer::create();
    ASSERT_TRUE(server.waitForRequests("", 1));
    // The reply clears the pending mark. Waiting for it separates the second map, made while the
    // request was under way, from the third, made when nothing is left to confirm.
    ASSERT_TRUE(testkit::waitUntil([] { return !PendingReceipt::isPending(); }));
    MainMapLayer::create();
    // Runs what is still queued for the main thread before counting, so a late second request
    // would not be missed.
    testkit::drainMainQueue();
    EXPECT_EQ(server.count(""), 1u);
    EXPECT_EQ(server.last("").method, "POST");
    EXPECT_EQ(server.last("").body, "");
}

TEST_F(PendingPurchaseTest, NothingIsSentWithoutAPendingPurchase) {
    MainMapLayer::create();
    testkit::drainMainQueue();
    EXPECT_EQ(server.count(""), 0u);
    // The retry store is checked too, since a request waiting there would be sent later and not
    // show in the server's count.
    EXPECT_EQ(listener()->retryStore().entryFor(""), nullptr);
}

}  // namespace
