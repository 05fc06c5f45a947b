#pragma once
// Stand-in for the channel aggregator's user plug-in: login state, user id, the named functions
// the channel supports, and scripted action results. Every call is recorded; results are
// reported to the action listener on the main thread (through MainThreadQueue).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/ChannelActionListener.h"

namespace eng {

class ChannelUserPlugin : public std::enable_shared_from_this<ChannelUserPlugin> {
public:
    using TextMap = std::map<std::string, std::string>;
    struct Call {
        enum class Param { None, Int, Map };
        std::string name;  // "login" or the named function
        Param param = Param::None;
        int intParam = 0;
        TextMap mapParam;
    };
    struct Reply {
        int code = 0;
        std::string message;
    };

    ChannelUserPlugin();

    void login();
    bool isLogined() const { return loggedIn_; }
    std::string getUserID() const { return userId_; }
    bool isFunctionSupported(const std::string& name) const { return supported_.count(name) != 0; }
    // Unsupported functions are ignored, as the channel's plug-in does.
    void callFunction(const std::string& name);
    void callFunction(const std::string& name, int param);
    void callFunction(const std::string& name, const TextMap& param);
    void setActionListener(ChannelActionListener* listener) { listener_ = listener; }
    ChannelActionListener* actionListener() const { return listener_; }

    // Scripting. A reply scripted for a call name ("login", "logout", ...) is reported after
    // that call; login replies 2 and 4 log the user in, logout reply 7 logs out.
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    void setUserId(const std::string& id) { userId_ = id; }
    void setSupported(const std::string& name, bool supported);
    void setSupportedFunctions(const std::vector<std::string>& names);
    void setReply(const std::string& callName, int code, const std::string& message = "");
    void clearReply(const std::string& callName) { replies_.erase(callName); }
    // Reports a result as the channel would, delivered when the main queue drains.
    void reportActionResult(int code, const std::string& message = "");

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& name) const;
    void clearCalls() { calls_.clear(); }

private:
    void record(Call call);
    void applyReply(const std::string& callName);

    bool loggedIn_ = false;
    std::string userId_;
    std::set<std::string> supported_;
    std::map<std::string, Reply> replies_;
    ChannelActionListener* listener_ = nullptr;
    std::vector<Call> calls_;
};

}  // namespace eng
