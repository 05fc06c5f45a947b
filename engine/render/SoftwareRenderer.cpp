/*
 * Every drawing route here ends in paintOnto, which sets up a y-up cairo context and hands the
 * tree to NodePainter. The render functions first make a canvas and fill it through repaint, and
 * some then convert it to an RgbaImage. renderInto skips the background, because it paints over
 * the pixels the target already has. A static initialiser plugs renderInto into RenderTexture, so
 * callers need no setup call.
 */
#include "engine/render/SoftwareRenderer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/NodePainter.h"
#include "engine/render/PictureStore.h"
#include "engine/ui/RenderTexture.h"

namespace eng {

namespace {

// Render textures draw for real in every program that links the renderer.
[[maybe_unused]] const bool kInstalled = (SoftwareRenderer::install(), true);

}  // namespace

void SoftwareRenderer::paintOnto(const Picture& canvas, Node* node) {
    if (canvas.empty() || !node) return;
    PictureStore::instance().beginPass();
    cairo_t* cr = cairo_create(canvas.surface());
    // The engine's spaces run up from the lower-left corner; the picture's rows run down.
    cairo_translate(cr, 0, canvas.height());
    // The translation has to come before the flip. On a canvas 600 high, y = 0 then lands on the
    // bottom edge and y = 600 on the top one.
    cairo_scale(cr, 1, -1);
    NodePainter(cr).paint(node);
    // A cairo context keeps its first error and ignores later drawing, so one check after painting
    // covers the whole tree.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        log("renderer: drawing stopped: %s", cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    // Cairo requires a flush before a surface's memory is read directly.
    cairo_surface_flush(canvas.surface());
}

Picture SoftwareRenderer::renderPicture(Node* node, int width, int height, const Color4B& background) {
    Picture canvas = Picture::blank(width, height);
    repaint(canvas, node, background);
    return canvas;
}

void SoftwareRenderer::repaint(const Picture& canvas, Node* node, const Color4B& background) {
    if (canvas.empty()) return;
    cairo_t* cr = cairo_create(canvas.surface());
    // SOURCE replaces the old pixels, alpha included; the default operator would let the previous
    // frame show through a translucent background. This context is destroyed before painting, so
    // the operator does not carry over to the nodes.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, background.r / 255.0, background.g / 255.0, background.b / 255.0, background.a / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    paintOnto(canvas, node);
}

RgbaImage SoftwareRenderer::render(Node* node, int width, int height, const Color4B& background) {
    const Picture canvas = renderPicture(node, width, height, background);
    return canvas.empty() ? RgbaImage() : RgbaImage::fromPicture(canvas);
}

RgbaImage SoftwareRenderer::renderRunningScene() {
    const Picture canvas = renderRunningScenePicture();
    return canvas.empty() ? RgbaImage() : RgbaImage::fromPicture(canvas);
}

Picture SoftwareRenderer::renderRunningScenePicture() {
    const Size win = Director::instance().winSize();
    // Rounded rather than truncated, so a width of 479.6 gives 480 pixels. Without a running scene
    // the node is null and only the background is painted.
    return renderPicture(Director::instance().runningScene(), static_cast<int>(std::lround(win.width)),
                         static_cast<int>(std::lround(win.height)));
}

void SoftwareRenderer::renderInto(RenderTexture& target, Node* node) {
    const Picture canvas = RgbaImage::toPicture(target.pixels(), target.pixelWidth(), target.pixelHeight());
    paintOnto(canvas, node);
    RgbaImage painted = RgbaImage::fromPicture(canvas);
    // When the conversion yields nothing, the target keeps the pixels it had.
    if (!painted.empty()) target.pixels() = std::move(painted.pixels());
}

void SoftwareRenderer::install() { RenderTexture::setRasterizer(&SoftwareRenderer::renderInto); }

}  // namespace eng
