#pragma once
// The server's wall clock as the game keeps it: seconds since the epoch with the UTC+8 offset
// already added. Its time of day is therefore read with a UTC breakdown; the device's own time
// zone must never take part, or midnight and 08:00 would fall at the wrong moment abroad.
#include <cstdint>

class ServerClock {
public:
    struct TimeOfDay {
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    static TimeOfDay breakDown(std::int64_t utc8Seconds);
    // Server time in milliseconds (as replies carry it) to the kept UTC+8 seconds.
    static std::int64_t fromServerMillis(std::int64_t millis);

    static constexpr std::int64_t kUtcPlus8Seconds = 8 * 3600;
};
