/*
 * Checks file lookup, reading and writing against real files in temporary folders. The tests go
 * through one shared FileUtils, which carries its search paths, cached lookups and writable folder
 * from one call to the next, so the order of steps within a test matters. Each test therefore
 * builds its TempDirs first and takes expected paths from it. Lookups walk the search folders from
 * front to back, while writes and removals with relative names work below the writable folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/platform/FileUtils.h"
#include "support/TempDirs.h"

using eng::FileUtils;

namespace {
FileUtils& files() { return FileUtils::instance(); }
}  // namespace

TEST(FileUtils, SearchPathsAreTriedInOrderWithTheRootLast) {
    testkit::TempDirs dirs;
    const std::string extra = dirs.base() + "extra/";
    dirs.writeResource("a/both.txt", "a");
    dirs.writeResource("b/both.txt", "b");
    dirs.writeResource("b/onlyB.txt", "b");
    dirs.writeResource("rootOnly.txt", "root");
    dirs.writeResource("both.txt", "root");
    // These copies exist from the start, yet the first lookups must not find them, because their
    // folder joins the search only further down.
    testkit::writeFile(extra + "both.txt", "extra");
    testkit::writeFile(extra + "rootOnly.txt", "extra");

    // Relative folders are taken below the resource root and gain a missing trailing slash, so "a"
    // is listed as the root plus "a/". The root itself is appended although the call does not name
    // it.
    files().setSearchPaths({"a", "b/"});
    EXPECT_EQ(files().searchPaths(),
              (std::vector<std::string>{dirs.resourceRoot() + "a/", dirs.resourceRoot() + "b/", dirs.resourceRoot()}));

    struct Case { const char* step; const char* name; std::string expected; };
    const Case before[] = {
        {"a before b", "both.txt", dirs.resourceRoot() + "a/both.txt"},
        {"b when a lacks it", "onlyB.txt", dirs.resourceRoot() + "b/onlyB.txt"},
        {"root as last resort", "rootOnly.txt", dirs.resourceRoot() + "rootOnly.txt"},
        {"missing", "none.txt", ""},
    };
    for (const auto& c : before) EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.step;

    // An absolute folder put in front wins over every other one, the rest keep their order.
    files().addSearchPath(extra, true);
    EXPECT_EQ(files().searchPaths().front(), extra);
    EXPECT_EQ(files().searchPaths()[1], dirs.resourceRoot() + "a/");
    // The loop above already resolved this name to the copy in a/, so the new answer also shows
    // that adding a folder drops remembered paths.
    EXPECT_EQ(files().fullPathForFilename("both.txt"), extra + "both.txt");
    EXPECT_EQ(files().fullPathForFilename("rootOnly.txt"), extra + "rootOnly.txt");
    EXPECT_EQ(files().fullPathForFilename("onlyB.txt"), dirs.resourceRoot() + "b/onlyB.txt");

    // Adding a listed folder again moves it rather than listing it twice.
    files().addSearchPath("a");
    // The move puts a/ behind b/ but still ahead of the root, which keeps the last place.
    EXPECT_EQ(files().searchPaths(),
              (std::vector<std::string>{extra, dirs.resourceRoot() + "b/", dirs.resourceRoot() + "a/", dirs.resourceRoot()}));
}

TEST(FileUtils, LookupCacheKeepsFoundPathsUntilPurged) {
    testkit::TempDirs dirs;
    dirs.writeResource("late/x.png", "root copy");
    files().setSearchPaths({"early", "late"});
    EXPECT_EQ(files().fullPathForFilename("x.png"), dirs.resourceRoot() + "late/x.png");
    // This miss must not be remembered, or the file written next would stay invisible.
    EXPECT_EQ(files().fullPathForFilename("y.png"), "");

    // A file downloaded later into an earlier folder: the cached hit stays, a former miss is found.
    dirs.writeResource("early/x.png", "downloaded");
    dirs.writeResource("early/y.png", "downloaded");
    // A fresh search would meet early/ first, so getting late/ here can only come from the
    // remembered path.
    EXPECT_EQ(files().fullPathForFilename("x.png"), dirs.resourceRoot() + "late/x.png");
    EXPECT_EQ(files().fullPathForFilename("y.png"), dirs.resourceRoot() + "early/y.png");

    files().purgeCachedEntries();
    EXPECT_EQ(files().fullPathForFilename("x.png"), dirs.resourceRoot() + "early/x.png");
    EXPECT_EQ(files().getFileData("x.png"), "downloaded");
}

TEST(FileUtils, ChangingSearchPathsForgetsCachedPaths) {
    testkit::TempDirs dirs;
    dirs.writeResource("x.txt", "root");
    dirs.writeResource("Res/x.txt", "res");
    EXPECT_EQ(files().getFileData("x.txt"), "root");
    files().addSearchPath("Res", true);
    EXPECT_EQ(files().getFileData("x.txt"), "res");
    // An empty list still leaves the root searchable. Res/ is gone, so the same name yields the
    // root's copy again.
    files().setSearchPaths({});
    EXPECT_EQ(files().getFileData("x.txt"), "root");
}

TEST(FileUtils, ReadingTellsMissingFromEmptyAndKeepsBinaryBytes) {
    testkit::TempDirs dirs;
    // The explicit length of 5 keeps the zero byte and what follows it; without it the string
    // would end after "a".
    const std::string binary("a\0b\xff\n", 5);
    const std::string absolute = dirs.writeResource("bin.dat", binary);
    dirs.writeResource("empty.txt", "");
    // The stale text proves that a failed read clears the output instead of leaving old content
    // behind.
    std::string out = "stale";

    EXPECT_FALSE(files().getFileData("missing.txt", out));
    EXPECT_EQ(out, "");
    // This form returns an empty string for a missing file as well as for an empty one; only the
    // two-argument form tells them apart, by its result.
    EXPECT_EQ(files().getFileData("missing.txt"), "");
    EXPECT_FALSE(files().isFileExist("missing.txt"));

    EXPECT_TRUE(files().getFileData("empty.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(files().isFileExist("empty.txt"));

    EXPECT_EQ(files().getFileData("bin.dat"), binary);
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);  // absolute names pass through
    EXPECT_EQ(files().getFileData(absolute), binary);
    EXPECT_FALSE(files().isFileExist(dirs.resourceRoot()));  // a folder is no file
    EXPECT_FALSE(files().getFileData(dirs.resourceRoot(), out));
}

TEST(FileUtils, WritingSideWorksBelowTheWritableFolder) {
    testkit::TempDirs dirs;
    EXPECT_EQ(files().writablePath(), dirs.writablePath());
    files().setWritablePath(dirs.base() + "w2");
    EXPECT_EQ(files().writablePath(), dirs.base() + "w2/");
    // The folder is put back because the checks below expect relative names to land in the
    // fixture's own writable folder.
    files().setWritablePath(dirs.writablePath());

    EXPECT_FALSE(files().isDirectoryExist("Res"));
    // One call makes the missing parents too, and the relative name is resolved below the writable
    // folder.
    EXPECT_TRUE(files().createDirectory("Res/a/b"));
    EXPECT_TRUE(files().isDirectoryExist(dirs.writablePath() + "Res/a/b"));
    EXPECT_TRUE(files().createDirectory("Res/a/b"));  // already there is fine

    ASSERT_TRUE(files().writeToFile("one", "deep/er/file.txt"));
    // A second write replaces the content: the file then reads "two", not "onetwo". The first
    // write had to create deep/er/ itself.
    ASSERT_TRUE(files().writeToFile("two", "deep/er/file.txt"));
    EXPECT_EQ(files().getFileData(dirs.writablePath() + "deep/er/file.txt"), "two");
    struct stat st {};
    ASSERT_EQ(::stat((dirs.writablePath() + "deep/er/file.txt").c_str(), &st), 0);
    // The mask strips the file type bits, leaving only the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    EXPECT_TRUE(files().removeFile("deep/er/file.txt"));
    EXPECT_FALSE(files().isFileExist(dirs.writablePath() + "deep/er/file.txt"));
    // With the file already gone, removal reports false rather than counting as done.
    EXPECT_FALSE(files().removeFile("deep/er/file.txt"));
}
