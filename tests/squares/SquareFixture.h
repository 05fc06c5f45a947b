/*
 * Fills the global tables the map code reads, puts the player on a chosen square with a chosen
 * arrival, and runs that square's event on the live map. A test calls arrive(), which sets
 * position, direction and arrival before firing, then looks for the opened dialogs by type in the
 * running scene. The tables are process-wide, so SetUp installs them after the base fixture's own
 * setup and TearDown drops its share before the base's teardown. arrive() dereferences the map and
 * the player, so both must exist by then.
 */
#pragma once
// The board map with its HUD and every link of the build, on a row of squares of every kind,
// with a language table for the wild-land texts, a specialty table and a few card types; the
// square's event runs for real (eventFired), a city's through its dialog. Helpers stand the
// player on a square with an arrival and read what opened.
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Map/CityDialog.h"
#include "Map/EventBox.h"
#include "Map/WildCase.h"
#include "Other/GainBoxLayer.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "tests/map/HudFixture.h"

namespace squaretest {

// One square of each kind along the row 3000..; 1724 and 2616 are boundary stones, 3100 a
// square missing from the table.
inline const char* const kSquares = R"([
  {"id": "2020", "type": "250", "name": "朝歌", "way": ["1", "2"], "property": "50"},
  {"id": "3001", "type": "10", "name": "柳家庄", "way": ["1", "4"], "property": "0"},
  {"id": "3002", "type": "20", "name": "荒野", "way": ["1", "4"], "property": "0"},
  {"id": "3003", "type": "30", "name": "福地", "way": ["1", "4"], "property": "0"},
  {"id": "3004", "type": "33", "name": "福地二", "way": ["1", "4"], "property": "0"},
  {"id": "3005", "type": "36", "name": "福地三", "way": ["1", "4"], "property": "0"},
  {"id": "1724", "type": "40", "name": "界碑", "way": ["2", "3"], "property": "0"},
  {"id": "2616", "type": "40", "name": "界碑二", "way": ["1", "4"], "property": "0"},
  {"id": "3007", "type": "50", "name": "仙人洞", "way": ["1", "4"], "property": "0"},
  {"id": "3008", "type": "60", "name": "客栈", "way": ["1", "4"], "property": "0"},
  {"id": "3009", "type": "70", "name": "行商", "way": ["1", "4"], "property": "0"},
  {"id": "3010", "type": "80", "name": "福临轩", "way": ["1", "4"], "property": "0"},
  {"id": "3011", "type": "100", "name": "黑市", "way": ["1", "4"], "property": "0"},
  {"id": "3012", "type": "110", "name": "金妖", "way": ["1", "4"], "property": "0"},
  {"id": "3013", "type": "150", "name": "土妖", "way": ["1", "4"], "property": "0"},
  {"id": "3014", "type": "160", "name": "女娲宫", "way": ["1", "4"], "property": "0"},
  {"id": "3015", "type": "170", "name": "占卜", "way": ["1", "4"], "property": "0"},
  {"id": "3016", "type": "180", "name": "州府", "way": ["1", "4"], "property": "0"},
  {"id": "3017", "type": "190", "name": "范蠡洞", "way": ["1", "4"], "property": "0"},
  {"id": "3018", "type": "200", "name": "鹿台", "way": ["1", "2", "3"], "property": "0"},
  {"id": "3019", "type": "210", "name": "西岐", "way": ["1", "4"], "property": "10"},
  {"id": "3020", "type": "999", "name": "怪地", "way": ["1", "4"], "property": "0"}
])";

// The placeholders differ in number and order from key to key: event.random3 has a string, a
// number and a string, so a text and the arguments given to it must change together. The %%
// closing event.random16 is one percent sign after printf-style formatting.
inline const char* const kLanguage = R"({
  "event.random1": "风平浪静", "event.random2": "%s的%d份副本", "event.random3": "%s得%d点%s元素",
  "event.random4": "得双骰", "event.random5": "得三骰", "event.random6": "拾得%d铜钱",
  "event.random7": "失去%d铜钱", "event.random8": "城主收购", "event.random8_1": "城主没收",
  "event.random9": "得%d件特产", "event.random10": "无事", "event.random11": "得%d点体力",
  "event.random12": "商队收购", "event.random12_1": "商队没收", "event.random13": "被抢%d件特产",
  "event.random14": "被劫%d铜钱", "event.random14_1": "被劫%s", "event.random15": "%d倍价卖出%s共%d件",
  "event.random15_1": "%d倍价无人买%s", "event.random16": "赏%d铜钱%%"
})";

// Ids are JSON numbers here, while kSquares quotes its ids and types as strings.
inline const char* const kProducts = R"([{"id": 11, "name": "丝绸"}, {"id": 12, "name": "茶叶"}])";
inline const char* const kCards = R"([
  {"id": 1, "name": "哪吒", "star": 3, "element": 10, "hp": 100, "att": 50},
  {"id": 2, "name": "杨戬", "star": 4, "element": 20, "hp": 120, "att": 60},
  {"id": 3, "name": "雷震子", "star": 5, "element": 30, "hp": 130, "att": 70}
])";

// Dialogs are looked up afresh on each call instead of being remembered, so one that has left the
// scene is no longer found.
class SquareFixture : public maptest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        posGlobal_array = testkit::parseArray(kSquares);
        languageGlobal_dic = testkit::parseObject(kLanguage);
        productGlobal_array = testkit::parseArray(kProducts);
        cardGlobal_array = testkit::parseArray(kCards);
        isEventFired = true;
        // Starts as an empty dictionary, not null, so a test may call empty() on it before or
        // after an encounter.
        enemyInfoGlobal_dic.reset(eng::Dictionary::create());
    }
    void TearDown() override {
        languageGlobal_dic.reset();
        productGlobal_array.reset();
        // SetUp does not fill the mall; a derived fixture such as WildCaseTest does, and its
        // entries must not reach the next test.
        mallGlobal_array.reset();
        enemyInfoGlobal_dic.reset();
        isEventFired = true;
        HudFixture::TearDown();
    }

    // Stands the player on the square with this arrival (JSON) and runs its event.
    void arrive(int position, const std::string& arrival, int direction = 1) {
        player()->position = position;
        player()->direction = direction;
        // The new entries go into the dictionary the map already holds, so the old ones have to
        // leave first: an arrival without "randomGoal" would otherwise keep the goal of the
        // arrival before it.
        map->arrivalEvent->removeAllObjects();
        eng::RefPtr<eng::Dictionary> store(testkit::parseObject(arrival));
        for (const auto& entry : *store) map->arrivalEvent->setObject(entry.second.get(), entry.first);
        map->eventFired(nullptr);
    }

    // Searches the running scene alone; the pointers are not owned and are good until their nodes
    // are removed.
    template <class T>
    std::vector<T*> shownOf() const {
        return testkit::findOfType<T>(testkit::runningScene());
    }
    // Null for no match and also for two or more, so a dialog opened twice fails a test just as a
    // missing one does.
    template <class T>
    T* theOne() const {
        const std::vector<T*> all = shownOf<T>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Each loop walks a finished list, so removing nodes does not disturb it, and each type is
    // searched again after the previous type has gone.
    void removeAll() {
        for (auto* node : shownOf<GainBoxLayer>()) node->removeFromParent();
        for (auto* node : shownOf<EventBox>()) node->removeFromParent();
        for (auto* node : shownOf<WildCase>()) node->removeFromParent();
        for (auto* node : shownOf<PopBox>()) node->removeFromParent();
        for (auto* node : shownOf<WarnBox>()) node->removeFromParent();
        for (auto* node : shownOf<CityDialog>()) node->removeFromParent();
    }
    bool popBoxSays(const std::string& text) const {
        for (PopBox* box : shownOf<PopBox>())
            if (!testkit::findByText(box, text).empty()) return true;
        return false;
    }
    // The confirm box now shown, pressed OK.
    bool confirm() {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        if (boxes.size() != 1) return false;
        testkit::advanceSeconds(0.3);  // the box's opening
        testkit::tapNode(boxes.front()->getConfirmItem());
        // True means that OK was tapped, not that the box closed or its action went through: a
        // retry refused for lack of copper also returns true and leaves its box open.
        return true;
    }
};

}  // namespace squaretest
