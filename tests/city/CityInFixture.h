#pragma once
// The city interior on a fresh game state: the rule, card, square and specialty tables it
// reads, the player on the metal city 西岐 (2026), replies from the loopback server, and the
// board counted instead of built when the screen goes back to it.
#include <string>
#include <vector>

#include "City/CityBuildingDialog.h"
#include "City/CityBuildingsPanel.h"
#include "City/CityCollectPanel.h"
#include "City/CityInLayer.h"
#include "City/CityInfoData.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RetryStore.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "support/GameStateFixture.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace cityintest {

// Building prices 1000 x building number x 2^level; experience per level 100, 150, 220, ...
inline const char* const kCityRules = R"({
  "cityInBuildUp": [{"basis": 1000}, {"basis": 2000}, {"basis": 3000}, {"basis": 4000},
                    {"basis": 5000}, {"basis": 6000}, {"basis": 7000}, {"basis": 8000}],
  "cardUpNeedExp": [100, 150, 220, 320, 460, 650, 900, 1250, 1700, 2300],
  "cardUpNeedCoin": {"scaleFloat": 1.2}
})";
inline const char* const kCards = R"([
  {"id": "101", "name": "哪吒", "comment": "", "attack": "100", "hp": "300", "star": "1", "type": "10",
   "group": "0", "zero_skill": "0", "five_skill": "0", "ten_skill": "0"},
  {"id": "204", "name": "杨戬", "comment": "", "attack": "200", "hp": "500", "star": "2", "type": "20",
   "group": "0", "zero_skill": "0", "five_skill": "0", "ten_skill": "0"}
])";
inline const char* const kSquares = R"([
  {"id": "2026", "type": "210", "name": "西岐", "property": "10"},
  {"id": "2420", "type": "230", "name": "陈塘关", "property": "30"}
])";
inline const char* const kProducts = R"([{"id": "1", "name": "丝绸", "comment": "", "price": "100"}])";

// City data with these building levels (one record each, in number order) and extra keys.
inline std::string cityData(const std::vector<int>& levels, const std::string& extra = "") {
    std::string info;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i) info += ",";
        info += "{\"level\":" + std::to_string(levels[i]) + ",\"nextLevelInfo\":\"下一级\"}";
    }
    std::string text = "{\"cityId\":3,\"kcNum\":2,\"info\":[" + info + "]";
    if (!extra.empty()) text += "," + extra;
    return text + "}";
}

class CityInFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        listener()->links.boardMapScene = [this] {
            ++boardScenes;
            return eng::Scene::create();
        };
        dataGlobal_dic = testkit::parseObject(kCityRules);
        cardGlobal_array = testkit::parseArray(kCards);
        posGlobal_array = testkit::parseArray(kSquares);
        productGlobal_array = testkit::parseArray(kProducts);
        CityInfoData::releaseInstance();
        player()->position = 2026;
        player()->copper = 100000;
        newbieLayoutId_int = 0;
        cityHierarchy_int = 1;
    }
    void TearDown() override {
        LiveServerFixture::TearDown();
        CityInfoData::releaseInstance();
        posGlobal_array.reset();
        productGlobal_array.reset();
        cityHierarchy_int = 0;
    }

    bool waitForReply(const std::string& path, std::size_t n = 1) {
        return testkit::waitUntil([&] {
            return server.count(path) >= n && listener()->retryStore().entryFor(path) == nullptr;
        });
    }

    // The interior opened on the test scene, with the city data answered.
    CityInLayer* enter(const std::string& reply) {
        server.reply("cityIn!intoCity", testkit::Reply::json(reply));
        const std::size_t before = server.count("cityIn!intoCity");
        CityInLayer* layer = CityInLayer::create();
        scene->addChild(layer);
        EXPECT_TRUE(waitForReply("cityIn!intoCity", before + 1));
        return layer;
    }
    static CityInfoData* city() { return CityInfoData::sharedCityInfoData(); }
    bool shows(const std::string& text) { return !testkit::findByText(scene, text).empty(); }

    int boardScenes = 0;
};

}  // namespace cityintest
