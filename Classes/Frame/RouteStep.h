#pragma once
// One step of a route: a screen slot and the handler called on the screen found there. The
// slot is read when the reply arrives, so a screen registered later still gets it and a screen
// that has gone is skipped. Handlers are named for logs and tests ("ShopLayer::getBuyBack").
#include <functional>
#include <string>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/base/Values.h"

struct RouteStep {
    std::string handler;
    std::function<bool()> isRegistered;
    std::function<void(eng::Dictionary*)> deliver;
};

// A step that hands the reply to `method` of the screen in `slot`.
template <class Screen, class Owner>
RouteStep routeStep(const char* handler, Screen* const& slot, void (Owner::*method)(eng::Dictionary*)) {
    static_assert(std::is_base_of<Owner, Screen>::value, "the handler belongs to the slot's screen");
    Screen* const* where = &slot;
    return RouteStep{handler, [where] { return *where != nullptr; },
                     [where, method](eng::Dictionary* reply) {
                         if (Screen* screen = *where) {
                             eng::KeepAlive alive(screen);  // the handler may close its screen
                             (screen->*method)(reply);
                         }
                     }};
}

// A step whose handler takes no reply (a refresh the route triggers besides its handler).
template <class Screen, class Owner>
RouteStep routeStep(const char* handler, Screen* const& slot, void (Owner::*method)()) {
    static_assert(std::is_base_of<Owner, Screen>::value, "the handler belongs to the slot's screen");
    Screen* const* where = &slot;
    return RouteStep{handler, [where] { return *where != nullptr; },
                     [where, method](eng::Dictionary*) {
                         if (Screen* screen = *where) {
                             eng::KeepAlive alive(screen);
                             (screen->*method)();
                         }
                     }};
}

// A step of a screen that this build does not have yet: it names the handler and counts as
// registered while the slot is filled (which nothing does before the screen exists); it only
// logs. When the screen is built, its rows change LATER into VIA.
template <class Screen>
RouteStep pendingStep(const char* handler, Screen* const& slot) {
    Screen* const* where = &slot;
    return RouteStep{handler, [where] { return *where != nullptr; },
                     [handler](eng::Dictionary*) { eng::log("%s is not in this build, reply dropped", handler); }};
}

// Rows name the slot and the handler once: VIA(registry.shopLayer, ShopLayer::getBuyBack).
#define VIA(slot, method) routeStep(#method, slot, &method)
#define LATER(slot, method) pendingStep(#method, slot)
