/*
 * Gives a test its own folder tree and puts the engine's shared file, settings and cache
 * singletons into a known state around it. Since those singletons are process-wide, a second
 * TempDirs alive at the same time would take over the paths of the first.
 */
#include "support/TempDirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/AnimationCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"

namespace testkit {
namespace fs = std::filesystem;

namespace {
void resetPlatform() {
    eng::FileUtils::instance().reset();
    eng::UserDefault::instance().reset();
    eng::SecureStore::instance().reset();
    eng::AnimationCache::instance().removeAll();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().reset();
}
}  // namespace

bool writeFile(const std::string& path, const std::string& content) {
    std::error_code ec;
    // The error code is left unread: if the folder is still missing, the open below fails and the
    // result is false.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDirs::TempDirs() {
    std::string pattern = (fs::temp_directory_path() / "saga-test-XXXXXX").string();
    // mkdtemp() replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    base_ = pattern + "/";
    resourceRoot_ = base_ + "res/";
    writablePath_ = base_ + "writable/";
    fs::create_directories(resourceRoot_);
    fs::create_directories(writablePath_);
    // Comes before the two setters, so that the reset cannot undo the paths they set.
    resetPlatform();
    eng::FileUtils::instance().setResourceRoot(resourceRoot_);
    eng::FileUtils::instance().setWritablePath(writablePath_);
}

TempDirs::~TempDirs() {
    resetPlatform();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(base_, ec);
}

std::string TempDirs::writeResource(const std::string& name, const std::string& content) const {
    const std::string path = resourceRoot_ + name;
    writeFile(path, content);
    return path;
}

std::string TempDirs::writeWritable(const std::string& name, const std::string& content) const {
    const std::string path = writablePath_ + name;
    writeFile(path, content);
    return path;
}

}  // namespace testkit
