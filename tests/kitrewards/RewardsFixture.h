#pragma once
// The shared game state (running scene, fresh player, level rules, emptied listener, temporary
// stores) with a known player and a small card, treasure and specialty table.
#include <string>

#include "support/GameStateFixture.h"

namespace rewardstest {

// Card 11 three stars (owned), 12 five stars, 13 four stars.
inline const char* const kCards = R"([
  {"id": 11, "name": "a", "attack": 100, "hp": 200, "star": 3, "type": 10},
  {"id": 12, "name": "b", "attack": 101, "hp": 300, "star": 5, "type": 20},
  {"id": 13, "name": "c", "attack": 50, "hp": 80, "star": 4, "type": 30}
])";
// Treasure 70 ordinary, 90 "star" 0 (rare), 95 four stars (rare), 130/150 the dice treasures.
inline const char* const kProps = R"([
  {"id": 70, "star": 2}, {"id": 90, "star": 0}, {"id": 95, "star": 4},
  {"id": 130, "star": 2}, {"id": 150, "star": 2}
])";
inline const char* const kProducts = R"([{"id": 3}, {"id": 7}])";

inline eng::Object* parse(const std::string& text) { return eng::json::parse(text); }
using testkit::parseArray;
using testkit::parseObject;

class RewardsFixture : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        cardGlobal_array = parseArray(kCards);
        propsGlobal_array = parseArray(kProps);
        productGlobal_array = parseArray(kProducts);
        currentScene_int = 0;
        isBuShu_bool = true;
        isGet_SBX_QL_bool = true;
        shareCardSuccess_int = 0;
        givePlayer();
    }
    void TearDown() override {
        GameStateFixture::TearDown();
        propsGlobal_array.reset();
        productGlobal_array.reset();
    }

    // Level 5, 100 gold, 1000 copper, 5 vigour; specialties 3, 7, 3; treasure 70 x2; card 11
    // (level 3, hierarchy 1, 5 souls).
    static void givePlayer() {
        UserInfo* p = player();
        p->level = 5;
        p->experience = 10;
        p->expRate = 100;
        p->gold = 100;
        p->copper = 1000;
        p->dices = 5;
        p->specials.reset(parseArray("[3, 7, 3]"));
        p->userTreasures.reset(parseArray(R"([{"baseId": 70, "quantity": 2}])"));
        p->usedTreasures.reset(eng::Array::create());
        p->universalSouls.reset(eng::Array::create());
        p->cards.reset(parseArray(
            R"([{"baseId": 11, "level": 3, "experience": 10, "hierarchy": 1, "soul": 5, "joinSerial": 1}])"));
    }

    static int treasureQuantity(int baseId) {
        for (const auto& item : *player()->userTreasures) {
            auto* entry = dynamic_cast<eng::Dictionary*>(item.get());
            if (entry && entry->intForKey("baseId") == baseId) return entry->intForKey("quantity");
        }
        return 0;
    }
    static eng::Dictionary* ownedCard(int baseId) {
        for (const auto& item : *player()->cards) {
            auto* entry = dynamic_cast<eng::Dictionary*>(item.get());
            if (entry && entry->intForKey("baseId") == baseId) return entry;
        }
        return nullptr;
    }
    static std::string jsonOf(const eng::Object* o) { return eng::json::print(o); }
};

}  // namespace rewardstest
