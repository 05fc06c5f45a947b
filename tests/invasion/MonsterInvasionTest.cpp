// The monster invasion against the loopback server and the manual clock: the list and its
// countdowns, monsters leaving, the attack into the card battle, the cooldown and the
// five-colour stone owned or bought, refresh and leaving.
#include <gtest/gtest.h>

#include "Events/MonsterInfested.h"
#include "Events/MonsterRules.h"
#include "Frame/SceneCode.h"
#include "Frame/TableRow.h"
#include "InvasionFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

using invasion::InvasionFixture;

namespace {
const char* const kList = "monster!listMonsters";
const char* const kAttack = "monster!attack";

// i counts from 0, while the row given to attackButton counts from 1: the first monster has
// rowTime 0 and button 1.
std::string rowTime(MonsterInfested* screen, int i) {
    auto* label = dynamic_cast<eng::LabelTTF*>(screen->rows()->getChildByTag(MonsterInfested::kTimeLabelBase + i));
    return label ? label->getString() : "<none>";
}
// The button's tag is its row's place in the list, not the monster's id, so the same tag means
// another monster once rows have moved up.
eng::MenuItem* attackButton(MonsterInfested* screen, int row) {
    return dynamic_cast<eng::MenuItem*>(testkit::findByTag(screen->rows(), row));
}
std::vector<int> ids(MonsterInfested* screen) {
    std::vector<int> out;
    for (const monsterrules::Monster& m : screen->monsters()) out.push_back(m.id);
    return out;
}
// The stone is the treasure with baseId 70. No entry at all counts as 0, so tests need not care
// whether a used-up stone leaves an empty entry or is removed.
int stones() {
    const eng::Dictionary* entry = findRow(UserInfo::shareSingleton()->userTreasures.get(), 70, "baseId");
    return entry ? entry->intForKey("quantity") : 0;
}
}  // namespace

class MonsterScreen : public InvasionFixture {
protected:
    // The screen entered, its list asked and answered.
    MonsterInfested* open() {
        // Read before the screen is created, since entering it already sends the list request.
        const unsigned long before = listener()->routedCount();
        MonsterInfested* screen = MonsterInfested::create();
        scene->addChild(screen);
        EXPECT_TRUE(routed(before));
        return screen;
    }
    // Wraps the array in a successful reply. Call it before open, or before a refresh, because the
    // screen only sees the reply to its next request.
    void listOf(const std::string& monsters) {
        server.reply(kList, testkit::Reply::json(R"({"res": 0, "monsters": )" + monsters + "}"));
    }
    // True once a reply was routed, which says nothing of whether a battle opened; check
    // handedSetup for that. It would time out on an attack refused by the cooldown, since no
    // request is sent then, so those tests click the button directly.
    bool attack(MonsterInfested* screen, int row) {
        const unsigned long before = listener()->routedCount();
        screen->clickExterminateButtonAfter(attackButton(screen, row));
        return routed(before);
    }
};

// 3725 is 1 * 3600 + 2 * 60 + 5. Hours are not wrapped into days, so 360000 seconds give three
// digits, and a negative time is shown as zero.
TEST(MonsterRules, TimeConversionWritesHoursMinutesAndSecondsInTwoDigitsAtLeast) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"},
                 {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(monsterrules::timeConversion(c.seconds), c.text) << c.seconds;
}

// A monster leaves once the elapsed seconds reach its time in whole seconds, rounded down. The
// times are out of order on purpose of the check: after 2 seconds only 2999 goes, and after 3 both
// 3000 and 3999 go, from either side of the one that stays. An index that skipped the entry after
// a removal would miss one of them.
TEST(MonsterRules, EveryExpiredMonsterLeavesInOnePassAndTheOthersKeepTheirOrder) {
    std::vector<monsterrules::Monster> list(4);
    const long long left[] = {3000, 5000, 2999, 3999};
    for (int i = 0; i < 4; ++i) {
        list[i].id = i + 1;
        list[i].remainMs = left[i];
    }
    EXPECT_EQ(monsterrules::removeExpired(list, 2), 1u);  // 2999 ms: 2 whole seconds
    EXPECT_EQ(monsterrules::removeExpired(list, 3), 2u);  // two at once
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 2);
    // A card type of 40 gives element 4. The types 0 and 90, outside the 10 to 50 that the cards
    // use, come out as the nearest ends, 1 and 5.
    EXPECT_EQ(monsterrules::element(0), 1);
    EXPECT_EQ(monsterrules::element(40), 4);
    EXPECT_EQ(monsterrules::element(90), 5);
}

// Row order follows the reply, and the times are exact because the clock moves only when the test
// advances it.
TEST_F(MonsterScreen, TheListShowsEachMonsterWithItsTimeHitPointsAndFinder) {
    MonsterInfested* screen = open();
    EXPECT_EQ(ids(screen), (std::vector<int>{7001, 7002, 7003}));
    EXPECT_EQ(rowTime(screen, 0), "01:30:00");
    EXPECT_EQ(rowTime(screen, 1), "01:02:05");
    EXPECT_EQ(rowTime(screen, 2), "00:30:00");
    EXPECT_EQ(screen->cooldownLabel()->getString(), "00:00:00");
    for (const char* text : {"哪吒", "龙宫公主", "土行孙", "闻仲", "1200/1450", "10"}) EXPECT_TRUE(says(text)) << text;
    EXPECT_TRUE(shows(screen->rows(), "InterfaceUI/ControlPic/headBox4.png"));
    EXPECT_TRUE(shows(screen->rows(), "InterfaceUI/ControlPic/nameBg3.png"));
    EXPECT_TRUE(shows(screen->rows(), "OtherPic/CardsHeadPic/h501.pvr.ccz"));
    const std::vector<eng::ProgressTimer*> bars = testkit::findOfType<eng::ProgressTimer>(screen->rows());
    ASSERT_EQ(bars.size(), 3u);
    // The bar is a percentage of the full hit points: 1200 of 1450 is about 82.76. The tolerance
    // covers float rounding.
    EXPECT_NEAR(bars[0]->getPercentage(), 1200.0f / 1450 * 100, 0.01);
    // The first row is at the top of the list.
    EXPECT_GT(attackButton(screen, 1)->getPositionY(), attackButton(screen, 3)->getPositionY());
    // The second row is used because its seconds are not zero, so one tick changes just the last
    // digit.
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(rowTime(screen, 1), "01:02:04");
}

// The cooldown comes from the player and not from the list, so the tick has to run even with no
// monster to count. It is set before open, and the label shows it as soon as the list has been
// answered: 5, then 4 after one second, then 0 after four more.
TEST_F(MonsterScreen, AnEmptyListStillCountsTheCooldown) {
    listOf("[]");
    player()->nextBeatTime = 5;
    MonsterInfested* screen = open();
    EXPECT_TRUE(screen->monsters().empty());
    EXPECT_EQ(screen->cooldownLabel()->getString(), "00:00:05");
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(screen->cooldownLabel()->getString(), "00:00:04");
    testkit::advanceSeconds(4.0);
    EXPECT_EQ(screen->cooldownLabel()->getString(), "00:00:00");
}

// 5000 and 5400 ms are both 5 whole seconds, so the two rows run out on the same tick. After 4
// seconds all three are still there with 1 second on the first. On the fifth the third monster
// moves to row 0 with 9 - 5 = 4 seconds left.
TEST_F(MonsterScreen, MonstersExpiringInTheSameSecondBothLeaveAndTheRowsMoveUp) {
    listOf(R"([{"id": 1, "level": 3, "remainTime": 5000, "blood": 50, "head": 104, "guName": "甲"},
               {"id": 2, "level": 3, "remainTime": 5400, "blood": 50, "head": 104, "guName": "乙"},
               {"id": 3, "level": 3, "remainTime": 9000, "blood": 50, "head": 303, "guName": "丙"}])");
    MonsterInfested* screen = open();
    testkit::advanceSeconds(4.0);
    EXPECT_EQ(ids(screen).size(), 3u);
    EXPECT_EQ(rowTime(screen, 0), "00:00:01");
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(ids(screen), (std::vector<int>{3}));
    EXPECT_EQ(rowTime(screen, 0), "00:00:04");
    // The old labels must go with their rows; one left behind would still answer to the second
    // row's tag.
    EXPECT_EQ(screen->rows()->getChildByTag(MonsterInfested::kTimeLabelBase + 1), nullptr);
    // Removing rows must not stop the tick while a monster is left, which the last second checks
    // by counting on from 4 to 3.
    EXPECT_TRUE(screen->ticking());
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(rowTime(screen, 0), "00:00:03");
}

// Button 2 is the second row, monster 7002. The battle's setup joins what the list said about that
// monster with the reply's cards. The cooldown of 3600 seconds is written to the player, not just
// to the label, so it is still known after the screen is left.
TEST_F(MonsterScreen, AnAttackOpensTheBattleOfTheMonsterAndStartsTheHourOfCooldown) {
    MonsterInfested* screen = open();
    ASSERT_TRUE(attack(screen, 2));
    EXPECT_EQ(server.last(kAttack).field("monsterId"), "7002");
    ASSERT_NE(handedSetup.get(), nullptr);
    EXPECT_EQ(handedSetup->intForKey("id"), 7002);
    EXPECT_EQ(handedSetup->intForKey("blood"), 900);
    EXPECT_EQ(handedSetup->intForKey("type"), 30);
    EXPECT_EQ(handedSetup->intForKey("level"), 10);
    ASSERT_NE(handedSetup->get<eng::Array>("cards"), nullptr);
    EXPECT_EQ(handedSetup->get<eng::Array>("cards")->count(), 3u);
    EXPECT_EQ(currentScene_int, SceneCode::kMonsterFight);
    EXPECT_EQ(player()->nextBeatTime, 3600);
    // The monster is also kept in the global enemy info, which has to name the same one as the
    // setup.
    ASSERT_NE(enemyInfoGlobal_dic.get(), nullptr);
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("id"), 7002);
}

// The reply has to be matched by the id that was sent and not by the row. When it arrives, row 1
// belongs to monster 2, so looking up the row again would open the wrong battle.
TEST_F(MonsterScreen, AMonsterGoneWhileItsAttackWasInFlightGivesAMessageInsteadOfTheBattle) {
    listOf(R"([{"id": 1, "level": 3, "remainTime": 2000, "blood": 50, "head": 104, "guName": "甲"},
               {"id": 2, "level": 3, "remainTime": 9000, "blood": 60, "head": 303, "guName": "乙"}])");
    MonsterInfested* screen = open();
    const unsigned long before = listener()->routedCount();
    // The button is clicked without the attack helper, because that one waits for the reply and
    // leaves no room for the ticks in between.
    screen->clickExterminateButtonAfter(attackButton(screen, 1));
    // The tick runs before the reply: the attacked row goes and the other takes its place.
    screen->remainingTimeRefresh(1);
    // The second tick uses up the 2000 ms of monster 1.
    screen->remainingTimeRefresh(1);
    ASSERT_EQ(ids(screen), (std::vector<int>{2}));
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last(kAttack).field("monsterId"), "1");
    EXPECT_EQ(handedSetup.get(), nullptr);
    EXPECT_TRUE(says("该怪物已经离开"));
    // No battle means no cooldown either: the player can attack another monster at once.
    EXPECT_EQ(player()->nextBeatTime, 0);
}

// Goes through the whole way round the cooldown: an attack refused, the stone used, the attack
// allowed.
TEST_F(MonsterScreen, DuringTheCooldownAnAttackIsRefusedUntilTheOwnedStoneClearsIt) {
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 70, "quantity": 1}])");
    player()->nextBeatTime = 3600;
    MonsterInfested* screen = open();
    screen->clickExterminateButtonAfter(attackButton(screen, 1));
    EXPECT_TRUE(says("剿怪时间未冷却，您可使用五彩石，或耐心等待。。。"));
    // The refusal is decided on the client, so the server never sees the request.
    EXPECT_EQ(server.count(kAttack), 0u);

    screen->clickCutButtonAfter(nullptr);
    WarnBox* box = confirmBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(says("您拥有1个五彩石,是否确定使用?"));
    // Taken after the box has opened and just before the confirm, so that only the reply to the
    // use of the stone ends the wait.
    const unsigned long before = listener()->routedCount();
    box->getConfirmItem()->activate();
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last("treasure!useTreasure").field("proId"), "70");
    // One stone clears the whole 3600 seconds. The player's time, the screen's own count and the
    // label are checked apart, since a stale one would either block the next attack or go on
    // showing time.
    EXPECT_EQ(player()->nextBeatTime, 0);
    EXPECT_EQ(screen->shownCooldown(), 0);
    EXPECT_EQ(stones(), 0);
    EXPECT_EQ(screen->cooldownLabel()->getString(), "00:00:00");

    ASSERT_TRUE(attack(screen, 1));
    EXPECT_NE(handedSetup.get(), nullptr);
}

// The player has no cooldown here, so the click ends in a message. Without this check a stone
// could be spent for nothing.
TEST_F(MonsterScreen, WithoutACooldownTheStoneIsNotOffered) {
    MonsterInfested* screen = open();
    screen->clickCutButtonAfter(nullptr);
    EXPECT_TRUE(says("当前可帮好友剿灭怪物，无须使用五彩石"));
    EXPECT_EQ(confirmBox(), nullptr);
}

// Unit 2 is paid in copper and unit 1 in gold, and the text of the offer follows it. The price is
// checked when the offer is confirmed: 100 copper against 500 sends no request, while 1000 buys
// the stone and leaves 500.
TEST_F(MonsterScreen, WithoutAStoneItIsBoughtForThePriceOfItsCurrencyAndThenOfferedForUse) {
    mallGlobal_array = testkit::parseArray(R"([{"goods_id": 70, "baseId": 70, "price": 500, "unit": 2}])");
    player()->nextBeatTime = 1200;
    player()->copper = 100;
    MonsterInfested* screen = open();
    screen->clickCutButtonAfter(nullptr);
    EXPECT_TRUE(says("您包裹中没有五彩石是否使用500铜钱购买使用?"));
    confirmBox()->getConfirmItem()->activate();
    EXPECT_TRUE(says("您身上铜钱不够"));
    EXPECT_EQ(server.count("mall!buy"), 0u);

    player()->copper = 1000;
    // The offer is opened anew after the copper was raised, and confirmBox picks this newest box.
    screen->clickCutButtonAfter(nullptr);
    const unsigned long before = listener()->routedCount();
    confirmBox()->getConfirmItem()->activate();
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.last("mall!buy").field("proId"), "70");
    EXPECT_EQ(player()->copper, 500);
    EXPECT_EQ(stones(), 1);
    EXPECT_TRUE(says("购买成功是否使用五彩石"));
    // A fresh count is needed for the second reply. With the one from before the purchase the wait
    // would be over at once, since the purchase itself has already passed it.
    const unsigned long bought = listener()->routedCount();
    confirmBox()->getConfirmItem()->activate();
    ASSERT_TRUE(routed(bought));
    EXPECT_EQ(player()->nextBeatTime, 0);
    // The bought stone was added to the treasures first and is taken off again by its use, ending
    // at 0.
    EXPECT_EQ(stones(), 0);
}

// The player's 300 gold is short of 400. Missing gold offers the way to the top-up, where missing
// copper gives only a message.
TEST_F(MonsterScreen, ShortOfGoldTheStoneLeadsToTheTopUpAndAnUnsoldStoneIsSaid) {
    mallGlobal_array = testkit::parseArray(R"([{"goods_id": 70, "baseId": 70, "price": 400, "unit": 1}])");
    player()->nextBeatTime = 1200;
    MonsterInfested* screen = open();
    screen->clickCutButtonAfter(nullptr);
    EXPECT_TRUE(says("您包裹中没有五彩石是否使用400元宝购买使用?"));
    confirmBox()->getConfirmItem()->activate();
    EXPECT_TRUE(says("您的元宝数量不够,是否前往充值?"));
    // The boxes opened so far have to go, or confirmBox below would find one of them and could not
    // show that the unsold stone opens none. The search returns its own vector, so removing boxes
    // doesn't disturb the loop.
    for (WarnBox* open : testkit::findOfType<WarnBox>(testkit::runningScene())) open->removeFromParent();
    // Replaced while the screen is open: the mall's list is read at the click, so the stone is now
    // unsold.
    mallGlobal_array = testkit::parseArray("[]");
    screen->clickCutButtonAfter(nullptr);
    EXPECT_TRUE(says("商城暂未出售五彩石"));
    EXPECT_EQ(confirmBox(), nullptr);
    EXPECT_EQ(server.count("mall!buy"), 0u);
}

// Times are counted as the reply's time less the elapsed seconds, so a new list has to set elapsed
// back to 0. Otherwise the 3 seconds already gone would be taken off the new times as well.
TEST_F(MonsterScreen, RefreshAndTheForegroundAskForTheListAgainFromTheStart) {
    MonsterInfested* screen = open();
    testkit::advanceSeconds(3.0);
    EXPECT_EQ(screen->elapsed(), 3);
    unsigned long before = listener()->routedCount();
    screen->clickRefreshButtonAfter(nullptr);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(screen->elapsed(), 0);
    EXPECT_EQ(rowTime(screen, 1), "01:02:05");
    // Coming to the foreground reaches the screen through this link, which the test points at the
    // refresh button's handler.
    listener()->links.monsterInfestedRefresh = [](MonsterInfested* s) { s->clickRefreshButtonAfter(nullptr); };
    listener()->enterForegroundYanChi(0);
    // Three in all: one from open, one from the refresh above and one from the foreground.
    EXPECT_TRUE(requested(kList, 3));
}

// The count of monsters still listed is handed to the player on the way out. A second close must
// do nothing, so a double tap opens the board only once.
TEST_F(MonsterScreen, LeavingCountsTheMonstersLeftForTheHudAndGoesBackToTheBoard) {
    MonsterInfested* screen = open();
    screen->closeButtonAfter(nullptr);
    EXPECT_EQ(player()->monsterQuantity, 3);
    EXPECT_EQ(boardMapOpened, 1);
    EXPECT_FALSE(screen->ticking());
    screen->closeButtonAfter(nullptr);
    EXPECT_EQ(boardMapOpened, 1);
}

// The number 7 is no object and the last entry has no id, so both are dropped without losing the
// first. A bad entry must not spoil the rest of the reply.
TEST_F(MonsterScreen, AListWithBadEntriesKeepsTheGoodOnes) {
    listOf(R"([{"id": 1, "level": 3, "remainTime": 9000, "blood": 50, "head": 999, "guName": "甲"}, 7, {"level": 3}])");
    MonsterInfested* screen = open();
    EXPECT_EQ(ids(screen), (std::vector<int>{1}));
    // No card has the code 999, so the row is still built, with the frame of number 1 as its
    // default.
    EXPECT_TRUE(shows(screen->rows(), "InterfaceUI/ControlPic/headBox1.png"));
    // A list reply without its list changes nothing: the rows go on counting.
    testkit::advanceSeconds(2.0);
    server.reply(kList, testkit::Reply::json(R"({"res": 0})"));
    const unsigned long before = listener()->routedCount();
    screen->clickRefreshButtonAfter(nullptr);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(ids(screen), (std::vector<int>{1}));
    // Elapsed stays at 2 because the rows kept their old times. Setting it to 0 here would give
    // the monster its spent seconds back; one more second shows 9 - 3 = 6.
    EXPECT_EQ(screen->elapsed(), 2);
    testkit::advanceSeconds(1.0);
    EXPECT_EQ(rowTime(screen, 0), "00:00:06");
}
