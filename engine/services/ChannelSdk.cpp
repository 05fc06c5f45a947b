#include "engine/services/ChannelSdk.h"

namespace eng {

ChannelSdk& ChannelSdk::instance() {
    static ChannelSdk sdk;
    return sdk;
}

void ChannelSdk::init(const std::string& appKey, const std::string& appSecret,
                      const std::string& privateKey, const std::string& loginCheckUrl) {
    initRecord_ = InitRecord{appKey, appSecret, privateKey, loginCheckUrl};
    initialised_ = true;
}

void ChannelSdk::loadPlugins() {
    pluginsLoaded_ = true;
    if (user_ && initReply_ >= 0) user_->reportActionResult(initReply_);
}

void ChannelSdk::setUserPluginPresent(bool present) {
    if (present && !user_) user_ = std::make_shared<ChannelUserPlugin>();
    if (!present) user_.reset();
}

void ChannelSdk::setPayPluginPresent(bool present) {
    if (present && !pay_) pay_ = std::make_shared<ChannelPayPlugin>();
    if (!present) pay_.reset();
}

void ChannelSdk::configure(const KeyValueConfig& config) {
    channelId_ = config.get("channel_id", channelId_);
    setUserPluginPresent(config.getBool("user_plugin", user_ != nullptr));
    setPayPluginPresent(config.getBool("pay_plugin", pay_ != nullptr));
    if (config.has("reply.init")) initReply_ = config.get("reply.init") == "none" ? -1 : config.getInt("reply.init", 0);
    if (user_) {
        user_->setLoggedIn(config.getBool("logged_in", user_->isLogined()));
        user_->setUserId(config.get("user_id", user_->getUserID()));
        if (config.has("supported")) user_->setSupportedFunctions(config.getList("supported"));
        for (const auto& name : config.keysWithPrefix("reply.")) {
            if (name == "init") continue;
            const std::string value = config.get("reply." + name);
            if (value == "none") user_->clearReply(name);
            else user_->setReply(name, config.getInt("reply." + name, 0));
        }
    }
    if (pay_ && config.has("pay_result"))
        pay_->setResult(config.getInt("pay_result", 0), config.get("pay_message"));
}

void ChannelSdk::reset() {
    channelId_.clear();
    user_ = std::make_shared<ChannelUserPlugin>();
    pay_.reset();
    pluginsLoaded_ = false;
    initialised_ = false;
    initReply_ = 0;
    initRecord_ = InitRecord{};
}

}  // namespace eng
