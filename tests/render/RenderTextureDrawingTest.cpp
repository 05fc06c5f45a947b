// Render textures paint for real and save real files; screenshots of the running scene.
#include "RenderFixture.h"

#include <cstring>

#include "engine/core/LayerColor.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RenderTexture.h"
#include "support/SceneImage.h"

using namespace eng;
using namespace rendertest;

namespace {

class RenderTextureDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SoftwareRenderer::install();  // another suite's test may have changed the hook
    }
};

TEST_F(RenderTextureDrawingTest, ARenderTexturePaintsOverItsClearColourAndSavesWhatItHolds) {
    auto* texture = RenderTexture::create(16, 12);
    auto* layer = LayerColor::create(Color4B(255, 0, 0, 255), 8, 6);
    texture->beginWithClear(0, 0, 1, 1);
    texture->visit(layer);
    texture->end();
    EXPECT_EQ(texture->pixelAt(0, 11), kRed);  // rows from the top: the layer lies at the bottom
    // Counted from the top, the 8 x 6 layer fills rows 6 to 11 and columns 0 to 7: (7, 6) is its
    // far corner and (0, 5) the first row above it.
    EXPECT_EQ(texture->pixelAt(7, 6), kRed);
    EXPECT_EQ(texture->pixelAt(8, 11), kBlue);
    EXPECT_EQ(texture->pixelAt(0, 5), kBlue);

    ASSERT_TRUE(texture->saveToFile("shot.png"));
    const Picture back = PictureDecoder::decode(testkit::readFile(dirs().writablePath() + "shot.png"));
    const RgbaImage read = RgbaImage::fromPicture(back);
    ASSERT_EQ(read.width(), 16);
    ASSERT_EQ(read.height(), 12);
    // PNG is lossless and the pixels here are opaque, so the saved file has to give back the same
    // bytes.
    EXPECT_EQ(read.pixels(), texture->pixels());
}

TEST_F(RenderTextureDrawingTest, ASceneRenderedIntoATextureIsWrittenAsARealJpeg) {
    scene()->addChild(LayerColor::create(Color4B(0, 128, 255, 255)));
    auto* corner = LayerColor::create(Color4B(255, 255, 0, 255), 10, 10);
    corner->setPosition(20, 20);
    scene()->addChild(corner, 5);

    auto* texture = RenderTexture::create(40, 30);
    // The position does not shift what is painted into the texture: the scene's lower-left corner
    // lands on the texture's. The square at y 20 to 29 therefore fills rows 0 to 9 from the top,
    // where (25, 5) is read below.
    texture->setPosition(320, 480);
    texture->begin();
    texture->visit(scene());
    texture->end();
    ASSERT_TRUE(texture->saveToFile("sharePic.jpg", ImageFormat::JPEG));

    const std::string bytes = testkit::readFile(dirs().writablePath() + "sharePic.jpg");
    // The JPEG decoder is called directly, so a PNG saved under a .jpg name would fail.
    const RgbaImage read = RgbaImage::fromPicture(PictureDecoder::decodeJpeg(bytes));
    ASSERT_EQ(read.width(), 40);
    ASSERT_EQ(read.height(), 30);
    EXPECT_TRUE(near(read.pixelAt(5, 5), Color4B(0, 128, 255, 255), 8)) << describe(read.pixelAt(5, 5));
    EXPECT_TRUE(near(read.pixelAt(25, 5), Color4B(255, 255, 0, 255), 8)) << describe(read.pixelAt(25, 5));
}

TEST_F(RenderTextureDrawingTest, ARenderTextureInTheTreeShowsItsPixels) {
    auto* texture = RenderTexture::create(4, 4);
    texture->beginWithClear(0, 1, 0, 1);
    texture->end();
    texture->setPosition(8, 8);  // centred there
    const RgbaImage image = SoftwareRenderer::render(texture, 16, 16, kBlack);
    // Centred at 8, the 4 x 4 texture covers 6 to 9; the black points lie one pixel beyond its
    // corners.
    EXPECT_EQ(at(image, 6, 6), kGreen);
    EXPECT_EQ(at(image, 9, 9), kGreen);
    EXPECT_EQ(at(image, 5, 5), kBlack);
    EXPECT_EQ(at(image, 10, 10), kBlack);
}

TEST_F(RenderTextureDrawingTest, ScreenshotsOfTheRunningSceneAreWrittenAsPngOrJpeg) {
    scene()->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    auto* corner = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    scene()->addChild(corner, 1);

    // The test makes no shots folder itself, so saving has to cope with a path whose folder may
    // not exist yet.
    const std::string png = dirs().base() + "shots/screen.png";
    ASSERT_TRUE(saveScreenshot(png));
    const RgbaImage shot = RgbaImage::fromPicture(PictureDecoder::decode(testkit::readFile(png)));
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 960);
    EXPECT_EQ(shot.pixelAt(2, 957), kBlue);  // the window's lower-left corner
    EXPECT_EQ(shot.pixelAt(320, 10), kRed);

    // The extension in capitals still has to select JPEG.
    const std::string jpeg = dirs().base() + "screen.JPG";
    ASSERT_TRUE(saveScreenshot(jpeg));
    EXPECT_EQ(RgbaImage::fromPicture(PictureDecoder::decodeJpeg(testkit::readFile(jpeg))).width(), 640);

    const std::string kit = dirs().base() + "kit.png";
    ASSERT_TRUE(testkit::saveSceneAsPng(kit));
    EXPECT_EQ(RgbaImage::fromPicture(PictureDecoder::decodePng(testkit::readFile(kit))).pixels(), shot.pixels());

    // A plain file stands where a folder is needed, so nothing can be written below it and saving
    // has to report false.
    testkit::writeFile(dirs().base() + "blocker", "a file, not a folder");
    EXPECT_FALSE(saveScreenshot(dirs().base() + "blocker/screen.png"));
}

TEST_F(RenderTextureDrawingTest, DecodingRefusesDamagedFiles) {
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    const std::string jpeg = ImageEncoder::encodeJpeg(pixels, 4, 4);
    const std::string png = ImageEncoder::encodePng(pixels, 4, 4);
    EXPECT_FALSE(PictureDecoder::decode(jpeg).empty());
    EXPECT_FALSE(PictureDecoder::decode(png).empty());
    EXPECT_TRUE(PictureDecoder::decode(jpeg.substr(0, jpeg.size() / 3)).empty());
    // A PNG ends with a 12-byte end chunk, so cutting 20 bytes also takes 8 from the chunk before
    // it.
    EXPECT_TRUE(PictureDecoder::decode(png.substr(0, png.size() - 20)).empty());
    EXPECT_TRUE(PictureDecoder::decode("GIF89a").empty());
}

}  // namespace

// A file without alpha (most of the game's art) is made opaque in place: the picture must keep
// its pixels alive however it is copied, and show exactly the file's colours.
TEST_F(RenderTextureDrawingTest, AnOpaquePngDecodesToItsColoursInPicturesThatKeepThem) {
    // The encoder is fed four channels a pixel, so cairo writes this file: it saves an RGB24
    // surface without alpha.
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 2, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(
        rgb,
        [](void* out, const unsigned char* data, unsigned int length) {
            // Cairo may hand over the file in several pieces, so each one is appended.
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(rgb);
    // Byte 25 comes after the signature (8), chunk length and type (4 + 4), width and height (4 +
    // 4) and bit depth (1). It is the colour type, where 2 means RGB.
    ASSERT_EQ(static_cast<unsigned char>(png[25]), 2) << "the file must be RGB without alpha";

    // The decoded picture is destroyed at the end of the block, so the copy has to keep the pixels
    // alive by itself.
    Picture kept;
    {
        const Picture decoded = PictureDecoder::decode(png);
        ASSERT_FALSE(decoded.empty());
        kept = decoded;
    }
    EXPECT_EQ(cairo_image_surface_get_format(kept.surface()), CAIRO_FORMAT_ARGB32);
    EXPECT_TRUE(kept.isOpaque());
    const RgbaImage pixels = RgbaImage::fromPicture(kept);
    EXPECT_EQ(pixels.pixelAt(0, 0), kRed);
    EXPECT_EQ(pixels.pixelAt(2, 1), kBlue);
    EXPECT_EQ(pixels.pixelAt(1, 1), kRed);
}

// A part of a file is the very pixels the whole file holds there (half-transparent ones as
// premultiplied as the whole's), cut to the picture; a part beside it is nothing.
TEST_F(RenderTextureDrawingTest, APartOfAFileHoldsTheWholePicturesPixelsThere) {
    // The channels change with column and row, so a part taken one pixel off differs. Alpha runs
    // from 0 to 244, which makes premultiplying matter.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 51),
                                     static_cast<std::uint8_t>(200 - x * y), static_cast<std::uint8_t>(x * 40 + y)});
    const std::string png = ImageEncoder::encodePng(rgba, 7, 5);
    const Picture whole = PictureDecoder::decode(png);
    const RgbaImage all = RgbaImage::fromPicture(whole);
    struct Case {
        PixelBox asked, decoded;
    };
    // Boxes are x, y, width, height. In the 7 x 5 picture {5, 3, 10, 10} keeps columns 5 to 6 and
    // rows 3 to 4, {-2, -1, 3, 3} keeps column 0 and rows 0 to 1, and x = 7 is past the last
    // column.
    const Case cases[] = {
        {{2, 1, 3, 2}, {2, 1, 3, 2}},
        {{0, 0, 7, 5}, {0, 0, 7, 5}},
        {{5, 3, 10, 10}, {5, 3, 2, 2}},
        {{-2, -1, 3, 3}, {0, 0, 1, 2}},
        {{7, 0, 2, 2}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The call narrows the box it is given to the part it decoded, so it gets a copy.
        PixelBox box = c.asked;
        const Picture part = PictureDecoder::decodePart(png, box);
        SCOPED_TRACE(std::to_string(c.asked.x) + "," + std::to_string(c.asked.y));
        if (c.decoded.width == 0) {
            EXPECT_TRUE(part.empty());
            continue;
        }
        ASSERT_EQ(box, c.decoded);
        ASSERT_EQ(part.width(), box.width);
        ASSERT_EQ(part.height(), box.height);
        // Cairo requires a flush before a surface's memory is read directly.
        cairo_surface_flush(part.surface());
        cairo_surface_flush(whole.surface());
        for (int y = 0; y < box.height; ++y) {
            const unsigned char* got = cairo_image_surface_get_data(part.surface()) +
                                       y * cairo_image_surface_get_stride(part.surface());
            // For {5, 3, 2, 2} the first row starts 3 strides down and 5 x 4 = 20 bytes in. Rows
            // are compared one by one because the strides of the two surfaces can differ.
            const unsigned char* want = cairo_image_surface_get_data(whole.surface()) +
                                        (y + box.y) * cairo_image_surface_get_stride(whole.surface()) + box.x * 4;
            EXPECT_EQ(std::memcmp(got, want, static_cast<std::size_t>(box.width) * 4), 0) << "row " << y;
        }
    }
    PixelBox box{0, 0, 3, 3};
    // The asked rows come before the missing end, yet the damaged file is refused as a whole.
    EXPECT_TRUE(PictureDecoder::decodePart(png.substr(0, png.size() - 20), box).empty());
    box = PixelBox{1, 1, 2, 2};
    EXPECT_FALSE(PictureDecoder::decodePart(ImageEncoder::encodeJpeg(rgba, 7, 5), box).empty()) << "decoded whole, then cut";
    EXPECT_EQ(box, (PixelBox{1, 1, 2, 2}));
}
