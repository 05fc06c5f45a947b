// The monthly card: the buy button when there is no card, the card with its days and today's
// award, and a purchase through the top-up screen kept hidden in the panel, paid by a stand-in
// of the pay box's result.
#include "City/RechargeLayer.h"
#include "Events/MonthCardPanel.h"
#include "Frame/ActivityEntries.h"
#include "Other/GainBoxLayer.h"
#include "engine/core/Sprite.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/ui/LabelAtlas.h"
#include "events/EventsFixture.h"

namespace {

const char* const kProducts =
    R"({"res": 0, "firstBought": 1, "products": [{"id": 1, "innerId": "100", "name": "60元宝", "price": 6},
        {"id": 2, "innerId": "101", "name": "月卡", "price": 25}]})";

// Builds the card tab's reply with one activity. Together with ykRemainDays the status picks what
// the panel shows: with days left, 0 gives the claim button and 1 the picture of an award already
// taken.
std::string monthCard(int status) {
    return R"({"res": 0, "curType": 1010, "activities": [{"id": 9001, "status": )" + std::to_string(status) + "}]}";
}

class MonthCardTest : public eventstest::EventsFixture {
protected:
    // The base runs first because it starts from a fresh player and server; the product list is
    // then answered from the start, since the panel's embedded top-up asks for it on its own while
    // the panel opens.
    void SetUp() override {
        EventsFixture::SetUp();
        bridge = std::make_shared<eng::RecordingJavaBridge>();
        eng::JavaBridge::setCurrent(bridge);
        GLOBAL_PAY_MODE = 1;
        GLOBAL_VERSION_NUMBER = 3;
        GLOBAL_CHANNEL_MARK = "000003";
        server.reply("product!listProductsZFB", testkit::Reply::json(kProducts));
    }
    // The base is torn down while the recording bridge is still current; only then are the bridge
    // and the pay mode put back for later tests.
    void TearDown() override {
        EventsFixture::TearDown();
        eng::JavaBridge::setCurrent(nullptr);
        GLOBAL_PAY_MODE = 0;
    }
    // Set ykRemainDays before calling, because the panel is built from the reply inside this call.
    // Returns null when the screen or the tab's reply fails, or when another kind of panel is
    // showing; screen is handed out so the test can go on pressing tabs.
    MonthCardPanel* openCard(ActivityLayer*& screen, int status) {
        screen = open();
        if (!screen || !pressTab(screen, 1010, monthCard(status))) return nullptr;
        return shown<MonthCardPanel>(screen);
    }
    std::shared_ptr<eng::RecordingJavaBridge> bridge;
};

// Status 0 would give a claim button to a player with a card; with 0 days left the buy button has
// to win over it.
TEST_F(MonthCardTest, WithoutACardTheBuyButtonShowsWhateverTheStatus) {
    player()->ykRemainDays = 0;
    ActivityLayer* screen = nullptr;
    MonthCardPanel* panel = openCard(screen, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->findButton(ActivityLayer::kBuyMonthCardTag), nullptr);
    EXPECT_EQ(panel->findButton(MonthCardPanel::kClaimButtonTag), nullptr);
    EXPECT_TRUE(hasPicture(panel, "InterfaceUI/ActivityPic/NoBuyMonthCard.png"));
    // The hidden top-up screen sits outside the window.
    ASSERT_NE(panel->getChildByTag(ActivityLayer::kEmbeddedTopUpTag), nullptr);
    EXPECT_EQ(panel->getChildByTag(ActivityLayer::kEmbeddedTopUpTag)->getPosition(), eng::Point(-1500, -1500));
}

TEST_F(MonthCardTest, ACardShowsItsDaysAndTodaysAwardIsClaimedOnce) {
    player()->ykRemainDays = 3;
    ActivityLayer* screen = nullptr;
    MonthCardPanel* panel = openCard(screen, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->findButton(ActivityLayer::kRenewMonthCardTag), nullptr);
    // The remaining days must be the only LabelAtlas in the panel, so front() is sure to be that
    // number.
    auto days = testkit::findOfType<eng::LabelAtlas>(panel);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days.front()->getString(), "3");
    EXPECT_TRUE(hasPicture(panel, "InterfaceUI/ActivityPic/ykYLQ.png"));

    // The counter starts at 1 so that the claim has something to lower. Going to tab 10 and back
    // rebuilds the panel, this time from status 0, which is why the panel is fetched again
    // afterwards.
    screen->setCounter(1010, 1);
    ASSERT_TRUE(pressTab(screen, 10, R"({"res": 0, "curType": 10, "activities": []})"));
    ASSERT_TRUE(pressTab(screen, 1010, monthCard(0)));
    panel = shown<MonthCardPanel>(screen);
    eng::MenuItem* claim = panel->findButton(MonthCardPanel::kClaimButtonTag);
    ASSERT_NE(claim, nullptr);
    server.reply("activity!gainYkAward", testkit::Reply::json(R"({"res": 0, "addedGold": 100})"));
    // The award is checked against the gold held before the press, so the player's starting amount
    // does not matter.
    const int gold = player()->gold;
    claim->activate();
    ASSERT_TRUE(replied("activity!gainYkAward"));
    EXPECT_EQ(server.last("activity!gainYkAward").method, "GET");
    EXPECT_EQ(player()->gold, gold + 100);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_TRUE(hasPicture(claim, "InterfaceUI/ActivityPic/ykYLQ.png"));
    EXPECT_EQ(screen->counter(1010), 0);
    // Hands the same reply to the callback once more. Gold must stay at the start plus 100, not
    // plus 200, so a repeated reply pays nothing.
    screen->monthCardReceivingCallBack(testkit::parseObject(R"({"res": 0, "addedGold": 100})"));
    EXPECT_EQ(player()->gold, gold + 100);
}

TEST_F(MonthCardTest, TheCardIsBoughtThroughTheHiddenTopUpAndThePanelFollows) {
    player()->ykRemainDays = 0;
    ActivityLayer* screen = nullptr;
    MonthCardPanel* panel = openCard(screen, -1);
    ASSERT_NE(panel, nullptr);
    // The top-up's month card item is looked up only after its product list has arrived, as the
    // item comes from that list.
    ASSERT_TRUE(replied("product!listProductsZFB"));
    auto* topUp = dynamic_cast<RechargeLayer*>(panel->embeddedTopUp());
    ASSERT_NE(topUp, nullptr);
    ASSERT_NE(topUp->monthCardItem, nullptr);
    EXPECT_EQ(listener()->registry.rechargeLayer, topUp);

    panel->findButton(ActivityLayer::kBuyMonthCardTag)->activate();
    EXPECT_TRUE(screen->embeddedTopUp());
    // The top-up screen runs its own purchase: its pay box asks how to pay.
    EXPECT_NE(testkit::runningScene()->getChildByTag(RechargeLayer::kPayBoxTag), nullptr);

    // The payment completes: the events screen reminds the player and asks for the card again.
    ActivityEntries::payResult(1);
    // Both delays run one after the other, and the extra 0.1 carries the clock just past their
    // sum; a shorter advance would look for the reminder before it is up.
    advance(RechargeLayer::kResultDelay + ActivityLayer::kMonthCardRemindDelay + 0.1);
    const std::vector<std::string> texts = popTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts.front().find("支付成功后如网络有延迟"), std::string::npos);
    advance(3.0);  // the reminder waits for its button
    ASSERT_EQ(popTexts().size(), 1u);
    // The list reply carries no day count, so the days are set before the button is pressed; the
    // refreshed panel then offers renewal instead of purchase.
    player()->ykRemainDays = 30;
    // Requests under this tag have already been counted, two from open() and one from the tab
    // press, so the wait below needs this number plus one or it would pass at once.
    const std::size_t sent = server.count("activity!listActivities");
    server.enqueue("activity!listActivities", testkit::Reply::json(monthCard(0)));
    PopBox* box = testkit::findOfType<PopBox>(testkit::runningScene()).front();
    testkit::findOfType<eng::MenuItem>(box).front()->activate();
    EXPECT_TRUE(popTexts().empty());
    EXPECT_FALSE(screen->embeddedTopUp());
    ASSERT_TRUE(replied("activity!listActivities", sent + 1));
    EXPECT_EQ(server.last("activity!listActivities").body, "type=1010");
    panel = shown<MonthCardPanel>(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->findButton(ActivityLayer::kRenewMonthCardTag), nullptr);
    EXPECT_NE(panel->findButton(MonthCardPanel::kClaimButtonTag), nullptr);
}

}  // namespace
