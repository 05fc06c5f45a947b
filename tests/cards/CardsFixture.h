/*
 * Shared test data and fixture for the card tests. SetUp fills the global rule, card and skill
 * tables from JSON texts after the base set-up and directs log output into a list. A test then
 * calls givePlayer to fill the player, runs the code under test, and can search the collected
 * lines with logged. The tables are globals, so a test that changes one changes what the rest of
 * that test reads.
 */
#pragma once
// A fresh player with the level rules (card capacity 20 + level / 2) and small card and skill
// tables. Card values are exact: attack = base x (0.1 x level + 1), hp = base x (0.1 x level + 1)
// at grade 0. Card ids sit in their element ranges (metal 101..200, wood 201..300, ...).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "support/GameStateFixture.h"

namespace cardstest {

inline const char* const kCards = R"([
  {"id": 101, "name": "金甲卫", "comment": "金甲护身", "attack": 100, "hp": 300, "star": 1, "type": 10,
   "group": 10, "zero_skill": 10, "five_skill": 20, "ten_skill": 30},
  {"id": 102, "name": "白虎将", "attack": 160, "hp": 360, "star": 2, "type": 10, "group": 10,
   "zero_skill": 10, "five_skill": 0, "ten_skill": 80},
  {"id": 205, "name": "青藤精", "attack": 90, "hp": 380, "star": 1, "type": 20, "group": 20,
   "zero_skill": 30, "five_skill": 0, "ten_skill": 0},
  {"id": 305, "name": "寒潭龙", "attack": 200, "hp": 500, "star": 3, "type": 30, "group": 30,
   "zero_skill": 40, "five_skill": 50, "ten_skill": 60},
  {"id": 402, "name": "赤焰狐", "attack": 150, "hp": 200, "star": 2, "type": 40, "group": 0,
   "zero_skill": 70, "five_skill": 0, "ten_skill": 0},
  {"id": 503, "name": "厚土熊", "attack": 120, "hp": 600, "star": 4, "type": 50, "group": 110,
   "zero_skill": 90, "five_skill": 0, "ten_skill": 100}
])";

// Card 102 names skill 80, which has no entry here. A test reads that slot as a missing skill, so
// adding a record with id 80 would break it.
inline const char* const kSkills = R"([
  {"id": 10, "name": "破甲", "memo": "破敌护甲", "value": 5},
  {"id": 20, "name": "连击", "memo": "再击一次", "value": 5},
  {"id": 30, "name": "坚守", "memo": "守住阵地", "value": 3},
  {"id": 40, "name": "回春", "memo": "回复生命", "value": 3},
  {"id": 50, "name": "冰封", "memo": "冻住敌人", "value": 11},
  {"id": 60, "name": "灵泉", "memo": "灵泉涌出", "value": 0},
  {"id": 70, "name": "烈焰", "memo": "烈焰焚身", "value": 5},
  {"id": 90, "name": "岩盾", "memo": "岩石护盾", "value": 3},
  {"id": 100, "name": "地裂", "memo": "大地开裂", "value": 11}
])";

// Example for the attack rule at grade 0: card 102 at level 7 has 160 x (0.1 x 7 + 1) = 272.
inline const char* const kCardRules = R"({
  "blood": {"basis": 100, "level": 20},
  "cardCaps": {"basis": 20, "level": 2, "caps": 60},
  "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
  "cardUpNeedCoin": {"scaleFloat": "1.15"},
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.1, "hpHie": 0.05}
})";

class CardsFixture : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        dataGlobal_dic = testkit::parseObject(kCardRules);
        cardGlobal_array = testkit::parseArray(kCards);
        skillGlobal_array = testkit::parseArray(kSkills);
        // The lambda captures this and appends to logLines, so the sink must not outlive the
        // fixture. TearDown clears it before anything else.
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        skillGlobal_array.reset();
        GameStateFixture::TearDown();
    }

    // The player's cards, decks and universal souls from JSON texts as the login reply has them.
    void givePlayer(const std::string& cards, const std::string& decks = "[[],[],[],[],[]]", int defaultDeck = 1,
                    const std::string& souls = "[]") {
        // Nothing is checked here, so a test can pass too few decks or a deck number out of range.
        // Level and capacity are fixed values that fit the rules, 20 + 10 / 2 = 25. A test that
        // needs another capacity must set it after this call, or it is overwritten.
        UserInfo* p = player();
        p->cards = testkit::parseArray(cards);
        p->decks = testkit::parseArray(decks);
        p->universalSouls = testkit::parseArray(souls);
        p->defaultDeck = defaultDeck;
        p->level = 10;
        p->cardCaps = 25;
    }

    // Matches a substring in any line since SetUp. Lines are not cleared between the cases of a
    // loop, so a hit does not tell which case logged it.
    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logLines;
};

// Six owned cards, one of each table card, in this stored order.
inline const char* const kSixCards = R"([
  {"baseId": 101, "level": 3, "experience": 4, "hierarchy": 0, "soul": 12},
  {"baseId": 205, "level": 7, "experience": 0, "hierarchy": 1, "soul": 50},
  {"baseId": 305, "level": 3, "experience": 0, "hierarchy": 5, "soul": 900},
  {"baseId": 402, "level": 12, "experience": 0, "hierarchy": 0, "soul": 0},
  {"baseId": 503, "level": 1, "experience": 0, "hierarchy": 2, "soul": 99},
  {"baseId": 102, "level": 7, "experience": 0, "hierarchy": 0, "soul": 0}
])";

}  // namespace cardstest
