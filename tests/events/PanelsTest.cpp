// The panels' own edge cases on the loopback server: the login streak's cells, the invite
// counts, the first recharge's top-up, the city offers' strip, the sign-in paging, and replies
// far outside the game's ranges.
#include "City/ShopLayer.h"
#include "Events/CumulativeRechargePanel.h"
#include "Events/InvitePanel.h"
#include "Events/LoginStreakPanel.h"
#include "Events/NoticesPanel.h"
#include "Events/SignInPanel.h"
#include "Other/MyScrollView.h"
#include "engine/core/Sprite.h"
#include "events/EventsFixture.h"

namespace {

// Days are numbered from 1 and the comma goes before each day but the first: streak(2) gives ids
// 3001 and 3002 with param1 1 and 2.
std::string streak(int days) {
    std::string text = R"({"res": 0, "curType": 30, "activities": [)";
    for (int d = 1; d <= days; ++d)
        text += std::string(d > 1 ? "," : "") + R"({"id": )" + std::to_string(3000 + d) + R"(, "param1": )" +
                std::to_string(d) + R"(, "status": -1, "awards": [{"type": 10, "quantity": 5, "realId": 0, "paramInt": 0}]})";
    return text + "]}";
}

// Repeats one identical offer count times under a single activity, so only the number of offers
// changes between cases. City 2546 is in the fixture's square table, which is where the panel's
// city name comes from.
std::string cityOffers(int count) {
    std::string text = R"({"res": 0, "curType": 300, "activities": [{"id": 802, "remainTime": 60, "cityId": 2546,
        "cityLimitSpecialsArray": [)";
    for (int k = 0; k < count; ++k)
        text += std::string(k ? "," : "") + R"({"specialId": 10, "discount": 8, "remain": 3, "myBuy": 0, "perLimit": 2})";
    return text + "]}]}";
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class PanelsTest : public eventstest::EventsFixture {};

TEST_F(PanelsTest, EightStreakDaysPutTheLastTwoOnOneCell) {
    ActivityLayer* screen = open();
    ASSERT_TRUE(pressTab(screen, 30, streak(8)));
    ASSERT_NE(shown<LoginStreakPanel>(screen), nullptr);
    // Cells are indexed from 0, so day 7 is index 6 and day 8 is index 7. Both must give the same
    // corner, while index 0 shows that the corners are not all alike.
    EXPECT_EQ(LoginStreakPanel::cellCorner(6), eng::Point(538, 145));
    EXPECT_EQ(LoginStreakPanel::cellCorner(7), eng::Point(538, 145));
    EXPECT_EQ(LoginStreakPanel::cellCorner(0), eng::Point(165, 440));
    auto seventh = testkit::findByText(screen, "第7天");
    auto eighth = testkit::findByText(screen, "第8天");
    ASSERT_EQ(seventh.size(), 1u);
    ASSERT_EQ(eighth.size(), 1u);
    // Both labels exist and lie on top of each other: the eighth day is drawn as well, not
    // dropped.
    EXPECT_EQ(seventh.front()->getPosition(), eighth.front()->getPosition());
}

// With 7 players invited, the tier that needs 5 shows 5/5 rather than 7/5, and the tier that needs
// 10 shows 7/10. The total line is not capped and still says 7.
TEST_F(PanelsTest, AnInviteTierCountsAtMostItsNeed) {
    ActivityLayer* screen = open();
    ASSERT_TRUE(pressTab(screen, 60, R"({"res": 0, "curType": 60, "invitateNum": 7, "myInvitationCode": "XQ7788",
        "activities": [{"id": 6001, "param1": 5, "status": 0, "awards": [{"type": 40, "quantity": 1, "realId": 305}]},
                       {"id": 6002, "param1": 10, "status": -1, "awards": [{"type": 10, "quantity": 30}]}]})"));
    ASSERT_NE(shown<InvitePanel>(screen), nullptr);
    for (const char* text : {"邀请人数  5/5", "邀请人数  7/10", "已邀请人数：7", "我的邀请码：XQ7788"})
        EXPECT_TRUE(hasText(screen, text)) << text;
    // Two tiers: no arrows.
    EXPECT_FALSE(hasPicture(screen, "InterfaceUI/ActivityPic/yqUP.png"));
}

TEST_F(PanelsTest, TheFirstRechargeButtonOpensTheMallsTopUpOverTheScreen) {
    // Both lists get their answers before the press, because opening the mall on its top-up can
    // ask for them straight away.
    server.reply("mall!listProducts", testkit::Reply::json(R"({"res": 0, "treasures": []})"));
    server.reply("product!listProductsZFB", testkit::Reply::json(R"({"res": 0, "firstBought": 0, "products": []})"));
    ActivityLayer* screen = open();
    ASSERT_TRUE(pressTab(screen, 10, R"({"res": 0, "curType": 10, "activities": [{"id": 1001, "status": -1,
        "awards": [{"type": 10, "quantity": 100}]}]})"));
    auto pictures = testkit::findByFrameName(screen, "InterfaceUI/ActivityPic/ImmediatelyRecharge0.png");
    ASSERT_EQ(pictures.size(), 1u);
    // The search finds the picture, not the button, so the menu item is reached as the picture's
    // parent.
    auto* button = dynamic_cast<eng::MenuItem*>(pictures.front()->getParent());
    ASSERT_NE(button, nullptr);
    button->activate();
    auto shops = testkit::findOfType<ShopLayer>(testkit::runningScene());
    ASSERT_EQ(shops.size(), 1u);
    // The shop hangs on the running scene itself, not inside the events screen, and its order of
    // 999 puts it on top.
    EXPECT_EQ(shops.front()->getParent(), testkit::runningScene());
    EXPECT_EQ(shops.front()->getZOrder(), 999);
}

TEST_F(PanelsTest, SixCityOffersWidenTheStripAndShowTheArrows) {
    struct Case {
        int offers;
        // The strip takes 110 per offer: 5 offers make 550 and 6 make 660. The arrows come with
        // the sixth.
        float width;
        bool arrows;
    } cases[] = {{5, 550, false}, {6, 660, true}};
    for (const Case& c : cases) {
        ActivityLayer* screen = open();
        ASSERT_TRUE(pressTab(screen, 300, cityOffers(c.offers)));
        auto* panel = shown<NoticesPanel>(screen);
        ASSERT_NE(panel, nullptr);
        // The panel may hold more than one scroll view, so the widths are gathered and one match
        // is enough.
        std::vector<float> widths;
        for (MyScrollView* view : testkit::findOfType<MyScrollView>(panel))
            widths.push_back(view->getContainer()->getContentSize().width);
        EXPECT_NE(std::find(widths.begin(), widths.end(), c.width), widths.end()) << c.offers;
        EXPECT_EQ(hasPicture(panel, "InterfaceUI/ActivityPic/NoticesPic/jtY.png"), c.arrows) << c.offers;
        EXPECT_TRUE(hasText(panel, "西岐"));
    }
}

TEST_F(PanelsTest, TheSignInListSnapsByPages) {
    ActivityLayer* screen = open(eventstest::kList, eventstest::signIn(31, 12, 12));
    auto* panel = shown<SignInPanel>(screen);
    ASSERT_NE(panel, nullptr);
    MyScrollView* list = panel->list();
    // The offsets are steps of 305: -915 is three and -1220 is four. From -955 the list goes on to
    // -1220 although -915 is nearer, so the snap does not simply take the closest page.
    list->setContentOffset({0, -915 - 40});
    screen->scrollViewMoveOver(list);
    EXPECT_EQ(screen->signInPageOffset, -1220);
    // The page offset changes at once, but the list itself needs this time to glide there.
    advance(0.4);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -1220);
    // At -1200 the list is only 20 away from its page, too little to turn it, so it settles on
    // -1220 again.
    list->setContentOffset({0, -1220 + 20});
    screen->scrollViewMoveOver(list);
    EXPECT_EQ(screen->signInPageOffset, -1220);
}

TEST_F(PanelsTest, RepliesFarOutsideTheRangesStayInBounds) {
    // Two counters at the int maximum, an unknown kind, a string where an object belongs and an
    // entry without a type, all in one list. The screen must still open.
    const std::string huge = R"({"res": 0, "curType": 0, "types": [{"type": 40, "num": 2147483647},
        {"type": 300, "num": 2147483647}, {"type": 20, "num": 0}, {"type": 77, "num": 1}, "junk", {"num": 3}]})";
    ActivityLayer* screen = open(huge, eventstest::signIn());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tab(77), nullptr);
    EXPECT_TRUE(logged("is no activity kind"));
    screen->areThereActivitiesAnimation();
    // The two maximum counters add up to more than an int can hold; the sum has to stop at
    // 2147483647 instead of turning negative.
    EXPECT_EQ(player()->activityNum, 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. Lowering
    // it further must leave it there, not wrap to a large positive count.
    screen->setCounter(20, -2147483647 - 1);
    screen->lowerCounter(20);
    EXPECT_EQ(screen->counter(20), -2147483647 - 1);

    // 1e300 days fit no integer type, so the countdown must be limited before conversion and stay
    // positive. The activities come as a string, which is logged while the panel still opens.
    ASSERT_TRUE(pressTab(screen, 20, R"({"res": 0, "curType": 20, "remainDays20": 1e300, "activities": "none"})"));
    auto* cumulative = shown<CumulativeRechargePanel>(screen);
    ASSERT_NE(cumulative, nullptr);
    EXPECT_GT(cumulative->countdown()->seconds, 0);
    EXPECT_TRUE(logged("has no \"activities\""));
    advance(1.0);

    // Times far beyond both ends, numbers among the objects and an award with hardly any fields:
    // it is enough that the notices panel comes up.
    ASSERT_TRUE(pressTab(screen, 300, R"({"res": 0, "curType": 300, "activities": [{"id": 805, "remainTime": -1e300},
        {"id": 801, "remainTime": 1e300, "limitAwardsArray": [7, {"item": 1}]}, 12]})"));
    EXPECT_NE(shown<NoticesPanel>(screen), nullptr);
}

}  // namespace
