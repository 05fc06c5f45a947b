/*
 * Checks the time texts, file paths and records of a log that keeps one file per hour. The moments
 * are passed in as fixed values, so the expected texts depend only on the time zone, which the
 * fixture sets to UTC and restores afterwards. Records are written to temporary folders and read
 * back whole.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Frame/StorageLog.h"
#include "support/TempDirs.h"

namespace {

// Local times are what the log uses; pin the zone so the moments below are known.
class StorageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        savedZone_ = zone ? zone : "";
        hadZone_ = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ and an empty one mean different things to the C library, so the flag decides
        // between setting and unsetting.
        if (hadZone_) setenv("TZ", savedZone_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    testkit::TempDirs dirs;
    std::string savedZone_;
    bool hadZone_ = false;
};

// 2026-07-03 15:40:05 UTC
constexpr std::time_t kMoment = 1783093205;

TEST_F(StorageLogTest, TimeTextsByKind) {
    EXPECT_EQ(StorageLog::formatTime(1, kMoment), "2026");
    EXPECT_EQ(StorageLog::formatTime(2, kMoment), "07-03");
    EXPECT_EQ(StorageLog::formatTime(3, kMoment), "40-05");
    EXPECT_EQ(StorageLog::formatTime(4, kMoment), "15");
    EXPECT_EQ(StorageLog::formatTime(0, kMoment), "20260703154005");
    EXPECT_EQ(StorageLog::logFilePath("/w", kMoment), "/w/2026GameLog/07-03Log/15rz.txt");
}

TEST_F(StorageLogTest, RecordsOfOneHourShareAFileAndTheNextHourStartsAnother) {
    std::string first = "进入游戏";
    ASSERT_TRUE(StorageLog::appendRecord(dirs.writablePath(), kMoment, first, "login"));
    // The caller's text is turned into the full record in place, so its size can be used below.
    EXPECT_EQ(first, "[40-05]  [login] :    进入游戏\n\n");
    std::string second = "two";
    ASSERT_TRUE(StorageLog::appendRecord(dirs.writablePath(), kMoment + 60, second, "b"));

    const std::string hourFile = dirs.writablePath() + "2026GameLog/07-03Log/15rz.txt";
    EXPECT_EQ(testkit::readFile(hourFile), "[40-05]  [login] :    进入游戏\n\n[41-05]  [b] :    two\n\n");

    std::string later = "three";
    ASSERT_TRUE(StorageLog::appendRecord(dirs.writablePath(), kMoment + 3600, later, "c"));
    EXPECT_EQ(testkit::readFile(dirs.writablePath() + "2026GameLog/07-03Log/16rz.txt"), "[40-05]  [c] :    three\n\n");
    // The hour file has not grown, so the third record went only to the new one.
    EXPECT_EQ(testkit::readFile(hourFile).size(), first.size() + second.size());
}

// Folders for the year and day appear below an existing base, as above; a base that does not exist
// itself makes the call return false.
TEST_F(StorageLogTest, UnwritableFolderWritesNothing) {
    std::string text = "lost";
    EXPECT_FALSE(StorageLog::appendRecord(dirs.writablePath() + "missing/deeper", kMoment, text, "x"));
}

}  // namespace
