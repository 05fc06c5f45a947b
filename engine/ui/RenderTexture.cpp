/*
 * Keeps a picture in memory as RGBA bytes, lets an installed callback paint nodes into it, and
 * encodes it to a file on request. A pass runs from begin() to end(); visit() needs an open pass,
 * while clear() and saveToFile() also work outside one. The callback and the log of saved paths
 * are shared by all instances.
 */
#include "engine/ui/RenderTexture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageEncoder.h"

namespace eng {

namespace {

// Function-local static, built on first use, so the hook can be installed during static
// initialisation too.
RenderTexture::Rasterizer& rasterizer() {
    static RenderTexture::Rasterizer fn;
    return fn;
}

std::vector<std::string>& fileLog() {
    static std::vector<std::string> log;
    return log;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. NaN comes out as 0, because the
// inner max keeps its first argument.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::min(1.0f, std::max(0.0f, v)) * 255 + 0.5f); }

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) { return makeAutoreleased<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // Widened before multiplying so that large sizes do not overflow int. Zero bytes make the new
    // picture transparent black.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    anchorPoint_ = Point(0.5f, 0.5f);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

Color4B RenderTexture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // Four bytes a pixel: at width 4, (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Color4B(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]);
}

void RenderTexture::begin() {
    drawing_ = true;
    visited_.clear();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node) return;
    visited_.emplace_back(node);
    if (rasterizer()) rasterizer()(*this, node);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const std::uint8_t rgba[4] = {channel(r), channel(g), channel(b), channel(a)};
    // Counted by hand, since the loop writes pixels_ directly and not through pixels().
    ++revision_;
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgba[i % 4];
}

std::vector<Node*> RenderTexture::visitedNodes() const {
    std::vector<Node*> nodes;
    for (const auto& weak : visited_) nodes.push_back(weak.get());
    return nodes;
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
    const std::string data = format == ImageFormat::JPEG ? ImageEncoder::encodeJpeg(pixels_, width_, height_)
                                                         : ImageEncoder::encodePng(pixels_, width_, height_);
    const std::string path = FileUtils::instance().writablePath() + fileName;
    if (data.empty() || !FileUtils::instance().writeToFile(data, path)) {
        log("RenderTexture: cannot save %s", path.c_str());
        return false;
    }
    savedFiles_.push_back(path);
    fileLog().push_back(path);
    return true;
}

const std::vector<std::string>& RenderTexture::savedFileLog() { return fileLog(); }

void RenderTexture::clearSavedFileLog() { fileLog().clear(); }

void RenderTexture::setRasterizer(Rasterizer fn) { rasterizer() = std::move(fn); }

}  // namespace eng
