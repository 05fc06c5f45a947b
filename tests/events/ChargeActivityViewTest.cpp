// The recharge-activity view on the loopback server: its tabs, the page of a type with its
// tiers, claims and top-ups, the countdown, the opening scroll and the way back.
#include "City/ShopLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "events/EventsFixture.h"

namespace {

std::string opening(int tabs) {
    std::string text = R"({"res": 0, "rankActivities": [)";
    for (int i = 0; i < tabs; ++i) text += (i ? "," : "") + std::to_string(20 + i);
    return text + "]}";
}

// Tiers of ids 1.. with these statuses; each has two awards (a small background).
std::string page(const std::vector<int>& statuses, long long remainMs = 90061000) {
    std::string text = R"({"res": 0, "goldBoughtPeriod": 150, "remainDays20": )" + std::to_string(remainMs) +
                       R"(, "activities": [)";
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (i) text += ",";
        text += R"({"id": )" + std::to_string(i + 1) + R"(, "status": )" + std::to_string(statuses[i]) +
                R"(, "param1": )" + std::to_string(100 * (i + 1)) + R"(, "title": "累充档位", "awards": [
            {"type": 10, "quantity": 50, "realId": 0, "paramInt": 0}, {"type": 20, "quantity": 900, "realId": 0, "paramInt": 0}]})";
    }
    return text + "]}";
}

class ChargeActivityViewTest : public eventstest::EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        // A tier's background is 180 px high: three fit in the 555 px page, four do not.
        eng::TextureCache::instance().setPlaceholderSize("InterfaceUI/NewActivityPic/act_itemBg1.png", {600, 180});
    }
    ChargeActivityView* open(int tabs, const std::string& firstPage) {
        server.reply("activity!listActivities", testkit::Reply::json(firstPage));
        eng::Director::instance().replaceScene(ChargeActivityView::scene(testkit::parseObject(opening(tabs))));
        frames(1);
        if (tabs > 0 && !replied("activity!listActivities")) return nullptr;
        auto views = testkit::findOfType<ChargeActivityView>(testkit::runningScene());
        return views.empty() ? nullptr : views.front();
    }
};

TEST_F(ChargeActivityViewTest, FiveTabsKeepTheStripAndSixWidenItTheFirstAsksForItsPage) {
    ChargeActivityView* view = open(5, page({-1}));
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->tabContent()->getContentSize().width, 550);
    EXPECT_EQ(view->currentType(), 20);
    EXPECT_EQ(server.last("activity!listActivities").body, "kind=20&type=20");
    EXPECT_EQ(listener()->registry.chargeActivityView, view);
    EXPECT_EQ(view->goldLabel()->getString(), "150");
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    // Pressing the selected tab sends nothing; another asks for its own page.
    eng::Node* tabs = view->tabContent()->getChildByTag(ChargeActivityView::kTabMenuTag);
    dynamic_cast<eng::MenuItem*>(tabs->getChildByTag(20))->activate();
    frames(2);
    EXPECT_EQ(server.count("activity!listActivities"), 1u);
    dynamic_cast<eng::MenuItem*>(tabs->getChildByTag(22))->activate();
    ASSERT_TRUE(replied("activity!listActivities", 2));
    EXPECT_EQ(server.last("activity!listActivities").body, "kind=20&type=22");
    EXPECT_FALSE(dynamic_cast<eng::MenuItem*>(tabs->getChildByTag(20))->isSelected());
    EXPECT_TRUE(dynamic_cast<eng::MenuItem*>(tabs->getChildByTag(22))->isSelected());

    ChargeActivityView* wide = open(6, page({-1}));
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->tabContent()->getContentSize().width, 660);

    ChargeActivityView* none = open(0, page({}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->currentType(), 0);
}

TEST_F(ChargeActivityViewTest, ATierClaimsWithItsIdAndAnUnreachedOneOpensTheTopUp) {
    ChargeActivityView* view = open(2, page({1, -1, 0, 0}));
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->tierButton(1 + 2000), nullptr);
    EXPECT_FALSE(view->tierButton(1 + 2000)->isEnabled());
    ASSERT_NE(view->tierButton(2), nullptr);
    eng::MenuItem* claim = view->tierButton(3 + 1000);
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(hasText(view->pageContent(), "150/200"));  // unreached: the gold bought
    EXPECT_TRUE(hasText(view->pageContent(), "300/300"));

    server.reply("activity!joinActivity", testkit::Reply::json(R"({"res": 0, "addedGold": 50})"));
    claim->activate();
    EXPECT_EQ(view->pendingClaim(), 1003);
    ASSERT_TRUE(replied("activity!joinActivity"));
    EXPECT_EQ(server.last("activity!joinActivity").body, "id=3");
    EXPECT_EQ(view->pendingClaim(), 0);
    EXPECT_FALSE(claim->isEnabled());
    EXPECT_TRUE(hasPicture(claim, "InterfaceUI/NewActivityPic/act_status30.png"));
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(view).size(), 1u);
    // A second reply with no claim on its way: the network message, nothing applied.
    view->getAwardBack(testkit::parseObject(R"({"res": 0, "addedGold": 50})"));
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(view).size(), 1u);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"网络异常,请重新操作"});

    // The unreached tier opens the mall on its top-up tab; closing the mall asks for the page again.
    server.reply("mall!listProducts", testkit::Reply::json(R"({"res": 0, "treasures": []})"));
    server.reply("product!listProductsZFB", testkit::Reply::json(R"({"res": 0, "firstBought": 0, "products": []})"));
    view->tierButton(2)->activate();
    auto shops = testkit::findOfType<ShopLayer>(testkit::runningScene());
    ASSERT_EQ(shops.size(), 1u);
    const std::size_t pages = server.count("activity!listActivities");
    server.reply("activity!listActivities", testkit::Reply::json(page({1, -1, 1, 0})));
    shops.front()->removeLayer(nullptr);
    ASSERT_TRUE(replied("activity!listActivities", pages + 1));
    EXPECT_EQ(server.last("activity!listActivities").body, "kind=20&type=20");
}

TEST_F(ChargeActivityViewTest, TheCountdownAndTheOpeningScroll) {
    ChargeActivityView* view = open(1, page({0, -1, -1, -1}));
    ASSERT_NE(view, nullptr);
    // Four tiers of 180 px: 5 + 3 x 205 + 180 + 5 = 805 px, taller than the 555 px view.
    EXPECT_FLOAT_EQ(view->pageContent()->getContentSize().height, 805);
    EXPECT_FLOAT_EQ(view->pageView()->getContentOffset().y, 555 - 805);  // the first tier: at the top
    EXPECT_EQ(view->remainingSeconds(), 90061);
    advance(1.0);
    EXPECT_EQ(view->countdownLabel()->getString(), "1天01:01:00");

    view->getDate(testkit::parseObject(page({-1, 0, -1, -1}, 1500)));
    // The second tier's top is 5 + 180 + 25 below the page's top: it comes to the view's top.
    EXPECT_FLOAT_EQ(view->pageView()->getContentOffset().y, 555 - (805 - 5 - 205));
    advance(1.0);
    EXPECT_EQ(view->countdownLabel()->getString(), "00:00:00");
    advance(1.0);
    EXPECT_EQ(view->remainingSeconds(), 0);

    // Without "goldBoughtPeriod" the label stays and unreached tiers count from 0.
    view->getDate(testkit::parseObject(R"({"res": 0, "activities": [{"id": 9, "status": -1, "param1": 500, "awards": []}]})"));
    EXPECT_EQ(view->goldLabel()->getString(), "150");
    EXPECT_TRUE(hasText(view->pageContent(), "0/500"));
    EXPECT_FLOAT_EQ(view->pageView()->getContentOffset().y, 0);
}

TEST_F(ChargeActivityViewTest, TheCloseButtonGoesBackToTheBoard) {
    ChargeActivityView* view = open(1, page({-1}));
    ASSERT_NE(view, nullptr);
    view->removeLayer(nullptr);
    advance(0.3);
    EXPECT_EQ(testkit::runningScene()->getTag(), kBoardTag);
    EXPECT_EQ(listener()->registry.chargeActivityView, nullptr);
}

}  // namespace
