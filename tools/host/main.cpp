// Desktop host: starts the game the way the Java activity does (load hook, then the renderer's
// init entry at 640 x 960), without a Java VM, and runs the engine loop.
//
//   saga-host [--resources DIR] [--writable DIR] [--stand-ins FILE] [--seconds S]
//             [--script FILE | --window] [--fast] [--screenshot PNG] [--screenshots DIR]
//             [--log-replies] [--dump] [--help]
//
// (HostOptions.cpp holds the table of options with their help and checks.)
// DIR defaults: the built sample content (build/Resources) and the engine's default writable
// folder. FILE of --stand-ins is a key=value file for the channel SDK and share kit stand-ins
// (see ChannelSdk.h), which may also give what the activity reports about the device:
//   device.info = <device information>    device.id = <device identifier>
//   device.share_sign = <the inviter's share signature>
// Without a script the host runs S seconds (0.5 by default); --dump then prints the scene tree. With a
// script (see HostScript.h) it plays its steps and exits 0 when they all pass, 1 with a message
// on the first that fails. Scene changes and every request with its reply's "res" are printed
// as they happen. --fast runs the loop without pacing it to the wall clock (see HostLoop.h).
// The real-time client is HostRealtimeLink: the game's real-time connection reaches the local
// server's real-time port (saga-server --realtime-script).
// --window shows the game in a desktop window until it is closed (see HostWindow.h), in real
// time: the mouse is the finger, Escape the back key; closing the window closes the app as the
// activity does when it finishes, and the host exits 0. --screenshot saves the screen as a PNG
// picture at the end; the script's screenshot steps save
// theirs in the folder of --screenshots (made when missing), else in the writable folder.
// The engine log (stderr) takes one line a message; --log-replies adds every request's and
// reply's whole text (masked), as SAGA_LOG_REPLIES=1 in the environment does.
//
// The same source builds two programs: saga-host, which links no window system, so a scripted
// run loads only what it uses, and saga-window (SAGA_HOST_WINDOW), which also opens the window;
// saga-host --window hands over to saga-window beside it, with the same arguments.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Frame/ActivityEntries.h"
#include "Frame/MyAssetsManager.h"
#include "App/NativeEntry.h"
#include "HostLoop.h"
#include "HostOptions.h"
#include "HostRealtimeLink.h"
#include "HostReporter.h"
#include "HostScript.h"
#include "ScriptRunner.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDump.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueConfig.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/services/ShareKit.h"
#ifdef SAGA_HOST_WINDOW
#include "HostWindow.h"
#endif

namespace {

constexpr int kSurfaceWidth = 640;
constexpr int kSurfaceHeight = 960;

bool readStandIns(const std::string& path, eng::KeyValueConfig* config) {
    return path.empty() || eng::KeyValueConfig::fromFile(path, config);
}

void configureStandIns(const eng::KeyValueConfig& config) {
    eng::ChannelSdk::instance().configure(config);
    eng::ShareKit::instance().configure(config);
}

// What the activity reports about the device once it runs.
void reportDevice(const eng::KeyValueConfig& config) {
    if (config.has("device.info")) ActivityEntries::deviceInfo(config.get("device.info"));
    if (config.has("device.id") || config.has("device.share_sign"))
        ActivityEntries::superiorShareSign(config.get("device.share_sign"), config.get("device.id"));
}

#ifdef SAGA_HOST_WINDOW
// The game in a window, frame after frame on the wall clock, until the window is closed or the
// game ends itself (the quit confirmation, the channel's exit page).
bool runWindow(HostLoop& loop, std::string* error) {
    HostWindow window;
    if (!window.open("Saga", error)) return false;
    eng::Director& director = eng::Director::instance();
    while (!director.hasEnded()) {
        window.handleEvents();
        if (window.closeRequested()) {
            // What the activity reports as it finishes.
            ActivityEntries::nativePause();
            ActivityEntries::nativeDestroy();
            HostReporter::say("window closed");
            return true;
        }
        if (!loop.step(error)) return false;
        window.present();
    }
    HostReporter::say("the game ended");
    return true;
}
#else
// saga-window, in the folder of this executable, takes over the process (and its id).
int handOverToWindow(char** argv) {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", &self[0], self.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= self.size()) {
        std::fprintf(stderr, "saga-host: cannot find its own folder for saga-window\n");
        return 2;
    }
    self.resize(static_cast<std::size_t>(length));
    const std::string windowHost = self.substr(0, self.rfind('/') + 1) + "saga-window";
    ::execv(windowHost.c_str(), argv);
    std::fprintf(stderr, "saga-host: cannot start %s for the window\n", windowHost.c_str());
    return 2;
}

bool runWindow(HostLoop&, std::string* error) {
    *error = "this host has no window";
    return false;
}
#endif

void shutDown() {
    eng::Director& director = eng::Director::instance();
    director.end();
    director.runFrame();
    eng::HttpClient::destroyInstance();
    eng::MainThreadQueue::instance().drain();
}

}  // namespace

int main(int argc, char** argv) {
    // Decoded pictures are large and come and go within the picture store's budget. In
    // mappings of their own, a picture let go gives its memory back; glibc would otherwise
    // raise this threshold at the first large free and leave such holes in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    HostOptions options;
    options.resources = SAGA_DEFAULT_RESOURCES;
    std::string error;
    const commandline::Outcome outcome = parseHostOptions(argc, argv, &options, &error);
    const int answered = commandline::answerWithoutRunning(outcome, argv[0], hostUsage(argv[0]), error);
    if (answered >= 0) return answered;
#ifndef SAGA_HOST_WINDOW
    if (options.window) return handOverToWindow(argv);
#endif
    if (options.logReplies) eng::setStderrLogLevel(eng::LogLevel::Detail);
    std::vector<HostStep> steps;
    if (!options.script.empty() && !HostScript::load(options.script, &steps, &error)) {
        std::fprintf(stderr, "saga-host: %s\n", error.c_str());
        return 2;
    }
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setResourceRoot(options.resources);
    if (!options.writable.empty()) files.setWritablePath(options.writable);
    files.createDirectory(files.writablePath());
    eng::KeyValueConfig standIns;
    if (!readStandIns(options.standIns, &standIns)) {
        std::fprintf(stderr, "saga-host: cannot read %s\n", options.standIns.c_str());
        return 2;
    }
    configureStandIns(standIns);

    // The real-time client: the local server's real-time port, reached where the game connects.
    HostRealtimeLink realtime;
    if (auto* recording = dynamic_cast<eng::RecordingJavaBridge*>(&eng::JavaBridge::current()))
        realtime.install(*recording);

    HostReporter reporter;
    reporter.watchTraffic();
    // The window plays in real time: a person is watching.
    HostLoop loop(options.fast && !options.window);
    loop.addBusyProbe([] { return eng::HttpClient::pendingCount() > 0; });
    loop.addBusyProbe([] { return MyAssetsManager::runningCount() > 0; });
    loop.addBusyProbe([&realtime] { return realtime.awaitingAnswers() > 0; });
    loop.addFrameObserver([&reporter] { reporter.checkScene(); });

    // What the activity does: load the library, then hand over the surface.
    NativeEntry::onLoad(nullptr);
    NativeEntry::rendererInit(kSurfaceWidth, kSurfaceHeight);
    reportDevice(standIns);
    reporter.checkScene();

    int status = 0;
    if (options.window) {
        // The login asks for the server list only once the channel SDK has its user.
        if (options.standIns.empty())
            std::fprintf(stderr,
                         "saga-host: no --stand-ins file: the channel SDK has no user, so the login waits for "
                         "one; scripts/run.sh --window gives the scenario's stand-ins and starts the server.\n");
        if (!runWindow(loop, &error)) status = 1;
    } else if (steps.empty()) {
        if (!loop.run(options.seconds, &error)) status = 1;
        else if (options.dump) ScriptRunner::dump();
    } else {
        std::string folder = options.screenshots.empty() ? files.writablePath() : options.screenshots;
        if (folder.back() != '/') folder += '/';
        files.createDirectory(folder);
        ScriptRunner runner(loop, reporter, folder);
        if (runner.run(steps, &error)) {
            HostReporter::say("script done");
        } else {
            status = 1;
        }
    }
    if (status == 0 && !options.screenshot.empty() && !eng::saveScreenshot(options.screenshot)) {
        error = "cannot write the screenshot " + options.screenshot;
        status = 1;
    }
    if (status != 0) std::fprintf(stderr, "saga-host: %s\n", error.c_str());
    reporter.stopWatchingTraffic();
    shutDown();
    return status;
}
