#pragma once
// The card battle screen's test kit: the placement policies the tests fight with, the five-card
// table and deck of the battle-screen tests, and a fixture that opens the pending battle as the
// loading screen does (the SceneCode and enemyInfoGlobal_dic set by the test), on a fixed clock
// with the real screen links and the default speed, and puts it all back afterwards.
#include <vector>

#include "Battle/BattleLayer.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/PlacementPolicy.h"
#include "Frame/TransitionTargets.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"

namespace testkit {

// Places what it can pay for, hand order, first open box; only flyers take the cloud deck.
class InOrderPlacement : public battle::PlacementPolicy {
public:
    void plan(battle::Battle& fight, bool isUser) override {
        const std::vector<int> hand = fight.side(isUser).hand;
        for (int id : hand) {
            const battle::BattleCard* card = fight.card(id);
            if (card->cost > fight.side(isUser).mp) continue;
            for (int box = card->flying ? 1 : 2; box <= 6; ++box)
                if ((box == 1 || fight.boxOpen(box)) && fight.place(isUser, id, box)) break;
        }
    }
};

// Places nothing, for either side.
class NoPlacement : public battle::PlacementPolicy {
public:
    void plan(battle::Battle&, bool) override {}
};

// Five card types, 105 the one flyer (zero skill 40).
inline const char* const kFiveCards = R"([
  {"id": 101, "name": "青龙", "attack": 120, "hp": 300, "star": 1, "type": 10, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 102, "name": "白虎", "attack": 200, "hp": 250, "star": 2, "type": 20, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 103, "name": "朱雀", "attack": 80, "hp": 500, "star": 1, "type": 30, "group": 2, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 104, "name": "玄武", "attack": 300, "hp": 150, "star": 2, "type": 40, "group": 2, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 105, "name": "麒麟", "attack": 150, "hp": 400, "star": 1, "type": 50, "group": 3, "zero_skill": 40, "five_skill": 0, "ten_skill": 0}
])";
// The player's cards of those five types.
inline const char* const kFiveOwnedCards = R"([{"baseId": 101, "level": 2}, {"baseId": 102, "level": 3},
    {"baseId": 103, "level": 1}, {"baseId": 104, "level": 4}, {"baseId": 105, "level": 2}])";

class BattleScreenFixture : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        UserInfo* me = player();
        me->level = 12;
        me->nickname = eng::String::create("我");
        eng::Clock::setNowForTests(1'700'000'000'000LL);
        installScreenLinks(listener()->links);
        eng::UserDefault::instance().removeValueForKey(BattleLayer::kSpeedKey);
    }
    void TearDown() override {
        BattleLayer::setPlacementPolicy(nullptr);
        enemyInfoGlobal_dic.reset();
        currentScene_int = 0;
        newbieLayoutId_int = 0;
        battleStatus_int = 0;
        GameStateFixture::TearDown();
        eng::Clock::useWallTime();
    }
    // The five-card table, the player's five cards and the deck `deck` (the first of five).
    void useFiveCards(const char* deck) {
        cardGlobal_array = parseArray(kFiveCards);
        player()->cards = parseArray(kFiveOwnedCards);
        player()->decks = parseArray(std::string("[") + deck + ", [], [], [], []]");
        player()->defaultDeck = 1;
    }
    // The pending battle, opened as the loading screen's target opens it; null when none opened.
    BattleLayer* openBattle() {
        director().replaceScene(TransitionTargets::sceneFor(TransitionTargets::kCardBattle));
        frames(1);
        const auto layers = findOfType<BattleLayer>(runningScene());
        return layers.empty() ? nullptr : layers[0];
    }
    // Activates the button of that tag on the running scene.
    static void press(int tag) {
        auto* item = dynamic_cast<eng::MenuItem*>(findByTag(runningScene(), tag));
        ASSERT_NE(item, nullptr) << tag;
        item->activate();
    }
};

}  // namespace testkit
