/*
 * Gives card and award tests a clean world and takes it away again. The code under test reads
 * process-wide state (tables, caches, screen links, user data), so SetUp fills or clears it before
 * each test and TearDown empties it afterwards. A test then registers picture sizes or writes
 * files, builds its nodes, adds them to the scene and drives them with taps and time. Ids and
 * numbers in the tables are tied to the values the tests expect, so changing a row means checking
 * those too.
 */
#pragma once
// A running scene on the director's manual clock, resources in a temporary folder, and small
// card, skill, treasure and specialty tables with rule numbers that give exact card values:
// attack = base x ((0.5 + 0.25 x grade) x level + 1), hp = base x ((0.25 + 0.5 x grade) x level + 1).
#include <gtest/gtest.h>

#include <string>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PresentationQueue.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "support/FixtureWriter.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"

namespace kitcardstest {

// Halves and quarters are exact in binary, so the products come out whole: 200 x ((0.25 + 0.5 x 2)
// x 4 + 1) = 1200 for card 150 at level 4, grade 2.
inline const char* const kRules = R"({
  "cardAttAndHp": {"attBasis": 0.5, "attHie": 0.25, "hpBasis": 0.25, "hpHie": 0.5}
})";

// One card of each element; 150 and 250 carry the skills that give marks.
inline const char* const kCards = R"([
  {"id": 150, "name": "金甲", "attack": 100, "hp": 200, "star": 3, "type": 10, "group": 7,
   "zero_skill": 40, "five_skill": 190, "ten_skill": 440},
  {"id": 250, "name": "青藤", "attack": 80, "hp": 120, "star": 2, "type": 20, "group": 2,
   "zero_skill": 60, "five_skill": 270, "ten_skill": 0},
  {"id": 350, "name": "寒潭", "attack": 60, "hp": 100, "star": 1, "type": 30, "group": 3,
   "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 450, "name": "赤焰", "attack": 40, "hp": 80, "star": 4, "type": 40, "group": 4,
   "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 550, "name": "厚土", "attack": 20, "hp": 40, "star": 5, "type": 50, "group": 5,
   "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 1005, "name": "山魈", "attack": 10, "hp": 20, "star": 1, "type": 50, "group": 9,
   "zero_skill": 40, "five_skill": 0, "ten_skill": 0}
])";

// Cards refer to a skill by id, while value is the kind that faces report: id 40 has kind 4.
inline const char* const kSkills = R"([
  {"id": 40, "value": 4, "name": "飞行"},
  {"id": 60, "value": 6, "name": "穿刺"},
  {"id": 190, "value": 19, "name": "钻地"},
  {"id": 270, "value": 27, "name": "回光"},
  {"id": 440, "value": 44, "name": "嗜血"}
])";

// Id 111 has to stay absent, because a test relies on a prop without a row.
inline const char* const kProps = R"([
  {"id": 110, "name": "骰子", "memo": "多掷一次"},
  {"id": 620, "name": "灵符", "memo": "打折灵符"},
  {"id": 700, "name": "宝箱", "memo": "宝箱一个"},
  {"id": 710, "name": "宝箱折", "memo": "打折宝箱"},
  {"id": 820, "name": "二星灵石", "memo": "二星卡牌通用灵石"},
  {"id": 920, "name": "灵符折", "memo": "打折灵符"}
])";

inline const char* const kProducts = R"([
  {"id": 30, "name": "丝绸", "comment": "江南丝绸"}
])";

// Returns the base type, so callers cast to the container they expect and get null if the text
// holds another one.
inline eng::Object* parse(const std::string& text) { return eng::json::parse(text); }

// A PNG signature and IHDR chunk: enough for the texture cache to know the size.
inline std::string pngHeader(unsigned width, unsigned height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The length is passed because a plain C string would end at the first zero byte. 13 counts
    // the chunk's data: two sizes of 4 bytes and 5 more.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the high byte first, so 90 becomes 00 00 00 5a.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    // Bit depth 8 and colour type 6, which is RGBA, then zeros for compression, filter and
    // interlace.
    bytes += std::string("\x08\x06\0\0\0", 5);
    // Zeros fill the place of the chunk's checksum, so these bytes suit only a reader that does
    // not verify it.
    bytes += std::string(4, '\0');
    return bytes;
}

class KitCardsFixture : public testkit::SceneFixture {
protected:
    void SetUp() override {
        scene = startFreshDirector();
        // Cached textures and placeholder sizes would otherwise carry over from the test before.
        eng::TextureCache::instance().reset();
        eng::SpriteFrameCache::instance().removeAll();
        dataGlobal_dic = dynamic_cast<eng::Dictionary*>(parse(kRules));
        cardGlobal_array = dynamic_cast<eng::Array*>(parse(kCards));
        skillGlobal_array = dynamic_cast<eng::Array*>(parse(kSkills));
        propsGlobal_array = dynamic_cast<eng::Array*>(parse(kProps));
        productGlobal_array = dynamic_cast<eng::Array*>(parse(kProducts));
        UserInfo::releaseUserInfo();
        MyListener::sharedListener()->links = ScreenLinks();
        MyListener::sharedListener()->presentationQueue().clear();
    }
    void TearDown() override {
        // The scene goes first, while tables and links still exist; they are released only after
        // that.
        SceneFixture::TearDown();
        UserInfo::releaseUserInfo();
        dataGlobal_dic.reset();
        cardGlobal_array.reset();
        skillGlobal_array.reset();
        propsGlobal_array.reset();
        productGlobal_array.reset();
        // A link may capture the test object, so it is dropped before that object is destroyed.
        MyListener::sharedListener()->links = ScreenLinks();
        MyListener::sharedListener()->presentationQueue().clear();
        eng::TextureCache::instance().reset();
        eng::SpriteFrameCache::instance().removeAll();
        // Comes last so that objects autoreleased by the steps above are freed as well.
        eng::AutoreleasePool::instance().drain();
    }

    static void tap(float x, float y) { director().touchDispatcher().tap(eng::Point(x, y)); }
    static void tap(const eng::Point& p) { tap(p.x, p.y); }
    // The size the texture cache gives a missing picture.
    static void pictureSize(const std::string& name, float width, float height) {
        eng::TextureCache::instance().setPlaceholderSize(name, eng::Size(width, height));
    }

    // Must stay declared before resources, whose initializer reads it; members are built in the
    // order of declaration.
    testkit::TempDirs dirs;
    testkit::FixtureWriter resources{dirs.resourceRoot()};
    eng::Scene* scene = nullptr;
};

}  // namespace kitcardstest
