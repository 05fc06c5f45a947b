#pragma once
// Set-up of the renderer tests: a fresh director at 640x960 running an empty scene, temporary
// folders, an empty picture store, and small helpers to write test pictures and read pixels of
// a rendered image by engine coordinates (y up).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/PictureStore.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/ImageEncoder.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"

namespace rendertest {

using PixelAt = std::function<eng::Color4B(int x, int y)>;  // rows from the top

class RenderTest : public testkit::SceneFixture {
protected:
    void SetUp() override {
        dirs_ = std::make_unique<testkit::TempDirs>();
        eng::PictureStore::instance().clear();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        eng::PictureStore::instance().clear();
        dirs_.reset();
    }

    static eng::Scene* scene() { return runningScene(); }
    const testkit::TempDirs& dirs() const { return *dirs_; }

    // A PNG below the resource root, its pixels given by a function of (x, y from the top).
    std::string writePng(const std::string& name, int width, int height, const PixelAt& pixel) const {
        dirs().writeResource(name, eng::ImageEncoder::encodePng(rgba(width, height, pixel), width, height));
        return name;
    }
    static std::vector<std::uint8_t> rgba(int width, int height, const PixelAt& pixel) {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const eng::Color4B c = pixel(x, y);
                out.insert(out.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return out;
    }

    // The pixel at engine point (x, y) of an image, y counted up from the bottom row.
    static eng::Color4B at(const eng::RgbaImage& image, int x, int y) {
        return image.pixelAt(x, image.height() - 1 - y);
    }

private:
    std::unique_ptr<testkit::TempDirs> dirs_;
};

constexpr eng::Color4B kRed{255, 0, 0, 255};
constexpr eng::Color4B kGreen{0, 255, 0, 255};
constexpr eng::Color4B kBlue{0, 0, 255, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kBlack{0, 0, 0, 255};
constexpr eng::Color4B kClear{0, 0, 0, 0};

inline bool near(const eng::Color4B& a, const eng::Color4B& b, int tolerance = 2) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string describe(const eng::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace rendertest
