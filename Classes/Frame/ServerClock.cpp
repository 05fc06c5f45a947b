/*
 * Turns server milliseconds into seconds shifted to UTC+8 and splits them into a time of day: 0 ms
 * becomes 28800, read as 08:00:00.
 */
#include "Frame/ServerClock.h"

#include <ctime>

ServerClock::TimeOfDay ServerClock::breakDown(std::int64_t utc8Seconds) {
    const std::time_t t = static_cast<std::time_t>(utc8Seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    return TimeOfDay{parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t ServerClock::fromServerMillis(std::int64_t millis) {
    return millis / 1000 + kUtcPlus8Seconds;
}
