/*
 * Loads images through the shared texture cache and checks the size, key, path and identity of
 * what it returns. Pixel sizes come from the PNG or JPEG header, and an image that is missing or
 * undecodable gives a placeholder instead of null. Loading a name twice must return the same
 * texture, and a sweep removes the entries that are neither pinned nor held from outside. The
 * header reader is also called directly with damaged data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ImageFixtures.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageHeader.h"
#include "engine/platform/TextureCache.h"
#include "support/TempDirs.h"

using namespace eng;

namespace {
// Collects log lines while it lives. The sink keeps a pointer to this object, so the destructor
// must remove it before lines goes away.
struct CapturedLog {
    std::vector<std::string> lines;
    CapturedLog() { setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~CapturedLog() { setLogSink(nullptr); }
    // Counts lines, not occurrences: a line that contains the text twice adds 1.
    std::size_t countContaining(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
};

TextureCache& cache() { return TextureCache::instance(); }
}  // namespace

TEST(TextureCache, ReadsThePixelSizeFromPngAndJpegHeaders) {
    testkit::TempDirs dirs;
    struct Case { const char* name; std::string bytes; Size size; };
    const Case cases[] = {
        {"ui/button.png", imagefixtures::pngHeader(300, 200), {300, 200}},
        {"bg/real.jpg", imagefixtures::encodedJpeg(33, 17), {33, 17}},
        {"bg/progressive.jpg", imagefixtures::handMadeJpegHeader(640, 960), {640, 960}},
        // The content decides, not the extension.
        {"odd/actually_png.jpg", imagefixtures::pngHeader(5, 7), {5, 7}},
    };
    for (const auto& c : cases) {
        dirs.writeResource(c.name, c.bytes);
        Texture2D* texture = cache().addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_FALSE(texture->isPlaceholder()) << c.name;
        EXPECT_EQ(texture->contentSize(), c.size) << c.name;
        EXPECT_EQ(texture->key(), c.name);
        EXPECT_EQ(texture->fullPath(), dirs.resourceRoot() + c.name);
        EXPECT_EQ(cache().addImage(c.name), texture) << "second load reuses the texture";
        EXPECT_EQ(cache().textureForKey(c.name), texture);
    }
    // Four names were loaded twice each and the repeats add nothing. The exact number also needs a
    // cache that is empty when the test starts.
    EXPECT_EQ(cache().count(), 4u);
    EXPECT_EQ(cache().textureForKey("not/loaded.png"), nullptr);
}

TEST(TextureCache, UndecodableHeadersAreRejected) {
    const std::string png = imagefixtures::pngHeader(10, 10);
    const std::string jpeg = imagefixtures::handMadeJpegHeader(10, 10);
    // The explicit length is needed because the data contains zero bytes. Without the 12, the
    // string would end after its first 4 bytes.
    const std::string noFrame = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xDA\x00\x02", 12);
    const std::string zeroWidth = imagefixtures::pngHeader(0, 10);
    const std::string overlongSegment = std::string("\xFF\xD8\xFF\xE0\x7F\xFF\x00", 7);
    // A PNG holds its width in bytes 16 to 19 and its height in bytes 20 to 23, so cutting after
    // 20 bytes leaves a width without a height.
    const std::string cases[] = {"", "plain text", png.substr(0, 20), jpeg.substr(0, jpeg.size() - 6),
                                 noFrame, zeroWidth, overlongSegment, "\x89PNG"};
    for (const auto& bytes : cases) {
        Size size;
        EXPECT_FALSE(image::readPixelSize(bytes, size)) << bytes.size() << " bytes";
    }
}

// The three cases differ in cause and in where the size comes from, but callers see the same
// thing: a usable texture with an empty full path.
TEST(TextureCache, MissingOrBrokenImagesGetSizedPlaceholdersLoggedOnce) {
    testkit::TempDirs dirs;
    CapturedLog log;
    dirs.writeResource("broken.png", "this is no image");
    // The size must be registered before the first load, since the placeholder is made then and
    // reused afterwards.
    cache().setPlaceholderSize("MainUI/map.png", Size(1280, 1920));

    struct Case { const char* name; Size size; };
    const Case cases[] = {
        {"MainUI/map.png", {1280, 1920}},  // from the size table
        {"nowhere.png", {64, 64}},         // default size
        {"broken.png", {64, 64}},          // present but undecodable
    };
    for (const auto& c : cases) {
        Texture2D* texture = cache().addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_TRUE(texture->isPlaceholder()) << c.name;
        EXPECT_EQ(texture->contentSize(), c.size) << c.name;
        EXPECT_EQ(texture->fullPath(), "");
        EXPECT_EQ(cache().addImage(c.name), texture);
    }
    // Makes the next round create the placeholders anew. Each name is requested three times in all
    // and still gives one log line, so the record of reported names outlives the textures.
    cache().removeAllTextures();
    for (const auto& c : cases) cache().addImage(c.name);
    for (const auto& c : cases) EXPECT_EQ(log.countContaining(c.name), 1u) << c.name;

    cache().setDefaultPlaceholderSize(Size(8, 9));
    // Uses a name not loaded before, because a cached placeholder would be returned again instead
    // of being made with the new default.
    EXPECT_EQ(cache().addImage("other.png")->contentSize(), Size(8, 9));
}

TEST(TextureCache, RemoveUnusedKeepsPinnedAndHeldTextures) {
    testkit::TempDirs dirs;
    CapturedLog quiet;
    for (const char* name : {"held.png", "pinned.png", "unused.png"}) dirs.writeResource(name, imagefixtures::pngHeader(4, 4));
    RefPtr<Texture2D> held(cache().addImage("held.png"));
    // Pinning goes by name and may come before the texture exists.
    cache().pin("pinned.png");
    cache().addImage("pinned.png");
    cache().addImage("unused.png");
    cache().addImage("placeholder.png");

    // No pool is drained first, so an added image must have no owner but the cache for this sweep
    // to remove it. The unused placeholder goes in the same way as the real picture.
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey("held.png"), held.get());
    EXPECT_NE(cache().textureForKey("pinned.png"), nullptr);
    EXPECT_EQ(cache().textureForKey("unused.png"), nullptr);
    EXPECT_EQ(cache().textureForKey("placeholder.png"), nullptr);
    EXPECT_EQ(cache().count(), 2u);

    // Both protections are lifted, one by dropping the reference and one by unpinning, and the
    // same sweep now takes the rest.
    held.reset();
    cache().unpin("pinned.png");
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().count(), 0u);
}
