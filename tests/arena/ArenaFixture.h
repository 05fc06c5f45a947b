/*
 * Gives each arena test a filled game state, scripted server replies and helpers to drive the
 * screen. SetUp loads the global tables, the player and the replies, then replaces three screen
 * links with lambdas that record their arguments in the members at the end. A test usually calls
 * open(), reads routedCount(), triggers a request and waits with routed() before checking
 * anything. The global tables and the scene code outlive a test, so TearDown resets them.
 */
#pragma once
// The arena opened against the loopback server with the stand-in's own replies: a ranking of
// twelve rows (the player's own the ninth), fourteen goods of every kind, a challenge whose
// deck is in the card table. Links record what the screen hands on.
#include <string>
#include <vector>

#include "Battle/Arena.h"
#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "Other/WarnBox.h"
#include "engine/core/HasText.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "support/FixtureWriter.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/Wait.h"

namespace arenatest {

// The tag is used unchanged as the file name, so "pvp!exchange" reads "pvp!exchange.json" under
// SAGA_FIXTURES_DIR.
inline std::string fixture(const std::string& tag) {
    return testkit::readFile(std::string(SAGA_FIXTURES_DIR) + "/" + tag + ".json");
}

// Tests depend on single entries: good 2104 shows card 104 with its four stars, and there is
// deliberately no card 303, which leaves good 2303 without name and text.
inline const char* const kCards = R"([
  {"id": 101, "name": "金甲卫", "comment": "金系1星卡牌", "attack": 120, "hp": 300, "star": 1, "type": 10, "group": 10, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 104, "name": "黄飞虎", "comment": "金系4星卡牌", "attack": 300, "hp": 500, "star": 4, "type": 10, "group": 10, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 201, "name": "青藤精", "comment": "木系1星卡牌", "attack": 110, "hp": 320, "star": 1, "type": 20, "group": 20, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 204, "name": "杨戬", "comment": "木系5星卡牌", "attack": 400, "hp": 600, "star": 5, "type": 20, "group": 20, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 302, "name": "东海巡夜", "comment": "水系2星卡牌", "attack": 150, "hp": 350, "star": 2, "type": 30, "group": 30, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 402, "name": "赤焰兵", "comment": "火系2星卡牌", "attack": 180, "hp": 300, "star": 2, "type": 40, "group": 40, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 503, "name": "山岳力士", "comment": "土系3星卡牌", "attack": 200, "hp": 450, "star": 3, "type": 50, "group": 50, "zero_skill": 0, "five_skill": 0, "ten_skill": 0}
])";
// The shop takes the name and text of goods 10 and 120 from here, so changing either breaks the
// shop's description test.
inline const char* const kTreasures = R"([
  {"id": 10, "name": "财神珠", "memo": "行走时每步获得铜钱"},
  {"id": 120, "name": "七香车", "memo": "选择骰子的点数"},
  {"id": 810, "name": "万能魂魄", "memo": "可代替任何卡牌的魂魄"}
])";

class ArenaFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        // The base goes first, as everything below builds on its directories, server, player and
        // listener.
        LiveServerFixture::SetUp();
        testkit::FixtureWriter(dirs.resourceRoot())
            .writeHelpTexts({{"canonizedGod", "封神台规则"}, {"elementExplain", "元素说明"}, {"universalExplain", "元宝说明"},
                             {"cuExplain", "铜钱说明"}, {"phExplain", "行动点说明"}});
        cardGlobal_array = testkit::parseArray(kCards);
        propsGlobal_array = testkit::parseArray(kTreasures);
        // Unit 1 prices the banner in gold and unit 2 in copper. Tests that need another offer
        // replace this array.
        mallGlobal_array = testkit::parseArray(R"([{"goods_id": 205, "baseId": 205, "price": 20, "unit": 1}])");
        player()->nickname = eng::String::create("姜尚");
        player()->level = 12;
        player()->gold = 300;
        player()->copper = 5000;
        // Owning only card 101 is what makes good 2104, card 104, carry the new mark in the shop.
        player()->cards = testkit::parseArray(R"([{"baseId": 101, "level": 3}])");
        // A challenge leaves this global at 13, and several tests check its value, so each starts
        // from 0.
        currentScene_int = 0;
        for (const char* tag : {"gu!listPvpRank", "pvp!challenge", "pvp!listConvertibleGoods", "pvp!exchange"})
            server.reply(tag, testkit::Reply::json(fixture(tag)));
        // The 3 differs from the ranking's 5 challenges, which lets a test see that the count came
        // from this reply.
        server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "pvpTimes": 3})"));
        // Taken by reference, so the assignments below change the listener's own links and not a
        // copy.
        ScreenLinks& links = listener()->links;
        // An empty scene is enough here: tests look at the dictionary handed over, not at a
        // battle.
        links.battleScene = [this](eng::Dictionary* setup) {
            handedSetup = setup;
            return eng::Scene::create();
        };
        links.boardMapScene = [this] {
            ++boardMapOpened;
            return eng::Scene::create();
        };
        links.cardDetail = [this](int baseId, int level, int hierarchy) -> eng::Node* {
            detailAsked.push_back({baseId, level, hierarchy});
            return eng::Node::create();
        };
    }
    void TearDown() override {
        mallGlobal_array.reset();
        propsGlobal_array.reset();
        enemyInfoGlobal_dic.reset();
        currentScene_int = 0;
        // The base is torn down last, after the globals filled above have let go of their
        // contents.
        LiveServerFixture::TearDown();
    }

    // The arena with its ranking answered.
    Arena* open() {
        // Only for rankings with at least one row. With an empty ranking the wait below fails, so
        // such a test creates the arena itself.
        Arena* arena = Arena::create();
        scene->addChild(arena);
        // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
        // returning void.
        EXPECT_TRUE(testkit::waitUntil([&] { return arena->ranks()->count() > 0; }));
        return arena;
    }
    // Waits for the n-th reply routed since `before`.
    bool routed(unsigned long before, unsigned long n = 1) {
        return testkit::waitUntil([&] { return listener()->routedCount() >= before + n; });
    }
    static std::string textOf(eng::Node* parent, int tag) {
        auto* label = dynamic_cast<eng::HasText*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    bool says(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    // Takes the last box found when several are open, and null when there is none.
    static WarnBox* confirmBox() {
        std::vector<WarnBox*> boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        return boxes.empty() ? nullptr : boxes.back();
    }
    // Rows are tagged from 1 within the list layer. The result is null for a row that cannot be
    // challenged.
    static eng::MenuItem* challengeButton(Arena* arena, int row) {
        return dynamic_cast<eng::MenuItem*>(testkit::findByTag(arena->getChildByTag(Arena::kListLayerTag), row));
    }
    // The points shop opened on the stand-in's goods.
    eng::Node* openShop(Arena* arena) {
        const unsigned long before = listener()->routedCount();
        arena->clickNavigationButtonAfter(nullptr);
        EXPECT_TRUE(routed(before));
        return arena->getChildByTag(Arena::kShopLayerTag);
    }
    // A null shop or a missing goods view gives null instead of a crash, so a test can pass on
    // what openShop() returned.
    static eng::MenuItem* good(eng::Node* shop, int goodId) {
        auto* view = shop ? shop->getChildByTag(Arena::kGoodsViewTag) : nullptr;
        return dynamic_cast<eng::MenuItem*>(view ? testkit::findByTag(view, goodId) : nullptr);
    }

    struct Detail {
        int baseId, level, hierarchy;
    };
    // Holds a reference, so the set-up can still be read after the link has returned.
    eng::RefPtr<eng::Dictionary> handedSetup;
    int boardMapOpened = 0;
    std::vector<Detail> detailAsked;
};

}  // namespace arenatest
