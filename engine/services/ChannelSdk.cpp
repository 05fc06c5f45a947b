/*
 * Keeps the scripted channel state in one process-wide object. Plug-ins exist and can be scripted
 * before loading, but the ordinary getters hide them until loadPlugins is called. The object owns
 * the plug-ins through shared pointers, which their queued results rely on to tell whether they
 * still exist.
 */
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
    // The result is queued, not delivered inside this call. A negative code means no report.
    if (user_ && initReply_ >= 0) user_->reportActionResult(initReply_);
}

void ChannelSdk::setUserPluginPresent(bool present) {
    // Asking for a plug-in that is already there keeps it with its replies and recorded calls.
    if (present && !user_) user_ = std::make_shared<ChannelUserPlugin>();
    if (!present) user_.reset();
}

void ChannelSdk::setPayPluginCount(int count) {
    // A negative count is taken as 0. Plug-ins are added and removed at the back, so going from 1
    // to 2 and back keeps the first one.
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    while (pays_.size() > wanted) pays_.pop_back();
    while (pays_.size() < wanted) pays_.push_back(std::make_shared<ChannelPayPlugin>());
}

std::vector<ChannelPayPlugin*> ChannelSdk::getPayPlugins() const {
    std::vector<ChannelPayPlugin*> plugins;
    if (!pluginsLoaded_) return plugins;
    // The pointers are borrowed: they last until the count shrinks or reset is called.
    for (const auto& pay : pays_) plugins.push_back(pay.get());
    return plugins;
}

void ChannelSdk::configure(const KeyValueConfig& config) {
    channelId_ = config.get("channel_id", channelId_);
    // Presence is settled before the user settings below, so a plug-in created here receives them
    // too. Without the key the present state stays.
    setUserPluginPresent(config.getBool("user_plugin", user_ != nullptr));
    if (config.has("pay_plugin")) setPayPluginCount(config.getInt("pay_plugin", 0));
    if (config.has("reply.init")) initReply_ = config.get("reply.init") == "none" ? -1 : config.getInt("reply.init", 0);
    if (user_) {
        user_->setLoggedIn(config.getBool("logged_in", user_->isLogined()));
        user_->setUserId(config.get("user_id", user_->getUserID()));
        if (config.has("supported")) user_->setSupportedFunctions(config.getList("supported"));
        for (const auto& name : config.keysWithPrefix("reply.")) {
            // This key sets initReply_ above and is not the reply to a call.
            if (name == "init") continue;
            const std::string value = config.get("reply." + name);
            if (value == "none") user_->clearReply(name);
            else user_->setReply(name, config.getInt("reply." + name, 0));
        }
    }
    // Runs after the count is set, so newly added pay plug-ins get the result as well.
    if (config.has("pay_result"))
        for (const auto& pay : pays_) pay->setResult(config.getInt("pay_result", 0), config.get("pay_message"));
}

void ChannelSdk::reset() {
    channelId_.clear();
    // Replacing the plug-ins also silences results still queued by the old ones, whose weak
    // pointers have expired.
    user_ = std::make_shared<ChannelUserPlugin>();
    pays_.clear();
    pluginsLoaded_ = false;
    initialised_ = false;
    initReply_ = 0;
    globalPaying_ = false;
    initRecord_ = InitRecord{};
}

}  // namespace eng
