// Render textures: passes record the visited nodes, the rasterizer hook receives them, and
// saved files are valid images in the writable folder, recorded by name.
#include <gtest/gtest.h>


#include "engine/core/Sprite.h"
#include "engine/platform/ImageHeader.h"
#include "engine/ui/RenderTexture.h"
#include "UiFixture.h"

using namespace eng;

namespace {

// Checks what a render texture records, paints and saves. A pass runs from begin or beginWithClear
// through visit to end, and visited nodes are both listed and handed to the rasterizer hook. The
// hook and the log of saved files are static and shared by all textures, so the fixture resets
// them around each test.
class RenderTextureTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RenderTexture::clearSavedFileLog();
    }
    void TearDown() override {
        // A test's hook captures local variables by reference, so it must not stay installed once
        // the test has returned.
        RenderTexture::setRasterizer(nullptr);
        RenderTexture::clearSavedFileLog();
        UiTest::TearDown();
    }
};

TEST_F(RenderTextureTest, SavedFilesAreImagesOfTheTextureAndAreRecorded) {
    auto* texture = RenderTexture::create(375, 584);
    ASSERT_NE(texture, nullptr);
    texture->beginWithClear(0, 0, 1, 1);
    texture->visit(scene());
    texture->end();
    ASSERT_TRUE(texture->saveToFile("shareCard.jpg", ImageFormat::JPEG));
    // No format is passed here; the PNG reader accepting the file below shows the default.
    ASSERT_TRUE(texture->saveToFile("shot.png"));

    const std::string jpeg = dirs().writablePath() + "shareCard.jpg";
    const std::string png = dirs().writablePath() + "shot.png";
    // The first list belongs to this texture, the second is shared; both hold full paths in the
    // order of saving.
    EXPECT_EQ(texture->savedFiles(), (std::vector<std::string>{jpeg, png}));
    EXPECT_EQ(RenderTexture::savedFileLog(), (std::vector<std::string>{jpeg, png}));
    Size size;
    ASSERT_TRUE(image::readJpegSize(testkit::readFile(jpeg), size));
    EXPECT_EQ(size, Size(375, 584));
    ASSERT_TRUE(image::readPngSize(testkit::readFile(png), size));
    EXPECT_EQ(size, Size(375, 584));
    // No rasterizer is set, so visiting the scene leaves the clear colour in place: blue 1 becomes
    // 255.
    EXPECT_EQ(texture->pixelAt(10, 10), Color4B(0, 0, 255, 255));
}

TEST_F(RenderTextureTest, VisitsOutsideAPassAreIgnoredAndTheRasterizerPaints) {
    std::vector<Node*> painted;
    RenderTexture::setRasterizer([&](RenderTexture& target, Node* node) {
        painted.push_back(node);
        // Byte 0 is the red channel of pixel (0, 0), which is read back after the pass.
        target.pixels()[0] = 200;  // the renderer writes the pixels
    });
    auto* texture = RenderTexture::create(4, 3);
    auto* sprite = Sprite::create("WorldUI/sharePic.png");
    texture->visit(sprite);  // not drawing: nothing happens
    EXPECT_TRUE(painted.empty());

    texture->begin();
    texture->visit(sprite);
    texture->end();
    EXPECT_EQ(painted, (std::vector<Node*>{sprite}));
    EXPECT_EQ(texture->visitedNodes(), (std::vector<Node*>{sprite}));
    EXPECT_EQ(texture->pixelAt(0, 0).r, 200);

    texture->begin();  // a new pass forgets the last one's nodes
    EXPECT_TRUE(texture->visitedNodes().empty());
    texture->end();
}

TEST_F(RenderTextureTest, AnEmptySizeGivesNoTextureAndAnUnwritablePathFails) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    auto* texture = RenderTexture::create(2, 2);
    // A plain file takes the name that the path below needs for a folder, so the save can't
    // succeed. A failed save must leave both lists empty.
    testkit::writeFile(dirs().writablePath() + "blocker", "a file, not a folder");
    EXPECT_FALSE(texture->saveToFile("blocker/shot.png"));
    EXPECT_TRUE(texture->savedFiles().empty());
    EXPECT_TRUE(RenderTexture::savedFileLog().empty());
}

}  // namespace
