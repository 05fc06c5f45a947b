#include "engine/render/Screenshot.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/ImageEncoder.h"

namespace eng {

namespace {

bool endsWith(std::string text, const std::string& tail) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

}  // namespace

bool saveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    const RgbaImage image = SoftwareRenderer::renderRunningScene();
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    const std::string data = jpeg ? ImageEncoder::encodeJpeg(image.pixels(), image.width(), image.height())
                                  : ImageEncoder::encodePng(image.pixels(), image.width(), image.height());
    const std::string target = absolute(path);
    if (data.empty() || !FileUtils::instance().writeToFile(data, target)) {
        log("screenshot: cannot write %s", target.c_str());
        return false;
    }
    log("screenshot: %s", target.c_str());
    return true;
}

}  // namespace eng
