// The events screens' arithmetic: countdown and notice texts, snapping, the sign-in opening page,
// the announcement's height, quantities, the stamina hours and the kinds table.
#include <gtest/gtest.h>

#include "Events/ActivityRules.h"

namespace {
using namespace ActivityRules;

// The two formats part only below one day: 59 seconds is 00:00:59 in one and 0天00:00:59 in the
// other. At zero or below both give plain zeros. Days are not padded, the other fields have two
// digits.
TEST(ActivityRulesTest, CountdownTexts) {
    struct Case {
        long long seconds;
        const char* events;
        const char* view;
    } cases[] = {
        {90061 - 1, "1天01:01:00", "1天01:01:00"},  // one day, one hour, one minute and one second, one tick on
        {86398, "23:59:58", "0天23:59:58"},           // a day less a millisecond, after the refresh at build
        {59, "00:00:59", "0天00:00:59"},
        {1, "00:00:01", "0天00:00:01"},
        {0, "00:00:00", "00:00:00"},
        {-1, "00:00:00", "00:00:00"},
        {10 * 86400 + 10 * 3600 + 10 * 60 + 10, "10天10:10:10", "10天10:10:10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countdownText(c.seconds), c.events) << c.seconds;
        EXPECT_EQ(dayCountdownText(c.seconds), c.view) << c.seconds;
    }
}

// The sign chooses the kind and the id chooses the wording. 3700 seconds is 61 whole minutes,
// written 61分 for 802 but 1时1分钟 for 801. Past times carry no minus sign in the text, so a caller
// needs the kind to tell them from time left.
TEST(ActivityRulesTest, NoticeTimes) {
    struct Case {
        int id;
        long long remain;
        NoticeTime kind;
        const char* text;
    } cases[] = {
        {700, 59, NoticeTime::Left, "0分"},       {801, 59, NoticeTime::Left, "0分钟"},
        {700, -30, NoticeTime::Past, "1"},        {801, -150, NoticeTime::Past, "2"},
        {700, 0, NoticeTime::Now, ""},            {801, 90000, NoticeTime::Left, "1天1时0分钟"},
        {801, 3700, NoticeTime::Left, "1时1分钟"}, {802, 3700, NoticeTime::Left, "61分"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noticeTime(c.remain), c.kind) << c.id << " " << c.remain;
        EXPECT_EQ(noticeTimeText(c.id, c.remain), c.text) << c.id << " " << c.remain;
    }
}

// Rows are 130 high and the halfway point already moves on: 64 goes back, 65 goes to the next.
// Sign-in drags move in steps of 305 and need more than 30 in either direction, so exactly 30
// returns to the start.
TEST(ActivityRulesTest, SnappingAndTheSignInPages) {
    EXPECT_FLOAT_EQ(rowSnapTarget(-260), -260);
    EXPECT_FLOAT_EQ(rowSnapTarget(-300), -260);   // 40 past a row: back
    EXPECT_FLOAT_EQ(rowSnapTarget(-330), -390);   // 70 past: on to the next
    EXPECT_FLOAT_EQ(rowSnapTarget(-64), 0);
    EXPECT_FLOAT_EQ(rowSnapTarget(-65), -130);
    EXPECT_EQ(signInPageAfterDrag(-915 - 31, -915), -1220);
    EXPECT_EQ(signInPageAfterDrag(-915 + 31, -915), -610);
    EXPECT_EQ(signInPageAfterDrag(-915 + 30, -915), -915);
    // The quotient in single precision: 21 days are 2.0999999, so page 2, not 3.
    EXPECT_EQ(signInOpeningPage(12), 2);
    EXPECT_EQ(signInOpeningPage(21), 2);
    EXPECT_EQ(signInOpeningPage(22), 3);
    EXPECT_EQ(signInOpeningPage(0), 0);
    EXPECT_EQ(signInOpeningPage(31), 3);  // 3.0999999 + 0.9
}

TEST(ActivityRulesTest, AnnouncementHeightsAndQuantities) {
    EXPECT_EQ(announcementLines(570), 16);
    EXPECT_FLOAT_EQ(announcementHeight(16), 620);
    EXPECT_EQ(announcementLines(700), 19);
    EXPECT_FLOAT_EQ(announcementHeight(19), 684);
    EXPECT_EQ(announcementLines(0), 0);
    // From 10000 on, the number is cut to whole 万, so 25000 loses its 5000.
    EXPECT_EQ(quantityText(25000), "x2万");
    EXPECT_EQ(quantityText(10000), "x1万");
    EXPECT_EQ(quantityText(9999), "x9999");
}

// A value comes back only at the exact second a hand-out opens (1) or closes (0). 13:00 lies
// inside the noon hours and still gives nothing, which means no change and must not be read as 0.
TEST(ActivityRulesTest, TheStaminaHours) {
    const int64_t day = 19700LL * 86400;
    EXPECT_EQ(staminaCounterAt(day + 12 * 3600), 1);
    EXPECT_EQ(staminaCounterAt(day + 12 * 3600 + 1), std::nullopt);
    EXPECT_EQ(staminaCounterAt(day + 14 * 3600), 0);
    EXPECT_EQ(staminaCounterAt(day + 20 * 3600), 1);
    EXPECT_EQ(staminaCounterAt(day + 22 * 3600), 0);
    EXPECT_EQ(staminaCounterAt(day + 13 * 3600), std::nullopt);
    EXPECT_EQ(staminaCounterAt(day), std::nullopt);
}

TEST(ActivityRulesTest, KindsAndIcons) {
    // An unknown kind gives null, as 70 does below, so the pointer is checked before it is used.
    ASSERT_NE(kind(1010), nullptr);
    EXPECT_EQ(kind(1010)->panel, 101);
    EXPECT_STREQ(kind(61)->stem, "exchangePackage");
    EXPECT_EQ(kind(70), nullptr);
    EXPECT_EQ(countedTypes().size(), 10u);
    EXPECT_EQ(picAddress(30, 0, 0), "InterfaceUI/SettingPic/MailPic/RewardAction.png");
    EXPECT_EQ(picAddress(50, 0, 20), "InterfaceUI/ControlPic/WoodIcon.png");
    EXPECT_EQ(picAddress(60, 3, 0), "InterfaceUI/SettingPic/MailPic/MagicWeapon3.png");
    EXPECT_EQ(picAddress(80, 0, 0), "");
    EXPECT_EQ(picAddress(15, 0, 0), "");
}

}  // namespace
