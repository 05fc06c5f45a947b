/*
 * Turns a request tag into the text of a reply file, trying the scenario folder before the shared
 * one and filling in the port numbers on each read. The per-tag request count picks among numbered
 * replies; it is the one member that changes after construction, so it has its own mutex.
 */
#include "FixtureStore.h"

#include <fstream>
#include <sstream>

namespace {
constexpr const char* kPortMark = "@PORT@";
constexpr const char* kRealtimePortMark = "@REALTIME_PORT@";

void replaceAll(std::string& text, const char* mark, const std::string& value) {
    const std::size_t length = std::char_traits<char>::length(mark);
    // The search goes on behind the inserted value, so a value that held the mark itself would not
    // be replaced again without end.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, length, value);
}
}  // namespace

FixtureStore::FixtureStore(std::string folder, std::string scenario, int port, int realtimePort)
    : folder_(std::move(folder)),
      scenario_(std::move(scenario)),
      port_(std::to_string(port)),
      realtimePort_(std::to_string(realtimePort)) {}

bool FixtureStore::isPlainTag(const std::string& tag) {
    // A single dot passes the loop below, so two in a row need their own test; a slash fails the
    // loop.
    if (tag.empty() || tag.find("..") != std::string::npos) return false;
    for (const char c : tag) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '!' || c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool FixtureStore::replyFor(const std::string& tag, std::string* body, std::string* source) const {
    if (!isPlainTag(tag)) return false;
    const std::string file = tag + ".json";
    int nth = 0;
    if (!scenario_.empty()) {
        {
            std::lock_guard<std::mutex> lock(countMutex_);
            // Every request with a plain tag counts here, whether or not a numbered file exists
            // for it. The lock covers the count alone; the files are read outside it.
            nth = ++requestCounts_[tag];
        }
        const std::string numbered = tag + "." + std::to_string(nth) + ".json";
        if (readFixture(folder_ + "/" + scenario_ + "/" + numbered, body)) {
            *source = scenario_ + "/" + numbered;
            return true;
        }
        const std::string path = folder_ + "/" + scenario_ + "/" + file;
        if (readFixture(path, body)) {
            *source = scenario_ + "/" + file;
            return true;
        }
    }
    if (readFixture(folder_ + "/" + file, body)) {
        *source = file;
        return true;
    }
    // Past a scenario's last numbered reply, with no plain one anywhere, that reply repeats.
    for (int earlier = nth - 1; !scenario_.empty() && earlier >= 1; --earlier) {
        // With replies 1 and 2 and no plain file, the fourth request misses number 4, tries 3 and
        // settles on 2.
        const std::string last = tag + "." + std::to_string(earlier) + ".json";
        if (readFixture(folder_ + "/" + scenario_ + "/" + last, body)) {
            *source = scenario_ + "/" + last;
            return true;
        }
    }
    return false;
}

bool FixtureStore::readFixture(const std::string& path, std::string* body) const {
    std::ifstream in(path, std::ios::binary);
    // On failure the body keeps what it held, so replyFor can try one path after another with the
    // same string.
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::string reply = text.str();
    replaceAll(reply, kRealtimePortMark, realtimePort_);
    replaceAll(reply, kPortMark, port_);
    *body = reply;
    return true;
}
