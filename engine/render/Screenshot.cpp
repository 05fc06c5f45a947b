/*
 * Renders the running scene, encodes it fully in memory and then writes the bytes to the target
 * path. The file name picks the route: JPEG converts the whole canvas to an RgbaImage first, while
 * PNG pulls converted rows as the encoder asks for them. Empty data from either route is treated
 * like a failed write, so the caller sees one kind of failure.
 */
#include "engine/render/Screenshot.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/ImageEncoder.h"

namespace eng {

namespace {

// Only the text is lowered, so the tail must be given in lower case: "A.JPG" matches ".jpg". The
// size check comes first to keep the unsigned subtraction from wrapping.
bool endsWith(std::string text, const std::string& tail) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[PATH_MAX];
    // Without a working folder the relative path is used as it stands.
    if (!::getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

std::string jpegOfRunningScene() {
    const RgbaImage image = SoftwareRenderer::renderRunningScene();
    return ImageEncoder::encodeJpeg(image.pixels(), image.width(), image.height());
}

// Straight from the canvas, a row at a time: no second whole copy of the screen.
std::string pngOfRunningScene() {
    const Picture canvas = SoftwareRenderer::renderRunningScenePicture();
    if (canvas.empty()) return {};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(canvas.width()) * 4);
    // One buffer serves every row, so the returned pointer holds row y only until the next call.
    return ImageEncoder::encodePng(canvas.width(), canvas.height(), [&](int y) {
        RgbaImage::rowFromPicture(canvas, y, row.data());
        return row.data();
    });
}

}  // namespace

bool saveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    const std::string data = jpeg ? jpegOfRunningScene() : pngOfRunningScene();
    const std::string target = absolute(path);
    if (data.empty() || !FileUtils::instance().writeToFile(data, target)) {
        log("screenshot: cannot write %s", target.c_str());
        return false;
    }
    log("screenshot: %s", target.c_str());
    return true;
}

}  // namespace eng
