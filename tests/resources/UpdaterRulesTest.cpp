// The updater's plain rules: which entry names may be written, the progress texts, the walk of
// versions and the message queue.
#include <gtest/gtest.h>

#include "Frame/DownloadProgress.h"
#include "Frame/PackageEntryName.h"
#include "Frame/ResourceVersionWalk.h"
#include "Frame/UpdaterMessageQueue.h"

// Two dots are refused only as a whole part of the path, with either kind of slash: "img/..a.png"
// and "a..b/c" pass. "img/.." is refused although it would lead no further than the folder itself.
// A leading slash or a drive letter is refused too, as is an empty name.
TEST(PackageEntryName, RefusesNamesThatCouldLeaveTheFolder) {
    const struct {
        const char* name;
        bool acceptable;
    } cases[] = {
        {"a.png", true},
        {"img/", true},
        {"img/a.png", true},
        {"img/..a.png", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\windows\\x", false},
        {"C:evil.txt", false},
        {"c:/evil.txt", false},
        {"..", false},
        {"../evil.txt", false},
        {"img/../../evil.txt", false},
        {"img/..", false},
        {"..\\evil.txt", false},
        {"img\\..\\..\\evil.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackageEntryName::isAcceptable(c.name), c.acceptable);
    }
    // The trailing slash alone makes the difference here.
    EXPECT_TRUE(PackageEntryName::isFolder("img/"));
    EXPECT_FALSE(PackageEntryName::isFolder("img"));
}

// The unit changes above 1024, not at it: 1024 still reads as bytes and 2048 as 2.0kb. Percents
// are cut, not rounded: 1.5 of 3.2 is 46.875 and gives 46. Without a usable total the received
// amount chooses the unit, but 0 of 0 counts as 0 percent. 150 of 100 is held at 100 percent while
// the text keeps the real sizes.
TEST(DownloadProgress, UnitIsChosenByTheTotalAndUnknownTotalsHaveNoPercent) {
    const struct {
        double total, now;
        int percent;
        const char* text;
    } cases[] = {
        {0, 0, 0, "0.0b/0.0b"},
        {300, 0, 0, "0.0b/300.0b"},
        {300, 150, 50, "150.0b/300.0b"},
        {300, 300, 100, "300.0b/300.0b"},
        {1024, 1024, 100, "1024.0b/1024.0b"},
        {2048, 1024, 50, "1.0kb/2.0kb"},
        {3.2 * 1048576, 1.5 * 1048576, 46, "1.5M/3.2M"},
        {0, 300, DownloadProgress::kUnknownPercent, "300.0b"},
        {0, 2048, DownloadProgress::kUnknownPercent, "2.0kb"},
        {-1, 3 * 1048576, DownloadProgress::kUnknownPercent, "3.0M"},
        {100, 150, 100, "150.0b/100.0b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DownloadProgress p = DownloadProgress::of(c.total, c.now);
        EXPECT_EQ(p.percent, c.percent);
        EXPECT_EQ(p.text, c.text);
    }
}

// The folder comes from the app version, 7 times 100, and does not move with the installed
// version: after 702 comes 700/703.zip. An installed version equal to or above the server's ends
// the walk, and text that is no number parses as 0.
TEST(ResourceVersionWalk, NextPackageLivesInTheFolderOfTheAppVersion) {
    int next = 0;
    std::string url;
    ASSERT_TRUE(ResourceVersionWalk::nextPackage(700, 703, 7, "http://h/", &next, &url));
    EXPECT_EQ(next, 701);
    EXPECT_EQ(url, "http://h/downloadrs?filename=700/701.zip");
    ASSERT_TRUE(ResourceVersionWalk::nextPackage(702, 703, 7, "http://h/", &next, &url));
    EXPECT_EQ(url, "http://h/downloadrs?filename=700/703.zip");
    EXPECT_FALSE(ResourceVersionWalk::nextPackage(703, 703, 7, "http://h/", &next, &url));
    EXPECT_FALSE(ResourceVersionWalk::nextPackage(705, 703, 7, "http://h/", &next, &url));
    EXPECT_EQ(ResourceVersionWalk::parseVersion("701"), 701);
    EXPECT_EQ(ResourceVersionWalk::parseVersion(""), 0);
    EXPECT_EQ(ResourceVersionWalk::parseVersion("x"), 0);
}

// All kinds share one queue, so an error cannot overtake the progress sent before it. An empty
// queue answers false, both before the first message and after the last.
TEST(UpdaterMessageQueue, HandsMessagesOutInTheOrderTheyCame) {
    UpdaterMessageQueue queue;
    UpdaterMessage m;
    EXPECT_FALSE(queue.take(&m));
    queue.send(UpdaterMessage::progress(10, "a"));
    queue.send(UpdaterMessage::recordDownloaded());
    queue.send(UpdaterMessage::error(kUpdaterUncompress));
    ASSERT_TRUE(queue.take(&m));
    EXPECT_EQ(m.kind, UpdaterMessage::kProgress);
    EXPECT_EQ(m.text, "a");
    ASSERT_TRUE(queue.take(&m));
    EXPECT_EQ(m.kind, UpdaterMessage::kRecordDownloaded);
    ASSERT_TRUE(queue.take(&m));
    EXPECT_EQ(m.kind, UpdaterMessage::kError);
    EXPECT_EQ(m.code, kUpdaterUncompress);
    EXPECT_FALSE(queue.take(&m));
}
