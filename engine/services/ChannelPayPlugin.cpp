/*
 * Records each payment and, if a result is scripted, posts it to the main-thread queue for the
 * listener.
 */
#include "engine/services/ChannelPayPlugin.h"

#include "engine/base/MainThreadQueue.h"

namespace eng {

void ChannelPayPlugin::payForProduct(const TextMap& productInfo) {
    payments_.push_back(productInfo);
    if (result_) reportPayResult(result_->code, result_->message);
}

void ChannelPayPlugin::reportPayResult(int code, const std::string& message) {
    // The queued result holds no ownership, so it is dropped if the plug-in is gone by then. The
    // listener is looked up at delivery, not now.
    std::weak_ptr<ChannelPayPlugin> weak = weak_from_this();
    auto deliver = [weak, code, message] {
        const auto plugin = weak.lock();
        if (plugin && plugin->listener_) plugin->listener_->onPayResult(code, message);
    };
    MainThreadQueue::instance().post(deliver);
}

}  // namespace eng
