/*
 * Drives the director with simulated time and checks when scene changes take effect, in what order
 * scenes enter and leave, and when they are freed. Most scenes carry a LifeNode that writes to the
 * fixture's event log, so a test asks for a change, steps some frames and then reads the log. Weak
 * references show whether an old scene is still alive. A requested change waits for a frame, so
 * the frame steps between the calls are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Actions.h"

namespace enginetest {
namespace {

class DirectorTest : public EngineTest {
protected:
    // A scene whose root child logs life-cycle events under `name`.
    eng::Scene* loggedScene(const std::string& name) {
        eng::Scene* s = eng::Scene::create();
        s->addChild(LifeNode::create(name, &events));
        return s;
    }
    bool logged(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

TEST_F(DirectorTest, WindowIsTheDesignSizeAndFramesAreSixtiethsOfASecond) {
    director().setFrameSize(eng::Size(720, 1280));
    director().setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director().winSize(), eng::Size(640, 960));
    // At 60 frames a second, 0.5 s makes 30 frames. The two later steps of 1/120 s add up to one
    // more, 31.
    director().advance(0.5);
    EXPECT_EQ(director().frameCount(), 30u);
    EXPECT_NEAR(director().currentTime(), 0.5, 1e-9);
    director().advance(1.0 / 120);  // half a frame waits for the next call
    EXPECT_EQ(director().frameCount(), 30u);
    director().advance(1.0 / 120);
    EXPECT_EQ(director().frameCount(), 31u);
}

TEST_F(DirectorTest, ThePoolIsDrainedAfterEveryFrame) {
    auto* loose = new eng::Object();
    loose->autorelease();
    eng::WeakRef<eng::Object> weak(loose);
    EXPECT_TRUE(weak);
    // The pool holds the only reference by now, so the object lives until the drain that ends this
    // frame.
    frames(1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(eng::AutoreleasePool::instance().size(), 0u);
}

TEST_F(DirectorTest, PlainReplaceHappensAtTheNextFrame) {
    director().replaceScene(loggedScene("a"));
    frames(1);
    eng::Scene* a = scene();
    eng::WeakRef<eng::Scene> weakA(a);
    // A callback of the old scene asks for the change and goes on using its scene.
    bool stillThere = false;
    a->runAction(eng::CallFunc::create([&] {
        director().replaceScene(loggedScene("b"));
        // Read after the request but inside the same callback: a director that swapped scenes at
        // once would pull the scene away from under its own running action.
        stillThere = director().runningScene() == a;
    }));
    frames(1);
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(logged("a:exit"));
    frames(1);
    EXPECT_TRUE(logged("a:exit"));
    EXPECT_TRUE(logged("b:enter"));
    EXPECT_FALSE(weakA);
}

TEST_F(DirectorTest, CrossFadeEntersTheNewSceneAtOnceAndReleasesTheOldAtTheEnd) {
    director().replaceScene(loggedScene("old"));
    frames(1);
    eng::WeakRef<eng::Scene> weakOld(scene());
    // Drops what the old scene logged on entering, so the checks below see only events of the
    // fade.
    events.clear();

    eng::Scene* incoming = loggedScene("new");
    ProbeLayer* probe = ProbeLayer::create("probe", &events, 0);
    incoming->addChild(probe);
    director().replaceSceneWithFade(incoming, 0.2f);
    frames(1);
    EXPECT_TRUE(director().isTransitioning());
    EXPECT_EQ(director().runningScene(), incoming);
    EXPECT_TRUE(logged("new:enter"));
    EXPECT_TRUE(logged("old:exitStart"));
    EXPECT_FALSE(logged("old:exit"));
    EXPECT_FALSE(logged("new:enterDone"));
    EXPECT_TRUE(weakOld) << "the outgoing scene lives until the fade ends";
    touches().tap(eng::Point(10, 10));
    EXPECT_FALSE(logged("probe:began")) << "touches are off during the fade";

    // One frame of the fade has already run, so these 12 frames bring it to 13/60 s, about 0.217,
    // just past the 0.2 s it lasts.
    director().advance(0.2);
    EXPECT_FALSE(director().isTransitioning());
    EXPECT_TRUE(logged("old:exit"));
    EXPECT_TRUE(logged("new:enterDone"));
    EXPECT_FALSE(weakOld);
    // The same point as before: now that the probe answers, its earlier silence must have come
    // from the fade and not from its area.
    touches().tap(eng::Point(10, 10));
    EXPECT_TRUE(logged("probe:began"));
}

TEST_F(DirectorTest, PushAndPopReEnterTheSceneBelow) {
    director().replaceScene(loggedScene("base"));
    frames(1);
    events.clear();
    director().pushScene(loggedScene("top"));
    frames(1);
    EXPECT_EQ(director().sceneStackSize(), 2u);
    director().popScene();
    frames(2);
    // The whole log is compared, so order counts: the popped scene is destroyed before the one
    // below enters again, and no "base:destroyed" appears because the stack keeps that scene
    // alive.
    EXPECT_EQ(events, (std::vector<std::string>{"base:exitStart", "base:exit", "top:enter", "top:enterDone",
                                                "top:exitStart", "top:exit", "top:destroyed", "base:enter",
                                                "base:enterDone"}));
    EXPECT_EQ(director().sceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushedAwaySceneKeepsItsTimersPausedNotLost) {
    eng::Scene* base = scene();
    int calls = 0;
    base->schedule("tick", [&](float) { ++calls; }, 0);
    frames(1);
    director().pushScene(eng::Scene::create());
    frames(3);
    EXPECT_EQ(calls, 1) << "the pushed frame's own tick ran before the change at the next frame";
    director().popScene();
    frames(2);
    // One tick before the push, none in the three frames under the other scene, then one in each
    // of the two frames after the pop: 1 + 0 + 2 = 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(DirectorTest, EndAndResetTearEverythingDown) {
    eng::WeakRef<eng::Scene> weak(scene());
    // The probe has touch enabled, which gives end() a touch handler to remove.
    scene()->addChild(ProbeLayer::create("p", &events, 0));
    director().end();
    frames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_FALSE(weak);
    EXPECT_EQ(touches().handlerCount(), 0u);

    director().reset();
    director().runWithScene(eng::Scene::create());
    scene()->schedule("t", [](float) {}, 1);
    // No frame runs between starting the scene and this call, so reset must clear the timer, the
    // scene and the pool by itself.
    director().reset();
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().currentTime(), 0);
    EXPECT_EQ(eng::AutoreleasePool::instance().size(), 0u);
}

}  // namespace
}  // namespace enginetest
