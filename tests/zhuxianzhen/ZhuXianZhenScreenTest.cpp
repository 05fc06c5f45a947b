// The ZhuXianZhen screen against the loopback server: the run from the enter reply, the
// buildings, the grade picker, the challenge into the card battle, the restart, the vigour
// bought with the jade qilin and the ways out.
#include <gtest/gtest.h>

#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Other/BYGraySprite.h"
#include "Other/GainBoxLayer.h"
#include "Other/RuleLayer.h"
#include "ZhuXianZhenFixture.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

using zxztest::ZhuXianZhenFixture;

namespace {
// An entry with quantity 0 and no entry at all both give 0, so callers cannot tell them apart.
// userTreasures has to be set before the call.
int treasuresHeld(int id) {
    for (const auto& item : *UserInfo::shareSingleton()->userTreasures) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (entry && entry->intForKey("baseId") == id) return entry->intForKey("quantity");
    }
    return 0;
}
}  // namespace

TEST_F(ZhuXianZhenFixture, TwoEnterRepliesGiveOneOfEverything) {
    ZhuXianZhen* screen = open();
    EXPECT_EQ(listener()->registry.zhuXianZhen, screen);
    EXPECT_EQ(server.last("zxz!enterZXZ").method, "GET");
    // The deferred set-up asks again while the screen is registered; the second reply rebuilds
    // the same state.
    const unsigned long before = listener()->routedCount();
    listener()->removeTexturesScheduler();
    // The scheduled step needs time to pass before it runs. The count was read earlier, so the
    // reply it brings is seen.
    advance(0.1);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.count("zxz!enterZXZ"), 2u);

    EXPECT_EQ(screen->level(), 10);
    EXPECT_EQ(screen->points(), 260);
    EXPECT_EQ(screen->costs().grade20, 10);
    EXPECT_EQ(screen->guardians()->count(), 6u);
    EXPECT_EQ(screen->beaten(), 1);
    EXPECT_FALSE(screen->lost());
    // Exactly one icon is expected here, since a rebuild that left the first one in place would
    // show two.
    EXPECT_EQ(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/lvIcon10.png").size(), 1u);
    EXPECT_TRUE(screen->getChildByTag(ZhuXianZhen::kLevelIconTag)->isVisible());
    EXPECT_EQ(textOf(screen, ZhuXianZhen::kPointsLabelTag), "260");
    // The lookup by tag finds a single label even if the rebuild had added another, so the text is
    // counted as well.
    EXPECT_EQ(testkit::findByText(screen, "260").size(), 1u);
    EXPECT_EQ(screen->vigourLabel()->getString(), "30/55");
    // Six buildings, each with its guardian; the beaten one grey and marked.
    ASSERT_EQ(testkit::findOfType<eng::Menu>(screen).size(), 3u);  // the frame, the vigour bar, the buildings
    EXPECT_EQ(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/headBg.png").size(), 6u);
    EXPECT_EQ(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/defeatIcono.png").size(), 1u);
    // The grey picture is looked for inside each building, which ties it to the beaten guardian at
    // index 0 and not just to the screen.
    EXPECT_EQ(testkit::findOfType<BYGraySprite>(building(screen, 0)).size(), 1u);
    EXPECT_TRUE(testkit::findOfType<BYGraySprite>(building(screen, 1)).empty());
    EXPECT_FALSE(testkit::findByText(building(screen, 0), "赵公明").empty());
    EXPECT_FALSE(testkit::findByText(building(screen, 5), "28").empty());
}

// The argument of open is the vigour a battle hands back: 0 shows no popup, and 3 raises the
// player's 30 to 33 and shows one.
TEST_F(ZhuXianZhenFixture, TheBattlesReturnShowsTheVigourHandedBack) {
    ZhuXianZhen* plain = open();
    EXPECT_TRUE(testkit::findOfType<GainBoxLayer>(plain).empty());
    // The first screen is removed so that the second is the only one in the scene when the popup
    // is counted.
    scene->removeAllChildren();
    ZhuXianZhen* back = open(3);
    const std::vector<GainBoxLayer*> popups = testkit::findOfType<GainBoxLayer>(back);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(testkit::findByText(popups[0], "挑战失败，为提高士气返回部分体力。").empty());
    EXPECT_EQ(player()->dices, 33);
    EXPECT_EQ(back->vigourLabel()->getString(), "33/55");
}

TEST_F(ZhuXianZhenFixture, ThreeGuardiansDecorateThreeBuildingsAndTheOthersDoNothing) {
    ZhuXianZhen* screen = openWith(guardians({0, 0, 0}));
    EXPECT_EQ(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/headBg.png").size(), 3u);
    for (int i = 0; i < 6; ++i) {
        // All six buildings exist whatever the number of guardians. Indexes 3 to 5 merely carry no
        // head picture.
        ASSERT_NE(building(screen, i), nullptr) << i;
        EXPECT_EQ(testkit::findByFrameName(building(screen, i), "InterfaceUI/ZhuXianZhenPic/headBg.png").size(),
                  i < 3 ? 1u : 0u) << i;
    }
    // Index 4 has no guardian, so the tap ends without a request and without a box.
    screen->clickEdificeButtonAfter(building(screen, 4));
    EXPECT_EQ(server.count("zxz!challenge"), 0u);
    EXPECT_EQ(confirmBox(), nullptr);
    // A guardian of an unknown status leaves its building bare.
    scene->removeAllChildren();
    screen = openWith(R"([{"status": 7, "guId": 1, "head": 104, "nickname": "甲"}])");
    EXPECT_TRUE(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/headBg.png").empty());
}

// The tapped building shows which refusal wins. In the cleared run building 2 is itself beaten,
// yet the message speaks of the whole run, and in the lost run building 3 is still open but is
// refused all the same.
TEST_F(ZhuXianZhenFixture, RefusedTapsAndTheRestartOfAFinishedRun) {
    const struct {
        std::string guardians;
        int tapped;
        const char* message;
        bool restartAsks;
    } cases[] = {
        {guardians({1, 1, 1, 1, 1, 1}), 2, "此次挑战已全部过关，请选择重新开始闯阵！", false},
        {guardians({1, -1, 0, 0, 0, 0}), 3, "您已经战败，请选择重新开始闯阵！", false},
        {guardians({1, 0, 0, 0, 0, 0}), 0, "该玩家已被您征服，不用再虐了。。。", true},
    };
    for (const auto& c : cases) {
        scene->removeAllChildren();
        ZhuXianZhen* screen = openWith(c.guardians);
        screen->clickEdificeButtonAfter(building(screen, c.tapped));
        EXPECT_TRUE(says(c.message)) << c.message;
        EXPECT_EQ(server.count("zxz!challenge"), 0u) << c.message;
        screen->clickRestartButtonAfter(nullptr);
        // The message shown just before is not a WarnBox, otherwise the first two cases would find
        // one here.
        EXPECT_EQ(confirmBox() != nullptr, c.restartAsks) << c.message;
        // A finished run goes straight to the grade picker, asking the server nothing.
        EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kGradePickerTag) != nullptr, !c.restartAsks) << c.message;
        // Opening the question sends nothing in the third case either. The request waits for the
        // confirm button.
        EXPECT_EQ(server.count("zxz!gainNewZXZ"), 0u) << c.message;
    }
}

TEST_F(ZhuXianZhenFixture, WithoutARunABuildingOpensTheGradePickerAndAGradeDealsANewRun) {
    // Level 0 with an empty list is the state without a run: the buildings are there, but a tap
    // asks for a grade first.
    ZhuXianZhen* screen = openWith("[]", 0);
    EXPECT_FALSE(screen->getChildByTag(ZhuXianZhen::kLevelIconTag)->isVisible());
    screen->clickEdificeButtonAfter(building(screen, 5));
    eng::Node* picker = screen->getChildByTag(ZhuXianZhen::kGradePickerTag);
    ASSERT_NE(picker, nullptr);
    // The picker shows the player's 30 vigour beside the costs 5, 10 and 20 from the enter reply.
    for (const char* shown : {"30", "5", "10", "20"}) EXPECT_FALSE(testkit::findByText(picker, shown).empty()) << shown;
    // A tap outside the panel cancels.
    screen->deleteParentClassLayer(testkit::findByTag(picker, ZhuXianZhen::kPickerBackgroundTag));
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kGradePickerTag), nullptr);

    // Too little vigour for the grade: refused on the device.
    player()->dices = 9;
    // Grade 20 costs 10, so 9 is one short. The refusal also closes the picker, which is why the
    // next attempt taps a building again.
    screen->clickEdificeButtonAfter(building(screen, 0));
    screen->clickGradeButtonAfter(gradeButton(screen, 20));
    EXPECT_TRUE(says("体力不足！"));
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kGradePickerTag), nullptr);
    EXPECT_EQ(server.count("zxz!gainNewZXZ"), 0u);

    // Vigour equal to the cost is enough.
    player()->dices = 10;
    screen->clickEdificeButtonAfter(building(screen, 0));
    andReply([&] { screen->clickGradeButtonAfter(gradeButton(screen, 20)); });
    const testkit::RecordedRequest sent = server.last("zxz!gainNewZXZ");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "zxzLevel=20");
    // One request tag serves two purposes, so the handler is checked: a POST with a grade deals a
    // new run, while the restart sends a GET that returnDicesCallBack answers.
    EXPECT_EQ(listener()->lastRoute().handlers.at(0), "ZhuXianZhen::checkpointsDifficultyDegreeCallBack");
    EXPECT_EQ(screen->level(), 20);
    EXPECT_EQ(screen->beaten(), 0);
    EXPECT_EQ(player()->dices, 5);
    EXPECT_EQ(screen->vigourLabel()->getString(), "5/55");
    EXPECT_TRUE(screen->getChildByTag(ZhuXianZhen::kLevelIconTag)->isVisible());
    EXPECT_EQ(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/lvIcon20.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(screen, "InterfaceUI/ZhuXianZhenPic/headBg.png").size(), 6u);
    // The same reply again changes nothing.
    screen->checkpointsDifficultyDegreeCallBack(testkit::parseObject(zxztest::fixture("zxz!gainNewZXZ")));
    EXPECT_EQ(player()->dices, 5);
}

TEST_F(ZhuXianZhenFixture, AnEmptyNewRunReplyClosesTheRun) {
    // The reply reports success but carries no guardians. The screen treats that as a network
    // error, goes back to level 0 and takes no vigour.
    server.reply("zxz!gainNewZXZ", testkit::Reply::json(R"({"res": 0})"));
    ZhuXianZhen* screen = openWith("[]", 0);
    screen->clickEdificeButtonAfter(building(screen, 0));
    andReply([&] { screen->clickGradeButtonAfter(gradeButton(screen, 10)); });
    EXPECT_TRUE(says("网络异常!"));
    EXPECT_EQ(screen->level(), 0);
    EXPECT_EQ(player()->dices, 30);
}

TEST_F(ZhuXianZhenFixture, AnEmptyEnterReplyAsksAgainThreeSecondsLater) {
    // The queued reply is used once and ahead of the standing one, so the first enter comes back
    // empty and the repeated one brings the full run.
    server.enqueue("zxz!enterZXZ", testkit::Reply::json(R"({"res": 0})"));
    ZhuXianZhen* screen = open();
    EXPECT_TRUE(says("网络异常!"));
    EXPECT_EQ(screen->guardians()->count(), 0u);
    // The building menu is made only once there are guardians to show.
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kBuildingMenuTag), nullptr);
    // 2.9 seconds and then 0.2 more lie on either side of the three-second delay. The queue is
    // drained in between so that work already posted has run before the requests are counted.
    advance(2.9);
    testkit::drainMainQueue();
    EXPECT_EQ(server.count("zxz!enterZXZ"), 1u);
    // Read before the clock passes three seconds, so that the repeated request's reply is counted.
    const unsigned long before = listener()->routedCount();
    advance(0.2);
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(server.count("zxz!enterZXZ"), 2u);
    EXPECT_EQ(screen->guardians()->count(), 6u);
}

TEST_F(ZhuXianZhenFixture, AChallengeMarksTheFightAndHandsTheGuardiansDeckToTheBattle) {
    ZhuXianZhen* screen = open();
    // Index 2 is the third guardian of the enter reply, whose id 2003 goes out as the opponent.
    andReply([&] { screen->clickEdificeButtonAfter(building(screen, 2)); });
    const testkit::RecordedRequest sent = server.last("zxz!challenge");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "opponent=2003");
    // This second request follows the challenge, and andReply has waited for just one routed
    // reply, so its arrival at the server is awaited separately.
    ASSERT_TRUE(server.waitForRequests("zxz!setFightStatus", 1));
    EXPECT_EQ(server.last("zxz!setFightStatus").body, "opponent=2003");
    EXPECT_EQ(currentScene_int, SceneCode::kZhuXianZhen);
    ASSERT_NE(handedSetup.get(), nullptr);
    EXPECT_EQ(handedSetup->intForKey("id"), 2003);
    EXPECT_EQ(handedSetup->stringForKey("nickname"), "余化");
    EXPECT_EQ(handedSetup->intForKey("level"), 22);
    EXPECT_EQ(handedSetup->intForKey("head"), 302);
    // The typed lookup checks that the value is stored as a Double. Reading the number alone would
    // not show its type.
    ASSERT_NE(handedSetup->get<eng::Double>("type"), nullptr);
    EXPECT_DOUBLE_EQ(handedSetup->doubleForKey("type"), 70);
    const auto* deck = handedSetup->get<eng::Array>("cards");
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->count(), 3u);
    EXPECT_EQ(deck->at<eng::Dictionary>(0)->intForKey("baseId"), 104);
    EXPECT_EQ(deck->at<eng::Dictionary>(0)->intForKey("hierarchy"), 1);
    // The enemy's data is also left in a global, apart from the setup passed to the battle.
    ASSERT_NE(enemyInfoGlobal_dic.get(), nullptr);
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("id"), 2003);
    // The same reply again opens no second battle.
    handedSetup.reset();
    // The callback is called directly, without a new request. handedSetup was emptied first, so a
    // second hand-over would show.
    screen->challengeMorimasaCallBack(testkit::parseObject(zxztest::fixture("zxz!challenge")));
    EXPECT_EQ(handedSetup.get(), nullptr);
}

TEST_F(ZhuXianZhenFixture, AChallengeWithoutADeckOrRefusedStaysOnTheScreen) {
    // Four ways to get no battle: no deck at all, an empty one, one whose entries are unusable
    // because the first lacks a baseId and the second is no object, and a refusal by the server.
    for (const char* reply : {R"({"res": 0})", R"({"res": 0, "cards": []})", R"({"res": 0, "cards": [{"level": 3}, 7]})",
                              R"({"res": 1, "message": "守将正在被挑战"})"}) {
        server.reply("zxz!challenge", testkit::Reply::json(reply));
        scene->removeAllChildren();
        ZhuXianZhen* screen = open();
        // The server's count runs on through the loop, so each round waits for one request more
        // than it found.
        const std::size_t asked = server.count("zxz!challenge");
        const unsigned long before = listener()->routedCount();
        screen->clickEdificeButtonAfter(building(screen, 1));
        ASSERT_TRUE(server.waitForRequests("zxz!challenge", asked + 1)) << reply;
        // The wait ends with a routed reply or with the refusal's message on the screen, whichever
        // comes first.
        testkit::waitUntil([&] { return listener()->routedCount() > before || says("守将正在被挑战"); });
        EXPECT_EQ(handedSetup.get(), nullptr) << reply;
        EXPECT_NE(currentScene_int, SceneCode::kZhuXianZhen) << reply;
        EXPECT_EQ(server.count("zxz!setFightStatus"), 0u) << reply;
    }
}

TEST_F(ZhuXianZhenFixture, TheRestartOfAnOpenRunGivesVigourBackAndOpensThePicker) {
    const struct {
        int returned;
        bool popup;
    } cases[] = {{0, false}, {5, true}};
    for (const auto& c : cases) {
        // Each case sets its own amount to give back. The enter reply is left alone, so the screen
        // opens with a run of level 10 each time.
        server.reply("zxz!gainNewZXZ",
                     testkit::Reply::json(R"({"res": 0, "returnDices": )" + std::to_string(c.returned) +
                                          R"(, "needDices10": 6, "needDices20": 12, "needDices30": 24})"));
        scene->removeAllChildren();
        // Set anew for each case, because the vigour given back is added to the player's own.
        player()->dices = 30;
        ZhuXianZhen* screen = open();
        screen->clickRestartButtonAfter(nullptr);
        WarnBox* box = confirmBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getLabel()->getString(), "是敌方太强还是你太弱？\n还有可以挑战的守将，您确定要重新开始吗？");
        andReply([&] { box->getConfirmItem()->activate(); });
        const testkit::RecordedRequest sent = server.last("zxz!gainNewZXZ");
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.body, "");
        EXPECT_EQ(listener()->lastRoute().handlers.at(0), "ZhuXianZhen::returnDicesCallBack");
        // The costs come from the restart's reply: grade 30 rises from 20 to 24.
        EXPECT_EQ(screen->costs().grade30, 24);
        EXPECT_EQ(screen->guardians()->count(), 0u);
        // The restart closes the run on the device: no guardians, marked as lost, level 0. At
        // level 0 a building tap leads to the grade picker.
        EXPECT_TRUE(screen->lost());
        EXPECT_EQ(screen->level(), 0);
        EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kBuildingMenuTag), nullptr);
        const std::vector<GainBoxLayer*> popups = testkit::findOfType<GainBoxLayer>(screen);
        EXPECT_EQ(popups.size(), c.popup ? 1u : 0u) << c.returned;
        EXPECT_EQ(player()->dices, 30 + c.returned);
        EXPECT_EQ(screen->vigourLabel()->getString(), std::to_string(30 + c.returned) + "/55");
        if (c.popup) {
            EXPECT_FALSE(testkit::findByText(popups[0], "重新挑战，根据剩余未闯关阵位返回部分体力。").empty());
            // The popup comes first and the picker waits for it to be closed. When nothing is
            // given back, the picker opens at once.
            EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kGradePickerTag), nullptr);
            // The box is opened before its close item is used, and closing it is what brings up
            // the picker checked below.
            popups[0]->openItem();
            popups[0]->getCloseItem()->activate();
            EXPECT_TRUE(testkit::findOfType<GainBoxLayer>(screen).empty());
        }
        ASSERT_NE(screen->getChildByTag(ZhuXianZhen::kGradePickerTag), nullptr) << c.returned;
        // The old grade is kept aside while level is 0, so that cancelling the picker can put the
        // 10 back.
        EXPECT_EQ(screen->savedLevel(), 10);
        // Cancelling the picker keeps the run's grade that was there.
        screen->deleteParentClassLayer(
            testkit::findByTag(screen->getChildByTag(ZhuXianZhen::kGradePickerTag), ZhuXianZhen::kPickerBackgroundTag));
        EXPECT_EQ(screen->level(), 10);
    }
}

TEST_F(ZhuXianZhenFixture, TheJadeQilinsCountRisesWithTheDaysUses) {
    ZhuXianZhen* screen = open();
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 80, "quantity": 9}])");
    // The price steps up after every second use: the first two of a day cost 1, the third and
    // fourth 2, the next two 4, and from the seventh on it stays at 6. The text names the coming
    // use, so 2 used today reads as the third.
    const struct {
        int usedToday;
        int needed;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {11, 6}};
    for (const auto& c : cases) {
        player()->yqlUseTimes = c.usedToday;
        screen->selectAddVigour(nullptr);
        WarnBox* box = confirmBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getLabel()->getString(), "今日第" + std::to_string(c.usedToday + 1) + "次使用玉麒麟,需消耗" +
                                                    std::to_string(c.needed) + "个\n当前拥有9个玉麒麟");
        // The 9 owned cover the highest price of 6, so gold is not needed in any of these cases.
        EXPECT_FALSE(screen->vigour().buysWithGold());
        // Removed so that confirmBox finds the next round's box and the later count of boxes
        // holds.
        box->removeFromParent();
    }
    // Owning one of two: the missing one is paid in gold, and the player needs 50 of it.
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 80, "quantity": 1}])");
    // With two uses today the third costs 2, and only 1 is owned.
    player()->yqlUseTimes = 2;
    player()->gold = 49;
    screen->selectAddVigour(nullptr);
    WarnBox* box = confirmBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "今日第3次使用玉麒麟,需消耗2个\n当前拥有1个玉麒麟,需额外20元宝");
    EXPECT_TRUE(screen->vigour().buysWithGold());
    // At 49 gold the confirmation is turned into the recharge question, which opens over the first
    // box. That is why two boxes are counted and no use is sent.
    box->getConfirmItem()->activate();
    EXPECT_EQ(confirmBox()->getLabel()->getString(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(testkit::findOfType<WarnBox>(testkit::runningScene()).size(), 2u);
    EXPECT_EQ(server.count("treasure!useTreasure"), 0u);
    // No jade qilin at all.
    player()->userTreasures = eng::Array::create();
    // With none owned both are paid for, 2 times 20 gold.
    screen->selectAddVigour(nullptr);
    EXPECT_EQ(confirmBox()->getLabel()->getString(), "今日第3次使用玉麒麟,需消耗2个\n当前没有玉麒麟,需额外40元宝。");
}

TEST_F(ZhuXianZhenFixture, TheJadeQilinsUseComesBackToTheScreenUnderSceneCode16) {
    ZhuXianZhen* screen = open();
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 80, "quantity": 1}])");
    player()->yqlUseTimes = 2;
    // Exactly the 50 gold required, one more than the amount refused in the test before.
    player()->gold = 50;
    screen->selectAddVigour(nullptr);
    WarnBox* box = confirmBox();
    ASSERT_NE(box, nullptr);
    // One jade qilin is owned and two are needed, so this confirmation pays for the missing one
    // with gold and sends the use.
    andReply([&] { box->getConfirmItem()->activate(); });
    EXPECT_EQ(currentScene_int, SceneCode::kZhuXianZhen);
    EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=80");
    EXPECT_EQ(listener()->lastRoute().handlers.at(0), "ZhuXianZhen::userPropCallBack");
    EXPECT_EQ(confirmBox(), nullptr);
    // The one owned is used up. The helper gives 0 whether the entry is gone or its quantity is 0.
    EXPECT_EQ(treasuresHeld(80), 0);
    EXPECT_EQ(player()->yqlUseTimes, 3);
    // The 20 from the reply are added to the player's 30, which stays under the cap of 55.
    EXPECT_EQ(player()->dices, 50);
    EXPECT_EQ(screen->vigourLabel()->getString(), "50/55");
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(screen).size(), 1u);
    // A reply nobody asked for takes nothing.
    screen->userPropCallBack(testkit::parseObject(R"({"res": 0, "addedDices": 20, "useNum": 1})"));
    // The count stays at 3 because the first reply has already settled the one use that was asked
    // for.
    EXPECT_EQ(player()->yqlUseTimes, 3);
    // The listener's own vigour refreshes write into the screen's label.
    listener()->gainDices(2);
    EXPECT_EQ(screen->vigourLabel()->getString(), "52/55");
}

TEST_F(ZhuXianZhenFixture, TheWaysOutAndTheHelp) {
    ZhuXianZhen* screen = open();
    screen->clickHelpMenuAfter(nullptr);
    EXPECT_EQ(testkit::findOfType<RuleLayer>(screen).size(), 1u);
    screen->clickFsbButtonAfter(nullptr);
    EXPECT_EQ(decksOpened, 1);
    EXPECT_EQ(currentScene_int, SceneCode::kZhuXianZhen);
    // A loose menu item serves as the sender. The handler disables it, so a second tap cannot
    // leave the screen twice.
    auto* close = eng::MenuItem::create();
    screen->closeButtonAfter(close);
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(boardMapOpened, 1);
    EXPECT_EQ(currentScene_int, SceneCode::kBoardMap);
}

TEST_F(ZhuXianZhenFixture, TheVigourTimePopupTogglesAndTheTickRewritesIt) {
    ZhuXianZhen* screen = open();
    // The popup shows the uses already made today, so the 2 set here has to be in place before it
    // opens.
    player()->yqlUseTimes = 2;
    screen->selectTiLiTime(nullptr);
    eng::Node* popup = screen->getChildByTag(ZhuXianZhen::kVigourPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(testkit::findByText(popup, "2次").empty());
    EXPECT_FALSE(testkit::findByText(popup, "15分钟(正常)").empty());
    // While it is open the popup is also handed out through the gauges, so code outside the screen
    // can reach it.
    EXPECT_EQ(screen->gauges().vigourPanel, popup);
    // The same button closes the popup again, and the child is removed rather than hidden.
    screen->selectTiLiTime(nullptr);
    EXPECT_EQ(screen->getChildByTag(ZhuXianZhen::kVigourPopupTag), nullptr);
}
