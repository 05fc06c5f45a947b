#pragma once
// The one source of the time of day: milliseconds since the epoch. Wall time by default;
// tests pin it so that anything reading the time of day is deterministic.
#include <cstdint>

namespace eng {

class Clock {
public:
    // Milliseconds since 1970-01-01 UTC: the pinned value in tests, the wall clock otherwise.
    static std::int64_t nowMs();
    static std::int64_t nowSeconds() { return nowMs() / 1000; }

    // Pins the clock; it then moves only through advanceForTests.
    static void setNowForTests(std::int64_t ms);
    static void advanceForTests(std::int64_t ms);
    // Back to the wall clock.
    static void useWallTime();
    static bool isPinned();
};

}  // namespace eng
