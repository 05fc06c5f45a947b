/*
 * Plays the user plug-in from a table of scripted replies. login and the callFunction overloads
 * share one path: record the call, look up its reply, adjust the login state, then post the
 * result. The state therefore changes within the call, while the listener hears of it only when
 * the main queue runs.
 */
#include "engine/services/ChannelUserPlugin.h"

#include "engine/base/MainThreadQueue.h"

namespace eng {
namespace {
constexpr int kLoginSucceeded = 2;
constexpr int kAlreadyLoggedIn = 4;
constexpr int kLogoutSucceeded = 7;
}  // namespace

ChannelUserPlugin::ChannelUserPlugin() {
    // What a channel does when the player simply goes along.
    setReply("login", kLoginSucceeded);
    // This reply and the next have no effect until the functions are marked supported, because
    // callFunction checks that first.
    setReply("logout", kLogoutSucceeded);
    setReply("accountSwitch", 15);
}

void ChannelUserPlugin::login() {
    // Unlike the named functions, login needs no entry in the supported set.
    record(Call{"login", Call::Param::None, 0, {}});
    applyReply("login");
}

void ChannelUserPlugin::callFunction(const std::string& name) {
    // An unsupported name returns before recording, so it leaves no call and no result.
    if (!isFunctionSupported(name)) return;
    record(Call{name, Call::Param::None, 0, {}});
    applyReply(name);
}

void ChannelUserPlugin::callFunction(const std::string& name, int param) {
    if (!isFunctionSupported(name)) return;
    record(Call{name, Call::Param::Int, param, {}});
    applyReply(name);
}

void ChannelUserPlugin::callFunction(const std::string& name, const TextMap& param) {
    if (!isFunctionSupported(name)) return;
    record(Call{name, Call::Param::Map, 0, param});
    applyReply(name);
}

void ChannelUserPlugin::setSupported(const std::string& name, bool supported) {
    if (supported) supported_.insert(name);
    else supported_.erase(name);
}

void ChannelUserPlugin::setSupportedFunctions(const std::vector<std::string>& names) {
    // Replaces the whole set: names supported earlier but not listed are lost, and duplicates
    // collapse.
    supported_ = std::set<std::string>(names.begin(), names.end());
}

void ChannelUserPlugin::setReply(const std::string& callName, int code, const std::string& message) {
    replies_[callName] = Reply{code, message};
}

void ChannelUserPlugin::reportActionResult(int code, const std::string& message) {
    // A weak pointer, so a queued result does not keep the plug-in alive. It is empty if no shared
    // pointer owns the plug-in, and then nothing is delivered.
    std::weak_ptr<ChannelUserPlugin> weak = weak_from_this();
    auto deliver = [weak, code, message] {
        // The lock holds the plug-in until the callback returns, even if the listener makes its
        // owner drop it.
        const auto plugin = weak.lock();
        if (plugin && plugin->listener_) plugin->listener_->onActionResult(plugin.get(), code, message);
    };
    MainThreadQueue::instance().post(deliver);
}

// Returns copies in the order the calls were made; they stay valid after clearCalls.
std::vector<ChannelUserPlugin::Call> ChannelUserPlugin::callsOf(const std::string& name) const {
    std::vector<Call> picked;
    for (const auto& call : calls_)
        if (call.name == name) picked.push_back(call);
    return picked;
}

void ChannelUserPlugin::record(Call call) { calls_.push_back(std::move(call)); }

void ChannelUserPlugin::applyReply(const std::string& callName) {
    const auto found = replies_.find(callName);
    // Without a scripted reply the call stays recorded, but nothing is reported and the login
    // state does not change.
    if (found == replies_.end()) return;
    const Reply reply = found->second;
    // A login reply of 2 makes isLogined() true before login() returns. Any other code except 4 is
    // still reported but leaves the state as it was.
    if (callName == "login" && (reply.code == kLoginSucceeded || reply.code == kAlreadyLoggedIn)) loggedIn_ = true;
    if (callName == "logout" && reply.code == kLogoutSucceeded) loggedIn_ = false;
    reportActionResult(reply.code, reply.message);
}

}  // namespace eng
