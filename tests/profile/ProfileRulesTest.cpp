// The plain rules of the player's screens: pages, page turns, the rename price, the account id
// cut, the login mode's pictures and the copper ranking's standing, list offset and snapping.
#include <gtest/gtest.h>

#include "Player/ProfileRules.h"

namespace {

// The division rounds up: 15 heads fill one page and the 16th opens a second. No entries give no
// page at all, not an empty one.
TEST(ProfileRulesTest, PagesCountAPartPageAsOne) {
    struct Case { int n, per, pages; };
    for (const Case& c : {Case{0, 15, 0}, Case{1, 15, 1}, Case{15, 15, 1}, Case{16, 15, 2}, Case{31, 15, 3},
                          Case{9, 9, 1}, Case{10, 9, 2}}) {
        EXPECT_EQ(ProfileRules::pagesOf(c.n, c.per), c.pages) << c.n << "/" << c.per;
    }
}

// Every unusable price comes back as -1, so "-100" does not keep its own value. A text such as
// "12x" is refused whole instead of being read as 12.
TEST(ProfileRulesTest, TheRenamePriceIsRefusedWhenMissingOrNegative) {
    eng::RefPtr<eng::String> missing(eng::String::create("-1"));
    EXPECT_EQ(ProfileRules::renamePrice(nullptr), -1);
    EXPECT_EQ(ProfileRules::renamePrice(missing.get()), -1);
    for (const char* bad : {"", "abc", "12x", "-100"}) {
        eng::RefPtr<eng::String> text(eng::String::create(bad));
        EXPECT_EQ(ProfileRules::renamePrice(text.get()), -1) << bad;
    }
    eng::RefPtr<eng::String> free(eng::String::create("0")), hundred(eng::String::create("100"));
    // Zero is a valid price, so callers have to test for a negative result, not for zero.
    EXPECT_EQ(ProfileRules::renamePrice(free.get()), 0);
    EXPECT_EQ(ProfileRules::renamePrice(hundred.get()), 100);
}

// The limit counts UTF-8 bytes, and the dots come on top of it. In the "ab" row the letters and
// three characters take 2 + 9 = 11 bytes; a fourth would end at 14, so the cut is at 11.
TEST(ProfileRulesTest, TheUserIdIsCutAtAWholeCharacterWithinTwelveBytes) {
    struct Case { const char* id; const char* shown; };
    const Case cases[] = {
        {"abcdefghijkl", "abcdefghijkl"},
        {"abcdefghijklm", "abcdefghijkl..."},
        {"玩家甲乙丙", "玩家甲乙..."},       // 15 bytes: four whole characters are 12
        {"a玩家甲乙", "a玩家甲..."},         // 13 bytes: the fourth character would end at byte 13
        {"ab玩家甲乙", "ab玩家甲..."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProfileRules::shownUserId(c.id), c.shown) << c.id;
}

TEST(ProfileRulesTest, TheLoginModeChoosesThePicturesAndTheAccountKey) {
    struct Case { int mode; const char* dialog; const char* menu; const char* key; };
    // Only modes 1 and 3 have their own pictures and key. Unknown values such as 0 and 7 are
    // treated like 2.
    const Case cases[] = {
        {1, "InterfaceUI/UserPic/LoginPic/beijing5.png", "InterfaceUI/LogPic/wxdr3.png", "wxUserInfoNameString"},
        {3, "InterfaceUI/UserPic/LoginPic/beijing4.png", "InterfaceUI/LogPic/ksdr3.png", "quickAccountString"},
        {2, "InterfaceUI/UserPic/LoginPic/beijing3.png", "InterfaceUI/LogPic/zhdr3.png", "email_string_key"},
        {0, "InterfaceUI/UserPic/LoginPic/beijing3.png", "InterfaceUI/LogPic/zhdr3.png", "email_string_key"},
        {7, "InterfaceUI/UserPic/LoginPic/beijing3.png", "InterfaceUI/LogPic/zhdr3.png", "email_string_key"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ProfileRules::accountDialogPicture(c.mode), c.dialog) << c.mode;
        EXPECT_STREQ(ProfileRules::systemMenuPicture(c.mode), c.menu) << c.mode;
        EXPECT_STREQ(ProfileRules::accountNameKey(c.mode), c.key) << c.mode;
    }
}

TEST(ProfileRulesTest, HeadPagesTurnPastOneHundredPixelsAndStopAtTheEnds) {
    struct Case { int offset, page, pages, after; };
    // The first number is where the drag ended, the second the offset of the page it began on. So
    // -1119 is 101 pixels from -1220 and turns to -610, while -1400 lies beyond the top page and
    // returns to it. A single page has nowhere to turn.
    const Case cases[] = {{-1120, -1220, 3, -1220}, {-1119, -1220, 3, -610}, {-711, -610, 3, -1220},
                          {-1400, -1220, 3, -1220}, {150, 0, 3, 0}, {-509, -610, 3, 0}, {90, 0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ProfileRules::headPageAfterDrag(c.offset, c.page, c.pages), c.after) << c.offset << " " << c.page;
    // A page height can be passed in place of 610. Here two pages lie at -675 and 0, and the drag
    // of 101 turns to the second.
    EXPECT_EQ(ProfileRules::headPageAfterDrag(-574, -675, 2, 675), 0);
}

TEST(ProfileRulesTest, TheCopperStandingAndListOffsets) {
    // Place 500 is the last one shown as a number; from 501 both texts change to a general
    // wording.
    EXPECT_EQ(ProfileRules::copperStanding(501, 1200).rank, "千里之外");
    EXPECT_EQ(ProfileRules::copperStanding(501, 1200).income, "低于1200");
    EXPECT_EQ(ProfileRules::copperStanding(500, 1200).rank, "500");
    EXPECT_EQ(ProfileRules::copperStanding(500, 1200).income, "1200");
    // 20 rows, 6 on show: the top, or the own 15th row at the view's bottom.
    EXPECT_FLOAT_EQ(ProfileRules::copperListOffset(20, 6, -1), -1960);
    // Rows are 140 high, so the top is at -(20 - 6) x 140 = -1960. Index 3 is already among the
    // first six and keeps it. Index 14 has five rows below it, giving -5 x 140 = -700.
    EXPECT_FLOAT_EQ(ProfileRules::copperListOffset(20, 6, 3), -1960);
    EXPECT_FLOAT_EQ(ProfileRules::copperListOffset(20, 6, 14), -700);
    struct Snap { float y, to; };
    // Offsets snap to the nearest multiple of 140, and the exact half goes to the more negative
    // one: -70 gives -140 and -210 gives -280.
    for (const Snap& s : {Snap{-69, 0}, Snap{-70, -140}, Snap{-209, -140}, Snap{-210, -280}, Snap{0, 0}, Snap{35, 0}})
        EXPECT_FLOAT_EQ(ProfileRules::copperSnap(s.y), s.to) << s.y;
}

}  // namespace
