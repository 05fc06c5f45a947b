#pragma once
// Stand-in for the channel-SDK aggregator: initialised with the application's key, secret,
// private key and login-check URL; its plug-ins appear once loaded. Tests script it directly;
// the desktop host sets it from a key=value file:
//   channel_id = 000003          user_plugin = 1        pay_plugin = 1   (0, 1 or 2 pay plug-ins)
//   logged_in = 0                user_id = desk-user
//   supported = showToolBar, logout, accountSwitch, exit
//   reply.init = 0   reply.login = 2   reply.<function> = <code>   (reply.<name> = none: no reply)
//   pay_result = 1               pay_message = ok
#include <memory>
#include <string>
#include <vector>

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
    ChannelPayPlugin* getPayPlugin() const { return pluginsLoaded_ && !pays_.empty() ? pays_.front().get() : nullptr; }
    // Every pay plug-in of the channel (none before loadPlugins).
    std::vector<ChannelPayPlugin*> getPayPlugins() const;

    // Scripting.
    void setChannelId(const std::string& id) { channelId_ = id; }
    void setUserPluginPresent(bool present);
    void setPayPluginPresent(bool present) { setPayPluginCount(present ? 1 : 0); }
    void setPayPluginCount(int count);
    // The plug-ins as configured, loaded or not (for scripting before loadPlugins).
    ChannelUserPlugin* userPluginForScripting() const { return user_.get(); }
    ChannelPayPlugin* payPluginForScripting(std::size_t index = 0) const {
        return index < pays_.size() ? pays_[index].get() : nullptr;
    }
    void setInitReply(int code) { initReply_ = code; }
    // The aggregator's global paying flag, which one channel wants cleared before a payment.
    void setGlobalPaying(bool paying) { globalPaying_ = paying; }
    bool globalPaying() const { return globalPaying_; }
    void configure(const KeyValueConfig& config);

    bool isInitialised() const { return initialised_; }
    const InitRecord& initRecord() const { return initRecord_; }
    // Back to a fresh aggregator: no channel id, a user plug-in without functions, no pay plug-in.
    void reset();

private:
    ChannelSdk() { reset(); }

    std::string channelId_;
    std::shared_ptr<ChannelUserPlugin> user_;
    std::vector<std::shared_ptr<ChannelPayPlugin>> pays_;
    bool pluginsLoaded_ = false;
    bool initialised_ = false;
    int initReply_ = 0;  // < 0: no report
    bool globalPaying_ = false;
    InitRecord initRecord_;
};

}  // namespace eng
