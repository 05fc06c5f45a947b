// Pictures: frames cut from a sheet (turned and trimmed ones too), JPEG files, the grey look,
// nine-patches, progress timers, char-map labels and placeholders for missing or damaged art.
#include <unistd.h>

#include "RenderFixture.h"

#include "engine/core/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/PlaceholderPainter.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

// Rectangles are {{x,y},{width,height}} in sheet pixels from the top-left corner. A turned frame
// gives its upright size: turned.png, listed as 4 x 2, takes x 8 to 9 and y 0 to 3 of the sheet.
// The tests that paint sheet.png must follow this layout.
constexpr const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>plain.png</key><dict><key>frame</key><string>{{0,0},{4,2}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{4,2}</string></dict>
<key>turned.png</key><dict><key>frame</key><string>{{8,0},{4,2}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><true/><key>sourceSize</key><string>{4,2}</string></dict>
<key>trimmed.png</key><dict><key>frame</key><string>{{12,0},{2,2}}</string><key>offset</key><string>{1,-1}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{6,4}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)";

class PictureDrawingTest : public RenderTest {
protected:
    // The anchor goes to the lower-left corner and the position keeps its default, so pixel (x, y)
    // of the canvas is pixel (x, y) of the picture.
    static Sprite* atOrigin(Sprite* sprite) {
        sprite->setAnchorPoint(Point(0, 0));
        return sprite;
    }
    static Color4B white(int, int) { return kWhite; }
    // Pixels darker than mid-grey in the image's rows and columns [x0, x1) x [y0, y1) (y up).
    static int darkPixels(const RgbaImage& image, int x0, int y0, int x1, int y1) {
        // Red alone is compared: writing stands out from its ground where the ground's red is 128
        // or more.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(image, x, y).r < 128) ++count;
        return count;
    }
};

TEST_F(PictureDrawingTest, FramesFromASheetAreCutUprightTurnedBackAndPlacedByTheirOffset) {
    // The plain frame: red left, blue right. The turned one is stored a quarter turn clockwise,
    // so its left (red) half lies on top in the sheet. The trimmed one is a green 2 x 2.
    writePng("ui/sheet.png", 16, 8, [](int x, int y) {
        if (x < 4 && y < 2) return x < 2 ? kRed : kBlue;
        if (x >= 8 && x < 10 && y < 4) return y < 2 ? kRed : kBlue;
        if (x >= 12 && x < 14 && y < 2) return kGreen;
        return kClear;
    });
    // The plist calls its texture sheet.png, a name that has to be resolved against the plist's
    // own folder, ui.
    dirs().writeResource("ui/sheet.plist", kSheetPlist);
    SpriteFrameCache::instance().addSpriteFramesWithFile("ui/sheet.plist");

    // One set of expectations serves both frames: turning the stored 2 x 4 strip back
    // anticlockwise brings its upper red half to the left.
    for (const char* name : {"plain.png", "turned.png"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = atOrigin(Sprite::createWithSpriteFrameName(name));
        ASSERT_EQ(sprite->getContentSize(), Size(4, 2));
        const RgbaImage image = SoftwareRenderer::render(sprite, 8, 4, kBlack);
        EXPECT_EQ(at(image, 0, 0), kRed);
        EXPECT_EQ(at(image, 1, 1), kRed);
        EXPECT_EQ(at(image, 2, 0), kBlue);
        EXPECT_EQ(at(image, 3, 1), kBlue);
        // Just above and just right of the picture. A turned frame drawn as stored, 2 wide and 4
        // high, would paint (0, 2).
        EXPECT_EQ(at(image, 0, 2), kBlack);
        EXPECT_EQ(at(image, 4, 0), kBlack);
    }

    Sprite* trimmed = atOrigin(Sprite::createWithSpriteFrameName("trimmed.png"));
    // The size is the untrimmed sourceSize, not the 2 x 2 pixels kept in the sheet.
    ASSERT_EQ(trimmed->getContentSize(), Size(6, 4));
    const RgbaImage image = SoftwareRenderer::render(trimmed, 8, 4, kBlack);
    // (6 - 2) / 2 + 1 = 3 from the left, (4 - 2) / 2 - 1 = 0 from the bottom.
    EXPECT_EQ(at(image, 3, 0), kGreen);
    EXPECT_EQ(at(image, 4, 1), kGreen);
    EXPECT_EQ(at(image, 2, 0), kBlack);
    EXPECT_EQ(at(image, 5, 0), kBlack);
    EXPECT_EQ(at(image, 3, 2), kBlack);
}

TEST_F(PictureDrawingTest, AJpegFileIsDrawn) {
    const std::vector<std::uint8_t> pixels = rgba(8, 8, [](int, int) { return Color4B(200, 60, 40, 255); });
    dirs().writeResource("photo.jpg", ImageEncoder::encodeJpeg(pixels, 8, 8));
    const RgbaImage image = SoftwareRenderer::render(atOrigin(Sprite::create("photo.jpg")), 8, 8, kBlack);
    // JPEG is lossy, so each channel may differ by 6. A picture decoded as see-through would come
    // out too dark on the black canvas.
    EXPECT_TRUE(near(at(image, 4, 4), Color4B(200, 60, 40, 255), 6)) << describe(at(image, 4, 4));
}

TEST_F(PictureDrawingTest, APictureIsDecodedOnceAndAgainWhenItsFileIsRewritten) {
    const std::string path = dirs().resourceRoot() + "flag.png";
    ASSERT_TRUE(FileUtils::instance().writeToFile(ImageEncoder::encodePng(rgba(2, 2, [](int, int) { return kRed; }), 2, 2), path));
    Sprite* sprite = atOrigin(Sprite::create("flag.png"));
    EXPECT_EQ(at(SoftwareRenderer::render(sprite, 2, 2, kBlack), 0, 0), kRed);
    EXPECT_EQ(at(SoftwareRenderer::render(sprite, 2, 2, kBlack), 1, 1), kRed);
    EXPECT_EQ(PictureStore::instance().count(), 1u);

    // The game writes files through a temporary file and a rename, as downloads do.
    ASSERT_TRUE(FileUtils::instance().writeToFile(ImageEncoder::encodePng(rgba(2, 2, [](int, int) { return kGreen; }), 2, 2), path));
    // The same sprite is painted with no cache cleared in between, so the new file has to be
    // noticed while painting. Its picture replaces the old one, and the count stays 1.
    EXPECT_EQ(at(SoftwareRenderer::render(sprite, 2, 2, kBlack), 0, 0), kGreen);
    EXPECT_EQ(PictureStore::instance().count(), 1u);
}

TEST_F(PictureDrawingTest, AGreySpriteShowsTheBrightnessAndKeepsTransparency) {
    writePng("half.png", 2, 2, [](int, int) { return Color4B(255, 0, 0, 128); });
    Sprite* grey = atOrigin(Sprite::create("half.png"));
    grey->setGray(true);
    // The grey program reads the picture only: colour and opacity do not change it.
    grey->setColor(Color3B(0, 0, 255));
    grey->setOpacity(10);
    const RgbaImage image = SoftwareRenderer::render(grey, 2, 2, kClear);
    // Brightness weighs red by 0.299, and 0.299 x 255 is about 76. Had the blue tint counted, the
    // picture would be black; had opacity 10 counted, alpha would fall from 128 to about 5.
    EXPECT_TRUE(near(at(image, 0, 0), Color4B(76, 76, 76, 128), 1)) << describe(at(image, 0, 0));

    // The tint and opacity set above take effect again: red 255 times a tint of 0 gives 0, and
    // alpha 128 x 10 / 255 gives 5.
    grey->setGray(false);
    const RgbaImage plain = SoftwareRenderer::render(grey, 2, 2, kClear);
    EXPECT_TRUE(near(plain.pixelAt(0, 0), Color4B(0, 0, 0, 5), 1)) << describe(plain.pixelAt(0, 0));
}

TEST_F(PictureDrawingTest, ANinePatchKeepsItsCornersAndStretchesEdgesAndCentre) {
    // 6 x 6: red 2 x 2 corners, green edges, blue centre.
    writePng("frame.png", 6, 6, [](int x, int y) {
        const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
        if (edgeX && edgeY) return kRed;
        if (edgeX || edgeY) return kGreen;
        return kBlue;
    });
    // The rectangle marks the centre, which leaves a border of 2 pixels on each side. At 20 x 10
    // the centre grows to 16 x 6 while the corners stay 2 x 2.
    auto* nine = Scale9Sprite::create("frame.png", Rect(2, 2, 2, 2));
    nine->setPreferredSize(Size(20, 10));
    nine->setAnchorPoint(Point(0, 0));
    const RgbaImage image = SoftwareRenderer::render(nine, 24, 12, kBlack);
    for (const auto& corner : {Point(0, 0), Point(1, 1), Point(19, 9), Point(18, 8), Point(0, 9), Point(19, 0)})
        EXPECT_EQ(at(image, corner.x, corner.y), kRed) << corner.x << "," << corner.y;
    EXPECT_EQ(at(image, 10, 0), kGreen);
    EXPECT_EQ(at(image, 10, 9), kGreen);
    EXPECT_EQ(at(image, 0, 5), kGreen);
    EXPECT_EQ(at(image, 19, 5), kGreen);
    EXPECT_EQ(at(image, 10, 5), kBlue);
    // This point tells a nine-patch from plain scaling: stretched as a whole, column 3 would show
    // source column 3.5 x 6 / 20 = 1, still border, and the pixel would be green.
    EXPECT_EQ(at(image, 3, 3), kBlue);
    EXPECT_EQ(at(image, 20, 5), kBlack);
    EXPECT_EQ(at(image, 10, 10), kBlack);
}

TEST_F(PictureDrawingTest, AProgressTimerShowsItsBarOrItsSweep) {
    writePng("full.png", 10, 10, white);
    struct Case {
        const char* name;
        ProgressTimerType type;
        float percentage;
        bool reverse;
        // Shown at the centres of the quarters: upper left, upper right, lower left, lower right.
        bool upperLeft, upperRight, lowerLeft, lowerRight;
    };
    const Case cases[] = {
        {"bar from the left, half", ProgressTimerType::Bar, 50, false, true, false, true, false},
        {"bar, empty", ProgressTimerType::Bar, 0, false, false, false, false, false},
        {"sweep, a quarter clockwise from twelve", ProgressTimerType::Radial, 25, false, false, true, false, false},
        {"sweep, three quarters", ProgressTimerType::Radial, 75, false, false, true, true, true},
        {"sweep, a quarter the other way", ProgressTimerType::Radial, 25, true, true, false, false, false},
        {"sweep, full", ProgressTimerType::Radial, 100, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* timer = ProgressTimer::create(Sprite::create("full.png"));
        timer->setAnchorPoint(Point(0, 0));
        timer->setType(c.type);
        // The bar grows from the left edge. The sweep turns about the picture's centre, so each 25
        // percent fills one quarter exactly.
        timer->setMidpoint(c.type == ProgressTimerType::Bar ? Point(0, 0) : Point(0.5f, 0.5f));
        // Change along x alone: at 50 percent the bar is 5 columns wide and full height, which
        // lights x = 2 but not x = 7.
        timer->setBarChangeRate(Point(1, 0));
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        const RgbaImage image = SoftwareRenderer::render(timer, 10, 10, kBlack);
        // The points lie 2 pixels off the boundaries at x = 5 and y = 5, so a blended edge pixel
        // cannot sway the result.
        EXPECT_EQ(at(image, 2, 7) == kWhite, c.upperLeft);
        EXPECT_EQ(at(image, 7, 7) == kWhite, c.upperRight);
        EXPECT_EQ(at(image, 2, 2) == kWhite, c.lowerLeft);
        EXPECT_EQ(at(image, 7, 2) == kWhite, c.lowerRight);
    }
}

TEST_F(PictureDrawingTest, ACharMapLabelDrawsTheCellOfEachCharacter) {
    // Ten 2 x 2 cells "0" to "9" in a row; cell k has red 20 k.
    writePng("digits.png", 20, 2, [](int x, int) { return Color4B(static_cast<unsigned char>(20 * (x / 2)), 0, 0, 255); });
    // Cells are counted from the last argument: '3' takes cell 3 with red 60, '1' takes cell 1
    // with red 20.
    auto* label = LabelAtlas::create("31", "digits.png", 2, 2, '0');
    label->setAnchorPoint(Point(0, 0));
    // The canvas is blue because cell 0 is opaque black: on a black canvas, a stray third cell
    // could pass unseen at x = 4.
    const RgbaImage image = SoftwareRenderer::render(label, 6, 2, kBlue);
    EXPECT_EQ(at(image, 0, 0), Color4B(60, 0, 0, 255));
    EXPECT_EQ(at(image, 3, 1), Color4B(20, 0, 0, 255));
    EXPECT_EQ(at(image, 4, 0), kBlue);
}

TEST_F(PictureDrawingTest, MissingOrDamagedArtIsAFramedBoxInTheColourOfItsNameWithTheNameInside) {
    // No file of this name is written, so its size has to come from here. It equals the damaged
    // file's size, which lets one loop check both.
    TextureCache::instance().setPlaceholderSize("WorldUI/lostTower.png", Size(60, 30));
    // A damaged file: its header tells the size, the picture data is cut off.
    const std::string png = ImageEncoder::encodePng(rgba(60, 30, white), 60, 30);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk holding width and height,
    // so 40 bytes keep the size and lose the picture.
    dirs().writeResource("WorldUI/broken.png", png.substr(0, 40));

    for (const char* name : {"WorldUI/lostTower.png", "WorldUI/broken.png"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = atOrigin(Sprite::create(name));
        ASSERT_EQ(sprite->getContentSize(), Size(60, 30));
        const RgbaImage image = SoftwareRenderer::render(sprite, 64, 32, kBlack);
        const Color3B fill = PlaceholderPainter::colorFor(name);
        const Color3B frame = PlaceholderPainter::frameColorFor(name);
        EXPECT_EQ(at(image, 3, 3), Color4B(fill.r, fill.g, fill.b, 255));
        EXPECT_EQ(at(image, 0, 15), Color4B(frame.r, frame.g, frame.b, 255));
        EXPECT_EQ(at(image, 59, 29), Color4B(frame.r, frame.g, frame.b, 255));
        EXPECT_EQ(at(image, 60, 15), kBlack);
        // The area leaves out 2 pixels on each side, so the frame is not taken for writing. The
        // low threshold avoids tying the test to a font.
        EXPECT_GT(darkPixels(image, 2, 2, 58, 28), 10);  // the written name
    }
    EXPECT_NE(PlaceholderPainter::colorFor("WorldUI/lostTower.png"), PlaceholderPainter::colorFor("WorldUI/broken.png"));

    auto* nine = Scale9Sprite::create("InterfaceUI/missingBox.png");
    nine->setPreferredSize(Size(40, 20));
    nine->setAnchorPoint(Point(0, 0));
    const RgbaImage boxed = SoftwareRenderer::render(nine, 48, 24, kBlack);
    const Color3B fill = PlaceholderPainter::colorFor("InterfaceUI/missingBox.png");
    EXPECT_EQ(at(boxed, 3, 3), Color4B(fill.r, fill.g, fill.b, 255));
    EXPECT_EQ(at(boxed, 41, 3), kBlack);
}

}  // namespace

// A resource root given as a relative folder (the host's `--resources res`): the texture's path
// is found once, and the header and the pixels are read from that path as it stands.
TEST_F(PictureDrawingTest, PicturesBelowARelativeResourceRootAreDrawn) {
    writePng("ui/flag.png", 2, 2, [](int, int) { return kRed; });
    std::string root = dirs().resourceRoot();
    // With the slash left on, the relative name would be empty: /tmp/t/res/ has to split into the
    // parent /tmp/t and the root res.
    if (root.back() == '/') root.pop_back();
    const std::string parent = root.substr(0, root.rfind('/'));
    const std::string relative = root.substr(root.rfind('/') + 1);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(parent.c_str()), 0);
    FileUtils::instance().setResourceRoot(relative);
    // A texture already found under the absolute root could otherwise be reused, leaving the
    // relative path untested.
    TextureCache::instance().reset();

    // Results are copied into locals and checked after the folder is put back: a failing ASSERT
    // here would leave the test at once, with the whole process still in the wrong folder.
    // Painting belongs here too, as the relative path resolves from the parent folder.
    Texture2D* texture = TextureCache::instance().addImage("ui/flag.png");
    const bool placeholder = texture->isPlaceholder();
    const Size size = texture->contentSize();
    const Color4B drawn = at(SoftwareRenderer::render(atOrigin(Sprite::create("ui/flag.png")), 2, 2, kBlack), 1, 1);
    ASSERT_EQ(chdir(previous), 0);
    FileUtils::instance().setResourceRoot(dirs().resourceRoot());

    EXPECT_FALSE(placeholder);
    EXPECT_EQ(size, Size(2, 2));
    EXPECT_EQ(drawn, kRed) << describe(drawn);
}

// Frames cut from a sheet are kept between paints; a sheet written anew (a downloaded package)
// shows its new pixels, never the frames cut from the old one.
TEST_F(PictureDrawingTest, AFrameOfASheetWrittenAnewShowsTheNewPixels) {
    const auto sheetOf = [this](const Color4B& colour) {
        writePng("ui/sheet.png", 16, 8, [colour](int x, int y) { return x < 4 && y < 2 ? colour : kClear; });
    };
    sheetOf(kRed);
    dirs().writeResource("ui/sheet.plist", kSheetPlist);
    SpriteFrameCache::instance().addSpriteFramesWithFile("ui/sheet.plist");
    Sprite* sprite = atOrigin(Sprite::createWithSpriteFrameName("plain.png"));
    EXPECT_EQ(at(SoftwareRenderer::render(sprite, 4, 2, kBlack), 1, 1), kRed);
    EXPECT_EQ(at(SoftwareRenderer::render(sprite, 4, 2, kBlack), 3, 0), kRed) << "the kept frame, painted again";

    // Neither the plist nor the sprite is made anew, so the frame kept by the paints above has to
    // give way once its sheet's file changes.
    sheetOf(kGreen);
    EXPECT_EQ(at(SoftwareRenderer::render(sprite, 4, 2, kBlack), 1, 1), kGreen);
}
