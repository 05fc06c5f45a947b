// The arena among the screens it joins, none stood in for: the battle hub's arena button, the
// challenge fought by the card battle and the battle's way back to a fresh arena.
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "Battle/BattleEntry.h"
#include "Battle/BattleLayer.h"
#include "Battle/Rules/Battle.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/services/Clock.h"

namespace {

constexpr int kFirstArena = 777;

class ArenaJoin : public arenatest::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        installScreenLinks(listener()->links);
        testkit::FixtureWriter(dirs.resourceRoot()).writeHelpTexts({{"fstUnlockLv", "10"}});
        server.reply("gu!gainFightInfo", testkit::Reply::json(R"({"maouStatus": 0})"));
        player()->cards = testkit::parseArray(R"([{"baseId": 101, "level": 3}, {"baseId": 104, "level": 2}])");
        player()->decks = testkit::parseArray("[[101, 104], [], [], [], []]");
        player()->defaultDeck = 1;
        eng::Clock::setNowForTests(1'700'000'000'000LL);
    }
    void TearDown() override {
        battleStatus_int = 0;
        ArenaFixture::TearDown();
        eng::Clock::useWallTime();
    }
    template <class Screen>
    Screen* shown() {
        const auto screens = testkit::findOfType<Screen>(testkit::runningScene());
        return screens.empty() ? nullptr : screens.front();
    }
    // Lets a 0.2 s cross-fade end.
    void fade() { frames(30); }
};

}  // namespace

TEST_F(ArenaJoin, TheHubOpensTheArenaAndAChallengesBattleComesBackToAFreshOne) {
    director().replaceScene(BattleEntry::scene());
    frames(1);
    BattleEntry* hub = shown<BattleEntry>();
    ASSERT_NE(hub, nullptr);
    hub->onClickBattle(hub->getChildByTag(BattleEntry::kModeMenuTag)->getChildByTag(BattleEntry::kArena));
    fade();
    Arena* arena = shown<Arena>();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return arena->ranks()->count() == 12; }));
    arena->setTag(kFirstArena);  // the arena the battle comes back to is another one

    arena->clickChallengeButton(challengeButton(arena, 1));
    ASSERT_TRUE(testkit::waitUntil([&] { return currentScene_int == 13; }));
    fade();
    BattleLayer* battle = shown<BattleLayer>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->model().mode(), 1);  // the arena fights in automatic placement
    EXPECT_EQ(player()->pvpTimes, 4);

    battle->emptyBack(nullptr);
    EXPECT_TRUE(enemyInfoGlobal_dic->empty());
    fade();
    Arena* again = shown<Arena>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getTag(), kFirstArena);
    ASSERT_TRUE(testkit::waitUntil([&] { return again->ranks()->count() == 12; }));
    EXPECT_EQ(server.count("gu!listPvpRank"), 2u);
    EXPECT_EQ(listener()->registry.arena, again);
}
