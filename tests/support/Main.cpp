#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Render textures paint real pixels in every suite (the share pictures, for one).
    eng::SoftwareRenderer::install();
    return RUN_ALL_TESTS();
}
