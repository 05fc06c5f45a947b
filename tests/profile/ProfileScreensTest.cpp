// The full-screen settings-area scenes: the help text opening at its top and its one return,
// the system menu's account row and buttons, the weekly copper ranking with its standing, the
// own row in view, the rewards popup and the retry of an empty list, and the settings screen's
// switches and head chooser.
#include <gtest/gtest.h>

#include "Frame/Globals.h"
#include "Map/MainMapLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PopBox.h"
#include "Player/GameSettings.h"
#include "Player/SystemSetup.h"
#include "Player/VelaHelp.h"
#include "Player/WorldCuList.h"
#include "engine/ui/LabelTTF.h"
#include "tests/profile/ProfileFixture.h"

namespace {

// Builds n comma-separated JSON objects for the "ranks" array, without the brackets around them.
// Income falls by 100 a row: row 0 has 10000, row 14 has 10000 - 14 * 100 = 8600. The row at index
// own takes the name 姜子牙, the others 玩家 and their index. An own of -1 matches no index, so the
// player is then not in the list.
std::string rankRows(int n, int own) {
    std::string rows;
    for (int i = 0; i < n; ++i) {
        const std::string name = i == own ? "姜子牙" : "玩家" + std::to_string(i);
        // The comma goes in front of each row but the first, so no comma is left over at the end
        // and n = 0 gives an empty string.
        rows += (rows.empty() ? "" : ",") + std::string(R"({"nickname": ")") + name + R"(", "level": 9, "head": 1, "weekCopper": )" +
                std::to_string(10000 - i * 100) + "}";
    }
    return rows;
}

class ProfileScreensTest : public profiletest::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The flag is a global that outlives a test. It is set to 1 before each test because at 0
        // the ranking opens its rewards popup along with the screen.
        show_week_copper_int = 1;
    }
    void TearDown() override {
        // One test sets the flag to 0, so it is put back before the base fixture is taken down.
        show_week_copper_int = 1;
        ProfileFixture::TearDown();
    }
    // Sets the list's answer first and then runs the scene, because the screen asks for the list
    // as it opens and would otherwise find no such answer.
    WorldCuList* openRanking(const std::string& reply) {
        answer(WorldCuList::kListTag, reply);
        return run<WorldCuList>(WorldCuList::scene(), WorldCuList::kListTag);
    }
};

TEST_F(ProfileScreensTest, TheHelpOpensAtTheTopOfItsTextAndASecondCloseChangesNothing) {
    // The help text is read from this resource, so the file has to be written before the scene is
    // made.
    dirs.writeResource(VelaHelp::kHelpFile,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>help</key>"
                       "<string>一、掷骰子前进。\n二、占领城池。</string></dict></plist>\n");
    VelaHelp* help = run<VelaHelp>(VelaHelp::scene(), "");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(logged("游戏帮助界面"));
    EXPECT_EQ(help->text()->getString(), "一、掷骰子前进。\n二、占领城池。");
    EXPECT_EQ(help->text()->getContentSize(), eng::Size(580, 2550));
    const float viewHeight = help->view()->getViewSize().height;
    // With y running upward, the top of a tall text is in view at the lowest offset, view height
    // minus content height. A view 800 high, for example, would need 800 - 2550 = -1750.
    EXPECT_FLOAT_EQ(help->view()->getContentOffset().y, viewHeight - 2550);

    help->closeButtonAfter(help->closeButton());
    EXPECT_FALSE(help->closeButton()->isEnabled());
    // The log's length after the first close is the mark: a second close on the disabled button
    // must add no line, which shows that it did not run again.
    const unsigned long lines = logLines.size();
    help->closeButtonAfter(help->closeButton());
    EXPECT_EQ(logLines.size(), lines);
    EXPECT_TRUE(nowShowing<MainMapLayer>());
}

TEST_F(ProfileScreensTest, TheSystemMenuShowsTheAccountOfTheLoginModeAndOpensTheHelp) {
    // Each login mode has its own picture and its own stored key for the account name. For mode 3
    // the menu must show ksdr3.png and the 账号3 kept under quickAccountString.
    struct Case { int mode; const char* picture; const char* key; };
    const Case cases[] = {{1, "InterfaceUI/LogPic/wxdr3.png", "wxUserInfoNameString"},
                          {3, "InterfaceUI/LogPic/ksdr3.png", "quickAccountString"},
                          {2, "InterfaceUI/LogPic/zhdr3.png", "email_string_key"}};
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey("serverName_key", "封神一区");
    for (const Case& c : cases) {
        // Mode and account are stored before the scene is made, so each new menu shows the values
        // of its own case.
        store.setIntegerForKey("lastTimeSelectLoginMode", c.mode);
        store.setStringForKey(c.key, std::string("账号") + std::to_string(c.mode));
        SystemSetup* menu = run<SystemSetup>(SystemSetup::scene(), "");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->modePicture(), c.picture);
        EXPECT_EQ(testkit::findByFrameName(menu, c.picture).size(), 1u) << c.mode;
        EXPECT_EQ(menu->accountLabel()->getString(), "账号" + std::to_string(c.mode));
        EXPECT_EQ(menu->serverLabel()->getString(), "封神一区");
    }
    // The menus made in the loop are out of scope here, so the one still showing, that of the last
    // case, is looked up again.
    SystemSetup* menu = shownOf<SystemSetup>().front();
    eng::Node* settings = testkit::findByTag(menu, 6);
    menu->clickingButtonAfter(settings);
    EXPECT_TRUE(logged("游戏设置"));
    // Tag 6 must leave the help closed. This is checked before tag 5 is pressed, since afterwards
    // the help is open anyway.
    EXPECT_FALSE(nowShowing<VelaHelp>());
    menu->clickingButtonAfter(testkit::findByTag(menu, 5));
    EXPECT_TRUE(logged("帮助"));
    EXPECT_TRUE(nowShowing<VelaHelp>());
}

TEST_F(ProfileScreensTest, TheStandingShowsFarRanksAsFarAway) {
    struct Case { int rank; const char* shownRank; const char* income; };
    // The limit lies between 500 and 501: rank 500 still appears as a number, 501 becomes 千里之外 and
    // its income gets 低于 in front. The income is 3200 in all three cases, so only the rank can
    // change the texts.
    for (const Case& c : {Case{501, "千里之外", "低于3200"}, Case{500, "500", "3200"}, Case{3, "3", "3200"}}) {
        WorldCuList* screen = openRanking(R"({"res": 0, "myRank": )" + std::to_string(c.rank) +
                                          R"(, "weekCopper": 3200, "ranks": [)" + rankRows(3, -1) + "]}");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->rankLabel()->getString(), c.shownRank);
        EXPECT_EQ(screen->incomeLabel()->getString(), c.income);
        EXPECT_EQ(screen->ranks()->count(), 3u);
    }
    EXPECT_EQ(server.last(WorldCuList::kListTag).method, "GET");
    // The first row of rankRows earns 10000 - 0 * 100.
    EXPECT_TRUE(shown("本周收入: 10000"));
}

TEST_F(ProfileScreensTest, TheOwnRowIsBroughtIntoViewAroundThePlayer) {
    // The own row has index 14, which is rank 15, and its income in the list, 8600, agrees with
    // the weekCopper of the reply.
    WorldCuList* screen = openRanking(R"({"res": 0, "myRank": 15, "weekCopper": 8600, "ranks": [)" + rankRows(20, 14) + "]}");
    ASSERT_NE(screen, nullptr);
    const int rows = screen->visibleRows();
    // If 15 or more rows fitted into the view, the own row would show even from the top of the
    // list and the scrolling would prove nothing.
    ASSERT_LT(rows, 15);
    const float offset = screen->view()->getContentOffset().y;
    // Rows are 140 high and the list has 20 of them. 140 * (15 - 20) = -700 puts the lower edge of
    // the view 700 above the bottom of the content.
    EXPECT_FLOAT_EQ(offset, 140 * (15 - 20));
    // The own row's base line lies within the shown part of the list.
    const float rowY = (20 - 1 - 14) * 140.0f;
    // The view shows the heights from -offset = 700 upward. The own row's base is (20 - 1 - 14) *
    // 140 = 700, so it sits right on the lower edge and the bound has to include it.
    EXPECT_GE(rowY, -offset);
    EXPECT_LT(rowY, -offset + rows * 140.0f);
    EXPECT_TRUE(shown("15"));

    // From the top, the list opens at its first row.
    screen->clickingTopButtonAfter(nullptr);
    EXPECT_EQ(screen->mode(), WorldCuList::kFromTop);
    waitForRoute(WorldCuList::kListTag, listener()->routedCount() - 1);
    // The first request came from opening the screen, so the one sent by the top button is the
    // second.
    ASSERT_TRUE(testkit::waitUntil([&] { return server.count(WorldCuList::kListTag) == 2; }));
    EXPECT_EQ(server.last(WorldCuList::kListTag).body, "pageNo=1");
}

TEST_F(ProfileScreensTest, TheRewardsOpenWithTheScreenWhenTheFlagIsZero) {
    // The flag must be 0 before the scene is made, because the popup opens together with the
    // screen.
    show_week_copper_int = 0;
    answer(WorldCuList::kAwardsTag, R"({"res": 0, "rankersAwards": [
        {"rankRange": "1", "rankerAwards": [{"type": 10, "paramInt": 100, "realId": 0}, {"type": 40, "paramInt": 1, "realId": 101}]},
        {"rankRange": "2-10", "rankerAwards": []}]})");
    cardTypes(3);
    answer(WorldCuList::kListTag, R"({"res": 0, "myRank": 2, "weekCopper": 9000, "ranks": [)" + rankRows(2, -1) + "]}");
    // The screen needs two answers here, the awards and the list, while openRanking waits for the
    // list alone. The scene is therefore started by hand and polled until both have taken effect.
    eng::Director::instance().replaceScene(WorldCuList::scene());
    const bool ready = testkit::waitUntil([&] {
        // Each poll moves the game on by one frame, without which the scene change and the answers
        // would not get ahead. The size check comes before front(), as the screen may not be there
        // yet.
        testkit::advanceFrames(1);
        const std::vector<WorldCuList*> found = shownOf<WorldCuList>();
        return found.size() == 1 && found.front()->rewards() && found.front()->ranks()->count() == 2;
    });
    // On failure the message gives the number of requests of each kind and the first 3000
    // characters of the scene dump, which tells a missing request from an answer that was not
    // shown.
    ASSERT_TRUE(ready) << server.count(WorldCuList::kAwardsTag) << " " << server.count(WorldCuList::kListTag) << "\n"
                       << testkit::dumpRunningScene().substr(0, 3000);
    WorldCuList* screen = shownOf<WorldCuList>().front();
    EXPECT_TRUE(shown("第 1 名"));
    EXPECT_TRUE(shown("第 2-10 名"));
    EXPECT_EQ(testkit::findByFrameName(screen->rewards(), "InterfaceUI/ControlPic/rewardBox1.png").size(), 2u);
    // The popup has ten boxes for its two ranges. The two rewards of the first range take two
    // boxes of the other picture, which leaves eight of this one.
    EXPECT_EQ(testkit::findByFrameName(screen->rewards(), "InterfaceUI/ControlPic/rewardBox2.png").size(), 8u);
    EXPECT_EQ(testkit::findByFrameName(screen->rewards(), "InterfaceUI/ControlPic/Stars.png").size(), 1u);
    screen->closeRewardLayer(nullptr);
    EXPECT_EQ(screen->rewards(), nullptr);
}

TEST_F(ProfileScreensTest, AnEmptyListIsAskedForAgainThreeSecondsLater) {
    // The reply reports success but has no "ranks", which the screen treats as an empty list: it
    // shows 网络异常 and plans another request.
    WorldCuList* screen = openRanking(R"({"res": 0})");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(popText(), "网络异常");
    EXPECT_EQ(server.count(WorldCuList::kListTag), 1u);
    // The full answer is put in place before the time runs on, so that the repeated request finds
    // it.
    answer(WorldCuList::kListTag, R"({"res": 0, "myRank": 4, "weekCopper": 700, "ranks": [)" + rankRows(4, -1) + "]}");
    testkit::advanceSeconds(2.9);
    EXPECT_EQ(server.count(WorldCuList::kListTag), 1u);
    // The count is taken before the last step, because the repeated answer may already be routed
    // within it. 2.9 s is still too early; 2.9 + 0.2 = 3.1 s is past the three seconds.
    const unsigned long before = listener()->routedCount();
    testkit::advanceSeconds(0.2);
    waitForRoute(WorldCuList::kListTag, before);
    EXPECT_EQ(screen->ranks()->count(), 4u);
    EXPECT_EQ(screen->rankLabel()->getString(), "4");
}

TEST_F(ProfileScreensTest, TheSettingsScreenSwitchesAndChoosesAHeadInPagesOf675) {
    // Music is stored as on and sound as off, so one button of each on/off pair has to start
    // selected.
    storeSwitches(true, false);
    cardTypes(20);
    ownCard(104);
    GameSettings* settings = run<GameSettings>(GameSettings::scene(), "");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->switchButton(GameSettings::kMusicOnTag)->isSelected());
    EXPECT_TRUE(settings->switchButton(GameSettings::kSoundOffTag)->isSelected());
    settings->clickMusicButtonAfter(settings->switchButton(GameSettings::kMusicOffTag));
    EXPECT_FALSE(settings->switchButton(GameSettings::kMusicOnTag)->isSelected());
    EXPECT_FALSE(eng::SoundEngine::instance().isBackgroundMusicPlaying());
    // The default passed in is the opposite of the expected value, so a key that was never written
    // would fail the check.
    EXPECT_FALSE(eng::UserDefault::instance().getBoolForKey(UserInfoLayer::kMusicKey, true));
    settings->clickMusicButtonAfter(settings->switchButton(GameSettings::kMusicOnTag));
    EXPECT_EQ(eng::SoundEngine::instance().music().path, "Music/VelaContext.mp3");

    settings->clickReplaceHeadPicButton(nullptr);
    ASSERT_NE(settings->chooser(), nullptr);
    // The chooser opens moved by one page width of 675.
    EXPECT_EQ(settings->pageOffset(), -675);
    EXPECT_NE(settings->headButton(104), nullptr);
    // Only card 104 is owned, so 105 has no head to press although it is among the card types.
    EXPECT_EQ(settings->headButton(105), nullptr);
    settings->clickingHeadButtonAfter(settings->headButton(104));
    // The answer is set before the save, which sends its request at once.
    answer(GameSettings::kSetHeadTag, R"({"res": 0})");
    settings->clickSaveButtonAfter(nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return server.count(GameSettings::kSetHeadTag) == 1; }));
    EXPECT_EQ(server.last(GameSettings::kSetHeadTag).body, "head=104");
    // Its answer is not routed to this screen; applied by hand it shows the head.
    settings->saveAvatarServerCallBack(nullptr);
    EXPECT_EQ(settings->chooser(), nullptr);
    // The callback gets no data, so the new head is the one pressed before the save.
    EXPECT_EQ(player()->head, 104);
}

}  // namespace
