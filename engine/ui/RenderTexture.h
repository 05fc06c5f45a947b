#pragma once
// An off-screen picture that nodes are drawn into and that can be saved as an image file in
// the writable folder. Nothing draws headless: between begin() and end() every visit(node)
// is recorded and handed to the rasterizer, when one is installed (the software renderer
// plugs in there and paints into pixels()). Without one the pixels keep the last clear colour,
// so saved files are valid images of that colour. Every saved file is recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace eng {

enum class ImageFormat { PNG, JPEG };

class RenderTexture : public Node {
public:
    // Paints `node` (and what it holds) into the target's pixels.
    using Rasterizer = std::function<void(RenderTexture& target, Node* node)>;

    static RenderTexture* create(int width, int height);
    bool init() override { return true; }
    bool init(int width, int height);
    const char* describe() const override { return "RenderTexture"; }

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // RGBA, 8 bits a channel, rows from the top. Writing through the mutable access counts as
    // a change of the picture (see revision()).
    std::vector<std::uint8_t>& pixels() {
        ++revision_;
        return pixels_;
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Goes up whenever the pixels may have changed, so a viewer can tell a repaint is due
    // without comparing them.
    unsigned long long revision() const { return revision_; }
    Color4B pixelAt(int x, int y) const;  // (0, 0) top left

    // Starts a drawing pass; the nodes of the previous pass are forgotten.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Draws the node into the texture (between begin and end; ignored otherwise).
    void visit(Node* node);
    // Fills the texture with a colour (components in 0..1).
    void clear(float r, float g, float b, float a);
    // The nodes visited in the current or last pass (null where one has died since).
    std::vector<Node*> visitedNodes() const;

    // Writes the picture to the writable folder under the name; false when it cannot be
    // encoded or written. Recorded in savedFiles() and savedFileLog() as full paths.
    bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::PNG);
    const std::vector<std::string>& savedFiles() const { return savedFiles_; }

    // Every file saved by any render texture since the last clearSavedFileLog() (tests).
    static const std::vector<std::string>& savedFileLog();
    static void clearSavedFileLog();
    // The renderer's hook; null removes it.
    static void setRasterizer(Rasterizer rasterizer);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned long long revision_ = 0;
    bool drawing_ = false;
    std::vector<WeakRef<Node>> visited_;
    std::vector<std::string> savedFiles_;
};

}  // namespace eng
