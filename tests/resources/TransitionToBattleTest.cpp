// The loading screen's battle target: once the tables are loaded, the pending battle opens
// and, switched to auto play, is fought and shown to its end.
#include "Battle/BattleLayer.h"
#include "Battle/BattlePlayback.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/PlacementPolicy.h"
#include "Frame/MyListener.h"
#include "Frame/TransitionLayer.h"
#include "Frame/TransitionTargets.h"
#include "Frame/UserInfo.h"
#include "LoadingFiles.h"
#include "ResourcesFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "support/BattleScreenFixture.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"

namespace {


// The battle is handed over through globals: the player's cards and deck sit in UserInfo and the
// opponent in enemyInfoGlobal_dic. The loading screen is therefore given only the target number.
class TransitionToBattle : public ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        eng::Clock::setNowForTests(1700000000000LL);
        GLOBAL_VERSION_NUMBER = 7;
        plat_versions_string.clear();
        serverResVersion_int = 0;
        eng::UserDefault::instance().setStringForKey("res_version_number", "700");
        UserInfo::releaseUserInfo();
        loadingfiles::writeTips(dirs, {"tip"});
        // Both sides refer to these rows by baseId, so the ids here, in the player's cards and
        // deck and in the enemy's list must agree.
        loadingfiles::writeTable(dirs, "WorldUI/MainUIPKP.pvr.ccz", R"([
          {"id": "101", "name": "青龙", "attack": "120", "hp": "300", "star": "1", "type": "10", "group": "1", "zero_skill": "0", "five_skill": "0", "ten_skill": "0"},
          {"id": "102", "name": "白虎", "attack": "200", "hp": "250", "star": "2", "type": "20", "group": "1", "zero_skill": "0", "five_skill": "0", "ten_skill": "0"},
          {"id": "103", "name": "朱雀", "attack": "80", "hp": "500", "star": "1", "type": "30", "group": "2", "zero_skill": "0", "five_skill": "0", "ten_skill": "0"}])");
        loadingfiles::writeTable(dirs, "WorldUI/MainUIPJN.pvr.ccz", R"([{"id": "40", "name": "飞行", "value": "3"}])");
        loadingfiles::writeTable(dirs, "WorldUI/MainUIPSJ.pvr.ccz", testkit::kLevelRules);
        UserInfo* me = UserInfo::shareSingleton();
        me->level = 12;
        me->nickname = eng::String::create("我");
        me->cards = testkit::parseArray(R"([{"baseId": 101, "level": 2}, {"baseId": 102, "level": 3}, {"baseId": 103, "level": 1}])");
        // Only the first of the five decks is filled, and defaultDeck 1 goes with it. The three
        // cards the test expects in a hand depend on this pairing.
        me->decks = testkit::parseArray("[[101, 102, 103], [], [], [], []]");
        me->defaultDeck = 1;
        currentScene_int = 12;
        enemyInfoGlobal_dic = testkit::parseObject(R"({"level": 6, "cards": [{"baseId": 103, "level": 1},
            {"baseId": 101, "level": 1}, {"baseId": 102, "level": 1}]})");
        installScreenLinks(MyListener::sharedListener()->links);
        BattleLayer::setPlacementPolicy(&policy);
    }
    void TearDown() override {
        // BattleLayer was given the address of a member of this fixture, so it must let go before
        // the fixture is destroyed.
        BattleLayer::setPlacementPolicy(nullptr);
        enemyInfoGlobal_dic.reset();
        currentScene_int = 0;
        UserInfo::releaseUserInfo();
        // A card table left behind would be kept by the next load, and a later test would play
        // with these cards.
        for (auto* table : {&cardGlobal_array, &skillGlobal_array, &propsGlobal_array, &productGlobal_array,
                            &mallGlobal_array, &posGlobal_array})
            table->reset();
        dataGlobal_dic.reset();
        eng::Clock::useWallTime();
        ResourcesFixture::TearDown();
    }
    // Null as long as another scene is running, which makes it usable as the condition to wait
    // for.
    static BattleLayer* runningBattle() {
        const auto found = testkit::findOfType<BattleLayer>(testkit::runningScene());
        return found.empty() ? nullptr : found.front();
    }
    testkit::InOrderPlacement policy;
};

}  // namespace

TEST_F(TransitionToBattle, TheLoadingScreenOpensThePendingBattleWhichPlaysInAutoMode) {
    eng::Director::instance().replaceScene(TransitionLayer::scene(TransitionTargets::kCardBattle));
    ASSERT_TRUE(framesUntil([] { return runningBattle() != nullptr; }, 30));
    BattleLayer* battle = runningBattle();
    // The expected value is 200; its factor 5 is one less than the enemy's level 6, not the
    // player's 12.
    EXPECT_EQ(battle->model().side(false).hpMax, 100 + 20 * 5);
    EXPECT_EQ(battle->model().side(true).hand.size(), 3u);
    // The cast gives null both for a missing tag and for a node of another class, so the check
    // must come before activate().
    auto* autoButton = dynamic_cast<eng::MenuItem*>(testkit::findByTag(battle, 98));
    ASSERT_NE(autoButton, nullptr);
    autoButton->activate();
    EXPECT_EQ(battle->model().mode(), 1);
    bool played = false;
    // The bound of 36000 frames, ten minutes at 60 a second, keeps a stuck battle from hanging the
    // suite; the check of ended() after the loop tells the two exits apart. The flag played stays
    // true once set, so it does not matter where the action index stands at the end.
    for (int frame = 0; frame < 60 * 600 && !battle->ended(); ++frame) {
        eng::Director::instance().runFrame();
        played = played || battle->playback().actionIdx() > 0;
    }
    ASSERT_TRUE(battle->ended());
    EXPECT_TRUE(played);
    EXPECT_EQ(battleStatus_int, battle->model().won() ? 2 : 3);
}
