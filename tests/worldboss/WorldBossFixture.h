/*
 * Builds the world boss lobby or fight in a live scene and waits until its first reply has been
 * taken, so a test starts from a settled screen. SetUp lays card and prop tables, a player and one
 * canned reply per request tag over the base fixture's state, and this has to happen before a
 * screen is created. The openers read the listener's routed count first, trigger the request and
 * then wait for the count to rise. Texts are afterwards looked up by tag or across the running
 * scene.
 */
#pragma once
// The world boss against the loopback server with the stand-in's own replies: a lobby opened as
// the listener's deferred set-up opens it, a fight opened with a three-card boss deck.
#include <string>

#include "Events/BattleDevil.h"
#include "Events/BeelzebubComes.h"
#include "Frame/Globals.h"
#include "engine/core/HasText.h"
#include "engine/core/Scene.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/Wait.h"

namespace worldboss {

// The request tag doubles as the file name: "maou!attack" is read from maou!attack.json in the
// fixtures directory.
inline std::string fixture(const std::string& name) {
    return testkit::readFile(std::string(SAGA_FIXTURES_DIR) + "/" + name + ".json");
}

// The decks below refer to these ids through baseId, so an id used there needs an entry here. Card
// 404 is in neither the player's cards nor the default boss deck.
inline const char* const kCards = R"([
  {"id": 101, "name": "金甲卫", "attack": 120, "hp": 300, "star": 1, "type": 10, "group": 10, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 204, "name": "杨戬", "attack": 400, "hp": 600, "star": 5, "type": 20, "group": 20, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 302, "name": "东海巡夜", "attack": 150, "hp": 350, "star": 2, "type": 30, "group": 30, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 404, "name": "火灵圣母", "attack": 300, "hp": 500, "star": 4, "type": 40, "group": 40, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 503, "name": "山岳力士", "attack": 200, "hp": 450, "star": 3, "type": 50, "group": 50, "zero_skill": 0, "five_skill": 0, "ten_skill": 0}
])";

class WorldBossFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        cardGlobal_array = testkit::parseArray(kCards);
        propsGlobal_array = testkit::parseArray(R"([{"id": 210, "name": "翻天印", "memo": "翻转城池"}])");
        player()->nickname = eng::String::create("姜尚");
        player()->level = 12;
        player()->gold = 100;
        player()->needGoldForAttacks = 50;
        player()->cards = testkit::parseArray(
            R"([{"baseId": 101, "level": 3, "experience": 20}, {"baseId": 204, "level": 5, "experience": 0, "hierarchy": 1},
                {"baseId": 302, "level": 2, "experience": 5}, {"baseId": 503, "level": 1, "experience": 0}])");
        for (const char* tag : {"maou!gainMaou", "maou!gainRemainBlood", "gu!setMaouCards", "maou!listRankings",
                                "maou!gainInfoIncludeRankings", "maou!attack"})
            server.reply(tag, testkit::Reply::json(fixture(tag)));
    }
    // The prop table is a global and would otherwise outlive the test that filled it.
    void TearDown() override {
        propsGlobal_array.reset();
        LiveServerFixture::TearDown();
    }

    // The lobby as a player reaches it: built, then its first record asked by the deferred
    // set-up and answered.
    BeelzebubComes* openLobby() {
        BeelzebubComes* lobby = BeelzebubComes::create();
        scene->addChild(lobby);
        // Read once the lobby is in the scene but before the deferred set-up is run by hand, so
        // that the reply to that request is the one waited for.
        const unsigned long before = listener()->routedCount();
        listener()->removeMyUnusedTextures();
        // A gtest ASSERT can only return from a void function, so the helpers that return a
        // pointer use EXPECT: a timeout fails the test, yet the screen is still handed back.
        EXPECT_TRUE(routed(before));
        return lobby;
    }
    BattleDevil* openFight(const char* setup = R"({"name": "深渊魔王", "maouAttr": 40, "cards": [
        {"baseId": 101, "level": 3, "experience": 20}, {"baseId": 204, "level": 5, "experience": 0, "hierarchy": 1},
        {"baseId": 302, "level": 2, "experience": 5}]})") {
        // Taken before the fight is created, because creating it and adding it to the scene is
        // enough to bring a reply. No call on the listener is needed, unlike for the lobby.
        const unsigned long before = listener()->routedCount();
        BattleDevil* fight = BattleDevil::create(testkit::parseObject(setup));
        scene->addChild(fight);
        EXPECT_TRUE(routed(before));
        return fight;
    }
    bool routed(unsigned long before, unsigned long n = 1) {
        return testkit::waitUntil([&] { return listener()->routedCount() >= before + n; });
    }
    // Here n is the total the server has seen for the tag, not an increase as in routed(), and it
    // says nothing about the reply having been handled.
    bool requested(const std::string& tag, std::size_t n) {
        return testkit::waitUntil([&] { return server.count(tag) >= n; });
    }
    static std::string textOf(eng::Node* parent, int tag) {
        auto* label = dynamic_cast<eng::HasText*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    bool says(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }

};

}  // namespace worldboss
