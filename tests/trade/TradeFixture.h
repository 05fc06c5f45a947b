#pragma once
// The specialty screens on a fresh game state with every link of the build, a specialty
// table, a player with copper and room for ten goods, and replies from the loopback server.
// The board map is a stand-in scene, so that a way back can be seen without building it.
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RetryStore.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Other/GainBoxLayer.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "support/GameStateFixture.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace tradetest {

// Silk 500, tea 300, salt 200, iron 800, jade 1200, and 60 at 125 for the discount's rounding.
inline const char* const kProducts = R"([
  {"id": "10", "name": "丝绸", "comment": "西岐的丝绸", "price": "500"},
  {"id": "20", "name": "茶叶", "comment": "冀州的山茶", "price": "300"},
  {"id": "30", "name": "海盐", "comment": "海边的盐", "price": "200"},
  {"id": "40", "name": "铁器", "comment": "崇城的铁器", "price": "800"},
  {"id": "50", "name": "玉石", "comment": "朝歌的玉石", "price": "1200"},
  {"id": "60", "name": "香料", "comment": "远方的香料", "price": "125"}
])";

class TradeFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        listener()->links.boardMapScene = [this] {
            eng::Scene* board = eng::Scene::create();
            boardScenes.push_back(board);
            return board;
        };
        productGlobal_array = testkit::parseArray(kProducts);
        player()->copper = 5000;
        player()->level = 20;
        player()->goodsCaps = 10;
        player()->specials.reset(eng::Array::create());
        newbieLayoutId_int = 0;
        newbieSellTC_Id_int = 0;
    }
    void TearDown() override {
        LiveServerFixture::TearDown();
        productGlobal_array.reset();
        newbieLayoutId_int = 0;
        newbieSellTC_Id_int = 0;
    }

    // Drains the main queue until the n-th request of a path was sent and its reply parsed.
    bool waitForReply(const std::string& path, std::size_t n = 1) {
        return testkit::waitUntil([&] {
            return server.count(path) >= n && listener()->retryStore().entryFor(path) == nullptr;
        });
    }
    void carry(std::initializer_list<int> ids) {
        for (int id : ids) player()->specials->addObject(eng::Integer::create(id));
    }
    std::vector<int> carried() const {
        std::vector<int> ids;
        for (const auto& entry : *player()->specials) ids.push_back(eng::readInt(entry.get()));
        return ids;
    }
    bool shows(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    std::string warnText() const {
        const std::vector<WarnBox*> boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        return boxes.size() == 1 ? boxes.front()->getLabel()->getString() : std::string("(no box)");
    }
    void confirm() {
        const std::vector<WarnBox*> boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        ASSERT_EQ(boxes.size(), 1u);
        boxes.front()->getConfirmItem()->activate();
    }
    std::size_t popups() const { return testkit::findOfType<GainBoxLayer>(testkit::runningScene()).size(); }
    void closeBoxes() {
        for (WarnBox* box : testkit::findOfType<WarnBox>(testkit::runningScene())) box->removeFromParent();
        for (PopBox* box : testkit::findOfType<PopBox>(testkit::runningScene())) box->removeFromParent();
    }

    std::vector<eng::RefPtr<eng::Scene>> boardScenes;
};

}  // namespace tradetest
