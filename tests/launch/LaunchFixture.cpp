/*
 * Gives each launch test a clean start by resetting the engine singletons, the listener and the
 * launch globals both before and after it. The constructor then writes the configuration, rule
 * table and spinner sheet into the resource folder, so the launch reads real files. Log lines go
 * through a sink into logLines_, where logIndexOf() lets tests compare the order of steps.
 */
#include "LaunchFixture.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/TextureArchive.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ShareKit.h"
#include "engine/services/SoundEngine.h"

namespace {
// A single 64 x 64 frame with no offset is enough for the launch to find waiting1.png.
const char* const kSpinnerSheet = R"(<dict><key>frames</key><dict>
  <key>waiting1.png</key><dict>
    <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
    <key>width</key><integer>64</integer><key>height</key><integer>64</integer>
    <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
    <key>originalWidth</key><integer>64</integer><key>originalHeight</key><integer>64</integer>
  </dict></dict>
  <key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict>)";

// A global newly set by the launch belongs in this list, or its value leaks into the next test.
void resetLaunchGlobals() {
    GLOBAL_VERSION_NUMBER = GLOBAL_LOGIN_MODE = GLOBAL_PAY_MODE = GLOBAL_STRONG_PORT = 0;
    GLOBAL_SERVERURL_URL.clear();
    GLOBAL_STRONG_URL.clear();
    GLOBAL_SERVER_STATS_MARK.clear();
    GLOBAL_CHANNEL_MARK.clear();
    pathToSave.clear();
    omnikitIsShare_int = 0;
    isClose_bool = false;
    dataGlobal_dic.reset();
    enemyInfoGlobal_dic.reset();
    versionUpdateUrl_str.reset();
    versionUpdateUrlFor91_str.reset();
    androidVersionUpdateUrl_str.reset();
}

void resetEngine() {
    eng::Director::instance().reset();
    eng::ChannelSdk::instance().reset();
    eng::ShareKit::instance().reset();
    eng::SoundEngine::instance().reset();
    eng::TextureArchive::reset();
    // Fresh objects drop the screen pointers and presentation hooks of the previous test.
    MyListener::sharedListener()->registry = ScreenRegistry();
    MyListener::sharedListener()->links = ScreenLinks();
}
}  // namespace

// Relies on folders being declared before resources, since members are built in that order.
LaunchFixture::LaunchFixture() : resources(folders.resourceRoot()) {
    resetEngine();
    resetLaunchGlobals();
    // The sink captures this fixture, so the destructor has to remove it.
    eng::setLogSink([this](const std::string& line) { logLines_.push_back(line); });

    testkit::ConfigurationFixture config;
    config.versionNumber = "54";
    config.serverUrl = kAccountServer;
    resources.writeConfiguration(config);
    folders.writeTable("WorldUI/MainUIPSJ.pvr.ccz", ruleTable(100));
    folders.writePlist("InterfaceUI/ControlPic/waitingHL.plist", kSpinnerSheet);
}

LaunchFixture::~LaunchFixture() {
    resetEngine();
    resetLaunchGlobals();
    eng::setLogSink(nullptr);
}

std::string LaunchFixture::writeDownloaded(const std::string& name, const std::string& content) const {
    const std::string path = downloadFolder() + "/" + name;
    testkit::writeFile(path, content);
    return path;
}

// Varying the basis shows which table was read, such as 100 packaged against 7 downloaded.
std::string LaunchFixture::ruleTable(int bloodBasis) const {
    return R"({"blood":{"basis":)" + std::to_string(bloodBasis) + R"(,"level":20},"dianJiangTaiLevel":8})";
}

int LaunchFixture::logIndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < logLines_.size(); ++i)
        if (logLines_[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}
