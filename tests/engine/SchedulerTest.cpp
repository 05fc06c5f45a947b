/*
 * Checks when scheduled callbacks fire, and what happens to them as their targets pause, leave the
 * scene or die. Most tests attach a timer to a node in the running scene, step the director frame
 * by frame and count calls; a few use a bare object as the target or feed the scheduler a time
 * step directly. Expected frame numbers rest on a fixed step of a sixtieth of a second. Counters
 * and logs are captured by reference, so they must outlive the frames that run the callbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Node.h"

namespace enginetest {
namespace {

using eng::kRepeatForever;

class SchedulerTest : public EngineTest {};

// A node that sits in the running scene for timer tests.
eng::Node* runningNode() {
    eng::Node* node = eng::Node::create();
    // Being in the running scene is what lets the node's timers run, and the scene's reference
    // keeps the node alive while the test holds only a raw pointer.
    eng::Director::instance().runningScene()->addChild(node);
    return node;
}

// repeat counts the firings after the first, so 2 means three in total. Frames are numbered from
// 1, and the run goes on past the last expected firing where a surplus one would show up.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expectedFiringFrames;
};

class TimerFiringTest : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFiringTest, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    eng::Node* node = runningNode();
    std::vector<int> fired;
    int frame = 0;
    // The callback captures frame by reference, so it records the frame being run and not the 0
    // that was current when the timer was scheduled.
    node->schedule("tick", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
    for (frame = 1; frame <= c.frames; ++frame) director().runFrame();
    EXPECT_EQ(fired, c.expectedFiringFrames);
}

// At 60 frames a second 0.1 s is 6 frames, giving 6, 12, 18. A delay takes the place of the first
// interval instead of adding to it: 0.5 s fires on frame 30, then every 6 frames at 36 and 42.
// RepeatTwiceMeansThreeFirings runs for 40 frames, room for six firings, to show that it stops
// after three.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerFiringTest,
    ::testing::Values(
        TimerCase{"EveryFrame", 0, kRepeatForever, 0, 3, {1, 2, 3}},
        TimerCase{"TenthOfASecond", 0.1f, kRepeatForever, 0, 20, {6, 12, 18}},
        TimerCase{"RepeatTwiceMeansThreeFirings", 0.1f, 2, 0, 40, {6, 12, 18}},
        TimerCase{"DelayThenInterval", 0.1f, kRepeatForever, 0.5f, 43, {30, 36, 42}},
        TimerCase{"OneSecond", 1.0f, kRepeatForever, 0, 121, {60, 120}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, ReschedulingAPairUpdatesItsIntervalAndNeverAddsASecondTimer) {
    eng::Node* node = runningNode();
    int calls = 0;
    node->schedule("retry", [&](float) { ++calls; }, 1.0f);
    const std::size_t before = director().scheduler().timerCount();
    // Adds 100 so that a replaced callback would show in the total. One second at the new interval
    // of 0.5 gives two firings, so 2 means the first callback ran both times.
    node->schedule("retry", [&](float) { calls += 100; }, 0.5f);
    EXPECT_EQ(director().scheduler().timerCount(), before);
    director().advance(1.0);
    // Fired twice at the new interval, with the first callback: only the interval changed.
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, ALongFrameFiresATimerOnceWithoutCatchUp) {
    eng::Object* target = new eng::Object();
    int calls = 0;
    float reported = 0;
    // Time is fed to the scheduler directly, because a stall needs a step longer than the fixed
    // frame.
    eng::Scheduler& scheduler = director().scheduler();
    scheduler.schedule(target, "t", [&](float elapsed) { ++calls; reported = elapsed; }, 0.1f);
    scheduler.update(1.0f);  // a stall of ten intervals
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(reported, 1.0f);
    // The long step left no remainder, so a full interval has to build up again: 0.05 is too
    // little, and the second 0.05 completes 0.1.
    scheduler.update(0.05f);
    EXPECT_EQ(calls, 1) << "the backlog must not fire on the next frames";
    scheduler.update(0.05f);
    EXPECT_EQ(calls, 2);
    scheduler.unscheduleAllForTarget(target);
    target->release();
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    eng::Node* node = runningNode();
    int calls = 0;
    node->scheduleOnce("later", [&](float) { ++calls; }, 0.5f);
    // Half a second is 30 frames: nothing may fire on the 29th, and the next one is due.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("later"));
    director().advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, PausedTargetsSkipTheirTimersUntilResumed) {
    eng::Object* target = new eng::Object();
    int calls = 0;
    eng::Scheduler& scheduler = director().scheduler();
    scheduler.schedule(target, "t", [&](float) { ++calls; }, 0);
    scheduler.pauseTarget(target);
    EXPECT_TRUE(scheduler.isTargetPaused(target));
    frames(5);
    EXPECT_EQ(calls, 0);
    // A timer added to a paused target pauses with it.
    scheduler.schedule(target, "u", [&](float) { calls += 10; }, 0);
    frames(1);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(target);
    frames(1);
    // Both timers fire once on the first frame after resuming, 1 + 10. The six frames spent paused
    // are not made up.
    EXPECT_EQ(calls, 11);
    scheduler.unscheduleAllForTarget(target);
    target->release();
}

TEST_F(SchedulerTest, UnschedulingInsideTheCallbackStopsTheTimer) {
    eng::Node* node = runningNode();
    int calls = 0;
    // Removes the timer while the scheduler is in the middle of firing it, so the scheduler must
    // cope with its list changing under it.
    node->schedule("self", [&](float) {
        ++calls;
        node->unschedule("self");
    }, 0);
    frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ATargetMayDieInItsOwnCallback) {
    eng::Node* node = runningNode();
    eng::WeakRef<eng::Node> weak(node);
    int calls = 0;
    // node is captured by value, so the callback holds its own copy of the pointer. The scheduler
    // has to keep the target alive for the length of the call, since removal unschedules the very
    // timer that is running.
    node->schedule("die", [&, node](float) {
        ++calls;
        node->removeFromParent();  // the scene held the last reference
        EXPECT_EQ(node->getParent(), nullptr);  // still alive until the callback returns
    }, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak) << "the node must be gone once the frame ends";
    frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, TimersDoNotRetainTheirTargetAndDropDeadOnes) {
    eng::Object* target = new eng::Object();
    int calls = 0;
    // Scheduling leaves the count at 1, so a timer alone does not keep its target alive. The later
    // frames must notice the dead target, skip the call and drop the entry.
    director().scheduler().schedule(target, "t", [&](float) { ++calls; }, 0);
    EXPECT_EQ(target->refCount(), 1u);
    target->release();  // dies without unscheduling
    frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, NodeTimersRunOnlyWhileTheNodeIsInTheRunningScene) {
    // The reference held here lets the node outlive its removals from the scene. Its timer can be
    // added beforehand and waits, paused, until the node enters.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    int calls = 0;
    node->schedule("t", [&](float) { ++calls; }, 0);
    frames(2);
    EXPECT_EQ(calls, 0) << "not in a scene yet";
    scene()->addChild(node.get());
    frames(2);
    EXPECT_EQ(calls, 2);
    node->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(calls, 2) << "removed without clean-up: paused, kept";
    EXPECT_TRUE(node->isScheduled("t"));
    scene()->addChild(node.get());
    frames(1);
    EXPECT_EQ(calls, 3);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("t")) << "clean-up unschedules";
}

TEST_F(SchedulerTest, EachFrameRunsPostedWorkBeforeTimers) {
    eng::Node* node = runningNode();
    std::vector<std::string> order;
    // The timer is registered before the work is posted, so the expected order can only come from
    // the frame's own sequence.
    node->schedule("timer", [&](float) { order.push_back("timer"); }, 0);
    eng::MainThreadQueue::instance().post([&] { order.push_back("posted"); });
    frames(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "posted");
    EXPECT_EQ(order[1], "timer");
}

TEST_F(SchedulerTest, ScheduleUpdateCallsUpdateEveryFrameByPriority) {
    // Writes through a raw pointer to the test's log, which must be set before the first frame and
    // stay valid as long as updates run.
    struct Updating : eng::Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update(float) override { log->push_back(name); }
    };
    std::vector<std::string> log;
    auto* late = new Updating();
    late->log = &log;
    late->name = "late";
    late->autorelease();
    auto* early = new Updating();
    early->log = &log;
    early->name = "early";
    early->autorelease();
    scene()->addChild(late);
    scene()->addChild(early);
    // The late node is added and scheduled first, so only the priority can put it second: lower
    // numbers run earlier.
    late->scheduleUpdate(5);
    early->scheduleUpdate(-5);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
    late->unscheduleUpdate();
    frames(1);
    // Two entries from the first frame plus one from the node that is still scheduled.
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace enginetest
