#pragma once
// Set-up of the widget tests: a fresh director at 640x960 running an empty scene, with a
// temporary resource root and writable folder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/TempDirs.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        dirs_ = std::make_unique<testkit::TempDirs>();
        eng::Director& d = director();
        d.reset();
        d.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
        d.runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        director().reset();
        dirs_.reset();
    }

    static eng::Director& director() { return eng::Director::instance(); }
    static eng::Scene* scene() { return director().runningScene(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().runFrame();
    }
    const testkit::TempDirs& dirs() const { return *dirs_; }

private:
    std::unique_ptr<testkit::TempDirs> dirs_;
};

}  // namespace uitest
