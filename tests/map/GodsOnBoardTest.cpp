// The gods on the board against the loopback server: their icons, bobbing and texts, a god on
// the arrival square attaching, counting down and leaving, the god beside the piece, its
// status from the HUD icon, and the battle gods sent away after a city battle.
#include <gtest/gtest.h>

#include "Map/BoardGeometry.h"
#include "Map/BoardGodsPanel.h"
#include "Map/WalkPlan.h"
#include "Other/GainBoxLayer.h"
#include "Other/PopBox.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "tests/map/HudFixture.h"

namespace {
using eng::Point;

class GodsOnBoardTest : public maptest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        for (const char* name : {"God30D1.png", "God90D1.png", "God90D4.png", "God80D1.png"})
            cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 70, 90)), name);
    }
    eng::Node* godIcon(int id) const {
        eng::Node* menu = map->boardLayer->getChildByTag(MainMapLayer::kGodTagBase + id);
        return menu ? menu->getChildByTag(MainMapLayer::kGodTagBase + id) : nullptr;
    }
    // Closes the reward popup of an arrival as the player's tap would: its close callback runs.
    void closeGainBox() {
        for (GainBoxLayer* box : testkit::findOfType<GainBoxLayer>(testkit::runningScene())) box->removeFromParent();
    }
};

TEST_F(GodsOnBoardTest, TheGodsAreDrawnLargerPositionFirstEachTaggedByItsKind) {
    player()->gods = testkit::parseArray(R"([{"id": 30, "position": 2021}, {"id": 510, "position": 2026},
                                             {"id": 80, "position": 2220}, {"id": 90}])");
    ASSERT_NE(openHud(), nullptr);
    ASSERT_EQ(map->gods().list()->count(), 4u);
    EXPECT_EQ(map->gods().list()->at<eng::Dictionary>(0)->intForKey("id"), 80);
    EXPECT_EQ(map->gods().list()->at<eng::Dictionary>(1)->intForKey("id"), 510);
    EXPECT_EQ(map->gods().list()->at<eng::Dictionary>(2)->intForKey("id"), 30);
    EXPECT_TRUE(logged("缺少 id 或 position"));  // the entry without a square is not drawn

    const struct {
        int id, position;
        Point offset;
        float scale;
    } drawn[] = {{30, 2021, {-28, -4}, 1}, {510, 2026, {-18, 2}, 0.7f}, {80, 2220, {-28, -4}, 1}};
    for (const auto& god : drawn) {
        eng::Node* menu = map->boardLayer->getChildByTag(10000 + god.id);
        ASSERT_NE(menu, nullptr) << god.id;
        const Point at = BoardGeometry::roadPosTransformPoint(god.position) + god.offset;
        EXPECT_EQ(menu->getPosition(), at) << god.id;
        EXPECT_EQ(menu->getZOrder(), BoardGeometry::zOrderForHeight(at.y)) << god.id;
        auto* item = dynamic_cast<eng::MenuItemImage*>(godIcon(god.id));
        ASSERT_NE(item, nullptr) << god.id;
        EXPECT_EQ(item->getAnchorPoint(), Point(0, 0));
        EXPECT_FLOAT_EQ(item->getScale(), god.scale) << god.id;
        const std::string picture = "InterfaceUI/Gods/God" + std::to_string(god.id) + "D4a.png";
        EXPECT_EQ(testkit::findByFrameName(item, picture).size(), 1u) << god.id;
    }
    EXPECT_EQ(map->boardLayer->getChildByTag(10090), nullptr);
}

// A god id whose node tag would leave the int range (a broken reply) is neither drawn nor
// looked up again when that god leaves; the other gods stay.
TEST_F(GodsOnBoardTest, AGodIdBeyondTheTagRangeIsNotDrawnAndLeavesCleanly) {
    player()->gods = testkit::parseArray(R"([{"id": 2147483647, "position": 2021}, {"id": 30, "position": 2026}])");
    ASSERT_NE(openHud(), nullptr);
    EXPECT_TRUE(logged("超出范围"));
    EXPECT_NE(godIcon(30), nullptr);
    map->gods().remove(2147483647);
    map->gods().refresh();
    EXPECT_NE(godIcon(30), nullptr);
}

TEST_F(GodsOnBoardTest, TheIconsBobUpAndDownForEver) {
    player()->gods = testkit::parseArray(R"([{"id": 30, "position": 2021}])");
    ASSERT_NE(openHud(), nullptr);
    eng::Node* item = godIcon(30);
    const float home = item->getPositionY();
    advance(0.75);
    EXPECT_NEAR(item->getPositionY(), home + 3, 0.01);
    advance(1.5);
    EXPECT_NEAR(item->getPositionY(), home - 3, 0.01);
    advance(1.5);  // a round later, halfway up again
    EXPECT_NEAR(item->getPositionY(), home + 3, 0.01);
}

TEST_F(GodsOnBoardTest, TappingAGodsIconTellsWhatItDoesForTwoSeconds) {
    player()->gods = testkit::parseArray(R"([{"id": 70, "position": 2021}])");
    ASSERT_NE(openHud(), nullptr);
    map->centreOnPlayer();
    testkit::tapNode(godIcon(70));
    EXPECT_TRUE(shown("天将\n下一场城战后造成的城防伤害翻倍"));
    advance(2.5);
    EXPECT_FALSE(shown("天将\n下一场城战后造成的城防伤害翻倍"));
}

TEST_F(GodsOnBoardTest, AGodOnTheArrivalSquareAttachesCountsDownAndLeaves) {
    player()->gods = testkit::parseArray(R"([{"id": 30, "position": 2021}, {"id": 80, "position": 2220}])");
    ASSERT_NE(openHud(), nullptr);
    ASSERT_NE(godIcon(30), nullptr);
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1], "poss": [2021], "randoms": [1],
                  "attachGod": {"godId": 30}, "cityInfo": {"addedCopper": 10}})");
    advance(2.35);  // the roll, the pause and the one step
    // The arrival takes the god off its square at once.
    EXPECT_EQ(map->boardLayer->getChildByTag(10030), nullptr);
    ASSERT_EQ(map->gods().list()->count(), 1u);
    EXPECT_EQ(map->gods().list()->at<eng::Dictionary>(0)->intForKey("id"), 80);
    advance(1.4);
    EXPECT_EQ(player()->god, 30);
    EXPECT_EQ(player()->godRemainStep, 20);
    EXPECT_EQ(map->godSprite->frameName(), "God30D1.png");
    // Beside the piece, bobbing there.
    EXPECT_NEAR(map->godSprite->getPositionX(), map->godPoint(1).x, 0.01);
    EXPECT_NEAR(map->godSprite->getPositionY(), map->godPoint(1).y, 3.01);
    ASSERT_EQ(testkit::findOfType<GainBoxLayer>(testkit::runningScene()).size(), 1u);
    closeGainBox();

    // A second walk counts one step down; the last step sends the god away before the event.
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1], "poss": [2022], "randoms": [1]})");
    advance(2.35);
    EXPECT_EQ(player()->godRemainStep, 19);
    player()->godRemainStep = 1;
    throwWith(R"({"res": 0, "direction": 4, "dirs": [4], "poss": [2021], "randoms": [1],
                  "cityInfo": {"addedCopper": 10}})");
    advance(2.35);
    EXPECT_EQ(player()->godRemainStep, 0);
    advance(1.2);  // the farewell's frames
    EXPECT_EQ(player()->god, 0);
    EXPECT_EQ(map->godSprite->frameName(), "GodNull.png");
    EXPECT_TRUE(shown("小福神离去"));
    EXPECT_EQ(squareEventShown(), "");
    advance(2.1);  // the box closes by itself and the square's event follows
    EXPECT_EQ(squareEventShown(), "village");
}

TEST_F(GodsOnBoardTest, WalkingDownPutsTheGodBehindThePieceMirrored) {
    player()->god = 90;
    ASSERT_NE(openHud(), nullptr);
    const Point piece = map->player->getPosition();
    const int pieceZ = map->player->getZOrder();
    const float width = map->godSprite->getContentSize().width;
    EXPECT_EQ(map->godPoint(3), Point(piece.x - 40 + width / 2 + 20, piece.y + 45));
    EXPECT_TRUE(map->godSprite->isFlipX());
    EXPECT_EQ(map->godSprite->getZOrder(), pieceZ - 1);
    EXPECT_EQ(map->godPoint(1), Point(piece.x - 40 + width / 2 + 20, piece.y + 5));
    EXPECT_FALSE(map->godSprite->isFlipX());
    EXPECT_EQ(map->godSprite->getZOrder(), pieceZ + 1);
}

TEST_F(GodsOnBoardTest, AKindWithoutArtworkKeepsTheGodsPictureAndLogs) {
    player()->god = 90;
    ASSERT_NE(openHud(), nullptr);
    ASSERT_EQ(map->godSprite->frameName(), "God90D1.png");
    player()->god = 40;  // no frames for god 40 in the sheets
    eng::RefPtr<eng::Integer> facing(eng::Integer::create(4));
    map->godDirSet(facing.get());
    EXPECT_EQ(map->godSprite->frameName(), "God90D1.png");
    EXPECT_TRUE(logged("God40D4.png"));
}

TEST_F(GodsOnBoardTest, TheHudIconTellsTheAttachedGodsStatusUntilTapped) {
    const struct {
        int god, steps;
        long long seconds;
        const char* text;
    } cases[] = {
        {80, -1, 12300, "仙长\n期间每10分钟增长1点体力\n剩余时间:3小时25分钟"},
        {110, -1, 3600 * 2 + 60 * 5, "衰神\n期间每20分钟增长1点体力,降低获得高星卡牌几率\n剩余时间:2小时5分钟"},
        {20, 4, -1, "大财神\n战斗获得铜钱翻倍\n剩余行动次数:4"},
    };
    ASSERT_NE(openHud(), nullptr);
    for (const auto& c : cases) {
        player()->god = c.god;
        player()->godRemainStep = c.steps;
        player()->godRemainTime = c.seconds;
        map->selectGodIcon(nullptr);
        advance(5);
        EXPECT_TRUE(shown(c.text)) << c.god;
        for (PopBox* box : testkit::findOfType<PopBox>(testkit::runningScene())) box->removeFromParent();
    }
}

TEST_F(GodsOnBoardTest, TheBattleGodsLeaveATenthOfASecondAfterACityBattle) {
    const struct {
        int god, battle;
        bool leaves;
    } cases[] = {{90, 3, true}, {60, 2, true}, {100, 3, true}, {70, 2, true}, {90, 1, false}, {30, 3, false}};
    for (const auto& c : cases) {
        player()->god = c.god;
        player()->godRemainStep = -1;
        currentScene_int = 7;
        battleStatus_int = c.battle;
        ASSERT_NE(openHud(), nullptr);
        advance(0.05);
        EXPECT_EQ(player()->god, c.god);
        advance(0.1 + 1.1);
        EXPECT_EQ(player()->god, c.leaves ? 0 : c.god) << c.god << " after " << c.battle;
        map->removeFromParent();
        advance(3);
    }
}

// The guide's god of the tutorial attaches with the guide's next step as its popup's close:
// the close takes the popup away (or the speech of the next step would show under it) and
// moves the guide on, without the square's event, which the next step's tap runs.
TEST_F(GodsOnBoardTest, TheTutorialGodsPopupClosesIntoTheGuidesNextStep) {
    eng::RefPtr<eng::Layer> overlay(eng::Layer::create());
    int nextLayouts = 0;
    listener()->links.tutorialOverlay = [&overlay](int) -> eng::Node* { return overlay.get(); };
    listener()->links.tutorialNextLayout = [&](eng::Node* shown) { nextLayouts += shown == overlay.get(); };
    listener()->links.tutorialHide = [](eng::Node*) {};
    newbieLayoutId_int = 12;
    ASSERT_NE(openHud(), nullptr);
    throwWith(R"({"res": 0, "direction": 1, "dirs": [1], "poss": [2021], "randoms": [1],
                  "attachGod": {"godId": 30}, "cityInfo": {"addedCopper": 10}})");
    advance(3.75);  // the walk and the god's arrival
    const auto popups = [] { return testkit::findOfType<GainBoxLayer>(testkit::runningScene()); };
    ASSERT_EQ(popups().size(), 1u);
    advance(1);  // the popup's opening
    const std::string eventBefore = squareEventShown();
    testkit::tapNode(testkit::findByTag(popups().front(), GainBoxLayer::kCloseItemTag));
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(nextLayouts, 1);
    EXPECT_EQ(squareEventShown(), eventBefore);  // closing the popup runs no square event
}

}  // namespace
