// The picture store's budget: the least recently used pictures leave past it, and the pictures
// the running scene shows stay whatever the budget. The painter loads no picture that falls
// wholly outside the canvas.
#include "RenderFixture.h"

#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"

using namespace eng;
using namespace rendertest;

namespace {

constexpr std::size_t kPictureBytes = 4 * 4 * 4;  // a 4x4 picture, four bytes a pixel

class PictureStoreTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        PictureStore::instance().setBudget(2 * kPictureBytes);
    }
    void TearDown() override {
        PictureStore::instance().setBudget(PictureStore::kDefaultBudget);
        RenderTest::TearDown();
    }

    std::string picture(const std::string& name) {
        writePng(name, 4, 4, [](int, int) { return kBlue; });
        return FileUtils::instance().fullPathForFilename(name);
    }
    static Picture load(const std::string& path) { return PictureStore::instance().load(path); }
    static bool held(const std::string& path) { return PictureStore::instance().holds(path); }
};

TEST_F(PictureStoreTest, TheLeastRecentlyUsedPictureLeavesPastTheBudget) {
    const std::string a = picture("a.png"), b = picture("b.png"), c = picture("c.png");
    ASSERT_FALSE(load(a).empty());
    ASSERT_FALSE(load(b).empty());
    ASSERT_FALSE(load(a).empty());  // a used again: b is now the oldest
    EXPECT_EQ(PictureStore::instance().bytes(), 2 * kPictureBytes);

    const Picture third = load(c);
    EXPECT_EQ(third.width(), 4);
    EXPECT_TRUE(held(a));
    EXPECT_FALSE(held(b));
    EXPECT_TRUE(held(c));
    EXPECT_EQ(PictureStore::instance().bytes(), 2 * kPictureBytes);
    EXPECT_FALSE(load(b).empty()) << "a picture that left is decoded again";
    EXPECT_FALSE(held(a));
}

TEST_F(PictureStoreTest, ThePicturesOfTheRunningSceneStay) {
    const std::string shown = picture("shown.png"), other = picture("other.png"), third = picture("third.png");
    Sprite* sprite = Sprite::create("shown.png");
    scene()->addChild(sprite);
    ASSERT_FALSE(load(shown).empty());
    ASSERT_FALSE(load(other).empty());

    ASSERT_FALSE(load(third).empty());
    EXPECT_TRUE(held(shown)) << "the oldest, but the running scene shows it";
    EXPECT_FALSE(held(other));
    EXPECT_TRUE(held(third));

    // Hidden, the scene no longer shows it: it may leave.
    sprite->setVisible(false);
    ASSERT_FALSE(load(other).empty());
    EXPECT_FALSE(held(shown));
    EXPECT_TRUE(held(third));
}

// Shown by a visible node, yet nowhere on the screen: such a picture is not kept past the
// budget (the board's tiles the player walked away from, a popup scaled to nothing).
TEST_F(PictureStoreTest, AVisibleNodeThatReachesNoPartOfTheWindowKeepsNoPicture) {
    struct Case {
        const char* name;
        float x, y, scale;
        bool kept;
    };
    const Case cases[] = {
        {"beyond the right edge", 700, 10, 1, false},
        {"below the window", 10, -30, 1, false},
        {"squeezed to nothing", 10, 10, 0, false},
        {"one corner pixel in", -3, 958, 1, true},
        {"scaled up into the window from outside", -40, 10, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureStore::instance().clear();
        scene()->removeAllChildren();
        const std::string shown = picture("shown.png"), other = picture("other.png"), third = picture("third.png");
        Sprite* sprite = Sprite::create("shown.png");
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scale);
        scene()->addChild(sprite);
        ASSERT_FALSE(load(shown).empty());
        ASSERT_FALSE(load(other).empty());
        ASSERT_FALSE(load(third).empty());
        EXPECT_EQ(held(shown), c.kept);
        EXPECT_EQ(held(other), !c.kept);
    }
}

// A pose of a large sheet holds the pose's pixels only; the running scene keeps every part of a
// sheet it shows past the budget; a whole picture held already serves its frames.
TEST_F(PictureStoreTest, AFrameOfASheetHoldsOnlyItsPartOfTheSheet) {
    PictureStore::instance().setBudget(PictureStore::kDefaultBudget);
    writePng("sheet.png", 16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
    const std::string sheet = FileUtils::instance().fullPathForFilename("sheet.png");
    Sprite* pose = Sprite::create("sheet.png", Rect(8, 0, 4, 2));
    pose->setAnchorPoint(Point(0, 0));
    scene()->addChild(pose);
    const RgbaImage painted = SoftwareRenderer::renderRunningScene();
    EXPECT_EQ(at(painted, 0, 0), kBlue);
    EXPECT_EQ(at(painted, 3, 1), kBlue);
    EXPECT_EQ(PictureStore::instance().bytes(), 4u * 2 * 4) << "the 4 x 2 pose, not the 16 x 8 sheet";
    EXPECT_FALSE(held(sheet));

    // The next turn of an animation: the other pose, painted once, stays with the shown one.
    pose->setTextureRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(at(SoftwareRenderer::renderRunningScene(), 0, 0), kRed);
    pose->setTextureRect(Rect(8, 0, 4, 2));
    PictureStore::instance().setBudget(kPictureBytes);
    ASSERT_FALSE(load(picture("other.png")).empty());
    EXPECT_EQ(PictureStore::instance().count(), 3u) << "both poses of the shown sheet stay past the budget";

    PictureStore::instance().clear();
    PictureStore::instance().setBudget(PictureStore::kDefaultBudget);
    ASSERT_FALSE(load(sheet).empty());
    const RgbaImage again = SoftwareRenderer::renderRunningScene();
    EXPECT_EQ(at(again, 0, 0), kBlue);
    EXPECT_EQ(PictureStore::instance().count(), 1u) << "the whole sheet served the pose";
}

TEST_F(PictureStoreTest, AScenePastTheBudgetKeepsEveryPictureItShows) {
    for (const char* name : {"p1.png", "p2.png", "p3.png"}) {
        picture(name);
        scene()->addChild(Sprite::create(name));
    }
    const RgbaImage painted = SoftwareRenderer::renderRunningScene();
    EXPECT_EQ(PictureStore::instance().count(), 3u);
    EXPECT_EQ(PictureStore::instance().bytes(), 3 * kPictureBytes);
}

TEST_F(PictureStoreTest, APictureOutsideTheCanvasIsNotLoaded) {
    for (const char* name : {"in.png", "out.png", "edge.png"}) picture(name);
    const auto place = [](const char* name, float x, float y) {
        Sprite* sprite = Sprite::create(name);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(x, y);
        return sprite;
    };
    scene()->addChild(place("in.png", 10, 10));
    scene()->addChild(place("out.png", 700, 10));     // right of the 640-wide window
    scene()->addChild(place("edge.png", -3, 958));     // a corner pixel still shows
    const RgbaImage painted = SoftwareRenderer::renderRunningScene();
    EXPECT_TRUE(held(FileUtils::instance().fullPathForFilename("in.png")));
    EXPECT_FALSE(held(FileUtils::instance().fullPathForFilename("out.png")));
    EXPECT_TRUE(held(FileUtils::instance().fullPathForFilename("edge.png")));
    EXPECT_EQ(at(painted, 0, 959), kBlue);
}

}  // namespace
