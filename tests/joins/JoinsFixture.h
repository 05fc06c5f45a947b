#pragma once
// The board with its HUD on the loopback server, with the tables of both the treasures and the
// cards, every shipped link and route: screens of different subsystems meet here as they do in
// the game, none of them stood in for.
#include <string>
#include <vector>

#include "Frame/TransitionTargets.h"
#include "Other/PopBox.h"
#include "cards/CardsFixture.h"
#include "engine/core/Sprite.h"
#include "tests/treasures/TreasureFixture.h"


namespace joinstest {

// The game state's level rules with the card screens': one-star cards need 10, 20, 30 ... per
// level; elements give 20 (own) or 10 experience a unit for 100 copper; stones give 5 x star.
inline const char* const kRules = R"({
  "blood": {"basis": 100, "level": 20},
  "vigor": {"basis": 50, "level": 5},
  "goodsCaps": {"basis": 10, "level": 3, "caps": 40},
  "power": {"basis": 3, "level": 10, "caps": 12, "levelCaps": 60},
  "cardCaps": {"basis": 20, "level": 2, "caps": 60},
  "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
  "cardUpNeedCoin": {"deplete": 100, "exp": 10, "sameExp": 20, "scaleFloat": "1.15"},
  "lingShiExp": [5, 10, 15, 20, 25],
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.1, "hpHie": 0.05}
})";

class JoinsFixture : public treasuretest::TreasureFixture {
protected:
    void SetUp() override {
        TreasureFixture::SetUp();
        dataGlobal_dic = testkit::parseObject(kRules);
        cardGlobal_array = testkit::parseArray(cardstest::kCards);
        skillGlobal_array = testkit::parseArray(cardstest::kSkills);
        player()->cards.reset(eng::Array::create());
        player()->decks.reset(testkit::parseArray("[[],[],[],[],[]]"));
        player()->universalSouls.reset(eng::Array::create());
        player()->cardCaps = 25;
    }
    void TearDown() override {
        // Stubs of a test go: the real links, as the set-up left them.
        installScreenLinks(listener()->links);
        skillGlobal_array.reset();
        cardGlobal_array.reset();
        TreasureFixture::TearDown();
    }

    // The player's cards as the login reply has them.
    void giveCards(const std::string& cards, const std::string& universal = "[]") {
        player()->cards.reset(testkit::parseArray(cards));
        player()->universalSouls.reset(testkit::parseArray(universal));
    }
    eng::Dictionary* ownedCard(int baseId) const {
        for (const auto& object : *player()->cards) {
            auto* card = dynamic_cast<eng::Dictionary*>(object.get());
            if (card && card->intForKey("baseId") == baseId) return card;
        }
        return nullptr;
    }
    // Waits until this many requests of the tag were answered and nothing of it waits for a resend.
    bool replied(const std::string& tag, std::size_t count = 1) {
        return testkit::waitUntil(
            [&] { return server.count(tag) >= count && listener()->retryStore().entryFor(tag) == nullptr; }, 10);
    }
    std::vector<std::string> popTexts() const {
        std::vector<std::string> texts;
        for (eng::Node* node : testkit::findByClass(testkit::runningScene(), "PopBox"))
            if (auto* box = dynamic_cast<PopBox*>(node)) texts.push_back(box->getLabel()->getString());
        return texts;
    }
};

}  // namespace joinstest
