#pragma once
// Receiver of the channel user plug-in's action results (login, logout, switch, exit ...).
// Results arrive on the main thread.
#include <string>

namespace eng {

class ChannelUserPlugin;

class ChannelActionListener {
public:
    virtual ~ChannelActionListener() = default;
    virtual void onActionResult(ChannelUserPlugin* plugin, int code, const std::string& message) = 0;
};

}  // namespace eng
