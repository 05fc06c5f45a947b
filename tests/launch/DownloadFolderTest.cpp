// The download folder "Res": emptied when its stored resource version is missing or older than
// the build's (version number x 100), kept otherwise, and first in the search paths either way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Frame/Globals.h"
#include "LaunchFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"

namespace fs = std::filesystem;

using DownloadFolderTest = LaunchFixture;

TEST_F(DownloadFolderTest, StoredVersionDecidesWhetherTheFolderIsEmptied) {
    struct Case {
        const char* stored;  // null: first run
        bool emptied;
    };
    // With build 54 the threshold is 54 x 100 = 5400. A stored 5300 is older and empties the
    // folder, 5400 is equal and keeps it, and 6000 is newer and keeps it too. Text that is no
    // number counts as outdated.
    const Case cases[] = {{nullptr, true}, {"5300", true}, {"", true}, {"garbage", true},
                          {"5400", false}, {"6000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(first run)");
        eng::UserDefault& store = eng::UserDefault::instance();
        // The previous case left a version behind; without removing it, a null case would not be a
        // first run.
        store.removeValueForKey("res_version_number");
        if (c.stored) store.setStringForKey("res_version_number", c.stored);
        store.flush();
        // This file is the witness: whether it survives tells if the folder was emptied.
        const std::string old = writeDownloaded("Images/old.png", "old");
        // Two known entries show that the download folder is put in front of the existing paths
        // instead of replacing them.
        eng::FileUtils::instance().setSearchPaths({"first", "second"});
        GLOBAL_VERSION_NUMBER = 54;

        // Emptying prints a listing of the folder, captured here only to keep it out of the test
        // output.
        testing::internal::CaptureStdout();
        app.createDownDir();
        testing::internal::GetCapturedStdout();

        EXPECT_EQ(fs::exists(old), !c.emptied);
        EXPECT_TRUE(fs::is_directory(downloadFolder()));
        if (c.emptied) {
            EXPECT_TRUE(fs::is_empty(downloadFolder()));
        }
        // The stored version survives a restart of the store.
        store.reloadForTests();
        // An emptied folder is stamped with the build's 5400, while a kept one leaves its stamp
        // alone, so 6000 is not lowered.
        EXPECT_EQ(store.getStringForKey("res_version_number"), c.emptied ? "5400" : c.stored);
        const auto paths = eng::FileUtils::instance().searchPaths();
        // Stops here if paths are absent, before the indexing below.
        ASSERT_GE(paths.size(), 3u);
        EXPECT_EQ(paths[0], downloadFolder() + "/");
        EXPECT_EQ(paths[1], folders.resourceRoot() + "first/");
        EXPECT_EQ(paths[2], folders.resourceRoot() + "second/");
        // The next case must start without this folder's remains.
        fs::remove_all(downloadFolder());
    }
}

TEST_F(DownloadFolderTest, FirstRunCreatesTheFolder) {
    // Set by hand because createDownDir() is called directly, without the launch step that reads
    // the version from the configuration.
    GLOBAL_VERSION_NUMBER = 54;
    ASSERT_FALSE(fs::exists(downloadFolder()));
    app.createDownDir();
    EXPECT_TRUE(fs::is_directory(downloadFolder()));
    // The saved path has no trailing slash, unlike the search path entry for the same folder.
    EXPECT_EQ(pathToSave, downloadFolder());
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("res_version_number"), "5400");
}

TEST_F(DownloadFolderTest, NestedFoldersEmptiedWithOneWelcomePerFolder) {
    writeDownloaded("top.txt", "1");
    writeDownloaded("a/one.txt", "2");
    writeDownloaded("a/b/two.txt", "3");
    // An empty folder has to be visited and removed as well.
    fs::create_directories(downloadFolder() + "/c");
    // Links inside the folder go, what they point at stays.
    const std::string outside = folders.base() + "keep";
    testkit::writeFile(outside + "/precious.txt", "keep me");
    // A link to a folder must be deleted as an entry, not entered. Following it would delete
    // precious.txt and play a fifth welcome.
    fs::create_directory_symlink(outside, downloadFolder() + "/linkToFolder");
    fs::create_symlink(outside + "/precious.txt", downloadFolder() + "/a/linkToFile");

    testing::internal::CaptureStdout();
    GLOBAL_VERSION_NUMBER = 54;
    app.createDownDir();
    const std::string listing = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(fs::is_directory(downloadFolder()));
    EXPECT_TRUE(fs::is_empty(downloadFolder()));
    EXPECT_TRUE(fs::exists(outside + "/precious.txt"));
    // Res, a, a/b and c: the welcome effect once for each folder visited.
    const auto effects = eng::SoundEngine::instance().effectPaths();
    EXPECT_EQ(effects, std::vector<std::string>(4, "Music/welcome.wav"));
    // Folders end in "/", entries are indented by their depth.
    for (const char* line : {"top.txt\n", "a/\n", "    one.txt\n", "    b/\n", "        two.txt\n", "c/\n",
                             "linkToFolder\n", "    linkToFile\n"})
        EXPECT_NE(listing.find(line), std::string::npos) << line << " in\n" << listing;
}

TEST_F(DownloadFolderTest, SoundSwitchOffEmptiesSilently) {
    // The switch silences only the sound; the emptying itself must go on.
    eng::UserDefault::instance().setBoolForKey("gameSoundSwitch_bool_key", false);
    writeDownloaded("a/one.txt", "1");
    GLOBAL_VERSION_NUMBER = 54;
    testing::internal::CaptureStdout();
    app.createDownDir();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::is_empty(downloadFolder()));
    EXPECT_TRUE(eng::SoundEngine::instance().effects().empty());
}

TEST_F(DownloadFolderTest, FolderThatCannotBeOpenedIsReported) {
    testing::internal::CaptureStderr();
    // Calls the walk directly at depth 0 on a path that was never created. It has to report the
    // failure on stderr and return.
    app.dfsFolder(folders.writablePath() + "missing", 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot open directory: " + folders.writablePath() + "missing\n"), std::string::npos);
}

TEST_F(DownloadFolderTest, WorkingFolderStaysWhereItWas) {
    // The working folder belongs to the whole process, so a walk that changed it would upset later
    // relative paths. Three nested levels make an incomplete return visible.
    const fs::path before = fs::current_path();
    writeDownloaded("a/b/c/deep.txt", "1");
    GLOBAL_VERSION_NUMBER = 54;
    testing::internal::CaptureStdout();
    app.createDownDir();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(fs::is_empty(downloadFolder()));
}
