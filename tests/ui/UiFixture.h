#pragma once
// Set-up of the widget tests: a fresh director at 640x960 running an empty scene, with a
// temporary resource root and writable folder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"

namespace uitest {

class UiTest : public testkit::SceneFixture {
protected:
    void SetUp() override {
        dirs_ = std::make_unique<testkit::TempDirs>();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        dirs_.reset();
    }

    static eng::Scene* scene() { return runningScene(); }
    const testkit::TempDirs& dirs() const { return *dirs_; }

private:
    std::unique_ptr<testkit::TempDirs> dirs_;
};

}  // namespace uitest
