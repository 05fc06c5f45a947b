/*
 * Counts and records each central reply, then lets the router deliver it or shows the data error
 * for null.
 */
#include "Frame/ReplyRoutes.h"

#include "Frame/MyListener.h"
#include "engine/base/Log.h"

void ReplyRoutes::route(const std::string& tag, eng::Dictionary* reply) {
    ++routedCount_;
    // Written before the null check, so an absent reply still replaces the previous record, with
    // no handlers.
    lastRoute_ = RouteRecord{tag, reply != nullptr, {}};
    if (!reply) {
        l_.addPopBox("数据异常，请重试，如果仍然不能正常游戏请联系客服");
        return;
    }
    lastRoute_.handlers = replyRoutes_.route(tag, reply);
    if (lastRoute_.handlers.empty()) eng::log("reply %s reached no screen, dropped", tag.c_str());
}

void ReplyRoutes::askServerList() {
    if (askServerList_.isRegistered()) askServerList_.deliver(nullptr);
}

void ReplyRoutes::runDeferredSetUp() {
    for (const RouteStep& step : deferredSetUp_) {
        if (step.isRegistered()) step.deliver(nullptr);
    }
}
