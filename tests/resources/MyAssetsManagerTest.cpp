// The updater against the loopback server: real zip packages, the real libcurl download and
// minizip unpacking on the worker, reports drained on the main thread one per frame.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "Frame/MyAssetsManagerHelper.h"
#include "Frame/PackageUnzipper.h"
#include "Frame/UpdaterMessageQueue.h"
#include "RecordingUpdaterDelegate.h"
#include "ResourcesFixture.h"
#include "engine/platform/UserDefault.h"

using testkit::Reply;
using testkit::ZipBuilder;

namespace {

// Downloads zip packages from the loopback server, or fails to, and checks what is reported,
// stored and left on disk. update() compares versions and starts a worker that downloads and
// unpacks; its messages wait in a queue that the main thread empties frame by frame into a
// recording delegate. Tests therefore run frames until the final report has come and the worker
// has stopped. Two stored values carry the state between runs: the installed version, and the
// version of a package downloaded but not yet installed. The PackageUnzipper tests call the
// unpacking step directly, without server or worker.
bool isSymlink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

class MyAssetsManagerTest : public ResourcesFixture {
protected:
    void SetUp() override {
        ResourcesFixture::SetUp();
        delegate = eng::RefPtr<RecordingUpdaterDelegate>(new RecordingUpdaterDelegate());
        // A new object starts with a count of one and RefPtr adds its own. Giving the first back
        // leaves the RefPtr as sole owner, so resetting it later really destroys the delegate.
        delegate->release();
    }
    void TearDown() override {
        // Ends the worker while the fixture below it still stands, because destroying the updater
        // cancels and joins the worker.
        updater.reset();
        ResourcesFixture::TearDown();
    }

    // Prepares an updater from version 7's package path without starting it, so a test can still
    // change files or settings before update(). An updater from an earlier call loses its
    // reference here.
    MyAssetsManager* makeUpdater(int next) {
        updater = MyAssetsManager::create(server.url(packagePath(7, next)), std::to_string(next), downloadFolder);
        updater->setDelegate(delegate.get());
        return updater.get();
    }
    // Needs both conditions: the worker can stop while its last message is still queued, and the
    // last message can arrive while the worker is still ending.
    bool runToEnd() {
        return framesUntil([this] { return delegate->finished() && !updater->isRunning(); });
    }
    static std::string stored(const char* key) { return eng::UserDefault::instance().getStringForKey(key); }

    eng::RefPtr<RecordingUpdaterDelegate> delegate;
    eng::RefPtr<MyAssetsManager> updater;
};

TEST_F(MyAssetsManagerTest, InstallsOnePackageAndReportsOnTheMainThreadOnly) {
    // Differs from the 701 on offer, which is what makes update() download. Equal versions end at
    // once, as a later test shows.
    eng::UserDefault::instance().setStringForKey("res_version_number", "700");
    // The folder has an entry ahead of the file inside it, because the unpacker does not create a
    // folder that has no entry.
    servePackage(7, 701, ZipBuilder()
                             .folder("img")
                             .file("img/a.png", std::string(300, 'a'))
                             .file("b.txt", "bee"));
    makeUpdater(701)->update();
    // The worker may already have ended here, so whether it still runs is not asked; its
    // reports below show that it ran.
    ASSERT_TRUE(runToEnd());

    EXPECT_EQ(delegate->reports.back().kind, "success");
    EXPECT_TRUE(delegate->of("error").empty());
    // Compared report by report, so a single call made from the worker would show.
    for (const auto& r : delegate->reports) EXPECT_EQ(r.thread, std::this_thread::get_id());
    const auto progress = delegate->of("progress");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().value, 100);

    EXPECT_EQ(testkit::readFile(downloadFolder + "img/a.png"), std::string(300, 'a'));
    EXPECT_EQ(testkit::readFile(downloadFolder + "b.txt"), "bee");
    EXPECT_EQ(stored("res_version_number"), "701");
    // This value marks a package that is downloaded but not installed, so a finished install
    // leaves it empty.
    EXPECT_EQ(stored("downloaded-version-code"), "");
    EXPECT_FALSE(fileExists(updater->temporaryPackagePath()));
    // The download folder is searched first, so an installed file is found ahead of one with the
    // same name elsewhere.
    EXPECT_EQ(eng::FileUtils::instance().searchPaths().front(), downloadFolder);
    EXPECT_EQ(eng::FileUtils::instance().fullPathForFilename("b.txt"), downloadFolder + "b.txt");

    // The store was flushed: a new process sees the version.
    eng::UserDefault::instance().reloadForTests();
    EXPECT_EQ(stored("res_version_number"), "701");
}

TEST_F(MyAssetsManagerTest, SmallPackageShowsByteProgressTexts) {
    // Stored, not deflated: the archive of one short file stays a few hundred bytes.
    servePackage(7, 701, ZipBuilder().file("a.txt", "x"));
    // Builds the same archive again to learn its length. For 120 bytes the final text would be
    // "120.0b/120.0b".
    const std::string size = std::to_string(ZipBuilder().file("a.txt", "x").bytes().size());
    makeUpdater(701)->update();
    ASSERT_TRUE(runToEnd());
    const auto progress = delegate->of("progress");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().text, size + ".0b/" + size + ".0b");
}

// update() is not called here. The messages are put in the queue by hand, so the number of reports
// depends on the frames alone.
TEST_F(MyAssetsManagerTest, DrainsOneMessagePerFrame) {
    MyAssetsManager* u = makeUpdater(701);
    u->messageQueue().send(UpdaterMessage::progress(10, "a"));
    u->messageQueue().send(UpdaterMessage::progress(20, "b"));
    u->messageQueue().send(UpdaterMessage::error(kUpdaterNetwork));
    eng::Director::instance().runFrame();
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].value, 10);
    eng::Director::instance().runFrame();
    eng::Director::instance().runFrame();
    // Three frames for three messages, delivered in the order they were sent, with the error last.
    ASSERT_EQ(delegate->reports.size(), 3u);
    EXPECT_EQ(delegate->reports[2].kind, "error");
}

TEST_F(MyAssetsManagerTest, SameStoredVersionReportsNoNewVersionWithoutDownloading) {
    eng::UserDefault::instance().setStringForKey("res_version_number", "701");
    makeUpdater(701)->update();
    // No worker is started: the answer is queued by update() itself and arrives with a later
    // frame.
    EXPECT_FALSE(updater->isRunning());
    // The folder still joins the search paths, because the files of the installed version are
    // needed without a download too.
    EXPECT_EQ(eng::FileUtils::instance().searchPaths().front(), downloadFolder);
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].kind, "error");
    EXPECT_EQ(delegate->reports[0].value, kUpdaterNoNewVersion);
    EXPECT_EQ(server.count("downloadrs"), 0u);
}

TEST_F(MyAssetsManagerTest, CorruptPackageIsRecordedAsDownloadedThenFailsToUnpack) {
    eng::UserDefault::instance().setStringForKey("res_version_number", "700");
    // The transfer itself succeeds, so the failure belongs to the unpacking step.
    server.reply(packagePath(7, 701), Reply::bytes("this is not a zip archive at all"));
    makeUpdater(701)->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(delegate->reports.back().kind, "error");
    EXPECT_EQ(delegate->reports.back().value, kUpdaterUncompress);
    EXPECT_EQ(stored("res_version_number"), "700");
    // The installed version stays at 700 while 701 is noted as downloaded. The second half of the
    // test relies on this pair.
    EXPECT_EQ(stored("downloaded-version-code"), "701");

    // A second updater of the same version unpacks the stored file again without downloading.
    delegate->reports.clear();
    // The reports had to be emptied first, or runToEnd would take the first run's error for the
    // end of this one.
    makeUpdater(701)->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(delegate->reports.back().value, kUpdaterUncompress);
    // Still one request after two runs: the second worked from the stored file.
    EXPECT_EQ(server.count("downloadrs"), 1u);
}

// The body of a 404 answer is saved like a package, so the error reported is the one for unpacking
// and not the one for the network.
TEST_F(MyAssetsManagerTest, ErrorPageFailsAtUnpacking) {
    server.reply(packagePath(7, 701), Reply::text("<html>not found</html>", 404));
    makeUpdater(701)->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(delegate->reports.back().value, kUpdaterUncompress);
}

TEST_F(MyAssetsManagerTest, EntryLeavingTheFolderFailsThePackage) {
    eng::UserDefault::instance().setStringForKey("res_version_number", "700");
    // Entries are unpacked in this order and unpacking stops at the bad one. What was written
    // before it stays, and the version is not raised.
    servePackage(7, 701, ZipBuilder().file("first.txt", "1").file("../escaped.txt", "x").file("last.txt", "3"));
    makeUpdater(701)->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(delegate->reports.back().value, kUpdaterUncompress);
    EXPECT_FALSE(fileExists(dirs.writablePath() + "escaped.txt"));
    EXPECT_TRUE(fileExists(downloadFolder + "first.txt"));  // written before the bad entry
    EXPECT_FALSE(fileExists(downloadFolder + "last.txt"));
    EXPECT_EQ(stored("res_version_number"), "700");
}

// A link planted where the download goes is never written through: the file it points to
// stays as it was, and the package is written afresh in the folder and installed.
TEST_F(MyAssetsManagerTest, ALinkPlantedAtThePackageNameIsNotFollowed) {
    // Both names the download uses: the finished package and the partial file it has before it is
    // complete.
    for (const std::string& name : {std::string(MyAssetsManager::kTemporaryPackageName),
                                   std::string(MyAssetsManager::kTemporaryPackageName) + ".part"}) {
        SCOPED_TRACE(name);
        // Set again in each round, because the round before installed 701 and an equal version
        // would skip the download.
        eng::UserDefault::instance().setStringForKey("res_version_number", "700");
        const std::string outside = dirs.writablePath() + "outside.txt";
        testkit::writeFile(outside, "keep");
        servePackage(7, 701, ZipBuilder().file("b.txt", "bee"));
        // Created before the link, because the updater supplies the storage path where the link is
        // planted.
        makeUpdater(701);
        ASSERT_EQ(::symlink(outside.c_str(), (updater->getStoragePath() + name).c_str()), 0);
        updater->update();
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(delegate->reports.back().kind, "success");
        EXPECT_EQ(testkit::readFile(outside), "keep");
        EXPECT_EQ(testkit::readFile(downloadFolder + "b.txt"), "bee");
        // The name may be gone or be a plain file by now, but it must not be the link any more.
        EXPECT_FALSE(isSymlink(updater->getStoragePath() + name));
        EXPECT_FALSE(fileExists(updater->getStoragePath() + MyAssetsManager::kTemporaryPackageName + ".part"));
        // Each round starts without an updater or old reports, so an earlier success cannot end
        // the next wait.
        updater.reset();
        delegate->reports.clear();
    }
}

TEST_F(MyAssetsManagerTest, ServerClosingMidDownloadIsANetworkFailure) {
    eng::UserDefault::instance().setStringForKey("res_version_number", "700");
    Reply cut = Reply::dropped();
    // The first 100 bytes of an archive, after which the server closes the connection.
    cut.body = ZipBuilder().file("a.txt", std::string(5000, 'a')).bytes().substr(0, 100);
    server.reply(packagePath(7, 701), cut);
    makeUpdater(701)->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(delegate->reports.back().kind, "error");
    EXPECT_EQ(delegate->reports.back().value, kUpdaterNetwork);
    // With no version noted as downloaded, a later run would fetch the package again instead of
    // unpacking a fragment.
    EXPECT_EQ(stored("downloaded-version-code"), "");
    EXPECT_EQ(stored("res_version_number"), "700");
    // A cut download never takes the package's name.
    EXPECT_FALSE(fileExists(updater->temporaryPackagePath()));
    EXPECT_FALSE(fileExists(updater->temporaryPackagePath() + ".part"));
}

TEST_F(MyAssetsManagerTest, RefusedConnectionIsANetworkFailure) {
    // Nothing listens on an unused port, so the connection is refused at once. The address still
    // has to end in .zip, or update() would not start at all.
    updater = MyAssetsManager::create("http://127.0.0.1:" + std::to_string(testkit::TestServer::unusedPort()) +
                                          "/downloadrs?filename=700/701.zip",
                                      "701", downloadFolder);
    updater->setDelegate(delegate.get());
    updater->update();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(delegate->reports.back().value, kUpdaterNetwork);
}

TEST_F(MyAssetsManagerTest, MissingStorageFolderCannotCreateThePackageFile) {
    // The parent folder does not exist either. The path is given without a closing slash, and the
    // updater adds one, as checked below.
    updater = MyAssetsManager::create(server.url(packagePath(7, 701)), "701", dirs.writablePath() + "none/deeper");
    updater->setDelegate(delegate.get());
    EXPECT_EQ(updater->getStoragePath(), dirs.writablePath() + "none/deeper/");
    updater->update();
    ASSERT_TRUE(runToEnd());
    // The package file cannot be opened for writing, which has an error of its own, apart from
    // network and unpacking.
    EXPECT_EQ(delegate->reports.back().value, kUpdaterCreateFile);
}

TEST_F(MyAssetsManagerTest, SecondUpdateWhileRunningDoesNothing) {
    servePackage(7, 701, ZipBuilder().file("a.txt", "a"));
    // The delay of 0.3 s keeps the first transfer open while the second update() and the version
    // check are made.
    server.reply(packagePath(7, 701), Reply::bytes(ZipBuilder().file("a.txt", "a").bytes()).after(0.3));
    makeUpdater(701)->update();
    updater->update();
    // The worker owns the transfer now: a version check must leave it alone.
    ASSERT_TRUE(server.waitForRequests("downloadrs", 1));
    EXPECT_FALSE(updater->checkUpdate());
    ASSERT_TRUE(runToEnd());
    // One request and one success: the second call neither started a download of its own nor
    // disturbed the first.
    EXPECT_EQ(server.count("downloadrs"), 1u);
    EXPECT_EQ(delegate->of("success").size(), 1u);
    EXPECT_TRUE(delegate->of("error").empty());
}

TEST_F(MyAssetsManagerTest, MissingOrNonZipUrlStartsNothing) {
    // An empty address and one that does not end in .zip. Both are turned down before a worker is
    // started.
    for (const char* url : {"", "http://127.0.0.1/file.txt"}) {
        updater = MyAssetsManager::create(url, "701", downloadFolder);
        updater->setDelegate(delegate.get());
        updater->update();
        EXPECT_FALSE(updater->isRunning());
    }
    // Gives a report queued by mistake several chances to be delivered.
    for (int i = 0; i < 5; ++i) eng::Director::instance().runFrame();
    EXPECT_TRUE(delegate->reports.empty());
}

TEST_F(MyAssetsManagerTest, DestroyedWhileDownloadingCancelsTheWorkerAndReportsNothing) {
    // Held back for 2 s, longer than the limit below, so the transfer cannot finish by itself in
    // time.
    server.reply(packagePath(7, 701), Reply::bytes(ZipBuilder().file("a.txt", "a").bytes()).after(2.0));
    makeUpdater(701)->update();
    ASSERT_TRUE(server.waitForRequests("downloadrs", 1));
    const auto before = std::chrono::steady_clock::now();
    updater.reset();  // the last reference: cancel and join
    // A reference still waiting in the autorelease pool is dropped here, inside the timed span, so
    // the destruction is part of what is measured.
    eng::AutoreleasePool::instance().drain();
    // Under the 2 s delay: destroying the updater must break the transfer off and not wait for the
    // answer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
    for (int i = 0; i < 10; ++i) eng::Director::instance().runFrame();
    EXPECT_TRUE(delegate->reports.empty());
}

TEST_F(MyAssetsManagerTest, DestroyedDelegateIsNeverCalled) {
    eng::UserDefault::instance().setStringForKey("res_version_number", "701");
    makeUpdater(701)->update();  // queues "no new version"
    // The order matters: the message is already queued when the delegate goes, and the frames
    // below drain it with no delegate left.
    delegate.reset();
    for (int i = 0; i < 3; ++i) eng::Director::instance().runFrame();
    SUCCEED();  // reaching here under the sanitizer build is the check
}

TEST(PackageUnzipper, FolderEntriesComeFirstAndFilesAreNeverLinks) {
    testkit::TempDirs dirs;
    // Ends in a slash, since entry names are appended to it directly.
    const std::string folder = dirs.writablePath() + "Res/";
    ASSERT_TRUE(PackageUnzipper::createDirectory(folder));
    EXPECT_TRUE(PackageUnzipper::createDirectory(folder));  // already there
    // A link planted where a package file goes is replaced by a plain file, not followed.
    const std::string outside = dirs.writablePath() + "outside.txt";
    ASSERT_TRUE(testkit::writeFile(outside, "keep"));
    ASSERT_EQ(::symlink(outside.c_str(), (folder + "b.txt").c_str()), 0);
    const std::string zip = dirs.writablePath() + "p.zip";
    // The folders d and d/e have entries of their own before the file inside them, so each exists
    // when it is needed.
    ASSERT_TRUE(ZipBuilder().folder("d").folder("d/e").file("d/e/a.txt", "A").file("b.txt", "B").write(zip));
    ASSERT_TRUE(PackageUnzipper(zip, folder).unpack());
    EXPECT_EQ(testkit::readFile(folder + "d/e/a.txt"), "A");
    EXPECT_EQ(testkit::readFile(folder + "b.txt"), "B");
    EXPECT_FALSE(isSymlink(folder + "b.txt"));
    // The link was replaced and its target left as it was. Writing through the link would have
    // turned this into "B".
    EXPECT_EQ(testkit::readFile(outside), "keep");
}

TEST(PackageUnzipper, RefusedNamesFailThePackage) {
    testkit::TempDirs dirs;
    const std::string folder = dirs.writablePath() + "Res/";
    ASSERT_TRUE(PackageUnzipper::createDirectory(folder));
    // Two ways up with "..", one with a backslash, an absolute path and a drive letter. From Res/,
    // "d/../../up.txt" comes out at up.txt beside Res, the same place as "../up.txt".
    for (const char* bad : {"../up.txt", "d/../../up.txt", "..\\up.txt", "/tmp/abs-entry.txt", "C:up.txt"}) {
        SCOPED_TRACE(bad);
        const std::string zip = dirs.writablePath() + "bad.zip";
        ASSERT_TRUE(ZipBuilder().file(bad, "x").write(zip));
        // Refused through the result of unpack(). The checks after the loop make sure that nothing
        // was written outside before the refusal.
        EXPECT_FALSE(PackageUnzipper(zip, folder).unpack());
    }
    EXPECT_FALSE(eng::FileUtils::instance().isFileExist(dirs.writablePath() + "up.txt"));
    EXPECT_FALSE(eng::FileUtils::instance().isFileExist("/tmp/abs-entry.txt"));
}

TEST(PackageUnzipper, ALinkToAFolderElsewhereFailsThePackage) {
    testkit::TempDirs dirs;
    const std::string folder = dirs.writablePath() + "Res/";
    const std::string outside = dirs.writablePath() + "outside";
    ASSERT_TRUE(PackageUnzipper::createDirectory(folder));
    ASSERT_TRUE(PackageUnzipper::createDirectory(outside));
    // Res/d now leads to the outside folder, so a path that looks as if it lay in Res would end up
    // there.
    ASSERT_EQ(::symlink(outside.c_str(), (folder + "d").c_str()), 0);
    // The link is met as the folder entry itself, as the parent of a file and as the parent of a
    // folder.
    const struct {
        const char* what;
        ZipBuilder zip;
    } cases[] = {
        {"the link as a folder entry", ZipBuilder().folder("d").file("d/a.txt", "A")},
        {"a file below the link", ZipBuilder().file("d/a.txt", "A")},
        {"a folder below the link", ZipBuilder().folder("d/e")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string zip = dirs.writablePath() + "p.zip";
        ASSERT_TRUE(c.zip.write(zip));
        EXPECT_FALSE(PackageUnzipper(zip, folder).unpack());
        EXPECT_FALSE(eng::FileUtils::instance().isFileExist(outside + "/a.txt"));
        EXPECT_FALSE(eng::FileUtils::instance().isDirectoryExist(outside + "/e"));
    }
    // A link in place of a folder is left standing and fails the package, unlike the link in place
    // of a file above, which is replaced.
    EXPECT_TRUE(isSymlink(folder + "d"));
}

// The archive has no entry for nofolder, and the unpacker does not create it for the file's sake.
// A package must list its folders.
TEST(PackageUnzipper, FileInMissingFolderFails) {
    testkit::TempDirs dirs;
    const std::string zip = dirs.writablePath() + "p.zip";
    ASSERT_TRUE(ZipBuilder().file("nofolder/a.txt", "A").write(zip));
    EXPECT_FALSE(PackageUnzipper(zip, dirs.writablePath()).unpack());
}

}  // namespace
