#pragma once
// Receiver of the channel pay plug-in's results. Results arrive on the main thread.
#include <string>

namespace eng {

class ChannelPayListener {
public:
    virtual ~ChannelPayListener() = default;
    virtual void onPayResult(int code, const std::string& message) = 0;
};

}  // namespace eng
