/*
 * Passes the activity's events on to the listener, the engine services and the channel plugin.
 * enterBackground() and enterForeground() form a pair: one halts animation and sound, the other
 * restarts them and schedules the listener's follow-up. The class keeps only the pay handler;
 * everything else it changes lives in singletons, globals or the stored user defaults.
 */
#include "Frame/ActivityEntries.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlatformManagement.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ChannelUserPlugin.h"
#include "engine/services/SoundEngine.h"

namespace {

eng::ChannelUserPlugin* userPlugin() { return eng::ChannelSdk::instance().getUserPlugin(); }

// Does nothing when there is no plugin or it lacks the function, so callers need no check of their
// own.
void callIfSupported(const char* function) {
    eng::ChannelUserPlugin* plugin = userPlugin();
    if (plugin != nullptr && plugin->isFunctionSupported(function)) plugin->callFunction(function);
}

}  // namespace

// A function-local static is built on first use, so it exists however early the handler is
// installed. The reference lets the installer assign to it; until then it is empty, which
// payResult() tests for.
std::function<void(int)>& ActivityEntries::rechargeBoxYanChi() {
    static std::function<void(int)> handler;
    return handler;
}

void ActivityEntries::wxUserName(const std::string& name) { MyListener::sharedListener()->wxUserInfoName(name); }

void ActivityEntries::onWxLogin(const std::string& account, const std::string& unionId) {
    MyListener::sharedListener()->wxLogin(account, unionId);
}

void ActivityEntries::payResult(int result) {
    eng::log("pay result %d", result);
    // The handler stays installed once set, so it says nothing about whether a top-up screen is
    // up; the registry does.
    if (MyListener::sharedListener()->registry.rechargeLayer == nullptr) return;
    if (rechargeBoxYanChi()) rechargeBoxYanChi()(result);
}

void ActivityEntries::loginCall() {
    eng::log("Java_org_larchfield_saga_Saga_loginCall");
    eng::ChannelUserPlugin* plugin = userPlugin();
    // A player already logged in to the channel gets no second login window.
    if (plugin == nullptr || plugin->isLogined()) return;
    eng::log("登录窗口");
    plugin->login();
}

void ActivityEntries::nativePause() { callIfSupported("pause"); }

void ActivityEntries::nativeDestroy() { callIfSupported("destroy"); }

void ActivityEntries::enterBackground() {
    MyListener* listener = MyListener::sharedListener();
    // The events screen keeps the time it was left at; it does so itself once it is built.
    const bool loggedIn = UserInfo::shareSingleton()->nickname.get() != nullptr;
    // The listener is told only when a player is really in the game: a nickname is loaded and
    // neither the login nor the role creation screen is registered. With a nickname but role
    // creation still up, the call is left out.
    if (loggedIn && listener->registry.loginLayer == nullptr && listener->registry.createRoles == nullptr)
        listener->onIsLine(false);
    eng::Director::instance().stopAnimation();
    eng::SoundEngine::instance().pauseBackgroundMusic();
    eng::SoundEngine::instance().pauseAllEffects();
}

void ActivityEntries::enterForeground() {
    eng::Director::instance().startAnimation();
    eng::SoundEngine::instance().resumeBackgroundMusic();
    eng::SoundEngine::instance().resumeAllEffects();
    MyListener* listener = MyListener::sharedListener();
    // The follow-up does not run within this call but about 0.1 s later, from the director's
    // scheduler, once frames are running again.
    eng::Director::instance().scheduler().scheduleOnce(
        listener, "MyListener::enterForegroundYanChi", [listener](float dt) { listener->enterForegroundYanChi(dt); },
        kForegroundFollowUpDelay);
}

void ActivityEntries::exitGame() { MyListener::sharedListener()->closeGame(nullptr); }

void ActivityEntries::switchingAccount() {
    PlatformManagement* platform = PlatformManagement::getStaticListener();
    platform->login(nullptr);
    platform->scheduleSwitchingAccountCallback();
}

void ActivityEntries::deviceInfo(const std::string& info) { infoDevice_string = info; }

void ActivityEntries::superiorShareSign(const std::string& sign, const std::string& deviceId) {
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey("superiorShareSign", sign);
    // Flushed once per value, so the signature is already written out before the device id is set.
    store.flush();
    store.setStringForKey("deviceInformationMEID", deviceId);
    store.flush();
}

void ActivityEntries::shareDialogState(int state) {
    eng::log("-------分享鉴定-----%d", state);
    omnikitIsShare_int = state;
}
