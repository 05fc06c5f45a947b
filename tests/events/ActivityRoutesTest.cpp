// Which screen takes the activity replies, for each registration and "curType": one table.
#include "Map/MainInterface.h"
#include "events/EventsFixture.h"

namespace {

// Hands replies straight to the listener without a server round trip, so a test decides which
// screens are registered at the moment of routing.
class ActivityRoutesTest : public eventstest::EventsFixture {
protected:
    // Returns the names of the handlers that took the reply, in the order they were called. An
    // empty list means that no screen took it.
    std::vector<std::string> route(const std::string& tag, const std::string& reply) {
        listener()->responseDicCallback(tag, testkit::parseObject(reply));
        return listener()->lastRoute().handlers;
    }
};

TEST_F(ActivityRoutesTest, TheListAndTheClaimGoByRegistrationAndKind) {
    ActivityLayer* events = open();
    ASSERT_NE(events, nullptr);
    // The test takes the screens out of the registry and puts them back, so it holds its own
    // references for as long as the pointers are in use.
    const eng::RefPtr<ActivityLayer> keepEvents(events);
    // Some handlers ask for a further page. This answer stands ready for those requests, which are
    // not what the table checks.
    server.reply("activity!listActivities", testkit::Reply::json(R"({"res": 0, "activities": []})"));
    const eng::RefPtr<ChargeActivityView> view(ChargeActivityView::create(testkit::parseObject(R"({"rankActivities": []})")));
    ScreenRegistry& s = listener()->registry;
    using V = std::vector<std::string>;
    struct Case {
        bool events, view;
        // Only 0 has an effect: it makes the loop use a fresh screen. Other values state what the
        // opened screen already has and are not set on it.
        int currentType;  // of the events screen
        const char* reply;
        V handlers;
    } cases[] = {
        {true, true, 0, R"({"curType": 30})", V{"ActivityLayer::requestActivityListCallBack"}},
        {true, false, 40, R"({"curType": 0, "types": []})", V{"ActivityLayer::requestActivityListCallBack"}},
        {true, false, 40, R"({"curType": 10})", V{"ActivityLayer::firstImpulseRewardCallBack"}},
        {true, false, 40, R"({"curType": 1010})", V{"ActivityLayer::monthlyCardReceiveRewardCallBack"}},
        {true, false, 40, R"({"curType": 300})", V{"ActivityLayer::rechargeNoticesCallBack"}},
        {true, true, 40, R"({"activities": []})", V{"ActivityLayer::announcementCallBack"}},
        {true, true, 40, R"({"curType": 61})", V{}},
        {true, false, 40, R"({"curType": 70})", V{}},
        {false, true, 0, R"({"curType": 20})", V{"ChargeActivityView::getDate"}},
        {false, false, 0, R"({"rankActivities": []})", V{}},
    };
    for (const Case& c : cases) {
        s.activityLayer = c.events ? events : nullptr;
        s.chargeActivityView = c.view ? view.get() : nullptr;
        // Only the first row gets here, since the other rows with 0 have no events screen. The
        // fresh screen must stay referenced until route() has returned.
        if (c.events && c.currentType == 0) {
            // A fresh events screen has selected no kind yet.
            const eng::RefPtr<ActivityLayer> fresh(ActivityLayer::create());
            s.activityLayer = fresh.get();
            EXPECT_EQ(route("activity!listActivities", c.reply), c.handlers) << c.reply;
            continue;
        }
        EXPECT_EQ(route("activity!listActivities", c.reply), c.handlers) << c.events << c.view << c.reply;
    }

    const char* claim = R"({"res": 0, "addedGold": 1})";
    s.activityLayer = events;
    s.chargeActivityView = view.get();
    // With both screens registered a claim reply goes to both, the events screen first. A list
    // reply differs: in the table it reaches one handler at most, even when both are there.
    EXPECT_EQ(route("activity!joinActivity", claim),
              (V{"ActivityLayer::receiveAwardsServerCallBack", "ChargeActivityView::getAwardBack"}));
    s.activityLayer = nullptr;
    EXPECT_EQ(route("activity!joinActivity", claim), V{"ChargeActivityView::getAwardBack"});
    s.chargeActivityView = nullptr;
    s.activityLayer = events;
    EXPECT_EQ(route("gu!gainPacks", claim), V{"ActivityLayer::receivingCallBack"});
    EXPECT_EQ(route("gu!hideName", claim), V{"ActivityLayer::isHideNameCallBack"});
    EXPECT_EQ(route("activity!gainYkAward", claim), V{"ActivityLayer::monthCardReceivingCallBack"});
    EXPECT_EQ(route("activity!getLimitAward", claim), V{"ActivityLayer::noticesReceiveServerCallBack"});
    s.activityLayer = nullptr;
    // These replies have no second taker, so without the events screen they are dropped.
    EXPECT_EQ(route("gu!gainPacks", claim), V{});
}

}  // namespace
