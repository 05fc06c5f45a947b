/*
 * Gives the invasion and rank race tests a logged-in style of state: a player, cards, a mall with
 * one item for sale, and canned replies for the requests their screens send. SetUp fills the
 * globals and the server before a test creates its screen, and a test may replace any of them
 * before the step that reads them. Replies arrive asynchronously, so a test notes the listener's
 * routed count, acts, and then waits with routed. The scene links are replaced by recorders, which
 * lets a test see what would have been opened without building the battle or the board.
 */
#pragma once
// The rank races and the monster invasion against the loopback server with the stand-in's own
// replies. Links record the battle and the board the screens hand over to.
#include <string>

#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "Other/WarnBox.h"
#include "engine/core/HasText.h"
#include "engine/core/Scene.h"
#include "support/FixtureWriter.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/Wait.h"

namespace invasion {

// The request's tag is also the file's name, so "monster!attack" reads monster!attack.json from
// the fixtures directory.
inline std::string fixture(const std::string& tag) {
    return testkit::readFile(std::string(SAGA_FIXTURES_DIR) + "/" + tag + ".json");
}

// The cards that monsters' head codes are looked up in. Tests rely on 104 and 303 being here and
// on 999 being absent.
inline const char* const kCards = R"([
  {"id": 104, "name": "黄飞虎", "attack": 300, "hp": 500, "star": 4, "type": 10, "group": 10, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 303, "name": "龙宫公主", "attack": 200, "hp": 400, "star": 3, "type": 30, "group": 30, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 404, "name": "哪吒", "attack": 300, "hp": 500, "star": 4, "type": 40, "group": 40, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 501, "name": "土行孙", "attack": 120, "hp": 380, "star": 1, "type": 50, "group": 50, "zero_skill": 0, "five_skill": 0, "ten_skill": 0}
])";

class InvasionFixture : public testkit::LiveServerFixture {
protected:
    // The base comes first, because the server, the listener, the player and the resource
    // directories used below are its own. The player has 300 gold, 5000 copper and no treasures;
    // the tests of buying the stone depend on which prices these can pay.
    void SetUp() override {
        LiveServerFixture::SetUp();
        // The sample content's hit points: 1000 + 50 a level above the first.
        dataGlobal_dic->setObject(testkit::parseObject(R"({"basis": 1000, "level": 50})"), "blood");
        testkit::FixtureWriter(dirs.resourceRoot())
            .writeHelpTexts({{"monsterAppear", "剿怪规则"}, {"rank10010", "攻城榜规则"}});
        cardGlobal_array = testkit::parseArray(kCards);
        mallGlobal_array = testkit::parseArray(R"([{"goods_id": 70, "baseId": 70, "price": 10, "unit": 1}])");
        player()->nickname = eng::String::create("姜尚");
        player()->level = 12;
        player()->gold = 300;
        player()->copper = 5000;
        player()->userTreasures = testkit::parseArray("[]");
        currentScene_int = 0;
        for (const char* tag : {"activity!listRankersAwards", "activity!listRankers", "monster!listMonsters",
                                "monster!attack"})
            server.reply(tag, testkit::Reply::json(fixture(tag)));
        server.reply("mall!buy", testkit::Reply::json(R"({"res": 0})"));
        server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0})"));
        ScreenLinks& links = listener()->links;
        // Stands in for the battle: it keeps the setup for the test to read and returns an empty
        // scene, so the caller still has a scene to go to.
        links.battleScene = [this](eng::Dictionary* setup) {
            handedSetup = setup;
            return eng::Scene::create();
        };
        links.boardMapScene = [this] {
            ++boardMapOpened;
            return eng::Scene::create();
        };
    }
    // These globals outlive the test object, so they are cleared here, before the base takes down
    // its own state, and don't reach the next test.
    void TearDown() override {
        mallGlobal_array.reset();
        enemyInfoGlobal_dic.reset();
        currentScene_int = 0;
        LiveServerFixture::TearDown();
    }

    // The count in before must be read ahead of the action that sends the request. Read
    // afterwards, it could already include the reply, and the wait would be for one that never
    // comes.
    bool routed(unsigned long before, unsigned long n = 1) {
        return testkit::waitUntil([&] { return listener()->routedCount() >= before + n; });
    }
    // Unlike routed, n is the total for this tag since the server started counting, so requests
    // sent while the screen opened are included.
    bool requested(const std::string& tag, std::size_t n) {
        return testkit::waitUntil([&] { return server.count(tag) >= n; });
    }
    static std::string textOf(eng::Node* parent, int tag) {
        auto* label = dynamic_cast<eng::HasText*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    static bool says(const std::string& text) { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    static bool shows(eng::Node* root, const std::string& picture) {
        return !testkit::findByFrameName(root, picture).empty();
    }
    // The last box found is taken, because an earlier box may still be in the scene when the next
    // one opens. Null means that no box is open.
    static WarnBox* confirmBox() {
        std::vector<WarnBox*> boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        return boxes.empty() ? nullptr : boxes.back();
    }

    // Holds its own reference, so the setup can still be read after the link has returned. It
    // stays null until a battle is opened, which is how tests prove that none was.
    eng::RefPtr<eng::Dictionary> handedSetup;
    int boardMapOpened = 0;
};

}  // namespace invasion
