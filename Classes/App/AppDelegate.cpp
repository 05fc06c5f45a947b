// The application object's launch and its answers to the activity's pause, resume and close.
#include "App/AppDelegate.h"

#include <set>

#include "Frame/BuildSettings.h"
#include "Frame/Configuration.h"
#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/MyListener.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureArchive.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ShareKit.h"
#include "engine/services/SoundEngine.h"

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr const char* kWaitingSpinnerSheet = "InterfaceUI/ControlPic/waitingHL.plist";
constexpr const char* kLoginCheckAction = "account!validLoginForAny";

// The share kit's platform numbers.
constexpr int kMessagingPlatform = 997;
constexpr int kSocialPlatform = 1;

const char* const kShareDone = "分享成功";

// Channels whose user plug-in offers a floating tool bar, and where it docks.
const std::set<std::string> kToolBarChannels = {"000054", "000003", "000800"};
constexpr const char* kShowToolBar = "showToolBar";
constexpr int kToolBarPlace = 5;
}  // namespace

// The order matters from createDownDir on: the download folder must lead the search paths before
// the spinner sheet and the rule table are read, and the screen links must be filled before the
// login scene runs.
bool AppDelegate::applicationDidFinishLaunching() {
    initPlatformConfig();

    // The HTTP client's cookie jar: every run starts without a login cookie.
    eng::FileUtils& files = eng::FileUtils::instance();
    files.removeFile(files.writablePath() + eng::HttpClient::kDefaultCookieName);

    eng::Director& director = eng::Director::instance();
    director.setOpenGLView(&eng::GLView::shared());
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ShowAll);

    Configuration::shareSingleton()->initConfigurationParameter();
    setAnimationInterval(kFrameInterval);
    files.purgeCachedEntries();
    // Puts the download folder first in the search paths, so the sheet and the table loaded below
    // are looked for there before the app package's own copies.
    createDownDir();

    // The shared dictionary and the three address strings exist, though empty, before any scene of
    // the game runs.
    enemyInfoGlobal_dic = eng::Dictionary::create();
    versionUpdateUrl_str = eng::String::create("");
    versionUpdateUrlFor91_str = eng::String::create("");
    androidVersionUpdateUrl_str = eng::String::create("");

    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kWaitingSpinnerSheet);

    // The key is handed over part by part under its index, so BuildSettings::kTextureKeyParts must
    // hold at least kKeyParts entries in the order the archive numbers them.
    for (int part = 0; part < eng::TextureArchive::kKeyParts; ++part)
        eng::TextureArchive::setKeyPart(part, BuildSettings::kTextureKeyParts[part]);
    eng::TextureArchive::setPremultipliedAlpha(true);

    DataTableLoader::loadRuleTable();

    eng::ChannelSdk& channel = eng::ChannelSdk::instance();
    // The server address and the action are joined as they are, so a separator between them has to
    // be the last character of GLOBAL_SERVERURL_URL.
    channel.init(BuildSettings::kAggregatorAppKey, BuildSettings::kAggregatorAppSecret,
                 BuildSettings::kAggregatorPrivateKey, GLOBAL_SERVERURL_URL + kLoginCheckAction);
    channel.loadPlugins();
    // Kept for the whole run: applicationWillEnterForeground compares this mark with
    // kToolBarChannels.
    GLOBAL_CHANNEL_MARK = channel.getChannelId();
    eng::log("channel id = %s", GLOBAL_CHANNEL_MARK.c_str());

    // An entry that is still unset makes its users do nothing, hence the links come before the
    // first scene.
    installScreenLinks(MyListener::sharedListener()->links);
    director.runWithScene(LoginLayer::scene());
    return true;
}

void AppDelegate::initPlatformConfig() {
    eng::ShareKit& share = eng::ShareKit::instance();
    share.registerApp(BuildSettings::kShareAppKey, BuildSettings::kShareAppSecret);
    // The key names differ by platform: this one takes app_id and app_secret, the social one below
    // takes app_key, app_secret and a redirect address.
    share.setPlatformConfig(kMessagingPlatform, {{"app_id", BuildSettings::kMessagingAppId},
                                                 {"app_secret", BuildSettings::kMessagingAppSecret}});
    share.setPlatformConfig(kSocialPlatform, {{"app_key", BuildSettings::kSocialAppKey},
                                              {"app_secret", BuildSettings::kSocialAppSecret},
                                              {"redirect_uri", BuildSettings::kSocialRedirectUri}});
}

void AppDelegate::applicationDidEnterBackground() {
    // A share dialog was open: its success is shown once, and pressing the box asks for the
    // share award.
    if (omnikitIsShare_int) {
        // Clearing the flag here is what limits the box to one: the next move to the background
        // finds 0 and only pauses the music.
        omnikitIsShare_int = 0;
        MyListener* listener = MyListener::sharedListener();
        listener->addPopBox(kShareDone, eng::bindWeak(listener, &MyListener::shareRemind), false, 0, true);
    }
    eng::SoundEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    MyListener* listener = MyListener::sharedListener();
    RechargeLayer* recharge = listener->registry.rechargeLayer;
    const ScreenLinks& links = listener->links;
    // The tests run from left to right, so without a registered recharge screen no link is called,
    // and closeZFBwap runs only when a pending payment was reported. Its sender is null because no
    // control was pressed.
    if (recharge && links.takePendingWebPayment && links.takePendingWebPayment(recharge) && links.closeZFBwap)
        links.closeZFBwap(recharge, nullptr);

    // With the mark "000054" the set counts 1 and the plug-in is asked; with a mark outside the
    // set it counts 0 and the block is skipped. A missing plug-in, or one that does not support
    // the function, is passed over too.
    if (kToolBarChannels.count(GLOBAL_CHANNEL_MARK)) {
        eng::ChannelUserPlugin* user = eng::ChannelSdk::instance().getUserPlugin();
        if (user && user->isFunctionSupported(kShowToolBar)) user->callFunction(kShowToolBar, kToolBarPlace);
    }
    eng::SoundEngine::instance().resumeBackgroundMusic();
}

void AppDelegate::applicationCloseGame() { MyListener::sharedListener()->isExcGame(); }
