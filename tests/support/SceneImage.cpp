/*
 * Renders the running scene in software, encodes its pixels as PNG in memory and writes the file
 * only when encoding gave bytes.
 */
#include "support/SceneImage.h"

#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/ImageEncoder.h"
#include "support/TempDirs.h"

namespace testkit {

bool saveSceneAsPng(const std::string& path) {
    const eng::RgbaImage image = eng::SoftwareRenderer::renderRunningScene();
    const std::string png = eng::ImageEncoder::encodePng(image.pixels(), image.width(), image.height());
    return !png.empty() && writeFile(path, png);
}

}  // namespace testkit
