/*
 * Holds the tables and pure calculations behind the events screens: which kinds exist, how times
 * and quantities read, and where lists come to rest. The functions keep no state and depend on
 * their arguments and the constant tables here, with picAddress handing the final path over to
 * global_picAddress. Times come in as whole seconds and are split by integer division, so
 * fractions are dropped rather than rounded.
 */
#include "Events/ActivityRules.h"

#include <cmath>
#include <cstdio>

#include "Frame/GlobalHelpers.h"

namespace ActivityRules {

namespace {
const std::vector<Kind> kKinds = {
    {10, "FirstImpulseReward", 3},   {20, "CumulativeRecharge", 4}, {30, "ContinuousLogin", 2},
    {40, "DailyAttendance", 1},      {50, "AddStrength", 5},        {60, "InviteFriends", 6},
    {61, "exchangePackage", 61},     {80, "Announcement", 8},       {90, "RechargeRanked", 9},
    {300, "Notices", 300},           {1010, "MonthCard", 101},
};
// Kind 61 is in kKinds but not here, so it has no counter to refresh.
const std::vector<int> kCounted = {10, 20, 30, 40, 50, 60, 80, 90, 1010, 300};

constexpr long long kDay = 86400, kHour = 3600, kMinute = 60;

std::string twoDigits(long long value) {
    // The longest long long takes 20 characters with its sign, so 24 bytes also hold the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

constexpr float kRow = 130;
constexpr float kRowHalfBack = -64;
constexpr int kPageSlack = 30;
constexpr int kSignInRowPixels = 305;
constexpr std::size_t kBytesALine = 57;
constexpr float kLineHeight = 36;
constexpr int kRewardFirst = 10, kRewardLast = 70;
}  // namespace

const std::vector<Kind>& kinds() { return kKinds; }

// The pointer leads into the constant table, so callers may keep it and must not free it.
const Kind* kind(int type) {
    for (const Kind& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

const std::vector<int>& countedTypes() { return kCounted; }

std::string countdownText(long long seconds) {
    if (seconds < 1) return "00:00:00";
    // 90061 seconds are 1 day and 3661 seconds over, which gives "1天01:01:01".
    const long long days = seconds / kDay;
    const std::string dayText = days > 0 ? std::to_string(days) + "天" : std::string();
    return dayText + twoDigits((seconds % kDay) / kHour) + ":" + twoDigits((seconds % kHour) / kMinute) + ":" +
           twoDigits(seconds % kMinute);
}

std::string dayCountdownText(long long seconds) {
    if (seconds < 1) return "00:00:00";
    // The day part stays even at zero: 3661 seconds read "0天01:01:01" here and "01:01:01" in
    // countdownText.
    return std::to_string(seconds / kDay) + "天" + twoDigits((seconds / kHour) % 24) + ":" +
           twoDigits((seconds % kHour) / kMinute) + ":" + twoDigits(seconds % kMinute);
}

float rowSnapTarget(float offsetY) {
    // The cast cuts toward zero and fmod keeps the sign of the offset. At -200, q is -1 and the
    // rest -70, below -64, so the list goes on to -260; at -190 the rest is -60 and it returns to
    // -130.
    const int q = static_cast<int>(offsetY / kRow);
    const float rest = std::fmod(offsetY, kRow);
    return static_cast<float>(rest < kRowHalfBack ? q - 1 : q) * kRow;
}

int signInPageAfterDrag(int offsetY, int pageOffset) {
    // A drag moves one row at most, however long it was. From page offset 0, a release at -40
    // gives -305, while -30 is still within the slack and stays at 0.
    if (offsetY < pageOffset - kPageSlack) return pageOffset - kSignInRowPixels;
    if (offsetY > pageOffset + kPageSlack) return pageOffset + kSignInRowPixels;
    return pageOffset;
}

int signInOpeningPage(int monthLoginDays) {
    // The quotient is taken in single precision on purpose: 21 days give 2.0999999, page 2.
    const float quotient = static_cast<float>(monthLoginDays) / 10.0f;
    // The sum is then cut, not rounded: 20 days give 2.9 and page 2, 22 days give 3.1 and page 3.
    return static_cast<int>(static_cast<double>(quotient) + 0.9);
}

int announcementLines(std::size_t bytes) {
    // Whole groups of 57 bytes are counted, then raised by 0.6: 1000 bytes give 17, then 27.2, so
    // 27 lines. Fewer than 57 bytes give 0.
    const double q = static_cast<double>(bytes / kBytesALine);
    return static_cast<int>(q + 0.6 * q);
}

float announcementHeight(int lines) {
    return lines <= kAnnouncementVisibleLines ? kAnnouncementView : kLineHeight * static_cast<float>(lines);
}

std::string quantityText(int quantity) {
    // The part below ten thousand is cut off, so 25999 reads "x2万".
    if (quantity >= 10000) return "x" + std::to_string(quantity / 10000) + "万";
    return "x" + std::to_string(quantity);
}

std::optional<int> staminaCounterAt(int64_t clock) {
    // Answers on the exact second of the hour alone, so a clock that steps over that second gets
    // no value.
    if (clock % kHour != 0) return std::nullopt;
    // The second modulo keeps the hour in 0..23 for a negative clock too: -3600 gives hour 23.
    const int64_t hour = ((clock / kHour) % 24 + 24) % 24;
    if (hour == 12 || hour == 20) return 1;
    if (hour == 14 || hour == 22) return 0;
    return std::nullopt;
}

NoticeTime noticeTime(long long remainSeconds) {
    if (remainSeconds > 0) return NoticeTime::Left;
    return remainSeconds < 0 ? NoticeTime::Past : NoticeTime::Now;
}

std::string noticeTimeText(int noticeId, long long remainSeconds) {
    switch (noticeTime(remainSeconds)) {
        case NoticeTime::Now: return {};
        case NoticeTime::Past: {
            // Counts the minutes since the time passed, with 1 as the least: -30 gives "1", -150
            // gives "2".
            const long long minutes = -(remainSeconds / kMinute);
            return std::to_string(minutes < 1 ? 1 : minutes);
        }
        case NoticeTime::Left: break;
    }
    const long long minutes = (remainSeconds % kHour) / kMinute;
    // Other notices show total minutes, so 7260 seconds read "121分", where the limited awards
    // notice reads "2时1分钟".
    if (noticeId != kLimitedAwardsNotice) return std::to_string(remainSeconds / kMinute) + "分";
    const long long days = remainSeconds / kDay, hours = (remainSeconds % kDay) / kHour;
    if (days > 0) return std::to_string(days) + "天" + std::to_string(hours) + "时" + std::to_string(minutes) + "分钟";
    if (hours > 0) return std::to_string(hours) + "时" + std::to_string(minutes) + "分钟";
    return std::to_string(minutes) + "分钟";
}

std::string picAddress(int type, int paramInt, int realId) {
    // Codes inside the range that are no multiple of ten, such as 15, get an empty path as well.
    if (type < kRewardFirst || type > kRewardLast || type % 10 != 0) return {};
    return global_picAddress(type, paramInt, realId);
}

}  // namespace ActivityRules
