// The battle hub: its locks by level, the world boss's state from the server and its
// countdown, and what each mode button answers.
#include <gtest/gtest.h>

#include "Battle/BattleEntry.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/UserDefault.h"
#include "support/FixtureWriter.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace {

// Opens the battle hub under a test server and checks which buttons are locked, how the boss
// countdown runs and what a click answers. Opening the hub makes it ask the server for the boss
// state. The reply arrives later, so a test that sets a state of its own first waits for that
// answer in openAnswered(). Buttons are found by tag through button(), and messages by their text
// anywhere in the running scene through says().
class BattleEntryTest : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        testkit::FixtureWriter(dirs.resourceRoot())
            .writeHelpTexts({{"fstUnlockLv", "10"}, {"jjcUnlockLv", "18"}, {"zxzUnlockLv", "15"}});
        // Level 20 is above all three unlock levels (10, 15 and 18), so a test that needs a lock
        // lowers the level before opening the hub.
        player()->level = 20;
        player()->nickname = eng::String::create("我");
        eng::UserDefault::instance().setIntegerForKey("lastTimeSelectLoginMode", 1);
        // The remaining time is in milliseconds and the hub keeps whole seconds: 3600500 becomes
        // 3600, the value openAnswered() waits for.
        server.reply("gu!gainFightInfo", testkit::Reply::json(R"({"maouStatus": 20, "maouLeaveRemainTime": 3600500})"));
    }
    void TearDown() override {
        // The stored defaults outlive the fixture, so the login mode would otherwise carry over
        // into later tests.
        eng::UserDefault::instance().removeValueForKey("lastTimeSelectLoginMode");
        LiveServerFixture::TearDown();
    }
    BattleEntry* open() {
        BattleEntry* hub = BattleEntry::create();
        scene->addChild(hub);
        return hub;
    }
    // The hub once the server's boss state has arrived, so that a test's own state stays.
    BattleEntry* openAnswered() {
        BattleEntry* hub = open();
        EXPECT_TRUE(testkit::waitUntil([&] { return hub->bossTimeLeft() == 3600; }));
        return hub;
    }
    // The buttons are children of the hub's mode menu, not of the hub itself, hence the two
    // lookups by tag.
    static eng::MenuItem* button(BattleEntry* hub, int tag) {
        return dynamic_cast<eng::MenuItem*>(hub->getChildByTag(BattleEntry::kModeMenuTag)->getChildByTag(tag));
    }
    bool says(const std::string& text) { return !testkit::findByText(testkit::runningScene(), text).empty(); }
};

}  // namespace

TEST_F(BattleEntryTest, TheBossStateComesFromTheServerAndCountsDown) {
    BattleEntry* hub = open();
    EXPECT_EQ(listener()->registry.battleEntry, hub);
    ASSERT_TRUE(testkit::waitUntil([&] { return hub->bossStatus() == 20; }));
    EXPECT_EQ(server.last("gu!gainFightInfo").method, "GET");
    EXPECT_EQ(hub->bossTimeLeft(), 3600);
    eng::Node* boss = button(hub, BattleEntry::kWorldBoss);
    ASSERT_NE(boss->getChildByTag(BattleEntry::kStatusTag), nullptr);
    // The label still reads zero when the reply is in; the tick one second later writes the text,
    // by then 3599 s, or 00:59:59.
    ASSERT_FALSE(testkit::findByText(boss, "00:00:00").empty());
    advance(1.0);
    EXPECT_FALSE(testkit::findByText(boss, "00:59:59").empty());
}

TEST_F(BattleEntryTest, TheLastSecondClosesTheBoss) {
    BattleEntry* hub = openAnswered();
    // Hands the hub a reply directly, with 1000 ms left, so a single tick brings the countdown to
    // 0 and the status from 20 to 0.
    hub->getBattleDate(testkit::parseObject(R"({"maouStatus": 20, "maouLeaveRemainTime": 1000})"));
    advance(1.0);
    EXPECT_EQ(hub->bossStatus(), 0);
    eng::Node* label = button(hub, BattleEntry::kWorldBoss)->getChildByTag(BattleEntry::kCountdownTag);
    ASSERT_NE(label, nullptr);
    // The countdown label stays attached and is only hidden.
    EXPECT_FALSE(label->isVisible());
    hub->onClickBattle(button(hub, BattleEntry::kWorldBoss));
    EXPECT_TRUE(says("讨伐魔王的时间未到!"));
}

TEST_F(BattleEntryTest, TheBossButtonAnswersByStatus) {
    const struct {
        const char* reply;
        const char* message;
    } cases[] = {{R"({"maouStatus": 10})", "讨伐魔王的时间未到!"}, {R"({"maouStatus": 30})", "魔王已被击杀!"},
                 {R"({"other": 1})", "讨伐魔王的时间未到!"}};
    for (const auto& c : cases) {
        server.reply("gu!gainFightInfo", testkit::Reply::json(c.reply));
        // The count is taken before the hub opens, because the reply without maouStatus leaves no
        // status to wait for; a routed reply is the sign that works for every case.
        const unsigned long routed = listener()->routedCount();
        BattleEntry* hub = open();
        ASSERT_TRUE(testkit::waitUntil([&] { return listener()->routedCount() > routed; })) << c.reply;
        hub->onClickBattle(button(hub, BattleEntry::kWorldBoss));
        EXPECT_TRUE(says(c.message)) << c.reply;
        if (std::string(c.reply).find("other") != std::string::npos) {
            EXPECT_EQ(button(hub, BattleEntry::kWorldBoss)->getChildByTag(BattleEntry::kStatusTag), nullptr);
        }
        // The first and third cases expect the same message, so each case starts without the
        // previous hub.
        scene->removeAllChildren();
    }
}

TEST_F(BattleEntryTest, ModesLockBelowTheirLevel) {
    // Level 15 tests the boundary: a mode that unlocks at 15 is open at exactly 15, while the
    // duel, which needs 18, stays locked.
    player()->level = 15;
    BattleEntry* hub = open();
    EXPECT_TRUE(button(hub, BattleEntry::kZhuXianZhen)->isEnabled());  // level equals zxzUnlockLv
    EXPECT_TRUE(button(hub, BattleEntry::kArena)->isEnabled());
    EXPECT_FALSE(button(hub, BattleEntry::kDuel)->isEnabled());
    scene->removeAllChildren();
    // One level lower the same mode is locked. The hub is opened anew after the change of level.
    player()->level = 14;
    hub = open();
    EXPECT_FALSE(button(hub, BattleEntry::kZhuXianZhen)->isEnabled());
    EXPECT_FALSE(testkit::findByFrameName(button(hub, BattleEntry::kZhuXianZhen), "battle/BattleEntry/levelIcon3.png").empty());
    // Every button slides in and comes to rest at its place.
    advance(0.5);
    const eng::Size w = director().winSize();
    // The resting places are measured from the middle of the window: at a width of 640 they would
    // be 455 and 307. The locked button slides in like the open one.
    EXPECT_FLOAT_EQ(button(hub, BattleEntry::kZhuXianZhen)->getPositionX(), w.width / 2 + 135);
    EXPECT_FLOAT_EQ(button(hub, BattleEntry::kArena)->getPositionX(), w.width / 2 - 13);
}

TEST_F(BattleEntryTest, TheDuelRefusesGuestsAndLowLevels) {
    // The rows show the order of the checks. Login mode 3 is refused even at level 20, so the mode
    // is checked before the level; with mode 1, level 10 gets the level message, and at level 20
    // the server notice is what remains to stop the player.
    const struct {
        int mode, level;
        const char* notice;
        const char* message;
    } cases[] = {{3, 20, "", "请先绑定微信号，18级可以进入！"},
                 {3, 10, "", "请先绑定微信号，18级可以进入！"},
                 {1, 10, "", "18级开放玩家竞技"},
                 {1, 20, "比赛维护中", "比赛维护中"}};
    for (const auto& c : cases) {
        eng::UserDefault::instance().setIntegerForKey("lastTimeSelectLoginMode", c.mode);
        player()->level = c.level;
        player()->pvpStatusInfo = c.notice;
        BattleEntry* hub = open();
        // Calls the handler directly, so the answer is also checked at level 10, where the button
        // itself is disabled.
        hub->onClickBattle(button(hub, BattleEntry::kDuel));
        EXPECT_TRUE(says(c.message)) << c.mode << " " << c.level;
        scene->removeAllChildren();
    }
}
