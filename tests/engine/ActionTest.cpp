/*
 * Runs the engine's actions on plain nodes and checks position, rotation, visibility or lifetime
 * after a known stretch of time. The eases are driven by hand through startWithTarget and update,
 * without a clock. Elsewhere runAction hands an action to a node in the scene, and the director
 * moves the time on, by single frames or by seconds. The expected values depend on all the time
 * advanced before them, so an added or moved step shifts the checks that follow. Frame counts rest
 * on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Ease.h"
#include "engine/core/HasPercentage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"

namespace enginetest {
namespace {

class ActionTest : public EngineTest {
protected:
    // The node is put into the running scene because actions stand still outside it. The scene
    // keeps it alive, so a test that takes it out has to hold its own reference.
    eng::Node* addNode() {
        eng::Node* node = eng::Node::create();
        scene()->addChild(node);
        return node;
    }
};

// ---- Eases ----

struct EaseCase {
    const char* name;
    std::function<eng::ActionInterval*(eng::ActionInterval*)> wrap;
    // The progress handed to the ease, from 0 to 1. The value after it is the share of the way the
    // inner action should have gone by then.
    float t;
    float expected;
};

class EaseCurveTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurveTest, BendsTheProgressOfTheInnerAction) {
    const EaseCase& c = GetParam();
    eng::Node* node = addNode();
    // A way of 100 points lets the x position be read as a percentage of the inner action's
    // progress. The start is called by hand, since no runAction does it here.
    eng::ActionInterval* ease = c.wrap(eng::MoveBy::create(1, eng::Point(100, 0)));
    ease->startWithTarget(node);
    ease->update(c.t);
    EXPECT_NEAR(node->getPositionX(), 100 * c.expected, 0.01f);
    ease->update(1);
    EXPECT_NEAR(node->getPositionX(), 100, 0.01f) << "every ease ends at the end";
}

// The rate is an exponent: EaseIn gives 0.5^2 = 0.25, EaseOut uses its inverse, 0.25^(1/2) = 0.5,
// so rate 0.1 becomes the power 10. EaseInOut bends each half by itself: 0.5 * (2 * 0.25)^2 =
// 0.125. BackIn first pulls the node backwards, to about -0.046 at progress 0.2.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseCurveTest,
    ::testing::Values(
        EaseCase{"InRate2", [](eng::ActionInterval* a) { return eng::EaseIn::create(a, 2); }, 0.5f, 0.25f},
        EaseCase{"InRateTenth", [](eng::ActionInterval* a) { return eng::EaseIn::create(a, 0.1f); }, 0.5f,
                 std::pow(0.5f, 0.1f)},
        EaseCase{"OutRate2", [](eng::ActionInterval* a) { return eng::EaseOut::create(a, 2); }, 0.25f, 0.5f},
        EaseCase{"OutRateTenth", [](eng::ActionInterval* a) { return eng::EaseOut::create(a, 0.1f); }, 0.5f,
                 std::pow(0.5f, 10.0f)},
        EaseCase{"InOutRate2", [](eng::ActionInterval* a) { return eng::EaseInOut::create(a, 2); }, 0.25f, 0.125f},
        EaseCase{"SineOut", [](eng::ActionInterval* a) { return eng::EaseSineOut::create(a); }, 0.5f,
                 std::sin(3.14159265f / 4)},
        EaseCase{"SineInOutMiddle", [](eng::ActionInterval* a) { return eng::EaseSineInOut::create(a); }, 0.5f, 0.5f},
        EaseCase{"ExponentialOut", [](eng::ActionInterval* a) { return eng::EaseExponentialOut::create(a); }, 0.5f,
                 1 - std::pow(2.0f, -5.0f)},
        EaseCase{"BackInDipsBelowZero", [](eng::ActionInterval* a) { return eng::EaseBackIn::create(a); }, 0.2f,
                 0.04f * (2.70158f * 0.2f - 1.70158f)},
        EaseCase{"BounceOutEarly", [](eng::ActionInterval* a) { return eng::EaseBounceOut::create(a); }, 0.2f,
                 7.5625f * 0.04f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// ---- Timing and composition ----

TEST_F(ActionTest, AnIntervalActionEndsExactlyOnItsLastFrame) {
    eng::Node* node = addNode();
    node->runAction(eng::MoveTo::create(0.5f, eng::Point(60, 30)));
    // Half a second is 30 frames, so 15 of them bring the node halfway, to 30.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01f);
    frames(14);
    // After frame 29 the action still runs. Frame 30 must both reach the target exactly, hence the
    // check without tolerance, and take the action off the node.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), eng::Point(60, 30));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsItsStepsInOrderAndOnTime) {
    eng::Node* node = addNode();
    std::vector<int> calledAt;
    int frame = 0;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                          eng::CallFunc::create([&] { calledAt.push_back(frame); }),
                                          eng::MoveBy::create(0.25f, eng::Point(10, 0)),
                                          eng::CallFunc::create([&] { calledAt.push_back(frame); })));
    // The callbacks capture frame by reference, so it has to be set before the frame runs. The
    // delay ends at 0.5 * 60 = 30, and the move takes 15 more.
    for (frame = 1; frame <= 60; ++frame) director().runFrame();
    EXPECT_EQ(calledAt, (std::vector<int>{30, 45}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionTest, RepeatAndSpawnCompose) {
    eng::Node* node = addNode();
    int calls = 0;
    // One round lasts 0.1 seconds, as the call takes no time. Three rounds end at 0.3 with 30
    // points gone.
    node->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::MoveBy::create(0.1f, eng::Point(10, 0)), eng::CallFunc::create([&] { ++calls; })), 3));
    // A spawn lasts as long as its longest part: the scale is finished after 0.2 seconds while the
    // fade goes on to 0.4.
    node->runAction(eng::Spawn::create(eng::ScaleTo::create(0.2f, 2), eng::FadeTo::create(0.4f, 55)));
    director().advance(0.2);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    director().advance(0.2);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RotateToSevenHundredTwentyForeverKeepsTurningOneTurnPerPeriod) {
    eng::Node* light = addNode();
    // The turn is cut down to less than two full circles: from 0 to 720 it covers 360 degrees in
    // 16 seconds, which is 22.5 a second and 180 after 8.
    light->runAction(eng::RepeatForever::create(eng::RotateTo::create(16, 720)));
    director().advance(8);
    EXPECT_NEAR(light->getRotation(), 180, 0.5f) << "half a turn after half a period";
    director().advance(8);
    director().advance(4);
    // Second period: starts again from 360 (= 0 mod 360) and turns on, never stands still.
    EXPECT_NEAR(std::fmod(light->getRotation(), 360.0f), 90, 0.5f);
    const float before = light->getRotation();
    director().advance(1);
    // One more second must add 360 / 16 = 22.5 degrees. The difference is taken because the angle
    // itself keeps growing beyond 360.
    EXPECT_NEAR(light->getRotation() - before, 22.5, 0.5f);
}

TEST_F(ActionTest, RotateToWithinOneTurnTakesTheShortWay) {
    eng::Node* node = addNode();
    node->setRotation(350);
    node->runAction(eng::RotateTo::create(1, 90));
    director().advance(0.5);
    EXPECT_NEAR(node->getRotation(), 400, 0.5f);  // +50 of +100, not -130 of -260
    director().advance(0.5);
    // The angle is not wrapped: the turn ends at 350 + 100 = 450, which is 90 after the remainder.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 90, 0.01f);
}

TEST_F(ActionTest, JumpWithNegativeHeightDipsBelowTheLine) {
    eng::Node* node = addNode();
    node->setPosition(100, 500);
    // One jump in one second has its turning point at 0.5, so the negative height shows there in
    // full: 500 - 40 = 460. At the end the node is back on the line.
    node->runAction(eng::JumpBy::create(1, eng::Point(100, 0), -40, 1));
    director().advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 150, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 460, 0.01f);
    director().advance(0.5);
    EXPECT_EQ(node->getPosition(), eng::Point(200, 500));
}

TEST_F(ActionTest, ANodeMovedDuringAJumpCarriesTheJumpAlong) {
    eng::Node* node = addNode();
    node->setPosition(100, 500);
    node->runAction(eng::JumpBy::create(1, eng::Point(0, 0), 10, 1));
    // The hop follows 4 * 10 * t * (1 - t), which gives 7.5 at a quarter of the time and 10 at the
    // half.
    director().advance(0.25);
    node->setPosition(300, 800);  // placed elsewhere by its owner, as a follower is
    director().advance(0.25);
    EXPECT_NEAR(node->getPositionX(), 300, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 800 - 7.5f + 10, 0.01f);  // the hop from 7.5 to 10 on top
    director().advance(0.5);
    // The action adds just the change since its last step. The 7.5 climbed before the node was
    // moved is taken back at the new place, so the node ends that much below 800.
    EXPECT_EQ(node->getPosition(), eng::Point(300, 800 - 7.5f));
}

TEST_F(ActionTest, SpeedAndBlinkAndInstantActions) {
    eng::Node* node = addNode();
    // Speed 2 halves the duration, so the whole way is done after 0.5 seconds.
    node->runAction(eng::Speed::create(eng::MoveBy::create(1, eng::Point(100, 0)), 2));
    director().advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 100, 0.01f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    node->runAction(eng::Blink::create(1, 2));
    // Two blinks in a second: hidden for the first quarter of each half, shown for the rest.
    director().advance(0.3);
    // A blink takes 0.5 seconds and is hidden for its first 0.25. At 0.3 the node shows again, and
    // at 0.6 it is 0.1 into the second blink and hidden.
    EXPECT_TRUE(node->isVisible());
    director().advance(0.3);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible()) << "a stopped blink restores the visibility";

    // Both steps are instant, so a single frame gets through the whole sequence.
    node->runAction(eng::Sequence::create(eng::Hide::create(), eng::Place::create(eng::Point(7, 8))));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), eng::Point(7, 8));
}

// ---- Stopping, self-removal and call arguments ----

TEST_F(ActionTest, StoppingANodesActionsCancelsTheirPendingCalls) {
    eng::Node* node = addNode();
    int calls = 0;
    auto* seq = eng::Sequence::create(eng::DelayTime::create(1), eng::CallFunc::create([&] { ++calls; }));
    // The tag belongs to the sequence as a whole. Stopping it by that tag takes the call waiting
    // inside along with it.
    seq->setTag(7);
    node->runAction(seq);
    EXPECT_EQ(node->getActionByTag(7), seq);
    director().advance(0.5);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // This carries the time to 1.5 seconds, past the moment the call was due, so a sequence still
    // running would be noticed.
    director().advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, AnActionMayRemoveItsOwnTarget) {
    eng::Node* node = addNode();
    // The weak reference tells whether the node was really destroyed. The plain pointer must not
    // be used once the sequence has removed its target.
    eng::WeakRef<eng::Node> weak(node);
    int after = 0;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create(),
                                          eng::CallFunc::create([&] { ++after; })));
    director().advance(0.2);
    EXPECT_FALSE(weak) << "removed with clean-up and released";
    EXPECT_EQ(after, 0) << "the clean-up stopped the rest of the sequence";
}

TEST_F(ActionTest, ACallbackMayRemoveItsNodesGrandparent) {
    eng::Node* popup = addNode();
    eng::Node* inner = eng::Node::create();
    popup->addChild(inner);
    eng::Node* button = eng::Node::create();
    inner->addChild(button);
    eng::WeakRef<eng::Node> weakButton(button);
    bool ran = false;
    button->runAction(eng::CallFunc::createWithNode([&](eng::Node* target) {
        // Taking out the grandparent also releases the button, the target of the action now
        // running. The action has to survive until its callback returns.
        target->getParent()->getParent()->removeFromParent();
        ran = true;
    }));
    frames(2);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(weakButton);
}

TEST_F(ActionTest, CallFuncRetainsItsArgumentUntilItIsDestroyed) {
    eng::Node* node = addNode();
    auto* argument = new eng::Object();
    eng::Object* received = nullptr;
    node->runAction(eng::CallFunc::createWithObject([&](eng::Node*, eng::Object* o) { received = o; }, argument));
    // One reference belongs to the test and one to the action, so the argument cannot vanish
    // before the call is made.
    EXPECT_EQ(argument->refCount(), 2u);
    frames(2);
    EXPECT_EQ(received, argument);
    EXPECT_EQ(argument->refCount(), 1u) << "released with the finished action";
    // Gives up the test's own reference from new, the last one left.
    argument->release();
}

TEST_F(ActionTest, RemovalWithoutCleanupKeepsTheActionsForLater) {
    // Once the node is out of the scene, this reference alone keeps it alive until it is added
    // again.
    eng::RefPtr<eng::Node> node(addNode());
    node->runAction(eng::MoveBy::create(1, eng::Point(60, 0)));
    director().advance(0.5);
    // Without clean-up the action stays with the node and merely pauses. Back in the scene it goes
    // on from 30 and needs just the half second that was left.
    node->removeFromParentAndCleanup(false);
    director().advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01f) << "paused while out of the scene";
    scene()->addChild(node.get());
    director().advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01f);
}

// ---- Tween, animation and progress ----

class TweenedNode : public eng::Node, public eng::HasPercentage {
public:
    static TweenedNode* create() { return eng::makeAutoreleased<TweenedNode>(); }
    // The tween calls this with its key and the current value. Other keys are ignored, so a wrong
    // key would leave width at 0.
    void updateTweenProperty(const std::string& key, float value) override {
        if (key == "width") width = value;
    }
    void setPercentage(float p) override { percent = p; }
    float percentage() const override { return percent; }
    float width = 0;
    float percent = 0;
};

TEST_F(ActionTest, TweenAndProgressActionsDriveTheirProperties) {
    auto* node = TweenedNode::create();
    scene()->addChild(node);
    // Set before the action starts, because ProgressTo takes its starting value from the node:
    // halfway from 20 to 70 is 45.
    node->percent = 20;
    node->runAction(eng::ActionTween::create(1, "width", 100, 200));
    node->runAction(eng::ProgressTo::create(1, 70));
    director().advance(0.5);
    EXPECT_NEAR(node->width, 150, 0.01f);
    EXPECT_NEAR(node->percent, 45, 0.01f) << "from the value it had when the action started";
    director().advance(0.5);
    // This one brings its own start: the node stands at 70, but the value runs from 100 down to 0
    // and is 50 at the half.
    node->runAction(eng::ProgressFromTo::create(0.5f, 100, 0));
    director().advance(0.25);
    EXPECT_NEAR(node->percent, 50, 0.01f);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay) {
    std::vector<eng::SpriteFrame*> frames;
    for (const char* name : {"waiting1.png", "waiting2.png", "waiting3.png"})
        frames.push_back(eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 32, 32)));
    eng::Sprite* spinner = eng::Sprite::createWithSpriteFrame(frames[0]);
    scene()->addChild(spinner);
    // Three frames of 0.1 seconds make a round of 0.3, repeated without end.
    spinner->runAction(eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, 0.1f))));
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        director().advance(0.1);
        shown.push_back(spinner->frameName());
    }
    // Samples are taken at the end of each 0.1 seconds, when the next frame is already up. At the
    // end of a round the last frame is still shown, so waiting3 appears twice and waiting1 is
    // never caught by a sample.
    EXPECT_EQ(shown, (std::vector<std::string>{"waiting2.png", "waiting3.png", "waiting3.png", "waiting2.png",
                                               "waiting3.png", "waiting3.png", "waiting2.png", "waiting3.png"}));
}

}  // namespace
}  // namespace enginetest
