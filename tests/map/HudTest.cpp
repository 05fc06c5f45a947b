// The HUD over the map: its layout and side column, its entries (screens that exist open, the
// rest log and do nothing), the menu panel, the dice box's touches, the vigour display with its
// timer panel and regeneration, the jade-qilin refill, the salary and the dice count.
#include <gtest/gtest.h>

#include "Frame/GodTable.h"
#include "Frame/ServerClock.h"
#include "Map/HudMenuPanel.h"
#include "Map/VigourTimerPanel.h"
#include "Other/GainBoxLayer.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/map/HudFixture.h"

namespace {

// Drives the HUD through a real map and a loopback server, and reads the results from the widgets,
// the player and the recorded requests. A test sets the player's fields first, then openHud builds
// the map and hud() reaches its HUD; tests that need a second HUD restart the director before
// opening again. For requests the order is fixed: prepare the server's reply, note routedCount,
// trigger the action, then waitForRoute. The helpers find entries, badges and timer texts by tag,
// so the tests do not depend on the order of the children.
class HudTest : public maptest::HudFixture {
protected:
    eng::Node* entry(int tag) const { return hud()->getMainMenu()->getChildByTag(tag); }
    // The entry itself must exist, as it is dereferenced unchecked; only the badge may be null.
    eng::Node* badgeOf(int tag) const { return entry(tag)->getChildByTag(MainInterface::kBadgeTag); }
    // A closed panel, an unknown tag or a node that is no label all give an empty string, so a
    // test fails on the text instead of crashing.
    std::string textOf(int tag) const {
        eng::Node* panel = hud()->getChildByTag(MainInterface::kTimerPanelTag);
        auto* label = panel ? dynamic_cast<eng::LabelTTF*>(testkit::findByTag(panel, tag)) : nullptr;
        return label ? label->getString() : std::string();
    }
};

TEST_F(HudTest, TheMapMakesOneHudThatShowsThePlayer) {
    // Set before the HUD opens; head 3 is expected below as the picture h3.
    player()->head = 3;
    player()->nickname = eng::String::create("李靖");
    ASSERT_NE(openHud(), nullptr);
    EXPECT_EQ(listener()->registry.mainInterface, hud());
    EXPECT_EQ(hud()->mapLayer, map);
    EXPECT_EQ(hud()->getZOrder(), MainMapLayer::kHudZ);
    EXPECT_EQ(hud()->playerBar().levelNumber()->getString(), "10");
    EXPECT_EQ(hud()->vigour().vigourLabel()->getString(), "30/52");
    // The fixture's 30 vigour against the cap of 52 at level 10. The experience bar below is 20 of
    // 80, so 25 percent.
    EXPECT_FLOAT_EQ(hud()->vigour().vigourBar()->percentage(), 30.0f / 52 * 100);
    EXPECT_FLOAT_EQ(hud()->playerBar().expBar()->percentage(), 25.0f);
    // A rate of 0 shows an empty bar, not a division by zero.
    scene = startFreshDirector();
    player()->expRate = 0;
    ASSERT_NE(openHud(), nullptr);
    EXPECT_FLOAT_EQ(hud()->playerBar().expBar()->percentage(), 0.0f);
    // The label still shows the raw numbers when the bar has nothing to divide by.
    EXPECT_EQ(hud()->playerBar().expLabel()->getString(), "20/0");
    EXPECT_TRUE(shown("李靖"));
    EXPECT_FALSE(testkit::findByFrameName(hud(), "OtherPic/CardsHeadPic/h3.pvr.ccz").empty());
    EXPECT_EQ(hud()->dice().box()->getPosition(), eng::Point(640 - 90, 120));
    // The fixture selects one die, so the second exists but stays hidden.
    EXPECT_TRUE(hud()->dice().die(0)->isVisible());
    EXPECT_FALSE(hud()->dice().die(1)->isVisible());
    // The map's active-treasure icons ride on the HUD.
    EXPECT_EQ(map->treasureIconMenu->getParent(), hud());
    // The gauges the listener updates are the HUD's own.
    const HudGauges gauges = listener()->links.hudGauges(hud());
    // Compared by pointer: if the link handed out other widgets, the listener's updates would
    // never reach the ones on screen.
    EXPECT_EQ(gauges.vigourLabel, hud()->vigour().vigourLabel());
    EXPECT_EQ(gauges.experienceBar, hud()->playerBar().expBar());
}

TEST_F(HudTest, TheTopRowFollowsTheRechargeAndRankFlags) {
    const struct {
        int recharge, rank;
        bool rechargeShown, rankShown;
        // The recharge button's place depends on the rank flag alone: x is 290 with rank on and
        // 390 with it off. It is placed even while hidden.
        eng::Point rechargeAt;
    } cases[] = {
        {1, 1, true, true, {640 - 350, 960 - 83}},
        {1, 0, true, false, {640 - 250, 960 - 83}},
        {0, 1, false, true, {640 - 350, 960 - 83}},
        {0, 0, false, false, {640 - 250, 960 - 83}},
    };
    for (const auto& c : cases) {
        // Each row gets a new director and sets its flags before the HUD is built, so nothing
        // carries over from the row before.
        scene = startFreshDirector();
        player()->isRechargeValid = c.recharge;
        player()->isRankValid = c.rank;
        ASSERT_NE(openHud(), nullptr);
        EXPECT_EQ(entry(MainInterface::kRecharge)->isVisible(), c.rechargeShown);
        EXPECT_EQ(entry(MainInterface::kRank)->isVisible(), c.rankShown);
        EXPECT_EQ(entry(MainInterface::kRecharge)->getPosition(), c.rechargeAt);
    }
}

TEST_F(HudTest, TheSideColumnAndTheBadgesFollowThePlayersCounters) {
    player()->curTask = 2;
    player()->taskStatus = testkit::parseArray("[2, 1, 0]");
    player()->unReadNum = 2;
    player()->activityNum = 1;
    player()->dailyTaskStatus = 0;
    player()->isMaouComing = -1;
    player()->isGuessCard = 0;
    ASSERT_NE(openHud(), nullptr);
    EXPECT_TRUE(entry(MainInterface::kGuidedTask)->isVisible());
    EXPECT_NE(badgeOf(MainInterface::kGuidedTask), nullptr);
    EXPECT_EQ(entry(MainInterface::kMail)->getPosition(), eng::Point(640 - 55, 960 - 295 - 10));
    // A companion node sits on the HUD itself, not in the menu, under the entry's tag plus 500. It
    // must be shown and hidden together with its entry.
    EXPECT_TRUE(hud()->getChildByTag(MainInterface::kMail + 500)->isVisible());
    EXPECT_FALSE(entry(MainInterface::kFriends)->isVisible());
    EXPECT_FALSE(hud()->getChildByTag(MainInterface::kFriends + 500)->isVisible());
    EXPECT_NE(badgeOf(MainInterface::kActivity), nullptr);
    EXPECT_EQ(badgeOf(MainInterface::kTask), nullptr);

    // The news change the counters; the refresh clears old badges and places anew.
    player()->unReadNum = 0;
    player()->activityNum = 0;
    player()->dailyTaskStatus = 2;
    player()->getCopper = 300;
    // Goes through the listener's link, so the test also covers that the link is installed and
    // reaches this HUD.
    listener()->links.refreshActivityIcon(hud());
    EXPECT_FALSE(entry(MainInterface::kMail)->isVisible());
    // With mail hidden the salary moves up to the column's start at y 665; mail stood 10 lower, at
    // 655.
    EXPECT_EQ(entry(MainInterface::kSalary)->getPosition(), eng::Point(640 - 55, 960 - 295));
    EXPECT_EQ(badgeOf(MainInterface::kActivity), nullptr);
    EXPECT_NE(badgeOf(MainInterface::kTask), nullptr);
    // Exactly one badge: a refresh that added without clearing would stack them.
    EXPECT_EQ(testkit::findNodes(entry(MainInterface::kTask), [](eng::Node* n) {
                  return n->getTag() == MainInterface::kBadgeTag;
              }).size(), 1u);
}

TEST_F(HudTest, ANewsReplyAndATaskChangeRefreshTheSideColumn) {
    ASSERT_NE(openHud(), nullptr);
    EXPECT_FALSE(entry(MainInterface::kFriends)->isVisible());
    server.reply("gu!gainNewInfo", testkit::Reply::json(R"({"friendsRequestNum": 2})"));
    // Read before sending. Read afterwards, it might already include a fast reply, and the wait
    // would then run out.
    const unsigned long before = listener()->routedCount();
    listener()->sendRequest(serverUrl_str + "gu!gainNewInfo", "gu!gainNewInfo", false);
    waitForRoute("gu!gainNewInfo", before);
    // The test never calls the refresh itself; the routed reply has to trigger it.
    EXPECT_TRUE(entry(MainInterface::kFriends)->isVisible());
}

TEST_F(HudTest, ButtonsOpenTheScreensThatExistAndTheOthersOnlyLog) {
    ASSERT_NE(openHud(), nullptr);
    // A reference into the listener, used again after the director restarts below, so the listener
    // must stay the same object throughout.
    ScreenLinks& links = listener()->links;
    int mallOpened = 0;
    // Replaces the screen's factory, so the test can count openings without building the real
    // mall.
    links.propsMallScene = [&mallOpened] {
        ++mallOpened;
        return eng::Scene::create();
    };
    testkit::tapNode(entry(MainInterface::kShop));
    EXPECT_EQ(mallOpened, 1);
    // Gives the scene change time to finish; only then is the old HUD gone and its registry entry
    // cleared.
    advance(0.3);
    EXPECT_EQ(listener()->registry.mainInterface, nullptr);  // the map and its HUD have gone

    // The battle hub is in the build: its button leaves the board for it.
    scene = startFreshDirector();
    ASSERT_NE(openHud(), nullptr);
    testkit::tapNode(entry(MainInterface::kBattle));
    advance(0.1);
    EXPECT_FALSE(testkit::findByClass(testkit::runningScene(), "BattleEntry").empty());

    // The events button leaves the board for the events screen, which asks for its list.
    scene = startFreshDirector();
    ASSERT_NE(openHud(), nullptr);
    // Set after the HUD is open, so the 0 found later comes from the tap on the button.
    player()->firstTodayLogin = 1;
    testkit::tapNode(entry(MainInterface::kActivity));
    advance(0.3);
    EXPECT_FALSE(testkit::findByClass(testkit::runningScene(), "ActivityLayer").empty());
    EXPECT_EQ(player()->firstTodayLogin, 0);
    EXPECT_NE(listener()->registry.activityLayer, nullptr);
    scene = startFreshDirector();
    ASSERT_NE(openHud(), nullptr);
    // The daily tasks open over the map when they exist.
    links.dailyTaskLayer = [] { return eng::Layer::create(); };
    const std::size_t children = map->getChildrenCount();
    testkit::tapNode(entry(MainInterface::kTask));
    // This screen is added as one more child of the map, while the entries above replace the whole
    // scene.
    EXPECT_EQ(map->getChildrenCount(), children + 1);
}

TEST_F(HudTest, TheBookButtonOpensTheDeckEditor) {
    // Five empty decks, in place before the editor opens.
    player()->decks = testkit::parseArray("[[], [], [], [], []]");
    ASSERT_NE(openHud(), nullptr);
    testkit::tapNode(entry(MainInterface::kBook));
    advance(0.3);
    EXPECT_FALSE(testkit::findByClass(testkit::runningScene(), "CardPackageLayer").empty());
    EXPECT_EQ(listener()->registry.mainInterface, nullptr);
}

TEST_F(HudTest, TheMenuButtonOpensAndClosesThePanel) {
    ASSERT_NE(openHud(), nullptr);
    auto* button = dynamic_cast<eng::MenuItem*>(entry(MainInterface::kMenu));
    EXPECT_FALSE(hud()->entries().menuPanel()->isOpen());
    testkit::tapNode(button);
    EXPECT_TRUE(hud()->entries().menuPanel()->isOpen());
    // The button's selected look must follow the panel's state, both on opening and on closing.
    EXPECT_TRUE(button->isSelected());
    testkit::tapNode(button);
    EXPECT_FALSE(hud()->entries().menuPanel()->isOpen());
    EXPECT_FALSE(button->isSelected());
    // Closing parks the panel far off screen instead of removing it, so menuPanel() still returns
    // a usable node.
    EXPECT_EQ(hud()->entries().menuPanel()->getPosition(), eng::Point(-1000, -1000));
}

TEST_F(HudTest, PanelAndEntryRequestsGoOutRegisteredAndTheirRepliesComeBack) {
    ASSERT_NE(openHud(), nullptr);
    server.reply("card!gainJLCards", testkit::Reply::json(R"({"message": "未开启"})"));
    server.reply("activity!listActivities", testkit::Reply::json(R"({"activities": []})"));
    unsigned long before = listener()->routedCount();
    // Calls the handler directly with the panel's item tagged 2 as sender, since the sender tells
    // the handler which item was chosen.
    hud()->settingCallbackFunction(testkit::findByTag(hud()->entries().menuPanel(), 2));
    waitForRoute("card!gainJLCards", before);
    EXPECT_TRUE(shown("聚灵界暂未开启"));
    EXPECT_EQ(server.last("card!gainJLCards").method, "GET");

    int chargeOpened = 0;
    listener()->links.chargeActivityScene = [&chargeOpened](eng::Dictionary* reply) {
        // Adds 1 only when a reply with activities arrives, so the final count of 1 proves both
        // that the factory ran once and that it was given the reply.
        chargeOpened += reply && reply->hasKey("activities");
        return eng::Scene::create();
    };
    // Read again because the first request has already raised the count; with the old value the
    // count check would pass at once.
    before = listener()->routedCount();
    hud()->rechargeCallbackFunction(nullptr);
    waitForRoute("activity!listActivities", before);
    EXPECT_EQ(server.last("activity!listActivities").body, "kind=20");
    EXPECT_EQ(chargeOpened, 1);
}

TEST_F(HudTest, TheRechargeButtonOpensTheRechargeActivityViewWithItsReply) {
    player()->isRechargeValid = 1;
    ASSERT_NE(openHud(), nullptr);
    server.reply("activity!listActivities", testkit::Reply::json(R"({"res": 0, "rankActivities": [20]})"));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(entry(MainInterface::kRecharge));
    waitForRoute("activity!listActivities", before);
    // The whole list is compared, so a second handler registered for the same reply would fail
    // here.
    EXPECT_EQ(listener()->lastRoute().handlers, std::vector<std::string>{"MainInterface::getChargeActivityData"});
    advance(0.3);
    // No link is replaced in this test, so the view found is the one the build really opens.
    EXPECT_FALSE(testkit::findByClass(testkit::runningScene(), "ChargeActivityView").empty());
}

TEST_F(HudTest, ATouchOnTheDiceBoxThatEndsOutsideOnlyPressesIt) {
    ASSERT_NE(openHud(), nullptr);
    eng::TouchDispatcher& touches = eng::Director::instance().touchDispatcher();
    // Touches are given in world coordinates, while the box's own position is relative to its
    // parent.
    const eng::Point box = testkit::worldCentre(hud()->dice().box());
    touches.touchDown(1, box);
    advance(0.25);
    EXPECT_LT(hud()->dice().box()->getScale(), 1.0f);
    // Lifts far from the box, which stands near (550, 120). The press must be undone without
    // counting as a tap, so no throw is sent and nothing tagged kNullMenuTag is put on the map.
    touches.touchUp(1, eng::Point(100, 500));
    advance(0.1);
    EXPECT_FLOAT_EQ(hud()->dice().box()->getScale(), 1.0f);
    EXPECT_EQ(server.count("gu!shakeDice"), 0u);
    EXPECT_EQ(map->getChildByTag(MainMapLayer::kNullMenuTag), nullptr);
}

TEST_F(HudTest, TheTimerPanelShowsTheWaitByThePeriod) {
    const struct {
        int god;
        int vigour;
        const char* next;
        const char* full;
        const char* period;
    } cases[] = {
        {0, 49, "00:07:39", "00:37:39", "15分钟(正常)"},   // 3 below the cap at 10:07:20
        {80, 49, "00:02:39", "00:22:39", "10分钟(仙长)"},
        {110, 49, "00:12:39", "00:52:39", "20分钟(衰神)"},
        {0, 52, "00:00:00", "00:00:00", "15分钟(正常)"},
    };
    for (const auto& c : cases) {
        scene = startFreshDirector();
        // The base is a midnight in UTC, so the clock stands at 10:07:20.
        player()->serverTime = 1709251200 + 10 * 3600 + 7 * 60 + 20;
        player()->dices = c.vigour;
        listener()->setVigourPeriodForGod(c.god);
        ASSERT_NE(openHud(), nullptr);
        hud()->selectTiLiTime(nullptr);
        ASSERT_NE(hud()->getChildByTag(MainInterface::kTimerPanelTag), nullptr);
        // With a 15 minute period the next point falls at 10:15:00, 460 seconds away, and the
        // panel reads one second less, 00:07:39. Two more periods for the other missing points
        // give 00:37:39. Periods of 10 and 20 minutes aim at 10:10 and 10:20 in the same way, and
        // at the cap both times are zero.
        EXPECT_EQ(textOf(VigourTimerPanel::kNextPointTag), c.next);
        EXPECT_EQ(textOf(VigourTimerPanel::kUntilFullTag), c.full);
        EXPECT_EQ(textOf(VigourTimerPanel::kPeriodTag), c.period);
        // The same call opens and closes the panel, so the second one must remove it and clear the
        // open flag.
        hud()->selectTiLiTime(nullptr);
        EXPECT_EQ(hud()->getChildByTag(MainInterface::kTimerPanelTag), nullptr);
        EXPECT_FALSE(hud()->vigour().timerPopupOpen());
    }
}

TEST_F(HudTest, VigourComesBackByThePeriodOfTheAttachedGod) {
    const struct {
        int god;
        int minute;
        bool added;
    } cases[] = {{0, 15, true}, {0, 10, false}, {80, 10, true}, {80, 15, false}, {110, 20, true}, {110, 30, false}};
    for (const auto& c : cases) {
        scene = startFreshDirector();
        listener()->setVigourPeriodForGod(c.god);
        player()->dices = 30;
        // One second before the minute: the tick moves the clock onto it.
        player()->serverTime = 1709251200 + 10 * 3600 + (c.minute - 1) * 60 + 59;
        ASSERT_NE(openHud(), nullptr);
        listener()->globalSchedule(1);
        // Packs the row into one number for the failure message: 8010 is god 80 at minute 10.
        SCOPED_TRACE(c.god * 100 + c.minute);
        // A point comes only on minutes the period divides: 15 works for the normal 15 minutes but
        // not for god 80's 10, and 30 fails for god 110's 20.
        EXPECT_EQ(player()->dices, c.added ? 31 : 30);
        EXPECT_EQ(hud()->vigour().vigourLabel()->getString(), c.added ? "31/52" : "30/52");
    }
}

TEST_F(HudTest, TheJadeQilinRefillIsAskedPaidAndCreditedOnce) {
    player()->yqlUseTimes = 2;
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 80, "quantity": 1}])");
    // The numbers arrive as strings here, so the lookup has to accept text as well as integers.
    // The list is a global and is reset at the end, or later tests would see this offer.
    mallGlobal_array = testkit::parseArray(R"([{"goods_id": "80", "price": "20", "unit": "1"}])");
    player()->gold = 40;
    ASSERT_NE(openHud(), nullptr);
    testkit::tapNode(testkit::findByTag(hud(), MainInterface::kAddVigourTag));
    // Two use days already make this the third. It takes 2 pieces, 1 is owned, and the missing one
    // costs 20 gold.
    EXPECT_TRUE(shown("今日第3次使用玉麒麟,需消耗2个\n当前拥有1个玉麒麟,需额外20元宝"));
    EXPECT_TRUE(hud()->vigour().refillPays());
    // Too little gold for the missing piece: the top-up question, nothing sent.
    auto boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
    ASSERT_EQ(boxes.size(), 1u);
    hud()->userYuQiLin(boxes[0]->getConfirmItem());
    EXPECT_TRUE(shown("您的元宝数量不够,是否前往充值?"));
    EXPECT_EQ(server.count("treasure!useTreasure"), 0u);

    // With gold: the reply's payment is applied once, the popup adds the vigour.
    for (WarnBox* box : testkit::findOfType<WarnBox>(testkit::runningScene())) box->removeFromParent();
    player()->gold = 100;
    hud()->selectAddVigour(nullptr);
    boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
    ASSERT_EQ(boxes.size(), 1u);
    server.reply("treasure!useTreasure",
                 testkit::Reply::json(R"({"addedGold": -20, "addedDices": 10, "useNum": 1})"));
    const unsigned long before = listener()->routedCount();
    hud()->userYuQiLin(boxes[0]->getConfirmItem());
    // The question closes when the request goes out, before the reply is waited for. The pointers
    // in boxes must not be used after this.
    EXPECT_TRUE(testkit::findOfType<WarnBox>(testkit::runningScene()).empty());
    EXPECT_EQ(currentScene_int, 2);
    waitForRoute("treasure!useTreasure", before);
    EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=80");
    // 100 - 20 = 80; a payment applied twice would leave 60.
    EXPECT_EQ(player()->gold, 80);
    EXPECT_EQ(player()->yqlUseTimes, 3);
    // The used piece may be removed from the list or stay in it with quantity 0; either form
    // counts as spent.
    EXPECT_TRUE(player()->userTreasures->empty() ||
                player()->userTreasures->at<eng::Dictionary>(0)->intForKey("quantity") == 0);
    ASSERT_EQ(testkit::findOfType<GainBoxLayer>(hud()).size(), 1u);
    // 30 plus the reply's 10. The label below must show the same total, so the credit has to
    // refresh the gauge too.
    EXPECT_EQ(player()->dices, 40);
    EXPECT_EQ(hud()->vigour().vigourLabel()->getString(), "40/52");
    // Puts the global scene code back, as the refill changed it to 2.
    currentScene_int = 0;
    mallGlobal_array.reset();
}

TEST_F(HudTest, TheSalaryPopupSaysWhereTheCopperComesFrom) {
    player()->getCopper = 500;
    ASSERT_NE(openHud(), nullptr);
    ASSERT_TRUE(entry(MainInterface::kSalary)->isVisible());
    server.reply("gu!gainCopper", testkit::Reply::json(R"({"levelCopper": 300})"));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(entry(MainInterface::kSalary));
    waitForRoute("gu!gainCopper", before);
    EXPECT_EQ(server.last("gu!gainCopper").method, "GET");
    // The reply names only levelCopper; the missing manor share is printed as 0. The leading
    // spaces are part of the text.
    EXPECT_TRUE(shown("      等级收益300领地收益0"));
    EXPECT_EQ(player()->getCopper, 0);
    // Collecting empties the waiting copper, and the entry disappears without a separate refresh
    // by the test.
    EXPECT_FALSE(entry(MainInterface::kSalary)->isVisible());
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(hud()).size(), 1u);
}

TEST_F(HudTest, ASalaryBeyondTheIntegersRangeIsHeldAtItsBound) {
    player()->getCopper = 500;
    player()->copper = 10;
    ASSERT_NE(openHud(), nullptr);
    // Each amount alone fills a 32-bit int, so adding them to each other or to the 10 already held
    // would overflow; the total must stop at the bound.
    server.reply("gu!gainCopper", testkit::Reply::json(R"({"levelCopper": 2147483647, "manorCopper": 2147483647})"));
    const unsigned long before = listener()->routedCount();
    testkit::tapNode(entry(MainInterface::kSalary));
    waitForRoute("gu!gainCopper", before);
    EXPECT_EQ(player()->copper, 2147483647);
}

TEST_F(HudTest, TheDiceMarkersSwitchTheCountWhileADiceTreasureIsInUse) {
    ASSERT_NE(openHud(), nullptr);
    eng::Node* markers = hud()->dice().markers();
    // Looks the marker up afresh on each call; n is the dice count it stands for.
    auto marker = [markers](int n) { return markers->getChildByTag(MainInterface::kDiceMarkerTag + n); };
    // A reward puts the two-dice treasure into use.
    listener()->links.settingVigour(hud(), 2);
    EXPECT_EQ(selectDice_int, 2);
    EXPECT_TRUE(marker(2)->isVisible());
    EXPECT_TRUE(hud()->dice().die(1)->isVisible());
    // With two dice the first one moves 30 left of the box's centre to make room for the second.
    EXPECT_EQ(hud()->dice().die(0)->getPosition(), hud()->dice().boxCentre() + eng::Point(-30, 0));

    map->twoDiceActive = true;
    // The sender is the marker of the current count. With the two-dice treasure the taps
    // alternate: 2 to 1, then back to 2.
    hud()->selectDice(marker(2));
    EXPECT_EQ(selectDice_int, 1);
    EXPECT_TRUE(marker(1)->isVisible());
    EXPECT_FALSE(hud()->dice().die(1)->isVisible());
    hud()->selectDice(marker(1));
    EXPECT_EQ(selectDice_int, 2);

    map->twoDiceActive = false;
    map->threeDiceActive = true;
    // Starts from 2, so the three-dice treasure cycles 2, 3, 1, 2. The marker is looked up from
    // the current count before each tap, as a player can only tap the visible one.
    for (const int expected : {3, 1, 2}) {
        hud()->selectDice(marker(selectDice_int));
        EXPECT_EQ(selectDice_int, expected);
    }
    hud()->settingVigour(3);
    // The third die sits 20 above the centre.
    EXPECT_EQ(hud()->dice().die(2)->getPosition(), hud()->dice().boxCentre() + eng::Point(0, 20));
    hud()->settingVigour(7);  // not a count: every marker hidden, the count kept
    EXPECT_EQ(selectDice_int, 3);
    EXPECT_FALSE(marker(3)->isVisible());
}

}  // namespace
