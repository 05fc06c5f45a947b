#pragma once
// The board map on a fresh game state: the squares and buildings tables below the test's
// resource root, a player standing on the capital, the building frames at known sizes, and
// helpers to open the map on the running scene and to read what it shows.
#include <string>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/TableCipher.h"
#include "Map/MainMapLayer.h"
#include "engine/platform/SpriteFrameCache.h"
#include "support/GameStateFixture.h"

namespace maptest {

// Squares around the capital: the capital and a metal city, a village and the deer mesa.
inline const char* const kSquares = R"([
  {"id": "2020", "type": "250", "name": "朝歌", "way": ["1", "2"], "property": "50"},
  {"id": "2021", "type": "10", "name": "杏花村", "way": ["1", "4"], "property": "0"},
  {"id": "2026", "type": "210", "name": "西岐", "way": ["2", "4"], "property": "10"},
  {"id": "2220", "type": "200", "name": "鹿台", "way": ["1", "2", "3"], "property": "0"}
])";

// The capital (picture 28), a metal city (5), the deer mesa with its loop (21), and two rows the
// board cannot place: one without "x", one whose square lies off the board.
inline const char* const kBuildings = R"([
  {"x": "2198", "y": "2061", "pic": "28", "type": "250", "id": ["2020"], "drop_cards": ["4", "104", "404"]},
  {"x": "2537", "y": "1866", "pic": "5", "type": "210", "id": ["2026", "2027"], "drop_cards": ["1"]},
  {"x": "2085", "y": "1996", "pic": "21", "type": "200", "id": ["2220"], "drop_cards": []},
  {"y": "1000", "pic": "6", "type": "220", "id": ["2426"], "drop_cards": []},
  {"x": "10", "y": "10", "pic": "7", "type": "230", "id": ["5101"], "drop_cards": []}
])";

class MapFixture : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        writeTable(DataTableFiles::kCityBuildings, kBuildings);
        posGlobal_array = testkit::parseArray(kSquares);
        UserInfo* info = player();
        info->position = 2020;
        info->direction = 1;
        info->sex = 1;
        addFrames();
        currentScene_int = 0;
        battleStatus_int = 0;
        newbieLayoutId_int = 0;
        useingPropId_int = 0;
        isCityInto_bool = false;
    }
    void TearDown() override {
        GameStateFixture::TearDown();
        posGlobal_array.reset();
        currentScene_int = 0;
        battleStatus_int = 0;
        newbieLayoutId_int = 0;
        useingPropId_int = 0;
        isCityInto_bool = false;
        eng::SpriteFrameCache::instance().removeAll();
    }

    void writeTable(const std::string& name, std::string json) const {
        TableCipher().scramble(json);
        dirs.writeResource(name, json);
    }

    // The frames the board draws, at sizes like the shipped sheets'; the capital's plate is
    // narrow (under 70 points), the metal city's wide.
    static void addFrames() {
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        const struct {
            const char* name;
            float width, height;
        } frames[] = {
            {"build28a.png", 200, 170}, {"build5a.png", 160, 150}, {"build21a.png", 180, 160},
            {"CityN2020.png", 64, 26},  {"CityN2026.png", 90, 26}, {"MyBuildingFlag.png", 40, 50},
            {"MyBuildingFullFlag.png", 40, 50}, {"GodNull.png", 70, 90}, {"God30D4.png", 70, 90},
        };
        for (const auto& frame : frames)
            cache.addSpriteFrame(eng::SpriteFrame::create(frame.name, nullptr, eng::Rect(0, 0, frame.width, frame.height)),
                                 frame.name);
        for (int i = 1; i <= 10; ++i) {
            const std::string name = "LTaction" + std::to_string(i) + ".png";
            cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 60, 60)), name);
        }
    }

    // A map added to the running scene (so it enters the stage at once): the board alone,
    // unless a fixture lays the HUD over it.
    MainMapLayer* openMap() {
        MainMapLayer* map = MainMapLayer::create(mapHud);
        if (map) scene->addChild(map);
        return map;
    }

    // The building menu item with this 1-based tag.
    static eng::Node* buildingItem(MainMapLayer* map, int tag) {
        eng::Node* menu = map->boardLayer->getChildByTag(tag);
        return menu ? menu->getChildByTag(tag) : nullptr;
    }

    MainMapLayer::Hud mapHud = MainMapLayer::Hud::None;
};

}  // namespace maptest
