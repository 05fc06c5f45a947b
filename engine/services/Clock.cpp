/*
 * One atomic flag decides whether readings come from the system clock or a stored value.
 */
#include "engine/services/Clock.h"

#include <atomic>
#include <chrono>

namespace eng {
namespace {
// Readable from worker threads too, hence atomics.
std::atomic<bool> pinned{false};
std::atomic<std::int64_t> pinnedMs{0};
}  // namespace

std::int64_t Clock::nowMs() {
    if (pinned.load()) return pinnedMs.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::setNowForTests(std::int64_t ms) {
    // Stored before the flag, or a worker could see the clock pinned and read a stale value.
    pinnedMs.store(ms);
    pinned.store(true);
}

void Clock::advanceForTests(std::int64_t ms) {
    // Unpinned at 5000, advancing by 250 pins 5000 first, then gives 5250.
    if (!pinned.load()) setNowForTests(nowMs());
    pinnedMs.fetch_add(ms);
}

void Clock::useWallTime() { pinned.store(false); }

bool Clock::isPinned() { return pinned.load(); }

}  // namespace eng
