/*
 * Prepares the loopback server, the player and the screen links, so that a betting test only has
 * to open its screen and act. SetUp runs the base fixture's first and then adds the data these
 * screens read. Tests send a request, wait with routed until its reply has been handled, and then
 * check the texts or the calls recorded from the links.
 */
#pragma once
// The card-betting and lottery-house screens against the loopback server with the stand-in's own
// replies: a bet phase of period 128 (100 already on wood, 600 on three stars), a draw phase of
// a 3-star wood card at level 0, four past draws, and both lottery bets accepted.
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/ScreenLinks.h"
#include "engine/core/HasText.h"
#include "engine/core/Scene.h"
#include "engine/platform/SpriteFrameCache.h"
#include "support/FixtureWriter.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/TempDirs.h"
#include "support/Wait.h"

namespace bettingtest {

// The files are named after the request tag, so one string picks both the request and its reply.
inline std::string fixture(const std::string& tag) {
    return testkit::readFile(std::string(SAGA_FIXTURES_DIR) + "/" + tag + ".json");
}

inline const char* const kCards = R"([
  {"id": 101, "name": "金甲卫", "star": 1, "type": 10, "attack": 120, "hp": 300},
  {"id": 203, "name": "哪吒", "star": 3, "type": 20, "attack": 220, "hp": 380},
  {"id": 302, "name": "东海巡夜", "star": 2, "type": 30, "attack": 150, "hp": 350},
  {"id": 504, "name": "土行孙", "star": 5, "type": 50, "attack": 400, "hp": 600}
])";

// The player's starting gold, copper and level are what the tests subtract from or override, so a
// change here moves their expected numbers.
class BettingFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        testkit::FixtureWriter(dirs.resourceRoot()).writeHelpTexts({{"guessGenerals", "猜卡牌规则"}, {"guessNumber", "福临轩规则"}});
        cardGlobal_array = testkit::parseArray(kCards);
        player()->nickname = eng::String::create("姜尚");
        player()->level = 20;
        player()->gold = 5000;
        player()->copper = 50000;
        for (const char* tag : {"cardbet!gainBets", "cardbet!bet", "cardbet!listLastBetResults", "city!betSG", "city!betYSG"})
            server.reply(tag, testkit::Reply::json(fixture(tag)));
        // The frames have no texture, only a name and a size; they let a lookup by name succeed
        // without image files.
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        for (const char* pattern : {"kuangA", "kuangB", "kuangC"}) {
            for (int k = 1; k <= 9; ++k) {
                const std::string name = pattern + std::to_string(k) + ".png";
                cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 80, 80)), name);
            }
        }
        // The links to other screens are replaced by empty nodes, and the calls are counted or
        // stored for the test.
        ScreenLinks& links = listener()->links;
        links.boardMapScene = [this] {
            ++boardMapOpened;
            return eng::Scene::create();
        };
        links.cardDetail = [this](int baseId, int level, int hierarchy) -> eng::Node* {
            detailAsked.push_back({baseId, level, hierarchy});
            return eng::Node::create();
        };
    }

    // Take the count before the request goes out: a reply handled before the count was read would
    // otherwise be waited for in vain.
    bool routed(unsigned long before, unsigned long n = 1) {
        return testkit::waitUntil([&] { return listener()->routedCount() >= before + n; });
    }
    bool says(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    static std::string textOf(eng::Node* parent, int tag) {
        auto* label = dynamic_cast<eng::HasText*>(parent ? parent->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }

    struct Detail {
        int baseId, level, hierarchy;
    };
    int boardMapOpened = 0;
    std::vector<Detail> detailAsked;
};

}  // namespace bettingtest
