/*
 * Works out the countdown from the clock's minute and second, taking points to fall on multiples
 * of the period within the hour.
 */
#include "Frame/VigourCountdown.h"

#include <cstdio>

namespace {
std::string format(const char* pattern, int a, int b, int c = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}
}  // namespace

VigourCountdown::Texts VigourCountdown::texts(int period, int minute, int second, int vigour, int cap) {
    Texts out;
    if (period <= 0) period = 15;  // a broken period must not divide by zero
    // Period 15, minute 7, second 20 give 7 and 39, shown as 00:07:39. With vigour 90 of 100, nine
    // more points add 135 minutes: 142 in all, shown as 02:22:39.
    const int minutesToNext = period - 1 - minute % period;
    const int secondsToNext = 59 - second;
    const int pointsAfterNext = cap - 1 - vigour;
    const int minutesToFull = pointsAfterNext * period + minutesToNext;
    out.nextPoint = format("00:%02d:%02d", minutesToNext, secondsToNext);
    out.untilFull = format("%02d:%02d:%02d", minutesToFull / 60, minutesToFull % 60, secondsToNext);
    const char* who = period == 10 ? "%d分钟(仙长)" : period == 20 ? "%d分钟(衰神)" : "%d分钟(正常)";
    out.period = format(who, period, 0);
    return out;
}
