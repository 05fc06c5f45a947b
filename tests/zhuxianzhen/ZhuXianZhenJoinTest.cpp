// ZhuXianZhen among the screens it joins, none stood in for: the battle hub's button, the
// challenge fought by the card battle and its way back with the vigour handed back, and the deck
// editor's way back.
#include <gtest/gtest.h>

#include "Battle/Rules/Battle.h"
#include "Battle/BattleEntry.h"
#include "Battle/BattleLayer.h"
#include "Cards/CardPackageLayer.h"
#include "Frame/SceneCode.h"
#include "Other/GainBoxLayer.h"
#include "ZhuXianZhenFixture.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/services/Clock.h"
#include "engine/ui/LabelTTF.h"
#include "support/FixtureWriter.h"

namespace {

// A mark put on the first screen to tell it from its successor. Comparing pointers would not do,
// as a new object may be given the address of a freed one.
constexpr int kFirstScreen = 777;

class ZhuXianZhenJoin : public zxztest::ZhuXianZhenFixture {
protected:
    // The order matters: the base installs its recording links, and installScreenLinks then puts
    // the real ones over them. The other way round the tests would land in empty scenes.
    void SetUp() override {
        ZhuXianZhenFixture::SetUp();
        installScreenLinks(listener()->links);
        // The player's level of 25 from the base fixture lies above this 20.
        testkit::FixtureWriter(dirs.resourceRoot()).writeHelpTexts({{"zxzUnlockLv", "20"}});
        server.reply("gu!gainFightInfo", testkit::Reply::json(R"({"maouStatus": 0})"));
        player()->cards = testkit::parseArray(R"([{"baseId": 104, "level": 3}, {"baseId": 204, "level": 2}])");
        // The first deck holds the two cards the player owns, and the other four are empty.
        player()->decks = testkit::parseArray("[[104, 204], [], [], [], []]");
        player()->defaultDeck = 1;
        // A fixed time keeps anything worked out from the clock the same on each run. TearDown
        // gives the wall clock back.
        eng::Clock::setNowForTests(1'700'000'000'000LL);
    }
    void TearDown() override {
        battleStatus_int = 0;
        ZhuXianZhenFixture::TearDown();
        eng::Clock::useWallTime();
    }
    // Searches the running scene only, so a scene change has to have taken effect before this is
    // called. Null means no such screen is there.
    template <class Screen>
    Screen* shown() {
        const auto screens = testkit::findOfType<Screen>(testkit::runningScene());
        return screens.empty() ? nullptr : screens.front();
    }
    // Lets a 0.2 s cross-fade end.
    void fade() { frames(30); }
};

}  // namespace

TEST_F(ZhuXianZhenJoin, TheHubOpensTheScreenAndAChallengesBattleComesBackWithTheVigourHandedBack) {
    director().replaceScene(BattleEntry::scene());
    // One frame lets the director make the new scene the running one, which shown() searches.
    frames(1);
    BattleEntry* hub = shown<BattleEntry>();
    ASSERT_NE(hub, nullptr);
    hub->onClickBattle(hub->getChildByTag(BattleEntry::kModeMenuTag)->getChildByTag(BattleEntry::kZhuXianZhen));
    fade();
    ZhuXianZhen* screen = shown<ZhuXianZhen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return screen->guardians()->count() == 6; }));
    screen->setTag(kFirstScreen);  // the screen the battle comes back to is another one

    // Building 0 is already beaten in the enter reply and would refuse the tap, so the second one
    // is used.
    screen->clickEdificeButtonAfter(building(screen, 1));
    ASSERT_TRUE(testkit::waitUntil([&] { return currentScene_int == SceneCode::kZhuXianZhen; }));
    fade();
    BattleLayer* battle = shown<BattleLayer>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->model().mode(), 0);  // the player places the cards

    // The battle carries the vigour to hand back in this field, so it is set before leaving: the
    // player's 30 become the 34 checked below.
    battle->returnedVigour = 4;
    battle->emptyBack(nullptr);
    EXPECT_TRUE(enemyInfoGlobal_dic->empty());
    fade();
    ZhuXianZhen* again = shown<ZhuXianZhen>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getTag(), kFirstScreen);
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(again).size(), 1u);
    EXPECT_EQ(player()->dices, 34);
    // The new screen sends its own enter request, and its guardians arrive some time after the
    // screen does.
    ASSERT_TRUE(testkit::waitUntil([&] { return again->guardians()->count() == 6; }));
    // The registry has to point at the new screen, or the refresh below would not reach its label.
    EXPECT_EQ(listener()->registry.zhuXianZhen, again);
    // The listener's user-info refresh rewrites the screen's vigour label.
    server.reply("gu!gainUserInfo", testkit::Reply::json(R"({"res": 0, "dices": 41})"));
    server.reply("gu!gainNewInfo", testkit::Reply::json(R"({"res": 0})"));
    // The server's 41 replaces the 34 counted on the device, and the cap of 55 belongs to level
    // 25.
    listener()->sendRequest(serverUrl_str + "gu!gainUserInfo", "gu!gainUserInfo", false, "");
    // Other replies (the second enter) may be routed first.
    EXPECT_TRUE(testkit::waitUntil([&] { return again->vigourLabel()->getString() == "41/55"; }));
}

TEST_F(ZhuXianZhenJoin, TheDeckEditorComesBackToTheScreenUnderSceneCode16) {
    ZhuXianZhen* screen = ZhuXianZhen::create(0);
    director().replaceScene([&] {
        eng::Scene* s = eng::Scene::create();
        s->addChild(screen);
        return s;
    }());
    frames(1);
    screen->clickFsbButtonAfter(nullptr);
    fade();
    CardPackageLayer* decks = shown<CardPackageLayer>();
    ASSERT_NE(decks, nullptr);
    EXPECT_EQ(currentScene_int, SceneCode::kZhuXianZhen);
    // Nothing passed here names the screen to return to. The scene code checked above was set on
    // the way in.
    decks->closeLayer(nullptr);
    fade();
    EXPECT_NE(shown<ZhuXianZhen>(), nullptr);
}
