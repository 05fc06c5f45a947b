#pragma once
// The listener's reply routes: the routers filled by the route table (App/MyListenerRoutes.cpp,
// one function a subsystem), the router that hands a reply to its screen, the routes the
// listener answers itself, and the deferred set-up that screens ask after a screen change.
#include <string>
#include <vector>

#include "Frame/KeyedSteps.h"
#include "Frame/ReplyRouter.h"
#include "Frame/RouteRecord.h"

struct ScreenRegistry;
class MyListener;

class ReplyRoutes {
public:
    explicit ReplyRoutes(MyListener& listener) : l_(listener) {}

    // Fills every router from the route table.
    void build(ScreenRegistry& s);

    // The central router; a null reply shows the data error.
    void route(const std::string& tag, eng::Dictionary* reply);
    // The channels' own replies, before the central steps.
    void channelReply(const std::string& tag, eng::Dictionary* reply) { channelReplies_.route(tag, reply); }
    // A "res" 1 reply that its screen reads itself; false when no screen takes it.
    bool resultOne(const std::string& tag, eng::Dictionary* reply) { return !resultOneRoutes_.route(tag, reply).empty(); }
    // A screen's answer to a transport failure, and to a request given up (no reply).
    void transportFailed(const std::string& tag) { failureAnswers_.route(tag, nullptr); }
    void gaveUp(const std::string& tag) { giveUpAnswers_.route(tag, nullptr); }
    // The login scene asks for its server list again, when it is there.
    void askServerList();
    // The postponed set-ups of the screens now registered.
    void runDeferredSetUp();

    const RouteRecord& lastRoute() const { return lastRoute_; }
    unsigned long routedCount() const { return routedCount_; }

private:
    // The route table, one function a subsystem (App/MyListenerRoutes.cpp).
    void addCentralRoutes(ScreenRegistry& s);
    void addChannelRoutes(ScreenRegistry& s);
    void addLoginRoutes(ScreenRegistry& s);
    void addMapRoutes(ScreenRegistry& s);
    void addBattleRoutes(ScreenRegistry& s);
    void addCardRoutes(ScreenRegistry& s);
    void addCityRoutes(ScreenRegistry& s);
    void addEventRoutes(ScreenRegistry& s);
    void addPlayerRoutes(ScreenRegistry& s);
    void addTutorialRoutes(ScreenRegistry& s);

    // Central routes.
    std::string gainUserInfoRoute(eng::Dictionary* reply);
    std::string gainNewInfoRoute(eng::Dictionary* reply);
    std::string validLoginForUCNewRoute(eng::Dictionary* reply);

    MyListener& l_;
    RouteRecord lastRoute_;
    unsigned long routedCount_ = 0;
    ReplyRouter channelReplies_;   // the channels' replies, read before the central steps
    ReplyRouter replyRoutes_;      // every reply the central steps let through
    ReplyRouter resultOneRoutes_;  // "res" 1 replies that go to their screen instead of a box
    ReplyRouter failureAnswers_;   // a screen's answer to a transport failure, with no reply
    ReplyRouter giveUpAnswers_;    // a screen's answer to a given-up request, with no reply
    KeyedSteps useTreasureByScene_;  // "treasure!useTreasure" by the SceneCode
    std::vector<RouteStep> deferredSetUp_;
    // The login scene asks for the server list again (urgent server, account switch).
    RouteStep askServerList_;
};
