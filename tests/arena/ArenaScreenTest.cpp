// The arena against the loopback server: the ranking and its list, a challenge handed to the
// battle, the extra challenge with a held or bought banner, and the leave.
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "Other/MyScrollView.h"
#include "Other/RuleLayer.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

using arenatest::ArenaFixture;

namespace {
// Reads the bag, which the test must have filled beforehand, as the array is dereferenced
// unchecked. The first entry for 205 decides, and no entry counts as 0.
int bannersHeld() {
    for (const auto& item : *UserInfo::shareSingleton()->userTreasures) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (entry && entry->intForKey("baseId") == 205) return entry->intForKey("quantity");
    }
    return 0;
}
}  // namespace

// Follows one ranking reply to each place it must reach: the arena's own values, the three counter
// labels, the player's challenge count and the rows of the list.
TEST_F(ArenaFixture, TheRankingFillsTheCountersAndListsTwelveRowsWithTheOwnRowInView) {
    // The bag is filled before the arena opens, so its banner label can show 3 from the start.
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 205, "quantity": 3}])");
    Arena* arena = open();
    EXPECT_EQ(listener()->registry.arena, arena);
    EXPECT_EQ(server.last("gu!listPvpRank").method, "GET");
    EXPECT_EQ(arena->rank(), 9);
    EXPECT_EQ(arena->points(), 300);
    EXPECT_EQ(textOf(arena, Arena::kChallengesLabelTag), "5");
    EXPECT_EQ(textOf(arena, Arena::kPointsLabelTag), "300");
    EXPECT_EQ(textOf(arena, Arena::kBannersLabelTag), "3");
    EXPECT_TRUE(says("9"));
    EXPECT_EQ(player()->pvpTimes, 5);

    ASSERT_EQ(arena->ranks()->count(), 12u);
    eng::Node* list = arena->getChildByTag(Arena::kListLayerTag);
    ASSERT_NE(list, nullptr);
    auto* view = dynamic_cast<MyScrollView*>(list->getChildByTag(Arena::kListViewTag));
    ASSERT_NE(view, nullptr);
    // The container is as high as all the rows together, 12 * 140 = 1680, not just the visible
    // part.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, 12 * 140.0f);
    // 960 points high: four rows show; the own ninth row is scrolled to the view's bottom.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -420);
    // The own row is marked; the eight rows above it can be challenged, the rest cannot.
    EXPECT_EQ(testkit::findByFrameName(list, "InterfaceUI/TitlePic/RegalStripe2.png").size(), 1u);
    EXPECT_EQ(testkit::findByFrameName(list, "InterfaceUI/TitlePic/RegalStripe0.png").size(), 8u);
    // The stripes add up to the twelve rows: eight above the own one, the own one, and rows 10 to
    // 12 below it.
    EXPECT_EQ(testkit::findByFrameName(list, "InterfaceUI/TitlePic/RegalStripe1.png").size(), 3u);
    // Checking every row for presence and absence catches a button on the own row or below it as
    // well as a missing one above.
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(challengeButton(arena, row) != nullptr, row < 9) << row;
    EXPECT_FALSE(testkit::findByText(list, "胜次: 40").empty());
    EXPECT_FALSE(testkit::findByText(list, "积分增值 30").empty());

    // A second ranking reply rebuilds the list instead of adding to it.
    arena->challengeCallBack(testkit::parseObject(arenatest::fixture("gu!listPvpRank")));
    EXPECT_EQ(arena->ranks()->count(), 12u);
    // The search starts from the arena and not from `list`, since the rebuild may have replaced
    // that node.
    EXPECT_EQ(testkit::findByFrameName(arena, "InterfaceUI/TitlePic/RegalStripe2.png").size(), 1u);
}

// Each key of the reply is handled by itself: a missing one leaves its label or list alone and
// does not stop the others.
TEST_F(ArenaFixture, ARankingWithoutItsKeysLeavesTheirPartsAsTheyWere) {
    server.reply("gu!listPvpRank", testkit::Reply::json(R"({"res": 0, "myPoint": 40})"));
    // open() is no use here, as it waits for rows that never come.
    Arena* arena = Arena::create();
    scene->addChild(arena);
    // The points label is the one part this reply fills, so its appearance tells that the reply
    // has been handled.
    ASSERT_TRUE(testkit::waitUntil([&] { return arena->getChildByTag(Arena::kPointsLabelTag) != nullptr; }));
    EXPECT_EQ(textOf(arena, Arena::kPointsLabelTag), "40");
    EXPECT_EQ(textOf(arena, Arena::kChallengesLabelTag), "");
    EXPECT_EQ(arena->getChildByTag(Arena::kListLayerTag), nullptr);
    EXPECT_EQ(arena->ranks()->count(), 0u);
    // Rows that are no dictionaries are left out; the others are listed.
    arena->challengeCallBack(testkit::parseObject(R"({"ranks": [3, {"nickname": "甲", "pvpRanking": 1, "id": 7, "fightAble": 1}]})"));
    // Only the dictionary is kept, and its button gets tag 1 although it came second in the reply.
    ASSERT_EQ(arena->ranks()->count(), 1u);
    EXPECT_NE(challengeButton(arena, 1), nullptr);
    // With an empty ranking the extra-challenge button does nothing.
    arena->challengeCallBack(testkit::parseObject(R"({"ranks": []})"));
    arena->addChallengeNumber(nullptr);
    EXPECT_EQ(confirmBox(), nullptr);
}

// Follows a challenge from the tap to the battle's set-up. The request names the opponent by id
// and rank, the reply brings the deck, and only then are the scene code, the global opponent and
// the challenge count changed.
TEST_F(ArenaFixture, AChallengeHandsTheOpponentsDeckToTheBattleUnderSceneCode13) {
    Arena* arena = open();
    const unsigned long before = listener()->routedCount();
    arena->clickChallengeButton(challengeButton(arena, 2));
    ASSERT_TRUE(routed(before));
    const testkit::RecordedRequest sent = server.last("pvp!challenge");
    EXPECT_EQ(sent.method, "POST");
    // Both values come from the second row of the ranking: its id and its place.
    EXPECT_EQ(sent.body, "opponent=1002&opponentRank=2");
    EXPECT_EQ(currentScene_int, 13);
    ASSERT_NE(handedSetup.get(), nullptr);
    EXPECT_EQ(handedSetup->intForKey("id"), 1002);
    EXPECT_EQ(handedSetup->stringForKey("nickname"), "赤精子");
    EXPECT_EQ(handedSetup->intForKey("level"), 28);
    EXPECT_EQ(handedSetup->intForKey("head"), 2);
    // Checked before the value, because the class of the number is part of what the battle is
    // handed.
    ASSERT_NE(handedSetup->get<eng::Double>("type"), nullptr);
    EXPECT_DOUBLE_EQ(handedSetup->doubleForKey("type"), 70);
    const auto* deck = handedSetup->get<eng::Array>("cards");
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->count(), 3u);
    EXPECT_EQ(deck->at<eng::Dictionary>(2)->intForKey("baseId"), 302);
    EXPECT_EQ(deck->at<eng::Dictionary>(2)->intForKey("hierarchy"), 1);
    // The opponent is also kept in a global, beside the set-up passed through the link.
    ASSERT_NE(enemyInfoGlobal_dic.get(), nullptr);
    EXPECT_EQ(enemyInfoGlobal_dic->intForKey("id"), 1002);
    // One of the five challenges is taken when the battle opens.
    EXPECT_EQ(player()->pvpTimes, 4);
    // The same reply again opens no second battle and takes no second challenge.
    handedSetup.reset();
    // The callback is called directly while no challenge is waiting for an answer, so it must
    // ignore even a complete deck.
    arena->darePlayersCallback(testkit::parseObject(arenatest::fixture("pvp!challenge")));
    EXPECT_EQ(handedSetup.get(), nullptr);
    EXPECT_EQ(player()->pvpTimes, 4);
}

// Three replies succeed without a usable card, the last one is a refusal with a message. In each
// case no battle opens, no challenge is taken and the scene code does not become 13.
TEST_F(ArenaFixture, AChallengeWithoutADeckOrRefusedStaysInTheArena) {
    const struct {
        const char* reply;
    } cases[] = {{R"({"res": 0})"}, {R"({"res": 0, "cards": []})"}, {R"({"res": 0, "cards": [{"level": 3}, 7]})"},
                 {R"({"res": 1, "message": "对手正在被挑战"})"}};
    for (const auto& c : cases) {
        server.reply("pvp!challenge", testkit::Reply::json(c.reply));
        // Removes the arena of the previous case, so that each case starts from a newly opened one
        // with five challenges.
        scene->removeAllChildren();
        Arena* arena = open();
        const unsigned long before = listener()->routedCount();
        // The server's count runs on through the cases, so each case compares with the number it
        // started from.
        const std::size_t asked = server.count("pvp!challenge");
        arena->clickChallengeButton(challengeButton(arena, 1));
        ASSERT_TRUE(testkit::waitUntil([&] { return server.count("pvp!challenge") > asked; })) << c.reply;
        // A successful reply shows as a routed one, a refusal may only show as its message, so
        // either ends the wait. The result is not checked; the lines below decide the case.
        testkit::waitUntil([&] { return listener()->routedCount() > before || says("对手正在被挑战"); });
        EXPECT_EQ(handedSetup.get(), nullptr) << c.reply;
        EXPECT_EQ(player()->pvpTimes, 5) << c.reply;
        EXPECT_NE(currentScene_int, 13) << c.reply;
    }
}

// With no challenges left, the challenge button leads to the same question as the extra-challenge
// button, and nothing is sent until the player confirms.
TEST_F(ArenaFixture, NoChallengesLeftOffersTheBannerInstead) {
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 205, "quantity": 3}])");
    // Scripted before open(), since the arena asks for the ranking when it is opened.
    server.reply("gu!listPvpRank",
                 testkit::Reply::json(R"({"res": 0, "pvpTimes": 0, "myRank": 9, "myPoint": 0, "ranks": [
                     {"nickname": "广成子", "pvpRanking": 1, "id": 1001, "fightAble": 1}]})"));
    Arena* arena = open();
    arena->clickChallengeButton(challengeButton(arena, 1));
    WarnBox* box = confirmBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "您拥有3个杏黄旗,是否使用?");
    EXPECT_EQ(server.count("pvp!challenge"), 0u);
    // Three banners are in the bag, so this is a use and not a purchase.
    EXPECT_FALSE(arena->mustBuy());

    // Using one: the request goes out under SceneCode 4 and its reply comes back to the arena.
    const unsigned long before = listener()->routedCount();
    box->getConfirmItem()->activate();
    // Checked before any waiting: the code has to be set when the request leaves, because the
    // reply is accepted or ignored by it.
    EXPECT_EQ(currentScene_int, 4);
    ASSERT_TRUE(routed(before));
    const testkit::RecordedRequest sent = server.last("treasure!useTreasure");
    // No "consumeGold" here; that field goes along only when the banner is bought.
    EXPECT_EQ(sent.body, "proId=205");
    // Exactly one handler may take the reply, or one banner could be counted twice.
    ASSERT_EQ(listener()->lastRoute().handlers.size(), 1u);
    EXPECT_EQ(listener()->lastRoute().handlers[0], "Arena::addChallengeNumberCallBack");
    // One of the three banners is gone from the bag, and the label follows.
    EXPECT_EQ(bannersHeld(), 2);
    EXPECT_EQ(textOf(arena, Arena::kBannersLabelTag), "2");
    // The count is the reply's 3, not the old 0 plus one: the server's number replaces the local
    // one.
    EXPECT_EQ(player()->pvpTimes, 3);
    EXPECT_EQ(textOf(arena, Arena::kChallengesLabelTag), "3");
    EXPECT_TRUE(says("使用成功,挑战次数+1"));
}

// The cases sit at the edge of the price: 19 gold for 20 is refused, exactly 20 is sent even
// without copper, and 799 copper for 800 is refused although there is gold.
TEST_F(ArenaFixture, BuyingTheBannerChecksTheWalletBeforeAnythingIsSent) {
    const struct {
        const char* mall;
        int gold, copper;
        const char* question;
        const char* refusal;  // empty: the purchase is sent
    } cases[] = {
        {R"([{"goods_id": 205, "price": 20, "unit": 1}])", 19, 5000, "您包裹中没有杏黄旗，是否花费20元宝购买并使用?",
         "您的元宝数量不够,是否前往充值?"},
        {R"([{"goods_id": 205, "price": 20, "unit": 1}])", 20, 0, "您包裹中没有杏黄旗，是否花费20元宝购买并使用?", ""},
        {R"([{"goods_id": 205, "price": 800, "unit": 2}])", 300, 799, "您包裹中没有杏黄旗，是否花费800铜钱购买并使用?",
         "您的铜钱数量不够"},
    };
    Arena* arena = open();
    for (const auto& c : cases) {
        // Mall and wallet change while the arena stays open, so the offer has to be worked out
        // anew at each tap.
        mallGlobal_array = testkit::parseArray(c.mall);
        player()->gold = c.gold;
        player()->copper = c.copper;
        const std::size_t sentBefore = server.count("treasure!useTreasure");
        arena->addChallengeNumber(nullptr);
        WarnBox* box = confirmBox();
        ASSERT_NE(box, nullptr) << c.question;
        EXPECT_EQ(box->getLabel()->getString(), c.question);
        EXPECT_TRUE(arena->mustBuy());
        box->getConfirmItem()->activate();
        // An empty refusal text has '\0' as its first character, which marks the case that goes
        // through to the server.
        if (*c.refusal) {
            EXPECT_TRUE(says(c.refusal)) << c.refusal;
            EXPECT_EQ(server.count("treasure!useTreasure"), sentBefore) << c.refusal;
        } else {
            ASSERT_TRUE(testkit::waitUntil([&] { return server.count("treasure!useTreasure") > sentBefore; }));
            // A purchase adds "consumeGold=1" to the same request that uses a held banner.
            EXPECT_EQ(server.last("treasure!useTreasure").body, "consumeGold=1&proId=205");
        }
        // Closes what this case left open, or the next confirmBox() could return an old box. The
        // boxes are found before the loop starts, so removing them does not disturb it.
        for (WarnBox* open : testkit::findOfType<WarnBox>(testkit::runningScene())) open->removeFromParent();
    }
}

// The gold changes by the reply's "addedGold" alone: 20 + (-20) = 0. Taking off the mall's price
// as well would charge the player twice.
TEST_F(ArenaFixture, ABoughtBannerIsPaidFromTheReplysChange) {
    player()->gold = 20;
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "addedGold": -20, "pvpTimes": 6})"));
    Arena* arena = open();
    const unsigned long before = listener()->routedCount();
    arena->addChallengeNumber(nullptr);
    confirmBox()->getConfirmItem()->activate();
    ASSERT_TRUE(routed(before));
    EXPECT_EQ(player()->gold, 0);
    EXPECT_EQ(player()->pvpTimes, 6);
    EXPECT_EQ(textOf(arena, Arena::kChallengesLabelTag), "6");
    // A second reply without a use of the banner asked for changes nothing.
    arena->addChallengeNumberCallBack(testkit::parseObject(R"({"res": 0, "addedGold": -20, "pvpTimes": 7})"));
    EXPECT_EQ(player()->gold, 0);
    EXPECT_EQ(player()->pvpTimes, 6);
}

// An offer lacking its unit or its price is treated like no offer at all, since neither a question
// nor a wallet check can be made from it.
TEST_F(ArenaFixture, ABannerTheMallDoesNotSellIsRefusedAndNothingIsSent) {
    for (const char* mall : {"[]", R"([{"goods_id": 205, "price": 20}])", R"([{"goods_id": 205, "unit": 1}])"}) {
        mallGlobal_array = testkit::parseArray(mall);
        scene->removeAllChildren();
        Arena* arena = open();
        arena->addChallengeNumber(nullptr);
        // The refusal comes in place of the question, not after a confirmation.
        EXPECT_EQ(confirmBox(), nullptr) << mall;
        EXPECT_TRUE(says("商城暂未出售杏黄旗,无法增加挑战次数")) << mall;
        EXPECT_EQ(server.count("treasure!useTreasure"), 0u) << mall;
    }
}

// The treasure request is shared between screens, and the scene code tells whose reply it is. Here
// the code no longer is the arena's 4 when the reply comes in.
TEST_F(ArenaFixture, ABannerReplyUnderAnotherSceneCodeIsNotTheArenas) {
    player()->userTreasures = testkit::parseArray(R"([{"baseId": 205, "quantity": 3}])");
    Arena* arena = open();
    arena->addChallengeNumber(nullptr);
    confirmBox()->getConfirmItem()->activate();
    // The scene code moved on before the reply arrived (another screen's treasure use).
    currentScene_int = 3;
    // Read after the confirmation, so the test counts on the reply not having been routed by this
    // point.
    const unsigned long before = listener()->routedCount();
    ASSERT_TRUE(routed(before));
    // The reply was routed, yet neither the bag nor the challenge count has moved.
    EXPECT_EQ(bannersHeld(), 3);
    EXPECT_EQ(player()->pvpTimes, 5);
}

TEST_F(ArenaFixture, TheRulesAndTheWayOut) {
    Arena* arena = open();
    arena->clickHelpMenuAfter(nullptr);
    EXPECT_EQ(testkit::findOfType<RuleLayer>(arena).size(), 1u);
    EXPECT_TRUE(says("封神台规则"));
    // The close button is found through its picture, whose parent is the menu item.
    const std::vector<eng::Node*> pictures = testkit::findByFrameName(arena, "InterfaceUI/ControlPic/Close0.png");
    ASSERT_FALSE(pictures.empty());
    auto* close = dynamic_cast<eng::MenuItem*>(pictures.front()->getParent());
    ASSERT_NE(close, nullptr);
    arena->closeButtonAfter(close);
    // Disabled by the first tap, so that a second one cannot open the board map again while the
    // scene changes.
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(boardMapOpened, 1);
    // Once gone, the arena leaves its slot.
    director().replaceScene(eng::Scene::create());
    frames(30);
    // The pool may still hold references to nodes of the old scene; they have to go before the
    // slot can be expected to be empty.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(listener()->registry.arena, nullptr);
}
