#pragma once
// The sample content as the build assembled it (build/Resources), read through the game's own
// readers: the resource root points at it, and a DataTable file restores into rows.
#include <gtest/gtest.h>

#include <string>

#include "Frame/DataTable.h"
#include "engine/base/Object.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"

namespace contenttest {

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::instance().setResourceRoot(std::string(SAGA_CONTENT_BUILD_DIR) + "/Resources"); }
    void TearDown() override {
        eng::FileUtils::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
    static eng::Array* table(const char* name) {
        eng::Array* rows = eng::Array::create();
        jiemi(name, rows);
        return rows;
    }
};

}  // namespace contenttest
