#pragma once
// Base of the suites' fixtures: each test starts on a fresh director at 640x960 running an
// empty scene on the manual clock, and TearDown releases every scene, timer and action again.
// A fixture that sets up more calls SceneFixture::SetUp() / TearDown() where its own order
// wants the director started or reset.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/SceneQuery.h"

namespace testkit {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { startFreshDirector(); }
    void TearDown() override { director().reset(); }

    // Resets the director and runs a new empty scene at the design size; answers that scene.
    static eng::Scene* startFreshDirector() {
        eng::Director& d = director();
        d.reset();
        d.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
        eng::Scene* scene = eng::Scene::create();
        d.runWithScene(scene);
        return scene;
    }

    static eng::Director& director() { return eng::Director::instance(); }
    static eng::Scene* runningScene() { return director().runningScene(); }
    // Whole frames of the manual clock, as many as `seconds` holds.
    static void advance(double seconds) { advanceSeconds(seconds); }
    // Frames of 1/60 s.
    static void frames(int n) { advanceFrames(n); }
};

}  // namespace testkit
