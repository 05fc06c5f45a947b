// Desktop host: starts the game the way the Java activity does (load hook, then the renderer's
// init entry at 640 x 960), without a Java VM, runs a few frames and prints the scene tree.
//
//   saga-host [--resources DIR] [--writable DIR] [--stand-ins FILE] [--seconds S]
//
// DIR defaults: the source tree's Resources/ and the engine's default writable folder. FILE is a
// key=value file for the channel SDK and share kit stand-ins.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Frame/NativeEntry.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDump.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/KeyValueConfig.h"
#include "engine/services/ShareKit.h"

namespace {

constexpr int kSurfaceWidth = 640;
constexpr int kSurfaceHeight = 960;
constexpr double kDefaultSeconds = 0.5;

struct HostOptions {
    std::string resources = SAGA_DEFAULT_RESOURCES;
    std::string writable;
    std::string standIns;
    double seconds = kDefaultSeconds;
};

bool parseOptions(int argc, char** argv, HostOptions* options) {
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (!std::strcmp(flag, "--resources")) options->resources = value;
        else if (!std::strcmp(flag, "--writable")) options->writable = value;
        else if (!std::strcmp(flag, "--stand-ins")) options->standIns = value;
        else if (!std::strcmp(flag, "--seconds")) options->seconds = std::atof(value);
        else return false;
    }
    return true;
}

bool configureStandIns(const std::string& path) {
    if (path.empty()) return true;
    eng::KeyValueConfig config;
    if (!eng::KeyValueConfig::fromFile(path, &config)) return false;
    eng::ChannelSdk::instance().configure(config);
    eng::ShareKit::instance().configure(config);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: %s [--resources DIR] [--writable DIR] [--stand-ins FILE] [--seconds S]\n",
                     argv[0]);
        return 2;
    }
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setResourceRoot(options.resources);
    if (!options.writable.empty()) files.setWritablePath(options.writable);
    files.createDirectory(files.writablePath());
    if (!configureStandIns(options.standIns)) {
        std::fprintf(stderr, "cannot read %s\n", options.standIns.c_str());
        return 2;
    }

    // What the activity does: load the library, then hand over the surface.
    NativeEntry::onLoad(nullptr);
    NativeEntry::rendererInit(kSurfaceWidth, kSurfaceHeight);

    eng::Director& director = eng::Director::instance();
    director.advance(options.seconds);
    std::fputs(eng::dumpTree(director.runningScene()).c_str(), stdout);
    director.end();
    director.runFrame();
    return 0;
}
