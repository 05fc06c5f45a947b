// MyListener: the channel-SDK user plug-in's results and the operations that drive it.
#include "Frame/ChannelGlue.h"

#include "Frame/MyListener.h"

#include "Frame/Globals.h"
#include "Frame/RoleDataMap.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ChannelUserPlugin.h"

namespace {

constexpr int kToolBarPlace = 5;
constexpr float kLoginFailDelay = 2.0f;
constexpr float kBackToLoginDelay = 0.1f;
constexpr float kRetryLoginDelay = 0.1f;
constexpr int kRoleTypeBeforeExit = 4;

// Channels that log the old user out before the next one logs in.
bool logsOutBeforeSwitch(const std::string& channel) {
    return channel == "000002" || channel == "000066" || channel == "000003" || channel == "000116";
}

eng::ChannelUserPlugin* userPlugin() { return eng::ChannelSdk::instance().getUserPlugin(); }

eng::Scheduler& scheduler() { return eng::Director::instance().scheduler(); }

}  // namespace

void ChannelGlue::attachChannelListener() {
    // Until this has run, the plug-in's results do not reach onActionResult. With no user plug-in
    // there is nothing to register with, and the call does nothing.
    if (auto* plugin = eng::ChannelSdk::instance().userPluginForScripting()) plugin->setActionListener(this);
}

// Receives the results of the user plug-in and picks the next step by code. The message may carry
// account data, so it is masked before it is logged. Codes not listed are only logged.
void ChannelGlue::onActionResult(eng::ChannelUserPlugin* plugin, int code, const std::string& message) {
    eng::log("onActionResult code=%d msg=%s", code, eng::maskSecrets(message).c_str());
    switch (code) {
        // The first login is started from here, once the plug-in has reported code 0. A cancelled
        // login, code 6, asks again in the same way.
        case 0:
            if (plugin) plugin->login();
            break;
        case 1: eng::log("初始化失败"); break;
        case 2:
            eng::log("登陆成功");
            // The tool bar is optional: calling it is tied to isFunctionSupported, as with the
            // other named plug-in functions here.
            if (plugin && plugin->isFunctionSupported("showToolBar")) plugin->callFunction("showToolBar", kToolBarPlace);
            break;
        case 3:
        case 5:
            eng::log(code == 3 ? "登陆网络出错" : "登陆失败");
            scheduler().scheduleOnce(&l_, "MyListener::omniKitLoginFail", [this](float dt) { omniKitLoginFail(dt); },
                                     kLoginFailDelay);
            break;
        case 4: eng::log("已经登陆"); break;
        case 6:
            eng::log("登陆取消");
            if (plugin) plugin->login();
            break;
        case 7:
            eng::log("登出成功");
            // While a login layer is registered the player is already at the login, so a logout
            // needs no further step. Otherwise resTen is run shortly afterwards by the scheduler,
            // not from inside the plug-in's callback.
            if (l_.registry.loginLayer == nullptr) {
                eng::log("退出登录");
                scheduler().scheduleOnce(&l_, "MyListener::resTen", [this](float) { l_.resTen(nullptr); },
                                         kBackToLoginDelay);
            }
            break;
        case 8: eng::log("登出失败"); break;
        case 12: eng::Director::instance().end(); break;
        // Both outcomes of an account switch, success and failure, lead to resTen, here without
        // asking whether a login layer exists.
        case 15:
        case 16:
            eng::log(code == 15 ? "切换账号成功回调" : "切换账号失败回调");
            scheduler().scheduleOnce(&l_, "MyListener::resTen", [this](float) { l_.resTen(nullptr); },
                                     kBackToLoginDelay);
            break;
        default: break;
    }
}

void ChannelGlue::omniKitLoginFail(float) {}

// Takes one of three ways by the plug-in's state: log out and come back, open the login window, or
// offer the account switch to a user who is logged in.
void ChannelGlue::loginOmniKitUser(float) {
    eng::log("切换账户1");
    eng::ChannelUserPlugin* plugin = userPlugin();
    if (plugin == nullptr) return;
    eng::log("切换账户2");
    const std::string channel = eng::ChannelSdk::instance().getChannelId();
    if (logsOutBeforeSwitch(channel) && plugin->isLogined()) {
        eng::log("登出1");
        if (plugin->isFunctionSupported("logout")) {
            eng::log("登出2");
            plugin->callFunction("logout");
        }
        // The method schedules itself and looks at isLogined again after 0.1 s. Once the logout
        // has taken effect this branch is no longer entered, and that pass goes on to open the
        // login window.
        scheduler().scheduleOnce(&l_, "MyListener::loginOmniKitUser", [this](float dt) { loginOmniKitUser(dt); },
                                 kRetryLoginDelay);
        return;
    }
    if (!plugin->isLogined()) {
        eng::log("登录窗口");
        plugin->login();
        return;
    }
    // The direct account switch is preferred, and the platform centre is the fallback. A plug-in
    // supporting neither gets no call.
    if (plugin->isFunctionSupported("accountSwitch")) {
        eng::log("切换账户3");
        plugin->callFunction("accountSwitch");
    } else if (plugin->isFunctionSupported("enterPlatform")) {
        eng::log("调用用户系统进入平台中心功能");
        plugin->callFunction("enterPlatform");
    }
}

// Gathers the role data from three sources: the user singleton for the role, the global server
// number and the stored server name for the zone, and the channel SDK for the channel. The type is
// passed on to RoleDataMap::build.
void ChannelGlue::submitRolesInfoOmnikit(int type) {
    eng::ChannelUserPlugin* plugin = userPlugin();
    UserInfo* user = UserInfo::shareSingleton();
    RoleDataMap::Player player;
    player.channelId = eng::ChannelSdk::instance().getChannelId();
    player.zoneId = serverID_str;
    player.zoneName = eng::UserDefault::instance().getStringForKey("serverName_key");
    // The role id sent is the plug-in's user id, left empty when there is no plug-in.
    player.roleId = plugin ? plugin->getUserID() : "";
    player.roleName = user->nickname ? user->nickname->str() : "";
    player.level = user->level;
    player.gold = user->gold;
    player.sex = user->sex;
    const RoleDataMap::TextMap role = RoleDataMap::build(type, player);
    eng::log("提交角色信息-------01");
    if (plugin != nullptr && plugin->isFunctionSupported("submitLoginGameRole")) {
        plugin->callFunction("submitLoginGameRole", role);
    } else {
        eng::log("提交角色信息-------02");
    }
}

// If the plug-in has its own exit, the director is not ended here but when result code 12 arrives.
// Without that function it is ended at once. With no user plug-in at all the call does nothing.
void ChannelGlue::closeGame(eng::Object*) {
    eng::ChannelUserPlugin* plugin = userPlugin();
    if (plugin == nullptr) return;
    if (plugin->isFunctionSupported("exit")) {
        // The role data has to go out before the exit call, while the plug-in is still running.
        submitRolesInfoOmnikit(kRoleTypeBeforeExit);
        plugin->callFunction("exit");
        return;
    }
    eng::Director::instance().end();
}
