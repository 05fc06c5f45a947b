#pragma once
// The events screens' arithmetic, knowing no nodes: the activity kinds with their tab pictures
// and panel codes, countdown and notice time texts, the list snapping, the sign-in page, the
// announcement's height, the stamina hand-out hours and the reward icon paths.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ActivityRules {

// One activity kind: its code (ActivityType), the stem of its tab pictures (stem + "0.png"
// normally, stem + "1.png" selected) and the tag of its panel layer.
struct Kind {
    int type;
    const char* stem;
    int panel;
};
constexpr int kListType = 0;         // "curType" 0: the list itself
constexpr int kSignInType = 40;      // what a list reply selects when it names no kind
constexpr int kGiftCodeType = 61;    // built on the device, never requested
constexpr int kAnnouncementType = 80;
constexpr int kStaminaType = 50;
constexpr int kNoticesType = 300;
constexpr int kMonthCardType = 1010;
const std::vector<Kind>& kinds();
// Null for a code that is no kind.
const Kind* kind(int type);
// The kinds that keep a red-dot counter, in the order the red dots are refreshed.
const std::vector<int>& countedTypes();

// "%d天" (empty under a day) then hours, minutes and seconds each two digits, joined by ":";
// "00:00:00" below 1 second.
std::string countdownText(long long seconds);
// The recharge-activity view's "%d天%02d:%02d:%02d"; "00:00:00" below 1 second too.
std::string dayCountdownText(long long seconds);

// Where a released list comes to rest: the cumulative-recharge rows snap to 130 px.
float rowSnapTarget(float offsetY);
// The sign-in pages (305 px): the page offset after a drag released at offsetY.
int signInPageAfterDrag(int offsetY, int pageOffset);
// The page the sign-in list opens at: the days divided by ten in single precision, plus 0.9.
int signInOpeningPage(int monthLoginDays);
constexpr float kSignInPage = 610;
constexpr float kSignInRow = 305;

// The announcement's line estimate from its length in bytes, and the text area's height.
int announcementLines(std::size_t bytes);
float announcementHeight(int lines);
constexpr int kAnnouncementVisibleLines = 18;
constexpr float kAnnouncementView = 620;

// "x%d万" from 10000 on, else "x%d".
std::string quantityText(int quantity);

// The stamina counter the clock sets at this second (events clock, seconds since 1970 at
// UTC+8): 1 at 12:00:00 and 20:00:00, 0 at 14:00:00 and 22:00:00, none otherwise.
std::optional<int> staminaCounterAt(int64_t clock);

// A notice's time display: the text beside its picture.
enum class NoticeTime { Left, Past, Now };
NoticeTime noticeTime(long long remainSeconds);
std::string noticeTimeText(int noticeId, long long remainSeconds);
constexpr int kLimitedAwardsNotice = 801;

// A reward's icon (type, paramInt, realId) on the cumulative, login and sign-in panels: the
// shared icon path, but nothing for a reward type outside 10..70.
std::string picAddress(int type, int paramInt, int realId);

}  // namespace ActivityRules
