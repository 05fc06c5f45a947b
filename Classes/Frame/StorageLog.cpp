/*
 * Appends time-stamped records to hourly log files. recordInfoInterface takes the moment from the
 * clock and hands it to appendRecord, which derives the folders, the file path and the record's
 * stamp from that one value, so they agree even when the hour changes during the call. All time
 * texts come from formatTime.
 */
#include "Frame/StorageLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/Clock.h"

namespace {

std::tm localBreakdown(std::time_t moment) {
    std::tm parts{};
    localtime_r(&moment, &parts);
    return parts;
}

// With a one-number format the extra argument b is ignored, as the C rules for printf allow.
std::string printed(const char* format, int a, int b = 0) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// A folder that already ends in a slash is unchanged, so appendRecord can pass its result on to
// logFilePath, which calls this again.
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Year folder, then day folder. The process-wide file mask is left alone: changing it would
// race with the files the downloader thread creates meanwhile.
bool makeFolder(const std::string& path) {
    // mkdir creates one level only, so the parent must exist; a folder that is already there
    // counts as success.
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, hence the additions: month 2 prints as "03". At
// 14:07:09 kind 3 gives "07-09" and kind 4 gives "14".
std::string StorageLog::formatTime(int kind, std::time_t moment) {
    const std::tm t = localBreakdown(moment);
    switch (kind) {
        case 1: return printed("%d", t.tm_year + 1900);
        case 2: return printed("%02d-%02d", t.tm_mon + 1, t.tm_mday);
        case 3: return printed("%02d-%02d", t.tm_min, t.tm_sec);
        case 4: return printed("%02d", t.tm_hour);
        default: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                          t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
            return buffer;
        }
    }
}

std::string StorageLog::getCurrentTime(int kind) {
    return formatTime(kind, static_cast<std::time_t>(eng::Clock::nowSeconds()));
}

std::string StorageLog::logFilePath(const std::string& writableFolder, std::time_t moment) {
    return withSlash(writableFolder) + formatTime(1, moment) + "GameLog" + "/" + formatTime(2, moment) + "Log" +
           "/" + formatTime(4, moment) + "rz.txt";
}

// The stamp holds only minute and second, because the path already names year, day and hour.
std::string StorageLog::buildRecord(const std::string& text, const std::string& label, std::time_t moment) {
    return "[" + formatTime(3, moment) + "]  " + "[" + label + "] :    " + text + "\n\n";
}

bool StorageLog::appendRecord(const std::string& writableFolder, std::time_t moment, std::string& text,
                              const std::string& label) {
    const std::string year = formatTime(1, moment);
    const std::string monthDay = formatTime(2, moment);
    eng::log("年 = %s,月日 = %s,分秒 = %s,时 = %s", year.c_str(), monthDay.c_str(), formatTime(3, moment).c_str(),
             formatTime(4, moment).c_str());
    const std::string folder = withSlash(writableFolder);
    const std::string path = logFilePath(folder, moment);
    struct stat info {};
    // Folders are made only while the hour's file is missing, the year folder first because the
    // day folder lies inside it. If making them fails, fopen below fails too and the result is
    // false.
    if (::stat(path.c_str(), &info) != 0) {
        makeFolder(folder + year + "GameLog");
        makeFolder(folder + year + "GameLog/" + monthDay + "Log");
    }
    // The caller's text is replaced before the file is opened, so it holds the finished record
    // even when false is returned.
    text = buildRecord(text, label, moment);
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) return false;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return true;
}

void StorageLog::recordInfoInterface(std::string& text, const std::string& label) {
    appendRecord(eng::FileUtils::instance().writablePath(), static_cast<std::time_t>(eng::Clock::nowSeconds()),
                 text, label);
}
