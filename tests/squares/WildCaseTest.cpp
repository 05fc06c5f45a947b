// The wild-monster encounter: its cards and goal, the fight into the battle, the paid retry
// counting 1, 2 and 3 sobering items against the loopback server, the copper test, flight,
// the deck editor, and the map entered again after a lost fight.
#include <gtest/gtest.h>

#include "Frame/UserInfo.h"
#include "Map/WildCaseRetry.h"
#include "engine/core/MenuItem.h"
#include "tests/squares/SquareFixture.h"

namespace {

// The encounter's randomGoal counts from 1 in this list: 2 shows the second string, and 7 lies
// outside it.
const char* const kGoals = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>三回合内获胜</string><string>无卡牌阵亡</string></array></plist>)";

// Replaces the links to the battle and the deck editor with recorders, so a test can count what
// would have opened without running a battle.
class WildCaseTest : public squaretest::SquareFixture {
protected:
    void SetUp() override {
        SquareFixture::SetUp();
        dirs.writeResource("battle/BoxPic/target.plist", kGoals);
        // Comes after the base setup and before any meet(), since arrive() works on the open map.
        // A failed assertion here ends SetUp, and the test body is then skipped.
        ASSERT_NE(openHud(), nullptr);
        // defaultDeck counts from 1, so 1 chooses the first list, with cards 1 and 2; the other
        // four decks are empty.
        player()->decks.reset(testkit::parseArray("[[1, 2], [], [], [], []]"));
        player()->defaultDeck = 1;
        player()->xjzUseTimes = 0;
        // Goods 170 is the sobering item at 30 apiece. Goods 20 stands before it with another
        // price and unit, so taking the first entry instead of matching goods_id would give wrong
        // texts.
        mallGlobal_array = testkit::parseArray(R"([{"goods_id": 20, "price": 9, "unit": 2},
                                                   {"goods_id": 170, "price": 30, "unit": 1}])");
        listener()->links.battleScene = [this](eng::Dictionary* setup) {
            battleSetups.push_back(setup ? setup->intForKey("type") : -1);
            // The encounter's scene stays, so that it can be asked again.
            return static_cast<eng::Scene*>(nullptr);
        };
        listener()->links.cardPackageScene = [this] {
            ++deckEditors;
            return eng::Scene::create();
        };
    }
    // The argument merely chooses the square: the default goes to 3012, which has type 110 in the
    // table, and another value goes to 3013, type 150. The result is null if an earlier encounter
    // is still open, so remove that one first.
    WildCase* meet(int squareType = 130) {
        arrive(squareType == 130 ? 3012 : 3013,
               R"({"cards": [{"baseId": 1, "level": 3}, {"baseId": 2, "level": 4, "hierarchy": 1}, {"baseId": 3, "level": 1}],
                   "level": 5, "randomGoal": 2})");
        advance(0.3f);  // the opening
        return theOne<WildCase>();
    }
    void hold(int sobering) {
        player()->userTreasures.reset(eng::Array::create());
        if (sobering >= 0) listener()->gainProps(WildCaseRetry::kSoberingItem, sobering);
        // An entry with quantity 0 is a different case from no entry: the box says 当前拥有0个 for the
        // one and 当前没有 for the other. The array was new, so the item's entry is at index 0.
        if (sobering == 0) player()->userTreasures->at<eng::Dictionary>(0)->setDouble(0, "quantity");
    }
    // Two boxes also give "(no box)", so a comparison fails with readable text in either case.
    std::string warnText() const {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        return boxes.size() == 1 ? boxes.front()->getLabel()->getString() : std::string("(no box)");
    }

    // One element for each battle opened, holding the set-up's type, or -1 for a null set-up; its
    // size is therefore the number of fights.
    std::vector<int> battleSetups;
    int deckEditors = 0;
};

TEST_F(WildCaseTest, TheEncounterShowsTheMonstersCardsInTwoRowsAndTheGoal) {
    WildCase* encounter = meet();
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(encounter->monsterCards()->count(), 3u);
    EXPECT_TRUE(encounter->fightButton->isVisible());
    EXPECT_FALSE(encounter->fightAgainButton->isVisible());
    EXPECT_FALSE(testkit::findByText(encounter, "无卡牌阵亡").empty());
    EXPECT_FALSE(testkit::findByText(encounter, "x2").empty());
    EXPECT_EQ(listener()->registry.wildCase, encounter);
    // Five cards: columns 0, 0, 1, 1, 2 (top, bottom, ...) in 502; nine need 632.
    const float expected[][2] = {{0, 207}, {0, 16}, {126, 207}, {126, 16}, {253, 207}};
    // cardSpot counts from 1 and the table from 0. Column 2 lies at 253, not at twice 126, so the
    // spots cannot be made by adding 126 for each column.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FLOAT_EQ(WildCase::cardSpot(n).x, expected[n - 1][0]) << n;
        EXPECT_FLOAT_EQ(WildCase::cardSpot(n).y, expected[n - 1][1]) << n;
    }
    EXPECT_FLOAT_EQ(WildCase::contentWidth(5), 502);
    EXPECT_FLOAT_EQ(WildCase::contentWidth(9), 632);
}

TEST_F(WildCaseTest, AGoalOutsideTheListShowsNoGoal) {
    // Calls arrive() itself because meet() sends a valid goal. The bad number must not stop the
    // encounter from opening; it is left out of the texts and named in the log.
    arrive(3012, R"({"cards": [{"baseId": 1, "level": 3}], "level": 5, "randomGoal": 7})");
    WildCase* encounter = theOne<WildCase>();
    ASSERT_NE(encounter, nullptr);
    EXPECT_TRUE(testkit::findByText(encounter, "三回合内获胜").empty());
    EXPECT_TRUE(testkit::findByText(encounter, "无卡牌阵亡").empty());
    EXPECT_TRUE(logged("目标 7"));
}

TEST_F(WildCaseTest, FightingOpensTheBattleOfTheSetUpUnlessTheDeckIsEmpty) {
    WildCase* encounter = meet();
    player()->decks.reset(testkit::parseArray("[[], [], [], [], []]"));
    encounter->selectFace(encounter->fightButton);
    EXPECT_TRUE(popBoxSays(WildCase::kEmptyDeckText));
    EXPECT_TRUE(battleSetups.empty());
    // A refused fight leaves the button usable, so the player can fill the deck and try again; an
    // accepted one disables it, as checked below.
    EXPECT_TRUE(encounter->fightButton->isEnabled());

    for (PopBox* box : shownOf<PopBox>()) box->removeFromParent();
    player()->decks.reset(testkit::parseArray("[[1], [], [], [], []]"));
    testkit::tapNode(encounter->fightButton);
    // Comparing the whole list also proves that the refused attempt added nothing and the tap
    // opened exactly one battle.
    EXPECT_EQ(battleSetups, std::vector<int>{10});  // square type 110
    EXPECT_FALSE(encounter->fightButton->isEnabled());
    EXPECT_EQ(currentScene_int, 12);
}

TEST_F(WildCaseTest, EachPaidRetryOfAnEncounterTakesOneItemMoreThanTheLast) {
    // Ten cover all three retries, which take 1 + 2 + 3 = 6 and leave the 4 checked at the end, so
    // no pass needs an extra payment.
    hold(10);
    WildCase* encounter = meet();
    battleStatus_int = 3;
    server.reply("treasure!useTreasure", testkit::Reply::json(R"({"res": 0, "useNum": 1})"));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        server.enqueue("treasure!useTreasure",
                       testkit::Reply::json(std::string(R"({"res": 0, "useNum": )") + std::to_string(n) + "}"));
        encounter->selectFaceAgain(nullptr);
        // Read before confirming, because the box quotes the stock before payment: 10, 9 and 7 in
        // the three passes.
        const int held = WildCaseRetry::heldQuantity(player()->userTreasures.get(), 170);
        EXPECT_EQ(warnText(), "此次场战斗第" + std::to_string(n) + "次使用醒酒毡,需消耗" + std::to_string(n) +
                                  "个当前拥有" + std::to_string(held) + "个醒酒毡");
        EXPECT_FALSE(encounter->needsExtra);
        // Taken before the tap, so the wait below looks for a reply routed after this point and
        // not for one from an earlier pass.
        const unsigned long before = listener()->routedCount();
        ASSERT_TRUE(confirm());
        EXPECT_TRUE(shownOf<WarnBox>().empty());
        // Checked between the tap and the reply: the value becomes 12 only when the reply has been
        // handled and the battle opened.
        EXPECT_EQ(currentScene_int, 2);
        waitForRoute("treasure!useTreasure", before);
        EXPECT_EQ(listener()->lastRoute().handlers, std::vector<std::string>{"WildCase::buyXJZCallBack"});
        // The request names the item but no amount, so the n items that leave the stock are not
        // spelled out to the server.
        EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=170");
        EXPECT_EQ(player()->xjzUseTimes, n);
        EXPECT_EQ(WildCaseRetry::heldQuantity(player()->userTreasures.get(), 170), held - n);
        EXPECT_EQ(static_cast<int>(battleSetups.size()), n);
        EXPECT_EQ(currentScene_int, 12);
    }
    EXPECT_EQ(WildCaseRetry::heldQuantity(player()->userTreasures.get(), 170), 4);
}

TEST_F(WildCaseTest, MissingItemsArePricedFromTheMallAndCountedAt5000CopperEach) {
    WildCase* encounter = meet();
    // The need is uses + 1 and the extra is (need - held) x 30. Row one: 2 - 1 = 1 missing, 30.
    // Row two: 1 missing, 30. Row three: 3 - 0 = 3 missing, 90. The row without an entry also ends
    // its text with a full stop.
    const struct {
        int held;  // -1: no entry
        int uses;
        const char* text;
    } rows[] = {
        {1, 1, "此次场战斗第2次使用醒酒毡,需消耗2个当前拥有1个醒酒毡,需额外30元宝"},
        {-1, 0, "此次场战斗第1次使用醒酒毡,需消耗1个当前没有醒酒毡,需额外30元宝。"},
        {0, 2, "此次场战斗第3次使用醒酒毡,需消耗3个当前拥有0个醒酒毡,需额外90元宝"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        hold(row.held);
        player()->xjzUseTimes = row.uses;
        encounter->selectFaceAgain(nullptr);
        EXPECT_EQ(warnText(), row.text);
        EXPECT_TRUE(encounter->needsExtra);
        // warnText() needs exactly one box, so this one must go before the next row opens its own.
        for (WarnBox* box : shownOf<WarnBox>()) box->removeFromParent();
    }
    // Holding 1 at the second retry: 4999 copper is refused and nothing goes out; 5000 is enough.
    hold(1);
    player()->xjzUseTimes = 1;
    // The quoted extra and the copper test are separate sums: one missing item reads 30元宝 in the
    // box and asks for 5000 copper, whatever price the mall lists.
    player()->copper = 4999;
    encounter->selectFaceAgain(nullptr);
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(popBoxSays(WildCase::kNoCopperText));
    EXPECT_EQ(shownOf<WarnBox>().size(), 1u);  // the box stays open
    EXPECT_EQ(server.count("treasure!useTreasure"), 0u);
    EXPECT_FALSE(WildCaseRetry::copperCovers(1, 1, 4999));
    EXPECT_TRUE(WildCaseRetry::copperCovers(1, 1, 5000));

    // Without the mall's entry the extra is 0 and has no unit word.
    mallGlobal_array.reset(eng::Array::create());
    // The refused box and the old encounter are both still open, and meet() and warnText() each
    // need theirs to be the single one.
    removeAll();
    encounter = meet();
    hold(-1);
    player()->xjzUseTimes = 0;
    encounter->selectFaceAgain(nullptr);
    EXPECT_EQ(warnText(), "此次场战斗第1次使用醒酒毡,需消耗1个当前没有醒酒毡,需额外0。");
}

TEST_F(WildCaseTest, FleeingClearsTheSetUpAndTheDeckEditorKeepsIt) {
    WildCase* encounter = meet();
    const std::size_t sent = server.requests().size();
    testkit::tapNode(encounter->fleeButton);
    EXPECT_TRUE(shownOf<WildCase>().empty());
    EXPECT_TRUE(enemyInfoGlobal_dic->empty());
    EXPECT_EQ(battleStatus_int, 0);
    EXPECT_EQ(server.requests().size(), sent);  // nothing is sent
    frames(2);

    encounter = meet();
    // Unlike flight, this keeps the set-up filled and leaves battleStatus_int at 1, not 0.
    encounter->toFSB(nullptr);
    EXPECT_EQ(deckEditors, 1);
    EXPECT_EQ(battleStatus_int, 1);
    EXPECT_EQ(currentScene_int, 12);
    EXPECT_FALSE(enemyInfoGlobal_dic->empty());
}

TEST_F(WildCaseTest, TheMapEnteredAgainAfterALostFightReopensTheEncounterWithoutItsOpening) {
    // Called for the set-up it leaves in the globals; the encounter itself goes with its scene
    // when the director is started afresh.
    meet();
    // No battle runs here, so the state a lost fight leaves behind is set by hand.
    battleStatus_int = 3;
    currentScene_int = 12;
    scene = startFreshDirector();
    MainMapLayer* again = openMap();
    ASSERT_NE(again, nullptr);
    WildCase* encounter = theOne<WildCase>();
    ASSERT_NE(encounter, nullptr);
    EXPECT_FALSE(encounter->opensAnimated);
    EXPECT_FALSE(encounter->fightButton->isVisible());
    EXPECT_TRUE(encounter->fightAgainButton->isVisible());

    // After a won fight it does not.
    battleStatus_int = 2;
    // The fresh director also drops the encounter reopened above, so an empty list proves that
    // entering the map did not open another.
    scene = startFreshDirector();
    openMap();
    EXPECT_TRUE(shownOf<WildCase>().empty());
}

}  // namespace
