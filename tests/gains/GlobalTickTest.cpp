// The one-second tick: the server clock in UTC+8 whatever the device's zone, the timed
// requests at midnight, 08:00 and every 300 s, vigour by the period of the attached god, the
// god's timer and the vigour countdown texts.
#include <cstdlib>
#include <ctime>

#include "Frame/GlobalTickRules.h"
#include "Frame/GodTable.h"
#include "Frame/RetryStore.h"
#include "Frame/SceneCode.h"
#include "Frame/ServerClock.h"
#include "Frame/VigourCountdown.h"
#include "GainsFixture.h"
#include "Other/PopBox.h"
#include "engine/services/Clock.h"
#include "support/LiveServerFixture.h"
#include "support/TestServer.h"
#include "support/Wait.h"

using gainstest::GainsFixture;

namespace {

// 2024-03-01 00:00:00 UTC as seconds; the server clock adds 8 h to real UTC.
constexpr std::int64_t kDayStartUtc = 1709251200;

// Server-clock seconds (UTC+8 wall time) of hh:mm:ss on that day.
std::int64_t serverClockAt(int h, int m, int s) { return kDayStartUtc + h * 3600 + m * 60 + s; }

// Real UTC milliseconds at which the server's wall clock shows hh:mm:ss.
std::int64_t realMillisAt(int h, int m, int s) {
    // serverClockAt() already runs 8 h ahead of real UTC, so the offset comes off before scaling
    // to milliseconds. 00:00:00 gives 1709251200 - 28800 = 1709222400 s, which is 16:00 UTC on the
    // day before.
    return (serverClockAt(h, m, s) - ServerClock::kUtcPlus8Seconds) * 1000;
}

// The device sits in a zone far from UTC+8 for the whole suite.
class DeviceZone {
public:
    DeviceZone() {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // The value is copied before setenv() below, which may invalidate the memory getenv()
        // returned.
        if (had_) old_ = old;
        setenv("TZ", "America/New_York", 1);
        // localtime_r() need not reread TZ by itself; without tzset() the new zone might not take
        // effect.
        tzset();
    }
    ~DeviceZone() {
        // had_ tells an unset TZ from an empty one, so a variable that did not exist is removed
        // again instead of being left behind empty.
        if (had_) setenv("TZ", old_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// GlobalTickRules::step() moves the clock on by one second before it judges the time, so callers
// pass the second before the one they mean: 23:59:59 to test midnight. Vigour starts at 10 of 30,
// which leaves room for a point to be added.
TickState stateAt(int h, int m, int s) {
    TickState state;
    state.serverTime = serverClockAt(h, m, s);
    state.vigour = 10;
    state.vigourCap = 30;
    state.sceneCode = 1;
    return state;
}

TEST(ServerClockTest, BreaksTheClockDownAsUtcWhateverTheDeviceZone) {
    DeviceZone zone;
    const ServerClock::TimeOfDay t = ServerClock::breakDown(serverClockAt(8, 0, 0));
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    // What the local breakdown would say for the same instant: not 08:00.
    const std::time_t instant = static_cast<std::time_t>(serverClockAt(8, 0, 0));
    // The seconds are already shifted to UTC+8, so they must be broken down without any zone. A
    // local breakdown in New York (UTC-5 on 1 March) would give 03:00 here.
    std::tm local{};
    localtime_r(&instant, &local);
    EXPECT_NE(local.tm_hour, 8);
    // 1500000000000 ms are 1500000000 s, and the 8 h add 28800.
    EXPECT_EQ(ServerClock::fromServerMillis(1500000000000), 1500028800);
}

TEST(GlobalTickRulesTest, MidnightAndEightOClockAskForFreshData) {
    DeviceZone zone;
    TickState state = stateAt(23, 59, 59);
    TickOutcome out = GlobalTickRules::step(state);
    EXPECT_TRUE(out.sendUserInfo);
    EXPECT_FALSE(out.sendNewInfoAtEight);
    EXPECT_FALSE(out.sendPeriodicNewInfo);

    state = stateAt(7, 59, 59);
    out = GlobalTickRules::step(state);
    EXPECT_TRUE(out.sendNewInfoAtEight);
    EXPECT_FALSE(out.sendUserInfo);

    // Not at 08:00:01, nor at noon.
    out = GlobalTickRules::step(state);
    EXPECT_FALSE(out.sendNewInfoAtEight);
    state = stateAt(11, 59, 59);
    // The step lands on 12:00:00, which an hour read on a 12-hour dial would confuse with
    // midnight.
    EXPECT_FALSE(GlobalTickRules::step(state).sendUserInfo);
}

// A countdown of 0 makes the periodic request due and the step reaches midnight, so two requests
// have cause to go out and both are held back. The countdown still falls to -1 and is not
// restarted, so the periodic request remains due.
TEST(GlobalTickRulesTest, TheLoginRoadSendsNothingButKeepsCounting) {
    TickState state = stateAt(23, 59, 59);
    state.sceneCode = SceneCode::kStory;
    state.mallTime = 0;
    const TickOutcome out = GlobalTickRules::step(state);
    EXPECT_FALSE(out.sendUserInfo);
    EXPECT_FALSE(out.sendPeriodicNewInfo);
    // serverClockAt(0, 0, 0) is the start of the same day, so the midnight just reached lies 86400
    // s later.
    EXPECT_EQ(state.serverTime, serverClockAt(0, 0, 0) + 86400);
    EXPECT_EQ(state.mallTime, -1);
}

TEST(GlobalTickRulesTest, ThePeriodicRequestWaitsForATickWithoutOtherRequests) {
    TickState state = stateAt(7, 59, 59);
    state.mallTime = 0;
    TickOutcome out = GlobalTickRules::step(state);  // 08:00:00: only the 08:00 request
    EXPECT_TRUE(out.sendNewInfoAtEight);
    EXPECT_FALSE(out.sendPeriodicNewInfo);
    // Being passed over does not restart the countdown. At -1 the request is still due, so the
    // next free tick sends it and sets the full interval again.
    EXPECT_EQ(state.mallTime, -1);
    out = GlobalTickRules::step(state);
    EXPECT_TRUE(out.sendPeriodicNewInfo);
    EXPECT_EQ(state.mallTime, GlobalTickRules::kMallInterval);
}

// A point falls due when the new minute of the hour is a multiple of the period at second 0. With
// god 110 (period 20) minutes 0, 20 and 40 add and 30 does not, since 30 % 20 = 10; without a god
// (period 15) 45 adds and 20 does not.
TEST(GlobalTickRulesTest, VigourGrowsByThePeriodOfTheAttachedGod) {
    struct Case {
        int god;
        int minute;
        bool adds;
    };
    // God 80 (10 minutes), god 110 (20 minutes), no god (15 minutes); the full hour always adds.
    const Case cases[] = {
        {80, 10, true},  {80, 20, true},  {80, 25, false}, {80, 15, false}, {80, 0, true},
        {110, 20, true}, {110, 40, true}, {110, 10, false}, {110, 30, false}, {110, 0, true},
        {0, 15, true},   {0, 45, true},   {0, 16, false},  {0, 20, false},
    };
    for (const Case& c : cases) {
        // Each case starts one second early: minute 10 starts at 12:09:59. Minute 0 has no earlier
        // minute in the same hour, so it is reached from 12:59:59 and the step lands on 13:00:00.
        TickState state = stateAt(12, c.minute == 0 ? 59 : c.minute - 1, 59);
        if (c.minute == 0) state.serverTime = serverClockAt(12, 59, 59);
        state.vigourPeriod = GodTable::vigourPeriodFor(c.god);
        const TickOutcome out = GlobalTickRules::step(state);
        EXPECT_EQ(out.vigourAdded, c.adds) << "god " << c.god << " minute " << c.minute;
        EXPECT_EQ(state.vigour, c.adds ? 11 : 10) << "god " << c.god << " minute " << c.minute;
    }
    // The step reaches 12:15:00 with vigour already at the cap of 30, so no point is added.
    TickState full = stateAt(12, 14, 59);
    full.vigour = full.vigourCap;
    EXPECT_FALSE(GlobalTickRules::step(full).vigourAdded);
    EXPECT_FALSE(full.vigourCap > full.vigour);
}

TEST(GlobalTickRulesTest, ATimedGodLeavesWhenItsSecondsRunOut) {
    TickState state = stateAt(12, 0, 10);
    state.god = 80;
    state.godSeconds = 2;
    // The god is set field by field here, so its period has to be set as well. Starting from 10
    // also makes the return to 15 visible below.
    state.vigourPeriod = 10;
    // The count goes from 2 to 1 here and to 0 on the next step, which reports the farewell and
    // puts the period back to 15.
    EXPECT_FALSE(GlobalTickRules::step(state).godLeaves);
    const TickOutcome out = GlobalTickRules::step(state);
    EXPECT_TRUE(out.godLeaves);
    EXPECT_EQ(state.vigourPeriod, 15);
    EXPECT_FALSE(GlobalTickRules::step(state).godLeaves);  // no second farewell
}

TEST(VigourCountdownTest, TimeToTheNextPointAndUntilFull) {
    // At minute 3, second 20 the next quarter is 11:40 away, and the text shows one second less,
    // 00:11:39. Vigour 28 of 30 lacks two points, so one more whole period is added: 11:39 + 15:00
    // = 26:39.
    const VigourCountdown::Texts t = VigourCountdown::texts(15, 3, 20, 28, 30);
    EXPECT_EQ(t.nextPoint, "00:11:39");
    EXPECT_EQ(t.untilFull, "00:26:39");
    EXPECT_EQ(t.period, "15分钟(正常)");
    // Thirty missing points at 10 minutes each make 5 h, again shown less one second.
    EXPECT_EQ(VigourCountdown::texts(10, 0, 0, 0, 30).untilFull, "04:59:59");
    EXPECT_EQ(VigourCountdown::texts(10, 0, 0, 0, 30).period, "10分钟(仙长)");
    EXPECT_EQ(VigourCountdown::texts(20, 0, 0, 0, 30).period, "20分钟(衰神)");
}

TEST(GodTableTest, NamesStepsAndTimers) {
    EXPECT_EQ(GodTable::name(80), "仙长");
    EXPECT_EQ(GodTable::name(510), "百宝箱");
    // An id without an entry yields an empty name.
    EXPECT_EQ(GodTable::name(55), "");
    eng::RefPtr<eng::Dictionary> reply(eng::Dictionary::create());
    AttachedGod god;
    // The reply carries no godRemainTime yet, so seconds becomes -1, the mark for no time limit.
    // God 10 is limited by its 20 steps instead.
    god.attach(10, reply.get());
    EXPECT_EQ(god.steps, 20);
    EXPECT_EQ(god.seconds, -1);
    god.attach(60, reply.get());
    EXPECT_EQ(god.steps, -1);
    // The server sends milliseconds, and the part below a second is dropped: 90500 becomes 90.
    reply->setDouble(90500, "godRemainTime");
    god.attach(110, reply.get());
    EXPECT_EQ(god.steps, -1);
    EXPECT_EQ(god.seconds, 90);
    EXPECT_EQ(god.vigourPeriod, 20);
}

// ---- The tick on the listener, on the director's clock, against the loopback server ----

class ListenerTickTest : public testkit::LiveServerOn<GainsFixture> {
protected:
    void SetUp() override {
        LiveServerOn::SetUp();
        server.reply("gu!gainUserInfo", testkit::Reply::json("[]"));
        server.reply("gu!gainNewInfo", testkit::Reply::json("[]"));
        // The level decides the cap, so a test that passes 52 to serverSaysNow() starts with full
        // vigour and sees no points added.
        player()->level = 10;  // vigour cap 52
    }
    void TearDown() override {
        // The pinned clock is shared by the whole process and would otherwise stay pinned for
        // later tests.
        eng::Clock::useWallTime();
        LiveServerOn::TearDown();
    }
    // The login reply's clock, read from the (pinned) wall clock as the server would send it.
    void serverSaysNow(int vigour, int god = 0, long long godMillis = 0) {
        eng::RefPtr<eng::Dictionary> reply(eng::Dictionary::create());
        // The clock goes in as real UTC milliseconds; refreshTimeInfo() turns it into server
        // seconds in UTC+8.
        reply->setDouble(static_cast<double>(eng::Clock::nowMs()), "serverTime");
        reply->setDouble(vigour, "dices");
        reply->setDouble(god, "god");
        // The key is left out for 0, so the god then arrives without a timer.
        if (godMillis) reply->setDouble(static_cast<double>(godMillis), "godRemainTime");
        listener()->applyPlayerChanges(player()->refreshTimeInfo(reply.get()));
    }
    // Whole ticks: the timer fires once per second of the manual clock.
    void ticks(int n) { advance(n * 1.0 + 0.01); }
    bool sent(const std::string& tag, std::size_t n = 1) {
        return testkit::waitUntil([&] { return server.count(tag) >= n; }, 5);
    }
    // An absence cannot be waited for, and a count of 0 might be read too early. The retry store
    // must therefore hold no entry for the tag either.
    bool notSent(const std::string& tag) {
        testkit::drainMainQueue();
        return server.count(tag) == 0 && listener()->retryStore().entryFor(tag) == nullptr;
    }

    // As a member the zone is set before SetUp() and put back after TearDown(), so it covers the
    // whole test.
    DeviceZone zone;
};

TEST_F(ListenerTickTest, AcrossMidnightAndEightInUtcPlusEight) {
    eng::Clock::setNowForTests(realMillisAt(23, 59, 58));
    serverSaysNow(52);
    ticks(1);
    EXPECT_TRUE(notSent("gu!gainUserInfo"));
    ticks(1);  // 00:00:00 on the server's clock; 11:00 in the device's zone
    EXPECT_TRUE(sent("gu!gainUserInfo"));
    EXPECT_EQ(server.last("gu!gainUserInfo").method, "GET");
    EXPECT_EQ(ServerClock::breakDown(player()->serverTime).hour, 0);

    // Pinning the clock anew does not move the player's clock by itself; the reply that follows
    // carries the jump to 07:59:59.
    eng::Clock::setNowForTests(realMillisAt(7, 59, 59));
    serverSaysNow(52);
    ticks(1);
    EXPECT_TRUE(sent("gu!gainNewInfo"));
    EXPECT_EQ(server.count("gu!gainUserInfo"), 1u);
}

TEST_F(ListenerTickTest, OnTheLoginRoadMidnightSendsNothing) {
    currentScene_int = 15;
    eng::Clock::setNowForTests(realMillisAt(23, 59, 59));
    serverSaysNow(52);
    ticks(2);
    EXPECT_TRUE(notSent("gu!gainUserInfo"));
    // Two ticks from 23:59:59 give 00:00:01: the clock ran on although the request was held back.
    EXPECT_EQ(ServerClock::breakDown(player()->serverTime).second, 1);
}

TEST_F(ListenerTickTest, EveryThreeHundredSecondsTheNewsAreAsked) {
    eng::Clock::setNowForTests(realMillisAt(12, 0, 30));
    // The ticks take the countdown from 2 to 1 and 0 without sending; the third finds it run out,
    // sends and sets it back to 300.
    mallTime_int = 2;
    serverSaysNow(52);
    ticks(2);
    EXPECT_TRUE(notSent("gu!gainNewInfo"));
    ticks(1);
    EXPECT_TRUE(sent("gu!gainNewInfo"));
    EXPECT_EQ(mallTime_int, 300);
}

TEST_F(ListenerTickTest, VigourWithGodEightyAndGodOneHundredTen) {
    eng::Clock::setNowForTests(realMillisAt(12, 9, 59));
    serverSaysNow(10, 80);
    EXPECT_EQ(listener()->vigourPeriod(), 10);
    ticks(1);  // 12:10:00
    EXPECT_EQ(player()->dices, 11);

    // Clock and vigour go back to where the first half began, so the god is the one difference
    // between the halves.
    eng::Clock::setNowForTests(realMillisAt(12, 9, 59));
    serverSaysNow(10, 110);
    EXPECT_EQ(listener()->vigourPeriod(), 20);
    ticks(1);  // 12:10:00: not a multiple of 20
    EXPECT_EQ(player()->dices, 10);
    // Of the 600 seconds from 12:10:00 to 12:20:00, just the last completes a multiple of 20
    // minutes, hence a single point.
    ticks(600);  // 12:20:00
    EXPECT_EQ(player()->dices, 11);
}

TEST_F(ListenerTickTest, TheTimedGodSaysFarewellAndThePeriodReturnsToFifteen) {
    eng::Clock::setNowForTests(realMillisAt(12, 1, 0));
    serverSaysNow(10, 80, 2000);
    EXPECT_EQ(player()->godRemainTime, 2);
    ticks(2);
    EXPECT_EQ(player()->god, 0);
    EXPECT_EQ(listener()->vigourPeriod(), 15);
    PopBox* box = nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* b = dynamic_cast<PopBox*>(child)) box = b;
    }
    ASSERT_NE(box, nullptr);
    // The text names god 80 although player()->god is already 0, so the name has to be taken
    // before the god is cleared.
    EXPECT_EQ(box->getLabel()->getString(), "仙长离去");
}

TEST_F(ListenerTickTest, TheHudCountdownPanelIsFilledEverySecond) {
    eng::RefPtr<eng::Node> panel(eng::Node::create());
    eng::LabelTTF* labels[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = eng::LabelTTF::create("", "Arial", 20);
        // The labels carry the tags 1, 2 and 3: next point, time until full, period.
        panel->addChild(labels[i], 0, i + 1);
    }
    listener()->registry.mainInterface = reinterpret_cast<MainInterface*>(panel.get());  // only compared
    listener()->links.hudGauges = [&](MainInterface*) {
        HudGauges gauges;
        gauges.vigourPanel = panel.get();
        return gauges;
    };
    // Cap 50 with vigour 48 leaves two points missing, and the tick reaches 12:03:20, so the texts
    // match those of VigourCountdownTest.
    player()->level = 0;  // cap 50
    eng::Clock::setNowForTests(realMillisAt(12, 3, 19));
    serverSaysNow(48);
    ticks(1);  // 12:03:20, vigour 48 of 50
    EXPECT_EQ(labels[0]->getString(), "00:11:39");
    EXPECT_EQ(labels[1]->getString(), "00:26:39");
    EXPECT_EQ(labels[2]->getString(), "15分钟(正常)");
}

}  // namespace
