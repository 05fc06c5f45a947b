// The loading screen: update passes through the real updater against the loopback server, the
// progress and error texts, tips, the sample card, the tiles, the tables and the target scene.

#include "Frame/DataTableLoader.h"
#include "Frame/MyListener.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SampleDraw.h"
#include "Frame/TransitionLayer.h"
#include "Frame/TransitionTargets.h"
#include "Frame/UserInfo.h"
#include "LoadingFiles.h"
#include "ResourcesFixture.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "support/SceneQuery.h"

using testkit::Reply;
using testkit::ZipBuilder;

namespace {

// These tables are globals that outlive a test, and the loader keeps a card table that is already
// there. Without the reset a test would see the cards of the one before it.
void clearTables() {
    for (auto* global : {&propsGlobal_array, &productGlobal_array, &mallGlobal_array, &posGlobal_array,
                         &cardGlobal_array, &skillGlobal_array})
        global->reset();
    dataGlobal_dic.reset();
    languageGlobal_dic.reset();
}

// The set-up stores version 700 and leaves the server's version at 0. The walk of versions offers
// a package only while the stored number is below the server's, so a test that wants downloads
// must raise serverResVersion_int before it calls open().
class TransitionLayerTest : public ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        // Fixes the clock at a known instant. TearDown returns to wall time, or the setting would
        // reach later tests.
        eng::Clock::setNowForTests(1700000000000LL);
        GLOBAL_VERSION_NUMBER = 7;
        GLOBAL_CHANNEL_MARK = "test";
        plat_versions_string.clear();
        serverResVersion_int = 0;
        // 700 is the app version 7 times 100, the same product packagePath() uses for the folder,
        // so the first package on offer is 701.
        eng::UserDefault::instance().setStringForKey("res_version_number", "700");
        eng::FileUtils::instance().addSearchPath(downloadFolder, true);
        clearTables();
        UserInfo::releaseUserInfo();
        // The hook captures this fixture, so TearDown must clear it before the fixture dies. The
        // tag lets boardMapShown() recognise the scene later.
        MyListener::sharedListener()->links.boardMapScene = [this] {
            ++boardMapsOpened;
            eng::Scene* scene = eng::Scene::create();
            scene->setTag(kBoardMapTag);
            return scene;
        };
        loadingfiles::writeTips(dirs, {"tip A", "tip B", "tip C"});
        // Card 7 is the one meant to be drawn as the sample: it has five stars and gets a picture
        // below, while card 1 has two stars and no picture.
        loadingfiles::writeTable(dirs, "WorldUI/MainUIPKP.pvr.ccz",
                                 R"([{"id":1,"star":2,"attack":5,"hp":6},{"id":7,"star":5,"attack":40,"hp":55}])");
        dirs.writeResource("OtherPic/CardPic/card7.pvr.ccz", loadingfiles::png(200, 300));
        loadingfiles::writeTable(dirs, "WorldUI/MainUIPSJ.pvr.ccz", R"({"maxLevel":"80"})");
    }
    // Drops the hook first, so that work the base class still drains cannot reach this fixture
    // through it. The base comes last because it takes down the scene and the pools.
    void TearDown() override {
        MyListener::sharedListener()->links.boardMapScene = nullptr;
        clearTables();
        UserInfo::releaseUserInfo();
        eng::Clock::useWallTime();
        ResourcesFixture::TearDown();
    }

    // Steps one frame after the replacement, so that the search runs on the new scene. Returns
    // null if no layer is found there. The pointer is borrowed: a test that reads it after the
    // scene may have changed has to hold it in an eng::RefPtr.
    TransitionLayer* open(int target = TransitionTargets::kBoardMap) {
        eng::Director::instance().replaceScene(TransitionLayer::scene(target));
        eng::Director::instance().runFrame();
        auto found = testkit::findOfType<TransitionLayer>(testkit::runningScene());
        return found.empty() ? nullptr : found.front();
    }
    bool boardMapShown() const {
        eng::Scene* running = eng::Director::instance().runningScene();
        return running && running->getTag() == kBoardMapTag;
    }
    static std::string storedVersion() {
        return eng::UserDefault::instance().getStringForKey("res_version_number");
    }
    // Keeps the order in which the server lists the requests, so a comparison checks the sequence
    // of packages and not just the set.
    static std::vector<std::string> downloadQueries(const testkit::TestServer& s) {
        std::vector<std::string> queries;
        for (const auto& r : s.requestsTo("downloadrs")) queries.push_back(r.query);
        return queries;
    }

    static constexpr int kBoardMapTag = 4242;
    int boardMapsOpened = 0;
};

// Each package carries v/which.txt with its own number and one file of its own. The shared file
// must end as 703, which shows that the last package overwrote the earlier ones, and the three
// separate files show that no step was skipped.
TEST_F(TransitionLayerTest, ThreeVersionsAreInstalledInOrderThenTheTargetOpens) {
    serverResVersion_int = 703;
    for (int next : {701, 702, 703})
        servePackage(7, next, ZipBuilder().folder("v").file("v/which.txt", std::to_string(next)).file(
                                  "p" + std::to_string(next) + ".txt", "x"));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(framesUntil([this] { return boardMapShown(); }));

    EXPECT_EQ(downloadQueries(server), (std::vector<std::string>{"filename=700/701.zip", "filename=700/702.zip",
                                                                 "filename=700/703.zip"}));
    EXPECT_EQ(storedVersion(), "703");
    EXPECT_EQ(testkit::readFile(downloadFolder + "v/which.txt"), "703");
    for (const char* f : {"p701.txt", "p702.txt", "p703.txt"}) EXPECT_TRUE(fileExists(downloadFolder + f)) << f;
    // Nothing was unpacked into the writable folder itself.
    EXPECT_FALSE(fileExists(dirs.writablePath() + "p701.txt"));
    // The download folder has to be searched first, so that an installed file is found before one
    // of the same name in a later path.
    EXPECT_EQ(eng::FileUtils::instance().searchPaths().front(), downloadFolder);
    EXPECT_EQ(boardMapsOpened, 1);
}

// The first pass installs 701 and stores it; the second breaks off in the transfer of 702. Two
// requests in all mean that 703 is not tried after the failure, and the stored 701 means that the
// finished step is not lost.
TEST_F(TransitionLayerTest, NetworkFailureInTheSecondPassKeepsTheFirstPackage) {
    serverResVersion_int = 703;
    servePackage(7, 701, ZipBuilder().file("a.txt", "a"));
    Reply cut = Reply::dropped();
    cut.body = std::string(50, 'z');
    server.reply(packagePath(7, 702), cut);
    TransitionLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Waits for a text that is neither the check nor a progress report. Progress texts carry sizes
    // after their prefix, so they are told by find() returning 0, that is, by how they start.
    ASSERT_TRUE(framesUntil([layer] { return layer->statusLabel()->getString() != "检测更新资源..." &&
                                             layer->statusLabel()->getString().find("更新资源...") != 0; }));
    EXPECT_EQ(layer->statusLabel()->getString(), "更新网络连接失败,使用旧版资源加载中...");
    EXPECT_EQ(storedVersion(), "701");
    EXPECT_EQ(server.count("downloadrs"), 2u);
    ASSERT_TRUE(framesUntil([this] { return boardMapShown(); }));
}

// Here the transfer succeeds and the unpacking fails, hence a different text from that of a
// network failure. The version must stay at 700: if it moved to 701, the walk would no longer
// offer this package.
TEST_F(TransitionLayerTest, CorruptPackageShowsTheUpdateFailureAndLoadsOn) {
    serverResVersion_int = 701;
    server.reply(packagePath(7, 701), Reply::bytes("no zip here"));
    TransitionLayer* layer = open();
    ASSERT_TRUE(framesUntil([layer] { return layer->statusLabel()->getString() == "更新失败,使用旧版资源加载中..."; }));
    EXPECT_EQ(storedVersion(), "700");
    ASSERT_TRUE(framesUntil([this] { return boardMapShown(); }));
}

// The steps add up to 0.9 s (still checking), 1.05 s (loading), 2.85 s (not finished) and 3.15 s
// (finished). They bracket the two limits at 1 s and 3 s, so a change to either delay needs new
// steps here.
TEST_F(TransitionLayerTest, UpToDateStartsLoadingAfterOneSecondAndClosesTwoSecondsLater) {
    serverResVersion_int = 700;
    dirs.writeResource("WorldUI/MapBg/map1.pvr.ccz", loadingfiles::png(256, 256));
    dirs.writeResource("WorldUI/MapBg/map63.pvr.ccz", loadingfiles::png(256, 256));
    TransitionLayer* layer = open();
    // Holds the layer beyond the scene change, so that the reads of its state near the end stay
    // valid even if the board map has replaced it.
    eng::RefPtr<TransitionLayer> keep(layer);
    testkit::advanceSeconds(0.9);
    EXPECT_EQ(layer->statusLabel()->getString(), "检测更新资源...");
    testkit::advanceSeconds(0.15);
    EXPECT_EQ(layer->statusLabel()->getString(), "资源加载中...");
    // The counter reaches the full number of tiles although only two pictures were written, so a
    // missing tile still counts as dealt with.
    EXPECT_EQ(layer->tileCounter(), TransitionLayer::kTileCount);
    EXPECT_TRUE(eng::TextureCache::instance().isPinned("WorldUI/MapBg/map1.pvr.ccz"));
    EXPECT_TRUE(eng::TextureCache::instance().isPinned("WorldUI/MapBg/map63.pvr.ccz"));
    EXPECT_FALSE(eng::TextureCache::instance().isPinned("WorldUI/MapBg/map2.pvr.ccz"));  // missing: skipped
    testkit::advanceSeconds(1.8);
    EXPECT_FALSE(layer->isFinished());
    EXPECT_LT(layer->progressBar()->getPercentage(), 100);
    testkit::advanceSeconds(0.3);
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FLOAT_EQ(layer->progressBar()->getPercentage(), 100);
    testkit::advanceFrames(2);
    EXPECT_TRUE(boardMapShown());
    EXPECT_EQ(server.count("downloadrs"), 0u);
}

TEST_F(TransitionLayerTest, TablesLoadOnceExceptTheRuleTableAndCapsFollowTheLevel) {
    // The level must be set before the tables load, because the load also works out life and both
    // caps from it.
    UserInfo::shareSingleton()->level = 10;
    TransitionLayer::plistPayValue();
    ASSERT_TRUE(cardGlobal_array);
    EXPECT_EQ(cardGlobal_array->count(), 2u);
    ASSERT_TRUE(dataGlobal_dic);
    EXPECT_EQ(dataGlobal_dic->stringForKey("maxLevel"), "80");
    EXPECT_EQ(UserInfo::shareSingleton()->life, backBlood(10));
    EXPECT_EQ(UserInfo::shareSingleton()->cardCaps, backCardCaps(10));
    EXPECT_EQ(UserInfo::shareSingleton()->goodsCaps, backGoodsCaps(10));

    // A second visit: the card table is not read again, the rule table is.
    eng::Array* cards = cardGlobal_array.get();
    // The new card file holds one entry, so the same pointer and a count still at 2 show that it
    // was not read. The rule table moves from 80 to 90, which shows that it was.
    loadingfiles::writeTable(dirs, "WorldUI/MainUIPKP.pvr.ccz", R"([{"id":9,"star":5}])");
    loadingfiles::writeTable(dirs, "WorldUI/MainUIPSJ.pvr.ccz", R"({"maxLevel":"90"})");
    eng::FileUtils::instance().purgeCachedEntries();
    TransitionLayer::plistPayValue();
    EXPECT_EQ(cardGlobal_array.get(), cards);
    EXPECT_EQ(cardGlobal_array->count(), 2u);
    EXPECT_EQ(dataGlobal_dic->stringForKey("maxLevel"), "90");
}

// With target 77 the layer finishes at about 3 s like any other but opens nothing and stays in the
// running scene. Other tests open it with 77 too, which leaves the screen in place while they
// examine it.
TEST_F(TransitionLayerTest, UnknownTargetStaysAfterLoading) {
    TransitionLayer* layer = open(77);
    eng::RefPtr<TransitionLayer> keep(layer);
    testkit::advanceSeconds(3.5);
    EXPECT_TRUE(layer->isFinished());
    EXPECT_FALSE(boardMapShown());
    EXPECT_EQ(testkit::findOfType<TransitionLayer>(testkit::runningScene()).size(), 1u);
}

// Calls the callback directly, without a download. A percent of -1 must leave the bar at 50 while
// the text still moves on.
TEST_F(TransitionLayerTest, ProgressMovesTheBarAndUnknownSizesShowOnlyTheBytes) {
    TransitionLayer* layer = open(77);
    layer->onProgress(50, "1.5M/3.0M");
    EXPECT_FLOAT_EQ(layer->progressBar()->getPercentage(), 50);
    EXPECT_EQ(layer->statusLabel()->getString(), "更新资源...1.5M/3.0M");
    layer->onProgress(-1, "2.0kb");
    EXPECT_FLOAT_EQ(layer->progressBar()->getPercentage(), 50);
    EXPECT_EQ(layer->statusLabel()->getString(), "更新资源...2.0kb");
}

// Card 7 has attack 40 and hp 55 in the table, which gives the doubled 80 and 110. For "10" to be
// found exactly once, the label "110" must not count as a match for it.
TEST_F(TransitionLayerTest, SampleCardIsAStarFourCardWithItsPicture) {
    open(77);
    eng::Node* scene = testkit::runningScene();
    EXPECT_EQ(testkit::findByFrameName(scene, "OtherPic/CardPic/card7.pvr.ccz").size(), 1u);
    EXPECT_EQ(testkit::findByText(scene, "80").size(), 1u);   // attack x 2
    EXPECT_EQ(testkit::findByText(scene, "110").size(), 1u);  // life x 2
    EXPECT_EQ(testkit::findByText(scene, "10").size(), 1u);
}

// No LabelAtlas in the scene is taken as the sign that no card was drawn. The second half repeats
// this with an empty table, where there is nothing to choose from at all.
TEST_F(TransitionLayerTest, TableWithoutADrawableCardShowsNoCardAndDoesNotHang) {
    // Star 5 without a picture, and low stars only: the draw must end.
    loadingfiles::writeTable(dirs, "WorldUI/MainUIPKP.pvr.ccz", R"([{"id":3,"star":5},{"id":1,"star":2}])");
    open(77);
    EXPECT_TRUE(testkit::findByClass(testkit::runningScene(), "LabelAtlas").empty());
    loadingfiles::writeTable(dirs, "WorldUI/MainUIPKP.pvr.ccz", "[]");
    eng::FileUtils::instance().purgeCachedEntries();
    open(77);
    EXPECT_TRUE(testkit::findByClass(testkit::runningScene(), "LabelAtlas").empty());
}

TEST_F(TransitionLayerTest, TipsChangeEveryTwoAndAHalfSecondsAndNeverReadOutOfRange) {
    TransitionLayer* layer = open(77);
    const std::string first = layer->tipLabel()->getString();
    // Tip C is not accepted: for three tips the SampleDraw test expects index 1 even at 0.99, and
    // index 2 at 1.0.
    EXPECT_TRUE(first == "tip A" || first == "tip B") << first;
    // Six steps of 2.5 s run to 15 s, well past the end of loading, so the tips must go on
    // changing after that.
    for (int i = 0; i < 6; ++i) {
        testkit::advanceSeconds(2.5);
        const std::string tip = layer->tipLabel()->getString();
        EXPECT_TRUE(tip == "tip A" || tip == "tip B") << tip;
    }
    loadingfiles::writeTips(dirs, {});
    layer = open(77);
    EXPECT_EQ(layer->tipLabel()->getString(), "");
    // Goes past the 2.5 s interval, so that a tip change falls due while the list is empty.
    testkit::advanceSeconds(2.6);
    loadingfiles::writeTips(dirs, {"only"});
    eng::FileUtils::instance().purgeCachedEntries();
    layer = open(77);
    EXPECT_EQ(layer->tipLabel()->getString(), "only");
}

// The values fit a random number times the count less one, cut to a whole number. For three tips
// 0.99 gives 1.98 and so 1, while 1.0 gives 2, the last valid index; multiplying by the full count
// would give 3 there. No tips give -1, which a caller must check before it reads.
TEST(SampleDraw, IndicesStayInRange) {
    EXPECT_EQ(SampleDraw::tipIndex(0, 0.5f), -1);
    EXPECT_EQ(SampleDraw::tipIndex(1, 0.99f), 0);
    EXPECT_EQ(SampleDraw::tipIndex(3, 0.0f), 0);
    EXPECT_EQ(SampleDraw::tipIndex(3, 0.99f), 1);
    EXPECT_EQ(SampleDraw::tipIndex(3, 1.0f), 2);
    EXPECT_EQ(SampleDraw::sampleCard(nullptr, 0.5f, [](const eng::Dictionary&) { return true; }), nullptr);
}

TEST_F(TransitionLayerTest, ReviewBuildHidesTheBarButKeepsTipAndCard) {
    // The second entry joins the channel mark "test" and version 7 from the set-up, so the match
    // must also work behind another entry.
    plat_versions_string = "other,testv7";
    TransitionLayer* layer = open(77);
    EXPECT_FALSE(layer->progressBar()->isVisible());
    EXPECT_FALSE(layer->statusLabel()->isVisible());
    EXPECT_TRUE(layer->tipLabel()->isVisible());
    EXPECT_EQ(testkit::findByFrameName(testkit::runningScene(), "OtherPic/CardPic/card7.pvr.ccz").size(), 1u);
}

// The reply is held back for 2 s but leaving must take less than 1.5 s, so the screen cannot have
// waited for the download to end by itself.
TEST_F(TransitionLayerTest, LeavingWhileAPackageDownloadsStopsTheWorker) {
    serverResVersion_int = 701;
    server.reply(packagePath(7, 701), Reply::bytes(ZipBuilder().file("a.txt", "a").bytes()).after(2.0));
    open();
    testkit::advanceSeconds(1.05);  // the first pass starts its updater
    // Makes sure that the request is really under way before the scene goes; otherwise the test
    // could pass without a transfer to stop.
    ASSERT_TRUE(server.waitForRequests("downloadrs", 1));
    eng::Director::instance().replaceScene(eng::Scene::create());
    const auto before = std::chrono::steady_clock::now();
    testkit::advanceFrames(2);  // the screen and its updater go
    eng::AutoreleasePool::instance().drain();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
    EXPECT_TRUE(testkit::findOfType<TransitionLayer>(testkit::runningScene()).empty());
    // Gives late messages a few frames to arrive. None may store a version or open the target.
    testkit::advanceFrames(5);
    EXPECT_EQ(storedVersion(), "700");
    EXPECT_FALSE(boardMapShown());
}

}  // namespace
