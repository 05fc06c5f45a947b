/*
 * Opens the ZhuXianZhen screen on canned server replies and records where it hands control. SetUp
 * fills the global card, treasure and mall tables and the player, registers the replies and
 * replaces the listener's screen links with recording ones, all before a test creates the screen.
 * A test then calls open or openWith, which wait for the enter reply, drives the screen's click
 * handlers and wraps those that send in andReply. What the links caught stays in the members at
 * the end, and TearDown clears the globals that would reach the next test.
 */
#pragma once
// The ZhuXianZhen screen against the loopback server with the stand-in's own replies: an open
// run of the first grade whose first guardian is beaten, a new run of six, a challenge deck of
// three cards, ten goods of every kind. Links record the scenes the screen hands on to.
#include <string>
#include <vector>

#include "Events/ZhuXianZhen.h"
#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/core/HasText.h"
#include "engine/core/Scene.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/TempDirs.h"
#include "support/Wait.h"

namespace zxztest {

// Replies are stored under their own request tag, which lets SetUp register them in one loop over
// kTags.
inline std::string fixture(const std::string& tag) {
    return testkit::readFile(std::string(SAGA_FIXTURES_DIR) + "/" + tag + ".json");
}

// Guardian heads refer to these ids: guardians() gives each one head 104, so that entry has to
// stay.
inline const char* const kCards = R"([
  {"id": 104, "name": "黄飞虎", "comment": "金系4星卡牌", "attack": 300, "hp": 500, "star": 4, "type": 10},
  {"id": 204, "name": "杨戬", "comment": "木系5星卡牌", "attack": 400, "hp": 600, "star": 5, "type": 20},
  {"id": 302, "name": "东海巡夜", "comment": "水系2星卡牌", "attack": 150, "hp": 350, "star": 2, "type": 30}
])";
inline const char* const kTreasures = R"([
  {"id": 80, "name": "玉麒麟", "memo": "恢复体力"},
  {"id": 120, "name": "七香车", "memo": "选择骰子的点数"},
  {"id": 810, "name": "万能魂魄", "memo": "可代替任何卡牌的魂魄"}
])";

class ZhuXianZhenFixture : public testkit::LiveServerFixture {
protected:
    static constexpr const char* kTags[] = {"zxz!enterZXZ", "zxz!gainNewZXZ", "zxz!challenge", "zxz!setFightStatus",
                                            "zxz!listConvertibleGoods", "zxz!exchange"};
    void SetUp() override {
        LiveServerFixture::SetUp();
        cardGlobal_array = testkit::parseArray(kCards);
        propsGlobal_array = testkit::parseArray(kTreasures);
        // The price of 20 is what one missing jade qilin costs in gold, so two missing ones are
        // offered for 40.
        mallGlobal_array = testkit::parseArray(R"([{"goods_id": 80, "baseId": 80, "price": 20, "unit": 1}])");
        player()->nickname = eng::String::create("姜尚");
        player()->level = 25;  // vigour cap 55
        player()->dices = 30;
        player()->gold = 300;
        player()->userTreasures = eng::Array::create();
        // Cleared so that a test can tell whether the screen itself set the scene code on its way
        // out.
        currentScene_int = 0;
        for (const char* tag : kTags) server.reply(tag, testkit::Reply::json(fixture(tag)));
        server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "addedDices": 20, "useNum": 1})"));
        // A reference, not a copy: the assignments below have to reach the listener's own links.
        // The recording lambdas capture the fixture and are valid only while it lives.
        ScreenLinks& links = listener()->links;
        links.battleScene = [this](eng::Dictionary* setup) {
            // The reference kept here lets a test read the setup after the hand-over. An empty
            // scene takes the battle's place.
            handedSetup = setup;
            return eng::Scene::create();
        };
        links.boardMapScene = [this] {
            ++boardMapOpened;
            return eng::Scene::create();
        };
        links.cardPackageScene = [this] {
            ++decksOpened;
            return eng::Scene::create();
        };
        links.cardDetail = [this](int baseId, int level, int hierarchy) -> eng::Node* {
            detailAsked.push_back({baseId, level, hierarchy});
            return eng::Node::create();
        };
        // This link passes on the screen's real gauges, as the tests check that the listener's
        // vigour refresh reaches the screen's label.
        links.zhuXianZhenGauges = [](ZhuXianZhen* screen) { return screen->gauges(); };
    }
    // The challenge fills enemyInfoGlobal_dic and the ways out set currentScene_int, so both are
    // cleared along with the tables.
    void TearDown() override {
        mallGlobal_array.reset();
        propsGlobal_array.reset();
        enemyInfoGlobal_dic.reset();
        currentScene_int = 0;
        LiveServerFixture::TearDown();
    }

    // The screen with its enter reply (or `replies` of them) taken.
    ZhuXianZhen* open(int returnedVigour = 0, unsigned long replies = 1) {
        // The count is read before the screen exists, since creating it and adding it to the scene
        // sends the enter request without further help.
        const unsigned long before = listener()->routedCount();
        ZhuXianZhen* screen = ZhuXianZhen::create(returnedVigour);
        scene->addChild(screen);
        EXPECT_TRUE(routed(before, replies));
        return screen;
    }
    // The screen of a run given as JSON guardians (level 10 unless said).
    ZhuXianZhen* openWith(const std::string& guardians, int level = 10) {
        // This replaces the standing enter reply, so a later open() in the same test gets the same
        // guardians. The points stay at 260 and the costs at 5, 10 and 20, whatever the level.
        server.reply("zxz!enterZXZ", testkit::Reply::json(R"({"res": 0, "zxzLevel": )" + std::to_string(level) +
                                                          R"(, "zxzPoint": 260, "needDices10": 5, "needDices20": 10,
                                                          "needDices30": 20, "zxzGuardians": )" + guardians + "}"));
        return open();
    }
    // Ids count up from 3001 and nicknames from 0: guardians({1, 0}) gives a beaten 3001 named 守将0
    // and an open 3002 named 守将1. An empty list gives "[]".
    static std::string guardians(std::initializer_list<int> statuses) {
        std::string text = "[";
        int k = 0;
        for (int status : statuses) {
            if (k) text += ",";
            text += R"({"status": )" + std::to_string(status) + R"(, "guId": )" + std::to_string(3001 + k) +
                    R"(, "level": 20, "head": 104, "nickname": "守将)" + std::to_string(k) + "\"}";
            ++k;
        }
        return text + "]";
    }
    bool routed(unsigned long before, unsigned long n = 1) {
        return testkit::waitUntil([&] { return listener()->routedCount() >= before + n; });
    }
    // Sends through `act` and waits for the reply to be routed.
    template <class F>
    void andReply(F act) {
        // Has to be read before act runs, or a quick reply would already be counted and the wait
        // would run out.
        const unsigned long before = listener()->routedCount();
        act();
        EXPECT_TRUE(routed(before));
    }
    bool says(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    // Boxes can lie over one another, and the last one found is taken as the current one.
    static WarnBox* confirmBox() {
        std::vector<WarnBox*> boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        return boxes.empty() ? nullptr : boxes.back();
    }
    static std::string textOf(eng::Node* parent, int tag) {
        auto* label = dynamic_cast<eng::HasText*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    // A building's tag is its index from 0. Without a building menu, as before a run has arrived,
    // the result is null.
    static eng::MenuItem* building(ZhuXianZhen* screen, int index) {
        eng::Node* menu = screen->getChildByTag(ZhuXianZhen::kBuildingMenuTag);
        return dynamic_cast<eng::MenuItem*>(menu ? menu->getChildByTag(index) : nullptr);
    }
    // The grade itself is the button's tag, so 20 finds the button that costs what grade 20 does.
    static eng::MenuItem* gradeButton(ZhuXianZhen* screen, int grade) {
        return dynamic_cast<eng::MenuItem*>(testkit::findByTag(screen->getChildByTag(ZhuXianZhen::kGradePickerTag), grade));
    }

    struct Detail {
        int baseId, level, hierarchy;
    };
    // Stays null until the battle link is called, which is how a test sees that no battle was
    // opened.
    eng::RefPtr<eng::Dictionary> handedSetup;
    int boardMapOpened = 0;
    int decksOpened = 0;
    std::vector<Detail> detailAsked;
};

}  // namespace zxztest
