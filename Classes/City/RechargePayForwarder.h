#pragma once
// The channel pay plug-ins' one listener for the life of the process: a result goes to the
// top-up screen in its slot, or is logged and dropped when none is there, so a plug-in never
// calls a freed screen.
#include <string>

#include "engine/services/ChannelPayListener.h"

class RechargePayForwarder : public eng::ChannelPayListener {
public:
    static RechargePayForwarder& instance();
    // Listens to every pay plug-in the channel has loaded.
    void attach();
    void onPayResult(int code, const std::string& message) override;

private:
    RechargePayForwarder() = default;
};
