#include <gtest/gtest.h>

#include "engine/base/Object.h"
#include "engine/render/SoftwareRenderer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Render textures paint real pixels in every suite (the share pictures, for one).
    eng::SoftwareRenderer::install();
    const int result = RUN_ALL_TESTS();
    // What the last test left for the pool is released now, so the leak check at exit only
    // reports what nothing will ever release.
    eng::AutoreleasePool::instance().drain();
    return result;
}
