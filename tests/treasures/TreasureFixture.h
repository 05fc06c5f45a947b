/*
 * Loads fixed JSON tables into the game's global arrays before each test and drops them again
 * before the base fixture is torn down, so derived tests run against known treasures and prices.
 * SetUp also gives the player empty lists, which own and inUse fill and held and inUseText read
 * back. Confirm boxes are looked up in the running scene on every call, so no pointer to one is
 * kept between steps.
 */
#pragma once
// The board map with its HUD on the loopback server, with the treasure table, the mall's
// prices, the frames of the treasure icons, markers and arrows, and helpers to answer a
// confirm box and to wait for a reply.
#include <string>

#include "Other/WarnBox.h"
#include "engine/core/MenuItem.h"
#include "tests/map/HudFixture.h"

namespace treasuretest {

// Entry 210 alone has type 20 and the others have type 1, so a list filtered by type differs from
// the whole table.
inline const char* const kProps = R"([
  {"id": 10, "name": "财神珠", "memo": "每步获得铜钱", "type": 1},
  {"id": 20, "name": "乾坤图", "memo": "升级城池", "type": 1},
  {"id": 30, "name": "落宝金钱", "memo": "战斗掉宝", "type": 1},
  {"id": 60, "name": "山河社稷图", "memo": "传送", "type": 1},
  {"id": 70, "name": "清心丹", "memo": "清除挑战时间", "type": 1},
  {"id": 80, "name": "玉麒麟", "memo": "恢复体力", "type": 1},
  {"id": 90, "name": "定风珠", "memo": "再次触发", "type": 1},
  {"id": 110, "name": "风火轮", "memo": "传送", "type": 1},
  {"id": 120, "name": "七香车", "memo": "选择点数", "type": 1},
  {"id": 130, "name": "青鸾", "memo": "三个骰子", "type": 1},
  {"id": 140, "name": "土遁符", "memo": "移位", "type": 1},
  {"id": 150, "name": "四不像", "memo": "两个骰子", "type": 1},
  {"id": 160, "name": "漫步靴", "memo": "选择方向", "type": 1},
  {"id": 180, "name": "送神符", "memo": "送走神仙", "type": 1},
  {"id": 190, "name": "回马枪", "memo": "掉头", "type": 1},
  {"id": 210, "name": "雷公鞭", "memo": "战斗法宝", "type": 20},
  {"id": 510, "name": "宝箱", "memo": "打开得宝", "type": 1}
])";
inline const char* const kMall = R"([
  {"goods_id": 90, "price": 40, "unit": 1},
  {"goods_id": 80, "price": 50, "unit": 1}
])";
// Rows here are keyed by id, while those of the mall table are keyed by goods_id. Treasure 90
// costs 40 in both.
inline const char* const kPrices = R"([{"id": 160, "price": 30}, {"id": 150, "price": 20}, {"id": 90, "price": 40}])";

class TreasureFixture : public maptest::HudFixture {
protected:
    void SetUp() override {
        // Runs first so that the tables and lists set below are laid over whatever the base
        // prepares, not the other way round.
        HudFixture::SetUp();
        propsGlobal_array = testkit::parseArray(kProps);
        mallGlobal_array = testkit::parseArray(kMall);
        propsPriceGlobal_array = testkit::parseArray(kPrices);
        // Fresh arrays replace the player's lists, so held returns 0 and inUseText is empty until
        // a test adds something.
        player()->userTreasures.reset(eng::Array::create());
        player()->usedTreasures.reset(eng::Array::create());
        player()->gods.reset(eng::Array::create());
        addTreasureFrames();
    }
    void TearDown() override {
        // These globals outlive the fixture object; left filled, they would carry over into the
        // next test.
        propsGlobal_array.reset();
        mallGlobal_array.reset();
        propsPriceGlobal_array.reset();
        HudFixture::TearDown();
    }

    static void addTreasureFrames() {
        eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
        auto add = [&cache](const std::string& name) {
            // The frames have no texture, just a name and a 56 by 56 rectangle, which is enough
            // for a lookup by name.
            cache.addSpriteFrame(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 56, 56)), name);
        };
        for (int k = 1; k <= 4; ++k) add("transferGrid" + std::to_string(k) + ".png");
        // Each icon gets two frames, for example manbuxieIcon0.png and manbuxieIcon1.png.
        for (const char* icon : {"manbuxieIcon", "qingluanIcon", "sibuxiangIcon", "luobaojinqian", "caishenzhu"}) {
            add(std::string(icon) + "0.png");
            add(std::string(icon) + "1.png");
        }
        add("godIcon30a0.png");
        add("godIcon30a1.png");
    }

    // Appends without looking for an earlier entry. As held stops at the first match, own(90, 1)
    // followed by own(90, 2) still reads as 1.
    void own(int treasure, int quantity) {
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setDouble(treasure, "baseId");
        entry->setDouble(quantity, "quantity");
        player()->userTreasures->addObject(entry);
    }
    void inUse(int treasure, int steps) {
        eng::Dictionary* entry = eng::Dictionary::create();
        entry->setDouble(steps, "steps");
        entry->setDouble(treasure, "treasureId");
        player()->usedTreasures->addObject(entry);
    }
    // A result of 0 means either no entry or an entry with quantity 0.
    int held(int treasure) const {
        for (const auto& object : *player()->userTreasures) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
            if (entry && entry->intForKey("baseId") == treasure) return entry->intForKey("quantity");
        }
        return 0;
    }
    // The in-use list as "id:steps" pairs.
    std::string inUseText() const {
        // Keeps the order of the list, so a test can check order too: 150 with 4 steps, then 30
        // with 2, gives "150:4 30:2".
        std::string text;
        for (const auto& object : *player()->usedTreasures) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
            if (!entry) continue;
            if (!text.empty()) text += " ";
            text += std::to_string(entry->intForKey("treasureId")) + ":" + std::to_string(entry->intForKey("steps"));
        }
        return text;
    }

    // The confirm box now shown (the last one), or null.
    static WarnBox* confirmBox() {
        const auto boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        return boxes.empty() ? nullptr : boxes.back();
    }
    static std::string confirmText() {
        WarnBox* box = confirmBox();
        return box ? box->getLabel()->getString() : std::string();
    }
    static void confirm() {
        // Without a box nothing happens, so a missing box shows up only in what the test checks
        // afterwards.
        if (WarnBox* box = confirmBox()) box->getConfirmItem()->activate();
    }
    static void cancel() {
        if (WarnBox* box = confirmBox()) box->getCancelItem()->activate();
    }
    // Sends through `act` with this standing reply and waits until the reply is routed.
    template <class Act>
    void answered(const std::string& tag, const std::string& reply, Act act) {
        // The reply is set and the count is read before act runs. Read afterwards, the count could
        // already include the reply, and the wait would be for one more that never comes.
        server.reply(tag, testkit::Reply::json(reply));
        const unsigned long before = listener()->routedCount();
        act();
        waitForRoute(tag, before);
    }
};

}  // namespace treasuretest
