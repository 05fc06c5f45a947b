// The battle screen: opened as the loading screen's target, played in auto mode to its end,
// skipped in one call, its speed setting and its slot.
#include <gtest/gtest.h>

#include <set>

#include "Battle/BattleLayer.h"
#include "Battle/BattlePlayback.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/PlacementPolicy.h"
#include "Frame/TransitionTargets.h"
#include "Other/CardLayer.h"
#include "engine/core/Menu.h"
#include "engine/services/Clock.h"
#include "engine/platform/UserDefault.h"
#include "support/BattleScreenFixture.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"

namespace {

using testkit::InOrderPlacement;
using testkit::NoPlacement;

class BattleScreen : public testkit::BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        useFiveCards("[101, 102, 103, 104, 105, 101]");
        UserInfo* me = player();
        me->head = 3;
        me->endFightLevel = 5;
        me->ableEndFight = 1;
        currentScene_int = 12;
        enemyInfoGlobal_dic = testkit::parseObject(R"({"level": 8, "type": 20, "cards": [
            {"baseId": 103, "level": 1}, {"baseId": 101, "level": 2}, {"baseId": 102, "level": 1},
            {"baseId": 104, "level": 2}, {"baseId": 105, "level": 1}]})");
        BattleLayer::setPlacementPolicy(&policy);
    }
    BattleLayer* open() { return openBattle(); }
    InOrderPlacement policy;
};

}  // namespace

TEST_F(BattleScreen, OpensFromTheLoadingScreenAndPlaysInAutoModeToItsEnd) {
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(listener()->registry.battleLayer, layer);
    EXPECT_EQ(layer->model().round(), 1);
    EXPECT_EQ(layer->model().side(true).hand.size(), 5u);
    ASSERT_NE(testkit::findByTag(layer, 204), nullptr);
    ASSERT_NE(testkit::findByTag(layer, 95), nullptr);  // level 12, skips from 5 on

    press(98);
    EXPECT_EQ(layer->model().mode(), 1);
    int rounds = 1;
    bool played = false;
    for (int second = 0; second < 900 && !layer->ended(); ++second) {
        advance(1.0);
        played = played || layer->playback().actionIdx() > 0;
        rounds = layer->model().round();
    }
    ASSERT_TRUE(layer->ended());
    EXPECT_TRUE(played);
    EXPECT_TRUE(layer->model().over());
    EXPECT_EQ(battleStatus_int, layer->model().won() ? 2 : 3);
    EXPECT_GE(rounds, 2);
    // Faces on the board never share a tag; cards that left the board keep none.
    std::set<int> tags;
    for (CardLayer* face : testkit::findOfType<CardLayer>(layer)) {
        if (face->getTag() == 0) continue;
        EXPECT_TRUE(tags.insert(face->getTag()).second) << face->getTag();
    }
    // The shown hero HP caught up with the battle's (a loss larger than the HP left shows
    // below 0).
    EXPECT_EQ(std::max(layer->playback().shownHeroHp(true), 0), layer->model().side(true).hp);
    EXPECT_EQ(std::max(layer->playback().shownHeroHp(false), 0), layer->model().side(false).hp);
}

TEST_F(BattleScreen, SkipFightsTheRestInOneCall) {
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    press(95);
    EXPECT_TRUE(layer->ended());
    EXPECT_EQ(layer->model().mode(), 2);
    // Nothing was shown; the own hand goes out of sight at the end.
    EXPECT_EQ(layer->playback().actionIdx(), 0);
    int away = 0;
    for (int id : layer->model().side(true).hand)
        if (CardLayer* face = layer->faceOf(id)) {
            EXPECT_EQ(face->getPosition().x, 10000);
            ++away;
        }
    EXPECT_GT(away, 0);
    EXPECT_EQ(battleStatus_int, layer->model().won() ? 2 : 3);
}

TEST_F(BattleScreen, SkipNeedsTheRight) {
    player()->ableEndFight = 0;
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    press(95);
    EXPECT_FALSE(layer->ended());
    EXPECT_EQ(layer->model().mode(), 0);
}

TEST_F(BattleScreen, TheSkipButtonWaitsForItsLevel) {
    player()->endFightLevel = 20;
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(testkit::findByTag(layer, 95), nullptr);
}

TEST_F(BattleScreen, ManualPlayWaitsForStart) {
    NoPlacement nobody;
    BattleLayer::setPlacementPolicy(&nobody);
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    advance(5.0);
    EXPECT_EQ(layer->model().round(), 1);
    EXPECT_EQ(layer->model().phase(), battle::Battle::Phase::Placing);
    press(99);  // nobody placed: round 2 begins at once
    advance(0.1);
    EXPECT_EQ(layer->model().round(), 2);
    EXPECT_TRUE(layer->mayAct());
    EXPECT_EQ(layer->model().side(true).mpMax, layer->model().side(true).mp);
}

TEST_F(BattleScreen, TheStoredSpeedNeedsLevelTen) {
    const struct {
        float stored;
        int level;
        float speed;
    } cases[] = {{0, 12, 1.5f}, {2.5f, 12, 2.5f}, {2.5f, 9, 1.5f}, {1.0f, 12, 1.5f}};
    for (const auto& c : cases) {
        eng::UserDefault::instance().setFloatForKey(BattleLayer::kSpeedKey, c.stored);
        player()->level = c.level;
        BattleLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->speed(), c.speed) << c.stored << " at level " << c.level;
    }
    player()->level = 12;
    eng::UserDefault::instance().setFloatForKey(BattleLayer::kSpeedKey, 0);
    BattleLayer* layer = open();
    press(97);
    EXPECT_FLOAT_EQ(layer->speed(), 2.5f);
    EXPECT_FLOAT_EQ(eng::UserDefault::instance().getFloatForKey(BattleLayer::kSpeedKey), 2.5f);
    EXPECT_FLOAT_EQ(layer->playback().speed(), 2.5f);
    press(97);
    EXPECT_FLOAT_EQ(layer->speed(), 1.5f);
}

TEST_F(BattleScreen, TheArenaStartsInAutoPlayAndTheSlotIsClearedOnLeaving) {
    currentScene_int = 13;
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->model().mode(), 1);
    auto* start = dynamic_cast<eng::Menu*>(testkit::findByTag(layer, 204));
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
    director().replaceScene(eng::Scene::create());
    frames(2);
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.battleLayer, nullptr);
}

// The tutorial's round-start steps ask for its overlay too: 135 becomes 136 at the next round
// start, and 137 becomes 138 with the start and side menus shut.
TEST_F(BattleScreen, TheTutorialsRoundStartStepsShowTheirOverlays) {
    NoPlacement nobody;
    BattleLayer::setPlacementPolicy(&nobody);
    newbieLayoutId_int = 31;
    std::vector<int> overlaySteps;
    listener()->links.tutorialOverlay = [&](int step) -> eng::Node* {
        overlaySteps.push_back(step);
        return eng::Node::create();
    };
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    newbieLayoutId_int = 135;
    press(99);  // nobody placed: the next round begins at once
    advance(0.1);
    EXPECT_EQ(newbieLayoutId_int, 136);
    newbieLayoutId_int = 137;
    press(99);
    advance(0.1);
    EXPECT_EQ(newbieLayoutId_int, 138);
    EXPECT_EQ(overlaySteps, (std::vector<int>{129, 136, 138}));
    // One overlay is held at a time, over the battle at z 500.
    int overlays = 0;
    for (eng::Node* child : layer->getChildren())
        if (child->getZOrder() == 500) ++overlays;
    EXPECT_EQ(overlays, 1);
    auto* start = dynamic_cast<eng::Menu*>(testkit::findByTag(layer, 204));
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
}

TEST_F(BattleScreen, TheTutorialBattleDealsItsHandAndLeavesAtStep32) {
    newbieLayoutId_int = 31;
    std::vector<int> overlaySteps;
    eng::Node* overlay = nullptr;
    listener()->links.tutorialOverlay = [&](int step) -> eng::Node* {
        overlaySteps.push_back(step);
        overlay = eng::Node::create();
        return overlay;
    };
    BattleLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(newbieLayoutId_int, 129);
    // The tutorial's overlay for the set-up step stands over the battle.
    EXPECT_EQ(overlaySteps, std::vector<int>{129});
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), layer);
    EXPECT_EQ(overlay->getZOrder(), 500);
    // The tutorial's hand: the deck's third card first, then the first ones in order.
    const auto& hand = layer->model().side(true).hand;
    ASSERT_EQ(hand.size(), 5u);
    EXPECT_EQ(layer->model().card(hand[0])->cardId, 103);
    EXPECT_EQ(layer->model().card(hand[1])->cardId, 101);
    EXPECT_EQ(layer->model().card(hand[2])->cardId, 102);
    auto* start = dynamic_cast<eng::Menu*>(testkit::findByTag(layer, 204));
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
    layer->emptyBack(nullptr);
    EXPECT_EQ(newbieLayoutId_int, 32);
}
