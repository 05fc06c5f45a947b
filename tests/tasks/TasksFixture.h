#pragma once
// The task screens on the place screens' fixture (the map with its HUD, every link of the
// build, a loopback server, three card types): a small achievement table, the guided-task and
// main-line help texts, the daily text table and the flame frames, with helpers to read what
// is shown.
#include <string>
#include <vector>

#include "Frame/DataTableLoader.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/core/Sprite.h"
#include "tests/places/PlaceFixture.h"

namespace taskstest {

// Six achievements of every reward kind; texts as the shipped table writes its numbers.
inline const char* const kAchievements = R"([
  {"id": "1", "term": "5", "name": "初出茅庐", "details": "攻下5座城池", "award": {"num": "50", "item": "10", "awardId": "0"}},
  {"id": "2", "term": "20", "name": "攻城略地", "details": "攻下20座城池", "award": {"num": "2", "item": "20", "awardId": "0"}},
  {"id": "3", "term": "10", "name": "日行千里", "details": "掷骰10次", "award": {"num": "10", "item": "30", "awardId": "0"}},
  {"id": "4", "term": "3", "name": "广纳贤才", "details": "收集3张卡牌", "award": {"num": "1", "item": "40", "awardId": "1"}},
  {"id": "5", "term": "1000", "name": "五行之力", "details": "金元素1000点", "award": {"num": "100", "item": "50", "awardId": "10"}},
  {"id": "6", "term": "10", "name": "宝物收藏家", "details": "使用10次宝物", "award": {"num": "2", "item": "60", "awardId": "90"}}
])";

inline std::string noviceTexts() {
    std::string out = "<key>noviceTask</key><array>";
    for (int n = 1; n <= 21; ++n) out += "<dict><key>info</key><string>任务" + std::to_string(n) + "</string></dict>";
    return out + "</array>";
}

inline std::string seriesTexts(const char* name) {
    std::string out = std::string("<key>") + name + "</key><dict>";
    for (int n = 0; n <= 5; ++n)
        out += "<key>award" + std::to_string(n) + "</key><string>" + name + std::to_string(n) + "</string>";
    return out + "</dict>";
}

// The daily texts: 10002 carries a text a package got wrong ("%s").
inline const char* const kDailyTexts =
    "<array>"
    "<dict><key>id</key><string>10001</string><key>details</key><string>掷骰子%d次</string>"
    "<key>prizesNum1</key><string>经验x20</string></dict>"
    "<dict><key>id</key><string>10002</string><key>details</key><string>攻打%s城池</string>"
    "<key>prizesNum1</key><string>经验x30</string></dict>"
    "<dict><key>id</key><string>10010</string><key>details</key><string>收获%d万铜钱</string>"
    "<key>prizesNum1</key><string>经验x40</string></dict>"
    "</array>";

class TasksFixture : public placestest::PlaceFixture {
protected:
    void SetUp() override {
        PlaceFixture::SetUp();
        writeTable(DataTableFiles::kAchievements, kAchievements);
        dirs.writeResource("OtherPic/help.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + noviceTexts() +
                               "<key>zhuXianTask</key><dict>" + seriesTexts("attackCities") + seriesTexts("buildHouses") +
                               seriesTexts("cardTrick") + "</dict></dict></plist>\n");
        dirs.writeResource("OtherPic/dailyTask.plist",
                           std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") + kDailyTexts +
                               "</plist>\n");
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        for (int k = 1; k <= 6; ++k) {
            const std::string name = "FangHong" + std::to_string(k) + ".png";
            cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 90, 90)), name);
        }
    }

    // The picture a sprite shows.
    static std::string pictureOf(const eng::Node* node) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        return sprite ? sprite->textureName() : std::string("(no sprite)");
    }
    static bool showsPicture(eng::Node* root, const std::string& picture) {
        for (eng::Node* node : testkit::findByFrameName(root, picture))
            if (node->isVisibleInTree()) return true;
        return false;
    }
    eng::MenuItem* hudButton(int tag) const {
        return dynamic_cast<eng::MenuItem*>(hud()->getMainMenu()->getChildByTag(tag));
    }
};

}  // namespace taskstest
