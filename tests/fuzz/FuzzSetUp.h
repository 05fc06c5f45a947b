#pragma once
// What every fuzz target shares: a quiet log, one temporary folder for the process (removed at
// exit) with the file utilities pointed at it, a fresh director on an empty scene, and the
// end of an iteration (the main-loop queue and the autorelease pool drained), so that nothing
// one input leaves behind can look like a leak or carry over to the next input.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Object.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"

namespace fuzzkit {

inline std::string& baseFolder() {
    static std::string base;
    return base;
}

// Once per process: the log goes nowhere (it would slow every input down) and the resource
// root and writable folder lie in a fresh temporary folder.
inline void startProcess() {
    if (!baseFolder().empty()) return;
    eng::setLogSink([](const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "saga-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    baseFolder() = pattern + "/";
    std::filesystem::create_directories(baseFolder() + "res");
    std::filesystem::create_directories(baseFolder() + "writable");
    eng::FileUtils::instance().setResourceRoot(baseFolder() + "res/");
    eng::FileUtils::instance().setWritablePath(baseFolder() + "writable/");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(baseFolder(), ignored);
    });
}

inline std::string resourceRoot() { return baseFolder() + "res/"; }
inline std::string writablePath() { return baseFolder() + "writable/"; }

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A new empty scene at the design size on a reset director.
inline eng::Scene* startFreshDirector() {
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    return scene;
}

inline void endIteration() {
    eng::MainThreadQueue::instance().drain();
    eng::AutoreleasePool::instance().drain();
}

// Splits an input at its first line break: the head (a tag, an event type) and the rest.
inline void splitAtLine(const std::uint8_t* data, std::size_t size, std::string& head, std::string& rest) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string::size_type cut = text.find('\n');
    head = cut == std::string::npos ? text : text.substr(0, cut);
    rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
}

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                   \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

}  // namespace fuzzkit
