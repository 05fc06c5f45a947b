/*
 * Looks the receiving screen up anew for each payment result, so the plug-ins are given only this
 * object, which lives until the process ends.
 */
#include "City/RechargePayForwarder.h"

#include "City/RechargeLayer.h"
#include "Frame/MyListener.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/services/ChannelSdk.h"

RechargePayForwarder& RechargePayForwarder::instance() {
    static RechargePayForwarder forwarder;
    return forwarder;
}

void RechargePayForwarder::attach() {
    for (eng::ChannelPayPlugin* plugin : eng::ChannelSdk::instance().getPayPlugins()) plugin->setPayListener(this);
}

void RechargePayForwarder::onPayResult(int code, const std::string& message) {
    RechargeLayer* screen = MyListener::sharedListener()->registry.rechargeLayer;
    if (!screen) {
        eng::log("channel pay result %d with no top-up screen open, dropped", code);
        return;
    }
    // Holds the screen through the call, in case handling the result removes it from its parent.
    eng::KeepAlive alive(screen);
    screen->onPayResult(code, message);
}
