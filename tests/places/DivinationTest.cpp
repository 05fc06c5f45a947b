// Divination against the loopback server: the sticks, the gold it needs, each kind of result,
// the god of wealth joining after the attached god has left, and a rule table that lacks the
// god's copper.
#include <gtest/gtest.h>

#include "Map/Divination.h"
#include "Other/Layout.h"
#include "engine/core/Menu.h"
#include "tests/places/PlaceFixture.h"

namespace {

// Sticks are known by their tags 10, 20 and 30, and the chosen tag is also what the request sends
// as its type.
class DivinationTest : public placestest::PlaceFixture {
protected:
    void SetUp() override {
        PlaceFixture::SetUp();
        // Copper for a god of wealth: god 10 takes entry 0 and god 20 entry 1, so god 20 brings
        // 200 here.
        dataGlobal_dic->setObject(testkit::parseArray("[100, 200, 500]"), "wenWangQian");
    }
    Divination* open() { return run<Divination>(Divination::scene()); }
    static eng::MenuItem* stick(Divination* temple, int tag) {
        // Null when no child has the tag or the child is no menu item.
        return dynamic_cast<eng::MenuItem*>(temple->stickMenu()->getChildByTag(tag));
    }
    void draw(Divination* temple, const std::string& reply) {
        // The reply has to be in place before okDivination sends the request. A stick must be
        // chosen and the gold be enough, or nothing is sent to wait for.
        server.reply("city!drawLots", testkit::Reply::json(reply));
        sendAndWait("city!drawLots", [&] { temple->okDivination(nullptr); });
    }
};

TEST_F(DivinationTest, AStickRisesWhenChosenAndAChosenStickStaysWhereItIs) {
    Divination* temple = open();
    ASSERT_NE(temple, nullptr);
    eng::MenuItem* middle = stick(temple, 10);
    eng::MenuItem* right = stick(temple, 20);
    // Kept from before the first choice, as each later position is measured against it.
    const eng::Point rest = middle->getPosition();
    EXPECT_EQ(rest, layout::designPoint(320, 460));
    EXPECT_EQ(stick(temple, 30)->getPosition(), layout::designPoint(130, 460));
    temple->templeTabMenu(middle);
    testkit::advanceSeconds(0.2);
    EXPECT_EQ(middle->getPosition(), rest + eng::Point(0, 50));
    EXPECT_EQ(temple->selectedStick(), 10);
    // A second tap on the chosen stick must neither raise it by another 50 nor lower it.
    temple->templeTabMenu(middle);
    testkit::advanceSeconds(0.2);
    EXPECT_EQ(middle->getPosition(), rest + eng::Point(0, 50));
    EXPECT_TRUE(middle->isSelected());
    // Choosing another stick sends the first back to its resting place, so only one is ever up.
    temple->templeTabMenu(right);
    testkit::advanceSeconds(0.2);
    EXPECT_EQ(middle->getPosition(), rest);
    EXPECT_FALSE(middle->isSelected());
    EXPECT_EQ(temple->selectedStick(), 20);
}

TEST_F(DivinationTest, ADrawNeedsAStickAndTwentyGold) {
    Divination* temple = open();
    temple->okDivination(nullptr);
    EXPECT_EQ(popText(), "请先选择一支签");
    closeBoxes();
    temple->templeTabMenu(stick(temple, 30));
    // One below the 20 gold of a draw; the request count of 0 shows that the client refuses by
    // itself.
    player()->gold = 19;
    temple->okDivination(nullptr);
    EXPECT_EQ(warnText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("city!drawLots"), 0u);
    closeBoxes();

    player()->gold = 20;
    // Result 4 is the stick that wins nothing. Exactly 20 gold is enough and leaves 0.
    draw(temple, R"({"res": 0, "result": 4, "addedGold": -20})");
    EXPECT_EQ(server.last("city!drawLots").body, "type=30");
    EXPECT_EQ(player()->gold, 0);
    EXPECT_TRUE(temple->drawn());
    EXPECT_EQ(popText(), "您抽中了下签,什么都没有得到");
    // Long enough for the box of a good stick, which presses its own button within 2.5 s, so this
    // one would have closed too if it did the same.
    testkit::advanceSeconds(3);  // the box waits for its button
    EXPECT_EQ(popText(), "您抽中了下签,什么都没有得到");
    closeBoxes();
    // Refilled so that the second refusal comes from the draw already made and not from missing
    // gold.
    player()->gold = 100;
    temple->okDivination(nullptr);
    EXPECT_EQ(popText(), "一次只能抽一签,您已经抽过了");
    EXPECT_EQ(server.count("city!drawLots"), 1u);
}

TEST_F(DivinationTest, AMiddleStickReturnsTheGoldAndLeadsBackToTheBoard) {
    Divination* temple = open();
    temple->templeTabMenu(stick(temple, 10));
    player()->gold = 50;
    // Result 3 with an amount of 0: the gold stays at 50, so the client takes no price by itself
    // and follows the reply.
    draw(temple, R"({"res": 0, "result": 3, "addedGold": 0})");
    EXPECT_EQ(player()->gold, 50);
    EXPECT_EQ(popText(), "您抽中了中签,什么都没有得到,元宝被退回");
    ASSERT_TRUE(pressPopBox());
    EXPECT_TRUE(backOnMap());
}

TEST_F(DivinationTest, TheBestStickShowsItsPrizeOnceInTheRewardPopup) {
    Divination* temple = open();
    temple->templeTabMenu(stick(temple, 20));
    player()->gold = 30;
    draw(temple, R"({"res": 0, "result": 1, "card": 2, "addedGold": -20})");
    EXPECT_EQ(player()->gold, 10);
    // The prize's name appears on the temple's own screen as well as in the popup.
    EXPECT_FALSE(testkit::findByText(temple, "杨戬").empty());
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(testkit::findByText(popup, "      恭喜您抽中了上上签!").empty());
    EXPECT_EQ(popup->getCells()->count(), 1u);  // the card alone: the price is not a gain
    ASSERT_TRUE(closeRewardPopup());
    testkit::advanceSeconds(5);  // the new card's presentation, if any, then the board
    // 30 - 20 = 10, read a second time after the popup has closed: closing it must not book the
    // reply again.
    EXPECT_EQ(player()->gold, 10);
}

TEST_F(DivinationTest, AGoodStickWithAGodOfWealthSeesTheAttachedGodOffFirst) {
    Divination* temple = open();
    temple->templeTabMenu(stick(temple, 10));
    player()->gold = 20;
    player()->copper = 1000;
    // Another god is already attached, so the new one has to wait until this one has left.
    player()->god = 30;
    draw(temple, R"({"res": 0, "result": 2, "attachGod": 20, "addedGold": -20})");
    // The drawn god is kept on the screen while the player still has god 30; the two change places
    // only through the boxes below.
    EXPECT_EQ(temple->drawnGod(), 20);
    EXPECT_FALSE(testkit::findByText(temple, "大财神").empty());
    EXPECT_EQ(popText(), "      恭喜您抽中了上签");
    testkit::advanceSeconds(2.5);  // the box presses its own button: the attached god leaves
    // Between the two boxes the player has no god at all.
    EXPECT_EQ(player()->god, 0);
    EXPECT_NE(popText().find("离去"), std::string::npos);
    testkit::advanceSeconds(2.5);  // the farewell closes: the god of wealth joins with entry 1
    EXPECT_EQ(player()->god, 20);
    // The god of wealth brings entry 1 of the table: 1000 + 200.
    EXPECT_EQ(player()->copper, 1200);
    EXPECT_EQ(shownOf<GainBoxLayer>().size(), 1u);
    ASSERT_TRUE(closeRewardPopup());
    EXPECT_TRUE(backOnMap());
}

TEST_F(DivinationTest, ARuleTableWithoutTheGodsCopperBringsNoGod) {
    // Replaces the table from SetUp with one that has entry 0 only, so god 20 finds no entry 1.
    dataGlobal_dic->setObject(testkit::parseArray("[100]"), "wenWangQian");
    Divination* temple = open();
    temple->templeTabMenu(stick(temple, 10));
    player()->gold = 20;
    player()->copper = 1000;
    draw(temple, R"({"res": 0, "result": 2, "attachGod": 20, "addedGold": -20})");
    testkit::advanceSeconds(2.5);
    EXPECT_TRUE(logged("wenWangQian"));
    // God and copper go together: without the amount neither is given, and the visit still ends on
    // the board instead of stopping halfway.
    EXPECT_EQ(player()->god, 0);
    EXPECT_EQ(player()->copper, 1000);
    EXPECT_TRUE(backOnMap());

    // The small god takes entry 0, which the short table holds.
    EXPECT_EQ(Divination::prizeName(*testkit::parseObject(R"({"attachGod": 10})"), nullptr, nullptr), "小财神");
    int copper = 0;
    // The return value says whether the table has an entry for the god; the amount comes back
    // through the pointer.
    EXPECT_TRUE(Divination::godCopper(10, dataGlobal_dic.get(), &copper));
    EXPECT_EQ(copper, 100);
    EXPECT_FALSE(Divination::godCopper(20, dataGlobal_dic.get(), &copper));
}

TEST_F(DivinationTest, AReplyWithoutAResultIsIgnored) {
    Divination* temple = open();
    temple->templeTabMenu(stick(temple, 10));
    player()->gold = 20;
    // The reply succeeds but names no result, so the whole of it is dropped, its price included:
    // the gold stays at 20 and the draw does not count as made.
    draw(temple, R"({"res": 0, "addedGold": -20})");
    EXPECT_FALSE(temple->drawn());
    EXPECT_EQ(player()->gold, 20);
}

}  // namespace
