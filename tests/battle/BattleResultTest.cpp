// The end of a battle against the loopback server: won and lost city battles opened from the
// loading screen, the result texts as the server decodes them, the retry, the wild-monster
// goal and its reward boxes, surrender; the treasure picker, its request and its effects.
#include <gtest/gtest.h>

#include "Battle/BattleLayer.h"
#include "Battle/BattleProps.h"
#include "Battle/BattleResultSubmission.h"
#include "Battle/Props.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/BattleResult.h"
#include "Battle/Rules/PlacementPolicy.h"
#include "Frame/BuildSettings.h"
#include "Frame/ResultScrambler.h"
#include "Frame/TransitionTargets.h"
#include "Frame/UrlCodec.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyMenu5.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/core/Menu.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"
#include "support/BattleScreenFixture.h"
#include "support/GameStateFixture.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace {

// Fights battles to their end and checks what is sent to the server, how failed requests are
// repeated and what the player sees afterwards. open() prepares the global scene code, decks and
// opponent and starts the battle; pressing 95 skips to the result, and the reward popup shows that
// the submission was answered. The treasure tests extend the same fixture with a table of
// treasures and drive the picker up to the request and its effect. Replies arrive in real time
// while the game clock is moved by hand, so many tests need both kinds of waiting.
const char* const kCards = R"([
  {"id": 101, "name": "青龙", "attack": 900, "hp": 3000, "star": 1, "type": 10, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 102, "name": "白虎", "attack": 800, "hp": 2500, "star": 1, "type": 20, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 103, "name": "朱雀", "attack": 700, "hp": 2000, "star": 1, "type": 30, "group": 2, "zero_skill": 0, "five_skill": 0, "ten_skill": 0}
])";


// Undoes the two layers of a sent field in the reverse order: the URL encoding comes off first,
// and then the text is unscrambled in place with the build's result key. Swapping the steps would
// unscramble the escape characters instead of the data.
std::string decoded(const std::string& field) {
    std::string text = UrlDecode(field);
    ResultScramblerKey key{};
    std::copy(std::begin(BuildSettings::kResultKey), std::end(BuildSettings::kResultKey), key.begin());
    decodeStr(text, key);
    return text;
}

// Joins the test server with the battle screen's set-up and gives the common addresses a standing
// success reply, so a test only configures what differs.
class BattleResultTest : public testkit::LiveServerOn<testkit::BattleScreenFixture> {
protected:
    void SetUp() override {
        LiveServerOn::SetUp();
        // Replaces the card table with three cards whose skill fields are all 0, which keeps
        // skills out of the results.
        cardGlobal_array = testkit::parseArray(kCards);
        UserInfo* me = player();
        me->endFightLevel = 5;
        me->ableEndFight = 1;
        // Enough for one paid box at 20, with 10 left over.
        me->gold = 30;
        me->cards = testkit::parseArray(R"([{"baseId": 101, "level": 2}, {"baseId": 102, "level": 3}, {"baseId": 103, "level": 1}])");
        // The layer is given the policy's address, so the policy is a fixture member and lives as
        // long as the battles of the test.
        BattleLayer::setPlacementPolicy(&policy);
        server.reply("city!submitAttackCity", testkit::Reply::json(R"({"res": 0, "addedCopper": 300, "ownCity": 0})"));
        server.reply("city!submitAttackYG", testkit::Reply::json(R"({"res": 0, "addedCopper": 200})"));
        server.reply("city!openBox", testkit::Reply::json(R"({"res": 0, "addedCopper": 500})"));
        server.reply("treasure!useFightTreasure", testkit::Reply::json(R"({"res": 0})"));
    }
    void TearDown() override {
        // This flag is global and would otherwise stay set for the next test.
        isCityInto_bool = false;
        LiveServerOn::TearDown();
    }
    // A battle that the own side wins (the opponent has no cards) or loses (the own deck is
    // empty), opened as the loading screen opens it.
    BattleLayer* open(int sceneCode, bool winnable, const char* extra = "") {
        currentScene_int = sceneCode;
        // The first of the five decks is the one that matters here; without cards in it the own
        // side cannot hold out.
        player()->decks = testkit::parseArray(winnable ? "[[101, 102, 103], [], [], [], []]" : "[[], [], [], [], []]");
        const std::string cards = winnable ? "[]" : R"([{"baseId": 101, "level": 5}, {"baseId": 102, "level": 5}])";
        // An opponent that carries remnantHp is kept, so that a repeated fight meets the same one.
        // In that case winnable and extra do not change the opponent; in every other case the
        // opponent is built anew with id 77.
        if (!enemyInfoGlobal_dic || !enemyInfoGlobal_dic->hasKey("remnantHp"))
            enemyInfoGlobal_dic = testkit::parseObject(std::string(R"({"level": 8, "id": 77, "type": 20)") + extra +
                                                       R"(, "cards": )" + cards + "}");
        return openBattle();
    }
    // Null as long as the popup has not been opened or once it has been closed, which is why tests
    // also use it to check that no popup is there.
    GainBoxLayer* rewardPopup(BattleLayer* layer) {
        return dynamic_cast<GainBoxLayer*>(layer->getChildByTag(BattleResultSubmission::kRewardPopupTag));
    }
    bool waitForPopup(BattleLayer* layer) {
        return testkit::waitUntil([&] { return rewardPopup(layer) != nullptr; });
    }
    testkit::InOrderPlacement policy;
};

}  // namespace

TEST_F(BattleResultTest, AWonAndALostCityBattleEndToEnd) {
    // The server counts requests over both battles, so the expected number is kept outside the
    // loop and grows by one each time.
    std::size_t sent = 0;
    for (bool win : {true, false}) {
        BattleLayer* layer = open(7, win);
        ASSERT_NE(layer, nullptr);
        press(95);  // skip: fought to the end at once
        // The skip fights the battle out within the press, so the result can be read without
        // moving the clock.
        ASSERT_TRUE(layer->ended());
        EXPECT_EQ(layer->model().won(), win);
        EXPECT_EQ(battleStatus_int, win ? 2 : 3);
        ASSERT_TRUE(waitForPopup(layer)) << win;
        // Title 8 belongs to a victory and 9 to a defeat.
        EXPECT_EQ(rewardPopup(layer)->getTitle(), win ? 8 : 9);
        ASSERT_EQ(server.count("city!submitAttackCity"), ++sent);
        const auto request = server.last("city!submitAttackCity");
        EXPECT_EQ(request.method, "POST");
        // The expected text is computed from the same model, so this checks the whole way through
        // scrambling and encoding.
        EXPECT_EQ(decoded(request.field("resultStr")), battle::BattleResult::text(layer->model(), win));
        EXPECT_EQ(decoded(request.field("resultCode")), layer->model().hpLogText());
        EXPECT_EQ(decoded(request.field("resultStr")).substr(0, 2), win ? "1;" : "0;");
        // The opponent has no cards in the won battle, so no own card falls and the field is 1;
        // after the defeat it reads as empty.
        EXPECT_EQ(request.field("notLostCard"), win ? "1" : "");
        EXPECT_EQ(request.field("isFightAgain"), "");
        EXPECT_EQ(request.field("ecode"), "");
    }
}

TEST_F(BattleResultTest, AFailedSubmissionIsRetriedWithTheSameTexts) {
    // A queued reply is used up before the standing one: the first request loses its connection
    // and the second gets the success reply.
    server.enqueue("city!submitAttackCity", testkit::Reply::dropped());
    BattleLayer* layer = open(7, true);
    ASSERT_NE(layer, nullptr);
    press(95);
    ASSERT_TRUE(testkit::waitUntil([&] { return server.count("city!submitAttackCity") == 1; }));
    // Lets the failure be handled first; otherwise the missing popup would prove nothing.
    testkit::drainMainQueue();
    EXPECT_EQ(rewardPopup(layer), nullptr);
    for (int pass = 0; pass < 5 && !rewardPopup(layer); ++pass) {
        // The repeat waits on the game clock, and its answer then needs real time, so each pass
        // moves the clock and afterwards polls for up to half a second.
        advance(3.1);
        testkit::waitUntil([&] { return rewardPopup(layer) != nullptr; }, 0.5);
    }
    ASSERT_NE(rewardPopup(layer), nullptr);
    const auto requests = server.requestsTo("city!submitAttackCity");
    ASSERT_EQ(requests.size(), 2u);
    // The bodies must match completely, so the repeat sends the stored texts and does not build
    // new ones.
    EXPECT_EQ(requests[0].body, requests[1].body);
    EXPECT_EQ(decoded(requests[1].field("resultStr")), battle::BattleResult::text(layer->model(), true));
}

TEST_F(BattleResultTest, AfterTheListenerGivesUpTheBattleResubmitsTheSameTexts) {
    // Six lost connections use up the listener's own attempts, so the seventh request has to come
    // from the battle.
    for (int i = 0; i < 6; ++i) server.enqueue("city!submitAttackCity", testkit::Reply::dropped());
    BattleLayer* layer = open(7, true);
    ASSERT_NE(layer, nullptr);
    press(95);
    for (int pass = 0; pass < 20 && !rewardPopup(layer); ++pass) {
        // The condition is never true, so this simply lets 0.05 s of real time pass for the
        // network before the clock moves on.
        testkit::waitUntil([&] { return false; }, 0.05);
        advance(3.1);
    }
    ASSERT_TRUE(waitForPopup(layer));
    const auto requests = server.requestsTo("city!submitAttackCity");
    // Six dropped requests and at least one answered; the exact number depends on how the passes
    // fall.
    ASSERT_GE(requests.size(), 7u);
    for (const auto& request : requests) EXPECT_EQ(request.body, requests[0].body);
    // The waiting notice must be gone once the answer is in.
    EXPECT_EQ(testkit::runningScene()->getChildByTag(BattleResultSubmission::kRetryWaitingTag), nullptr);
}

TEST_F(BattleResultTest, EachSceneCodeSubmitsToItsAddress) {
    // An empty idKey marks a request whose opponent id is not checked.
    const struct {
        int scene;
        const char* path;
        const char* idKey;
    } cases[] = {{13, "pvp!submitChallengeResult", "opponent"},
                 {14, "monster!submitHelpAttackYG", "monsterId"},
                 {16, "zxz!submitChallengeResult", "opponent"},
                 {9, "city!submitAttackYG", ""}};
    for (const auto& c : cases) {
        // Every address gets returnDices, but only scene 16 is checked for taking it over.
        server.reply(c.path, testkit::Reply::json(R"({"res": 0, "returnDices": 2})"));
        // Makes open() build a fresh opponent for each scene, whatever an earlier battle stored in
        // it.
        enemyInfoGlobal_dic.reset();
        BattleLayer* layer = open(c.scene, true);
        ASSERT_NE(layer, nullptr);
        // Arena battles play in auto mode; the others are skipped.
        if (c.scene == 13)
            for (int second = 0; second < 900 && !layer->ended(); ++second) advance(1.0);
        else
            press(95);
        ASSERT_TRUE(testkit::waitUntil([&] { return server.count(c.path) > 0; })) << c.path;
        // The wait above ends at the first request; this makes sure that no second one went to the
        // same address.
        ASSERT_EQ(server.count(c.path), 1u) << c.path;
        const auto request = server.last(c.path);
        if (*c.idKey) {
            EXPECT_EQ(request.field(c.idKey), "77") << c.path;
        }
        // Only scene 9 sends an ecode. Scene 12 uses the same address in other tests of this file.
        EXPECT_EQ(request.field("ecode"), c.scene == 9 ? "9" : "") << c.path;
        ASSERT_TRUE(waitForPopup(layer));
        if (c.scene == 16) {
            // The reply's returnDices value of 2 ends up in the layer.
            EXPECT_EQ(layer->returnedVigour, 2);
        }
    }
}

TEST_F(BattleResultTest, ALostWildMonsterFightIsRepeatedFromTheOpponentsHp) {
    // The own deck is empty, so the opponent wins and keeps some HP to start the next fight with.
    BattleLayer* lost = open(12, false);
    ASSERT_NE(lost, nullptr);
    press(95);
    ASSERT_TRUE(waitForPopup(lost));
    EXPECT_EQ(battleStatus_int, 3);
    const int remnant = lost->model().side(false).hp;
    ASSERT_TRUE(enemyInfoGlobal_dic->hasKey("remnantHp"));
    // The remaining HP is stored in the global opponent data, and that is how it survives the
    // change to a new battle screen.
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("remnantHp"), remnant);
    EXPECT_EQ(server.last("city!submitAttackYG").field("isFightAgain"), "");

    // open() finds remnantHp and leaves the opponent as it is, so the new battle starts from the
    // stored HP instead of the full value.
    BattleLayer* again = open(12, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->model().setup().opponent.startHp, remnant);
    press(95);
    ASSERT_TRUE(waitForPopup(again));
    EXPECT_EQ(server.count("city!submitAttackYG"), 2);
    // The first request had this field empty; the repeated fight is marked with 1.
    EXPECT_EQ(server.last("city!submitAttackYG").field("isFightAgain"), "1");
}

TEST_F(BattleResultTest, AWonWildMonsterBattleOpensTheBoxesFreeThenForGold) {
    BattleLayer* layer = open(12, true, R"(, "randomGoal": 2)");
    ASSERT_NE(layer, nullptr);
    press(95);
    ASSERT_TRUE(waitForPopup(layer));
    const std::string text = decoded(server.last("city!submitAttackYG").field("resultStr"));
    EXPECT_EQ(text.substr(text.size() - 2), ";1");  // won by round 6: the goal is met
    // One opening is free in any case and the met goal adds a second; the test with an unmet goal
    // gets only one.
    EXPECT_EQ(layer->submission().freeOpenings(), 2);

    advance(5.0);  // the gains have landed: the popup may be closed
    // Closing the reward popup is what opens the box screen, and it happens at once within the
    // call.
    rewardPopup(layer)->getCloseItem()->activate();
    EXPECT_EQ(rewardPopup(layer), nullptr);
    // The box screen hangs on the running scene and not on the battle layer.
    eng::Node* screen = testkit::runningScene()->getChildByTag(BattleResultSubmission::kBoxScreenTag);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(testkit::findByText(screen, "完成额外目标\n免费开箱次数:2").empty());
    eng::Node* boxes = testkit::findByTag(screen, BattleResultSubmission::kBoxMenuTag);
    ASSERT_NE(boxes, nullptr);
    auto* exit = dynamic_cast<eng::MenuItem*>(boxes->getChildByTag(BattleResultSubmission::kBoxExitTag));
    const int goldBefore = player()->gold;
    // The box number is also its tag and the number of requests expected so far.
    for (std::size_t box = 1; box <= 3; ++box) {
        dynamic_cast<eng::MenuItem*>(boxes->getChildByTag(static_cast<int>(box)))->activate();
        advance(1.0);
        ASSERT_TRUE(testkit::waitUntil([&] { return server.count("city!openBox") == box; })) << box;
        // The exit appears once the two free openings are used, so it is hidden after box 1 and
        // visible after boxes 2 and 3.
        EXPECT_EQ(exit->isVisible(), box >= 2) << box;
    }
    // Boxes 1 and 2 are free and box 3 costs 20, so the gold goes from 30 to 10.
    EXPECT_EQ(player()->gold, goldBefore - 20);  // only the third was paid for
    // The paid opening goes out with this field set to 1.
    EXPECT_EQ(server.last("city!openBox").field("haha"), "1");
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return testkit::runningScene()->getChildByTag(BattleResultSubmission::kBoxRewardTag) != nullptr; }));
}

TEST_F(BattleResultTest, WithoutGoldAPaidBoxStaysClosed) {
    BattleLayer* layer = open(12, true, R"(, "randomGoal": 9)");
    ASSERT_NE(layer, nullptr);
    press(95);
    ASSERT_TRUE(waitForPopup(layer));
    // The battle misses goal 9, so only the basic free opening is left.
    EXPECT_EQ(layer->submission().freeOpenings(), 1);
    // Half the price of a box, so the second one cannot be paid for.
    player()->gold = 10;
    // Opens the box screen directly, without closing the reward popup first.
    layer->createOpenBoxLayer(nullptr);
    eng::Node* screen = testkit::runningScene()->getChildByTag(BattleResultSubmission::kBoxScreenTag);
    eng::Node* boxes = testkit::findByTag(screen, BattleResultSubmission::kBoxMenuTag);
    // Uses up the free opening, so that the next box has to be paid for.
    dynamic_cast<eng::MenuItem*>(boxes->getChildByTag(1))->activate();
    advance(1.0);
    auto* second = dynamic_cast<eng::MenuItem*>(boxes->getChildByTag(2));
    second->activate();
    // A refused box stays in place and the gold is untouched; the player only gets the message.
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(testkit::findByText(testkit::runningScene(), "元宝不足！").empty());
    EXPECT_EQ(player()->gold, 10);
}

TEST_F(BattleResultTest, SurrenderSendsNothing) {
    BattleLayer* layer = open(7, true);
    ASSERT_NE(layer, nullptr);
    // The surrender button's confirm box, confirmed.
    listener()->addWarnBox("确定要认输吗？", eng::bindWeak(layer, &BattleLayer::defeatCallback));
    // The newest box is last in the list. Confirming it runs the surrender callback and also
    // closes the box.
    testkit::findOfType<WarnBox>(testkit::runningScene()).back()->getConfirmItem()->activate();
    EXPECT_TRUE(testkit::findOfType<WarnBox>(testkit::runningScene()).empty());
    EXPECT_EQ(battleStatus_int, 3);
    // There is no waiting here: a surrender opens the popup at once because no server reply is
    // needed.
    ASSERT_NE(rewardPopup(layer), nullptr);
    EXPECT_EQ(rewardPopup(layer)->getTitle(), 9);
    EXPECT_TRUE(layer->ended());
    // Gives a delayed or queued request the chance to go out before the count is checked.
    advance(2.0);
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("city!submitAttackCity"), 0);
}

// ---- Treasures ----

namespace {
// Adds a treasure table and the player's stock to the battle fixture. The tests open the picker
// with button 96 and choose through choose().
class TreasureTest : public BattleResultTest {
protected:
    void SetUp() override {
        BattleResultTest::SetUp();
        // Five entries have type 20; 900 has type 10 and must not appear in the picker although
        // the player owns three. 350 and 210 share serial 2, which tests the order of equal
        // serials.
        propsGlobal_array = testkit::parseArray(R"([
            {"id": 350, "type": 20, "serial": 2, "memo": "乾坤弓"}, {"id": 370, "type": 20, "serial": 1, "memo": "红葫芦"},
            {"id": 210, "type": 20, "serial": 2, "memo": "翻天印"}, {"id": 250, "type": 20, "serial": 3, "memo": "诛仙剑"},
            {"id": 230, "type": 20, "serial": 4, "memo": "阴阳镜"}, {"id": 900, "type": 10, "serial": 0, "memo": "骰子"}])");
        player()->userTreasures = testkit::parseArray(R"([{"baseId": 350, "quantity": 2}, {"baseId": 210, "quantity": 1},
            {"baseId": 370, "quantity": 1}, {"baseId": 900, "quantity": 3}, {"baseId": 250, "quantity": 1},
            {"baseId": 230, "quantity": 1}])");
    }
    void TearDown() override {
        // The table is global, so it is released before the next test builds its own state.
        propsGlobal_array.reset();
        BattleResultTest::TearDown();
    }
    // Null when no picker is open, so tests also use it to see that the picker has closed.
    BattleProps* picker(BattleLayer* layer) {
        const auto found = testkit::findOfType<BattleProps>(layer);
        return found.empty() ? nullptr : found[0];
    }
    // A short tap on the cell of the treasure, then the confirm.
    void choose(BattleProps* props, int propId, bool confirm = true) {
        // The cells carry the treasure's id as their tag. A failed assertion here leaves only this
        // helper and not the calling test.
        auto* cell = dynamic_cast<PropsBox*>(props->container()->getChildByTag(propId));
        ASSERT_NE(cell, nullptr) << propId;
        // The handler is called without a real touch, so the press state of a short tap is set by
        // hand beforehand.
        dynamic_cast<MyMenu5*>(cell->menuItem->getParent())->PressState = 1;
        props->selectProps(cell->menuItem);
        // A refused treasure opens no confirm box, so such a test stops here.
        if (!confirm) return;
        const auto boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        ASSERT_FALSE(boxes.empty());
        boxes.back()->getConfirmItem()->activate();
    }
};
}  // namespace

TEST_F(TreasureTest, ThePickerListsBattleTreasuresBySerialAndGreysSpentOnes) {
    BattleLayer* layer = open(12, true);
    // Three uses reach the limit per battle and grey out 350.
    layer->model().usedTreasures() = {350, 350, 350};
    press(96);
    BattleProps* props = picker(layer);
    ASSERT_NE(props, nullptr);
    std::vector<int> ids;
    for (const auto& item : *props->list()) ids.push_back(dynamic_cast<Props*>(item.get())->propId);
    // By serial: 370 has 1, 210 and 350 have 2, 250 has 3 and 230 has 4. In the table 210 stands
    // after 350, so it comes first here.
    EXPECT_EQ(ids, (std::vector<int>{370, 210, 350, 250, 230}));  // equal serials: the later one first
    auto* spent = dynamic_cast<PropsBox*>(props->container()->getChildByTag(350));
    EXPECT_FALSE(spent->menuItem->isEnabled());
    EXPECT_TRUE(dynamic_cast<PropsBox*>(props->container()->getChildByTag(370))->menuItem->isEnabled());
    // Five treasures fit on one page, so there is nothing to turn to.
    EXPECT_FALSE(props->rightArrow()->isVisible());
    // The greyed cell is chosen by calling the handler directly, which still answers with the
    // reason.
    choose(props, 350, false);
    EXPECT_FALSE(testkit::findByText(testkit::runningScene(), "该法宝在一场战斗中只能使用三次！").empty());
}

TEST_F(TreasureTest, TenTreasuresMakeTwoPagesAndPagingStaysOnThem) {
    // Builds ids 210 to 300 in steps of 10 with serials 0 to 9, so the order in the picker is the
    // order of the loop.
    std::string table = "[", owned = "[";
    for (int i = 0; i < 10; ++i) {
        const int id = 210 + 10 * i;
        table += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(id) + R"(, "type": 20, "serial": )" +
                 std::to_string(i) + "}";
        owned += (i ? "," : "") + std::string(R"({"baseId": )") + std::to_string(id) + R"(, "quantity": 1})";
    }
    propsGlobal_array = testkit::parseArray(table + "]");
    player()->userTreasures = testkit::parseArray(owned + "]");
    BattleLayer* layer = open(12, true);
    press(96);
    BattleProps* props = picker(layer);
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->rightArrow()->isVisible());
    // Id 300 is the tenth treasure. It stands at x = 480, which is 10 plus one page width of 470.
    EXPECT_FLOAT_EQ(props->container()->getChildByTag(300)->getPositionX(), 10 + 470);
    // Dragging 100 to the left from page one is enough to turn to page two, whose offset is -470.
    props->view()->setContentOffset({-100, 0});
    props->scrollViewMoveOver(props->view());
    EXPECT_EQ(props->pageOffset(), -470);
    // A drag beyond the last page falls back to it.
    props->view()->setContentOffset({-600, 0});
    props->scrollViewMoveOver(props->view());
    EXPECT_EQ(props->pageOffset(), -470);  // there is no third page
    // From -470 to -300 is a drag of 170 to the right, which turns back to page one.
    props->view()->setContentOffset({-300, 0});
    props->scrollViewMoveOver(props->view());
    EXPECT_EQ(props->pageOffset(), 0);
}

TEST_F(TreasureTest, AQuickTreasureIsSentAndAppliedOnTheReply) {
    BattleLayer* layer = open(12, true);
    battle::BattleSide& own = layer->model().side(true);
    // Starts 100 HP below the maximum, so that the healing can be seen.
    own.hp = own.hpMax - 100;
    press(96);
    choose(picker(layer), 370);
    EXPECT_EQ(picker(layer), nullptr);
    // The use is recorded as soon as it is confirmed, while the HP changes only with the reply.
    EXPECT_EQ(layer->model().usedTreasures(), std::vector<int>{370});
    ASSERT_TRUE(testkit::waitUntil([&] { return own.hp == own.hpMax; }));
    const auto request = server.last("treasure!useFightTreasure");
    // Compares the whole body, so the order of the fields is fixed as well.
    EXPECT_EQ(request.body, "fightType=10&proId=370");
    EXPECT_FALSE(testkit::findByText(testkit::runningScene(), "红葫芦使用成功！").empty());
}

TEST_F(TreasureTest, TheArenaAllowsNoTreasure) {
    BattleLayer* layer = open(12, true);
    // The code is changed after opening, so the battle does not start as an arena battle; the
    // check reads the scene code at the moment of use.
    currentScene_int = 13;
    // Goes past the picker to reach the check itself.
    layer->userBattleProps(370);
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("treasure!useFightTreasure"), 0);
    EXPECT_FALSE(testkit::findByText(testkit::runningScene(), "当前不能使用法宝").empty());
}

TEST_F(TreasureTest, ATargetTreasureWaitsForItsCardAndCanBeCancelled) {
    BattleLayer* layer = open(12, true);
    press(96);
    choose(picker(layer), 250);
    // Confirming a treasure that needs a target only marks it as in use; the card has to be chosen
    // next.
    EXPECT_EQ(layer->treasureInUse(), 250);
    eng::Node* banner = testkit::findByTag(layer, BattleLayer::kBannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(testkit::findByText(banner, "诛仙剑使用中").empty());
    // Cancelled: the use is struck and the picker opens again.
    layer->giveUpUseProps(nullptr);
    EXPECT_TRUE(layer->model().usedTreasures().empty());
    EXPECT_EQ(layer->treasureInUse(), 0);
    ASSERT_NE(picker(layer), nullptr);
    // Chosen again after the cancel, so the rest also shows that the cancelled use left nothing
    // behind.
    choose(picker(layer), 250);

    battle::Battle& fight = layer->model();
    const int id = fight.side(true).hand.front();
    // Puts an own card on place 3, since a target has to lie on the board.
    fight.sentToBattle(id, 3, true);
    // Read before the use, so that the gain can be measured against it.
    const int attack = fight.card(id)->attack;
    // Place 13 is on the opponent's side, so it is refused and the treasure stays in use for
    // another try.
    EXPECT_FALSE(layer->chooseTreasureTarget(13, false));
    EXPECT_FALSE(testkit::findByText(testkit::runningScene(), "不能向对方卡牌使用该法宝").empty());
    // An accepted target still asks for confirmation, and only the confirmed box leads to the
    // request.
    EXPECT_TRUE(layer->chooseTreasureTarget(3, false));
    testkit::findOfType<WarnBox>(testkit::runningScene()).back()->getConfirmItem()->activate();
    // The card gains 500 attack once the server has answered.
    ASSERT_TRUE(testkit::waitUntil([&] { return fight.card(id)->attack == attack + 500; }));
    EXPECT_EQ(server.last("treasure!useFightTreasure").body, "fightType=10&proId=250");
    // After the effect both the mark and the banner are gone, which leaves the layer free for the
    // next treasure.
    EXPECT_EQ(layer->treasureInUse(), 0);
    EXPECT_EQ(testkit::findByTag(layer, BattleLayer::kBannerTag), nullptr);
}

TEST_F(TreasureTest, RevivalWithoutAGraveCardIsRefusedBeforeAnythingIsRecorded) {
    BattleLayer* layer = open(12, true);
    press(96);
    // The battle has just begun and the graveyard is empty, so the confirmed treasure has no card
    // to bring back.
    choose(picker(layer), 230);
    EXPECT_TRUE(layer->model().usedTreasures().empty());
    EXPECT_FALSE(testkit::findByText(testkit::runningScene(), "阴阳镜使用失败，墓地没有卡牌可以拉回战场").empty());
    testkit::drainMainQueue();
    // Checked after the queue has run, so a request posted for later would be counted too.
    EXPECT_EQ(server.count("treasure!useFightTreasure"), 0);
}
