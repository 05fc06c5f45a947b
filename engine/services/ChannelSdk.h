#pragma once
// Stand-in for the channel-SDK aggregator: initialised with the application's key, secret,
// private key and login-check URL; its plug-ins appear once loaded. Tests script it directly;
// the desktop host sets it from a key=value file:
//   channel_id = 000003          user_plugin = 1        pay_plugin = 1
//   logged_in = 0                user_id = desk-user
//   supported = showToolBar, logout, accountSwitch, exit
//   reply.init = 0   reply.login = 2   reply.<function> = <code>   (reply.<name> = none: no reply)
//   pay_result = 1               pay_message = ok
#include <memory>
#include <string>

#include "engine/services/ChannelPayPlugin.h"
#include "engine/services/ChannelUserPlugin.h"
#include "engine/services/KeyValueConfig.h"

namespace eng {

class ChannelSdk {
public:
    struct InitRecord {
        std::string appKey, appSecret, privateKey, loginCheckUrl;
    };

    static ChannelSdk& instance();

    void init(const std::string& appKey, const std::string& appSecret, const std::string& privateKey,
              const std::string& loginCheckUrl);
    // Makes the configured plug-ins available; the user plug-in then reports its
    // initialisation result (0 unless scripted otherwise).
    void loadPlugins();
    const std::string& getChannelId() const { return channelId_; }
    // Null before loadPlugins or when the channel has none.
    ChannelUserPlugin* getUserPlugin() const { return pluginsLoaded_ ? user_.get() : nullptr; }
    ChannelPayPlugin* getPayPlugin() const { return pluginsLoaded_ ? pay_.get() : nullptr; }

    // Scripting.
    void setChannelId(const std::string& id) { channelId_ = id; }
    void setUserPluginPresent(bool present);
    void setPayPluginPresent(bool present);
    // The plug-ins as configured, loaded or not (for scripting before loadPlugins).
    ChannelUserPlugin* userPluginForScripting() const { return user_.get(); }
    ChannelPayPlugin* payPluginForScripting() const { return pay_.get(); }
    void setInitReply(int code) { initReply_ = code; }
    void configure(const KeyValueConfig& config);

    bool isInitialised() const { return initialised_; }
    const InitRecord& initRecord() const { return initRecord_; }
    // Back to a fresh aggregator: no channel id, a user plug-in without functions, no pay plug-in.
    void reset();

private:
    ChannelSdk() { reset(); }

    std::string channelId_;
    std::shared_ptr<ChannelUserPlugin> user_;
    std::shared_ptr<ChannelPayPlugin> pay_;
    bool pluginsLoaded_ = false;
    bool initialised_ = false;
    int initReply_ = 0;  // < 0: no report
    InitRecord initRecord_;
};

}  // namespace eng
