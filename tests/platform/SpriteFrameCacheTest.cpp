/*
 * Writes small plist sheets and PNG headers into temporary resource folders, loads them through
 * the shared sprite frame cache and checks the frames and textures that come out. Sheet text is
 * put together from a frames part and a metadata part, so one frames part can be tried under
 * different format numbers. Frames hold their textures, so the removal test has to let go of
 * frames first, drain the autorelease pool, and only then sweep the texture cache. The last test
 * checks the animation cache for the same ownership: an entry outlives the pool that first held
 * it.
 */
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "engine/base/Log.h"
#include "engine/platform/Animation.h"
#include "engine/platform/AnimationCache.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "support/TempDirs.h"

using namespace eng;

namespace {
// Empties the autorelease pool when a test ends, also when a failed ASSERT leaves it early. The
// tests declare it first, so it is destroyed last, after the other locals have dropped their
// references.
struct PoolDrain {
    ~PoolDrain() { AutoreleasePool::instance().drain(); }
};

// Swallows log lines in tests that provoke load failures on purpose. The sink is global, so the
// destructor puts the default back for the tests that follow.
struct QuietLog {
    QuietLog() { setLogSink([](const std::string&) {}); }
    ~QuietLog() { setLogSink(nullptr); }
};

SpriteFrameCache& frames() { return SpriteFrameCache::instance(); }

// Both bodies are pasted in as they are, without escaping, so callers must pass well-formed key
// and value pairs.
std::string sheet(const std::string& framesBody, const std::string& metadataBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" +
           framesBody + "</dict>\n<key>metadata</key><dict>" + metadataBody + "</dict></dict></plist>\n";
}

// The height is stored as -24 while the test expects an original size of 34 x 24, so the reader
// has to drop the sign.
const char* const kFormat0 = R"(
  <key>coin.png</key><dict>
    <key>x</key><integer>2</integer><key>y</key><integer>4</integer>
    <key>width</key><integer>30</integer><key>height</key><integer>20</integer>
    <key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>
    <key>originalWidth</key><integer>34</integer><key>originalHeight</key><integer>-24</integer>
  </dict>)";

// Serves formats 1 and 2, which share these keys and differ in whether the rotated flag counts.
// The frame size is the upright 30 x 20 even for the rotated coin. The second frame gives the
// removal test a picture that nobody holds.
const char* const kFormat2 = R"(
  <key>coin.png</key><dict>
    <key>frame</key><string>{{2,4},{30,20}}</string>
    <key>offset</key><string>{1.5,-2}</string>
    <key>rotated</key><true/>
    <key>sourceColorRect</key><string>{{0,0},{30,20}}</string>
    <key>sourceSize</key><string>{34,24}</string>
  </dict>
  <key>plain.png</key><dict>
    <key>frame</key><string>{{40,0},{10,12}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{10,12}</string>
  </dict>)";

// Here textureRect has the turned size 20 x 30, while spriteSize has the upright 30 x 20. The
// expected rect is (2, 4, 30, 20): the origin from textureRect with the upright size.
const char* const kFormat3 = R"(
  <key>coin.png</key><dict>
    <key>aliases</key><array><string>coin_alias.png</string></array>
    <key>spriteOffset</key><string>{1.5,-2}</string>
    <key>spriteSize</key><string>{30,20}</string>
    <key>spriteSourceSize</key><string>{34,24}</string>
    <key>textureRect</key><string>{{2,4},{20,30}}</string>
    <key>textureRotated</key><true/>
  </dict>)";
}  // namespace

// All four formats describe the same coin, so a single set of expectations fits each of them and
// only the rotation differs by case.
TEST(SpriteFrameCache, ReadsEveryFrameDictionaryFormat) {
    PoolDrain drain;
    testkit::TempDirs dirs;
    dirs.writeResource("ui/coins.png", imagefixtures::pngHeader(128, 64));

    struct Case { const char* format; const char* body; bool rotated; };
    const Case cases[] = {
        {"0", kFormat0, false},
        {"1", kFormat2, false},  // format 1 has no rotation: the flag is ignored
        {"2", kFormat2, true},
        {"3", kFormat3, true},
    };
    for (const auto& c : cases) {
        // The same path is rewritten on each pass, so the cache must be emptied before loading, or
        // frames of the previous format could answer the lookups below.
        dirs.writeResource("ui/coins.plist",
                           sheet(c.body, std::string("<key>format</key><integer>") + c.format +
                                             "</integer><key>textureFileName</key><string>coins.png</string>"));
        frames().removeAll();
        frames().addSpriteFramesWithFile("ui/coins.plist");
        ASSERT_TRUE(frames().hasLoadedFile("ui/coins.plist")) << "format " << c.format;
        SpriteFrame* coin = frames().spriteFrameByName("coin.png");
        ASSERT_NE(coin, nullptr) << "format " << c.format;
        EXPECT_EQ(coin->name(), "coin.png");
        EXPECT_EQ(coin->rect(), Rect(2, 4, 30, 20)) << "format " << c.format;
        EXPECT_EQ(coin->isRotated(), c.rotated) << "format " << c.format;
        EXPECT_EQ(coin->offset(), Vec2(1.5f, -2)) << "format " << c.format;
        EXPECT_EQ(coin->originalSize(), Size(34, 24)) << "format " << c.format;
        ASSERT_NE(coin->texture(), nullptr);
        // The metadata says only coins.png. The key gains the folder of the plist: ui/ +
        // coins.png.
        EXPECT_EQ(coin->texture()->key(), "ui/coins.png");
        EXPECT_FALSE(coin->texture()->isPlaceholder());
        EXPECT_EQ(coin->texture()->contentSize(), Size(128, 64));
    }
    // The last sheet read was format 3, whose alias names the same picture.
    SpriteFrame* alias = frames().spriteFrameByName("coin_alias.png");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->rect(), Rect(2, 4, 30, 20));
    EXPECT_TRUE(alias->isRotated());
    EXPECT_EQ(frames().spriteFrameByName("unknown.png"), nullptr);
}

// Each picture has its own size (16, 8, 4 and 2 pixels square), so a size alone tells which file
// was taken.
TEST(SpriteFrameCache, FindsTheSheetTexture) {
    PoolDrain drain;
    QuietLog quiet;
    testkit::TempDirs dirs;
    dirs.writeResource("a/real.png", imagefixtures::pngHeader(16, 16));
    dirs.writeResource("b/named.png", imagefixtures::pngHeader(8, 8));
    dirs.writeResource("elsewhere/given.png", imagefixtures::pngHeader(4, 4));
    dirs.writeResource("c/sheet.png", imagefixtures::pngHeader(2, 2));
    // The smallest frame entry: offset, rotation and source size are left out, and the frame must
    // load all the same.
    const std::string frame = "<key>f</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    // Both names are given but other.png is never written. Taking textureFileName first would
    // produce the key a/other.png and fail the check.
    dirs.writeResource("a/s.plist", sheet(frame, "<key>format</key><integer>2</integer>"
                                                 "<key>realTextureFileName</key><string>real.png</string>"
                                                 "<key>textureFileName</key><string>other.png</string>"));
    // Adding the plist folder blindly would give b/b/named.png, so a name that already resolves
    // has to be kept as it is.
    dirs.writeResource("b/s.plist", sheet(frame, "<key>format</key><integer>2</integer>"
                                                 "<key>textureFileName</key><string>b/named.png</string>"));
    dirs.writeResource("c/sheet.plist", sheet(frame, "<key>format</key><integer>2</integer>"));
    // Neither metadata nor a matching d/s.png names a texture here, which leaves the path passed
    // by the caller as the only source.
    dirs.writeResource("d/s.plist", sheet(frame, "<key>format</key><integer>2</integer>"));

    struct Case { const char* plist; const char* textureKey; };
    const Case cases[] = {
        {"a/s.plist", "a/real.png"},      // the real name first, beside the plist
        {"b/s.plist", "b/named.png"},     // a name that carries its folder already
        {"c/sheet.plist", "c/sheet.png"}, // no metadata name: the plist's own name
    };
    for (const auto& c : cases) {
        frames().removeAll();
        frames().addSpriteFramesWithFile(c.plist);
        ASSERT_NE(frames().spriteFrameByName("f"), nullptr) << c.plist;
        EXPECT_EQ(frames().spriteFrameByName("f")->texture()->key(), c.textureKey) << c.plist;
    }
    frames().removeAll();
    // The explicit texture path counts from the resource root, not from the folder d of the plist.
    frames().addSpriteFramesWithFile("d/s.plist", "elsewhere/given.png");
    EXPECT_EQ(frames().spriteFrameByName("f")->texture()->contentSize(), Size(4, 4));
}

// Three ways to fail: the file is absent, the format number is unknown, or the frames key has no
// value. None may be marked as loaded, since that mark says the frames are there.
TEST(SpriteFrameCache, UnreadableSheetsAddNothing) {
    PoolDrain drain;
    QuietLog quiet;
    testkit::TempDirs dirs;
    dirs.writeResource("unknown.plist", sheet(kFormat2, "<key>format</key><integer>9</integer>"));
    dirs.writeResource("broken.plist", "<plist><dict><key>frames</key></dict></plist>");
    for (const char* plist : {"missing.plist", "unknown.plist", "broken.plist"}) {
        frames().addSpriteFramesWithFile(plist);
        EXPECT_FALSE(frames().hasLoadedFile(plist)) << plist;
    }
    // unknown.plist does contain a coin.png entry, so finding it would mean that the frames were
    // read in spite of the unknown format.
    EXPECT_EQ(frames().spriteFrameByName("coin.png"), nullptr);
}

TEST(SpriteFrameCache, RemovedFramesLoadAgainAndFreeTheirTexture) {
    PoolDrain drain;
    testkit::TempDirs dirs;
    dirs.writeResource("coins.png", imagefixtures::pngHeader(128, 64));
    dirs.writeResource("coins.plist", sheet(kFormat2, "<key>format</key><integer>2</integer>"));
    frames().addSpriteFramesWithFile("coins.plist");
    // References still waiting in the pool would make every frame look used. After the drain, only
    // the cache and explicit holders count.
    AutoreleasePool::instance().drain();

    // This reference stands for a sprite on screen. It keeps coin.png in use, while plain.png has
    // no owner but the cache.
    RefPtr<SpriteFrame> shown(frames().spriteFrameByName("coin.png"));
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName("coin.png"), shown.get());
    // Losing even one frame clears the loaded mark of its sheet. Otherwise the second load below
    // would have no reason to bring plain.png back.
    EXPECT_FALSE(frames().hasLoadedFile("coins.plist"));
    TextureCache::instance().removeUnusedTextures();
    EXPECT_NE(TextureCache::instance().textureForKey("coins.png"), nullptr) << "a shown frame holds it";

    frames().addSpriteFramesWithFile("coins.plist");
    EXPECT_NE(frames().spriteFrameByName("plain.png"), nullptr);

    // The order matters from here: drop the outside reference, remove the frames from the cache,
    // drain the pool so they are destroyed, then sweep the textures they were holding.
    shown.reset();
    frames().removeSpriteFramesFromFile("coins.plist");
    AutoreleasePool::instance().drain();
    EXPECT_EQ(frames().spriteFrameByName("coin.png"), nullptr);
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().textureForKey("coins.png"), nullptr);
}

TEST(AnimationCache, KeepsAnimationsByName) {
    PoolDrain drain;
    testkit::TempDirs dirs;
    SpriteFrame* frame = SpriteFrame::create("f", nullptr, Rect(0, 0, 2, 2));
    // The same frame is listed twice and must count twice, since an animation may repeat a
    // picture. That is why the size below is 2.
    Animation* spin = Animation::create({frame, frame}, 0.08f);
    AnimationCache::instance().addAnimation(spin, "spin");
    // The animation must be in the cache before this drain, because the pool would otherwise
    // release its last reference and leave spin dangling.
    AutoreleasePool::instance().drain();
    ASSERT_EQ(AnimationCache::instance().animationByName("spin"), spin);
    EXPECT_EQ(spin->frames().size(), 2u);
    EXPECT_EQ(AnimationCache::instance().animationByName("other"), nullptr);
    // The cache was the last known owner, so spin must not be dereferenced after this call.
    AnimationCache::instance().removeAnimationByName("spin");
    EXPECT_EQ(AnimationCache::instance().animationByName("spin"), nullptr);
}
