// The board map as the rest of the game reaches it: the loading screen's target, the links the
// listener and the real-time dispatch use, and the user-info route redrawing its gods.
#include <gtest/gtest.h>

#include "Frame/ScreenLinks.h"
#include "Frame/TransitionTargets.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/TestServer.h"
#include "support/Wait.h"
#include "tests/map/MapFixture.h"

namespace {

// Each test runs the map fixture with the loopback server behind it, so the links are reached
// through the real listener and its requests can be counted.
class BoardLinksTest : public testkit::LiveServerOn<maptest::MapFixture> {
protected:
    // The scripted empty object answers the gu!gainNewInfo request that follows a user-info reply;
    // the redraw test below waits for that request.
    void SetUp() override {
        LiveServerOn::SetUp();
        server.reply("gu!gainNewInfo", testkit::Reply::json("{}"));
    }
    void TearDown() override {
        LiveServerOn::TearDown();
    }
    // Gives null for two or more maps as well as for none, so a non-null result also proves that
    // the scene holds exactly one.
    static MainMapLayer* mapIn(eng::Scene* scene) {
        const auto maps = testkit::findOfType<MainMapLayer>(scene);
        return maps.size() == 1 ? maps[0] : nullptr;
    }
};

TEST_F(BoardLinksTest, TheLoadingScreenAndTheRealTimeDispatchOpenTheBoardMap) {
    ASSERT_TRUE(static_cast<bool>(listener()->links.boardMapScene));
    EXPECT_NE(mapIn(TransitionTargets::sceneFor(TransitionTargets::kBoardMap)), nullptr);
    EXPECT_NE(mapIn(listener()->links.boardMapScene()), nullptr);
}

TEST_F(BoardLinksTest, TheGodStageAndTheTouchBlockerAreTheMapsOwn) {
    MainMapLayer* map = openMap();
    ScreenLinks& links = listener()->links;
    const MapGodStage stage = links.mapGodStage(map);
    EXPECT_EQ(stage.board, map->boardLayer);
    EXPECT_EQ(stage.playerPiece, map->player);
    EXPECT_EQ(stage.godSprite, map->godSprite);
    links.addNullMenu(map);
    EXPECT_NE(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
    links.removeNullMenu(map);
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
}

// The lambda adds 1 only when it is handed this very map, so a redraw of another map would leave
// the count at 0. God 30 with direction 3 shows the picture of direction 4 mirrored, hence both
// the frame name and the flip are checked.
TEST_F(BoardLinksTest, TheUserInfoReplyRedrawsTheGodsAndTurnsTheGodBesideThePlayer) {
    MainMapLayer* map = openMap();
    int redrawn = 0;
    listener()->links.refreshMapGods = [&redrawn, map](MainMapLayer* on) { redrawn += on == map; };
    player()->direction = 3;
    listener()->responseDicCallback("gu!gainUserInfo", testkit::parseObject(R"({"god": 30})"));
    EXPECT_EQ(redrawn, 1);
    ASSERT_EQ(player()->god, 30);
    EXPECT_EQ(map->godSprite->frameName(), "God30D4.png");
    EXPECT_TRUE(map->godSprite->isFlipX());
    ASSERT_TRUE(server.waitForRequests("gu!gainNewInfo", 1));
}

// No map is opened here, so the reply must be handled without calling the link at all.
TEST_F(BoardLinksTest, WithoutTheMapTheUserInfoReplyRedrawsNothing) {
    int redrawn = 0;
    listener()->links.refreshMapGods = [&redrawn](MainMapLayer*) { ++redrawn; };
    listener()->responseDicCallback("gu!gainUserInfo", testkit::parseObject("{}"));
    EXPECT_EQ(redrawn, 0);
}

}  // namespace
