// The item bag on the loopback server: built once after the scene switch, its tabs, pages and
// selection, the discard of a specialty, and treasures used from it with their item costs,
// the in-use list they change and the chests.
#include <gtest/gtest.h>

#include "Frame/ReplyRoutes.h"
#include "Map/MapSpecialty.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "engine/core/Menu.h"
#include "engine/ui/LabelTTF.h"
#include "tests/treasures/TreasureFixture.h"

namespace {

// Each test gives the player treasures, specialties or cards, opens the bag, presses tabs, cells
// and the use button, and checks the bag together with the player's state, which must change in
// step. The bag fills its lists only when the deferred set-up runs, so openBag runs it before a
// test looks for cells. The tabs share one selection and one use handler, whose effect depends on
// the open tab: use a treasure, discard a specialty or show a card. Requests are answered by the
// loopback server, except where a test hands a reply straight to the listener.
class ItemBagTest : public treasuretest::TreasureFixture {
protected:
    void SetUp() override {
        TreasureFixture::SetUp();
        productGlobal_array = testkit::parseArray(R"([{"id": 10, "name": "丝绸", "comment": "西岐的丝绸", "price": 500},
            {"id": 20, "name": "海盐", "comment": "东鲁的海盐", "price": 300}])");
    }
    // The table is a global and would outlive the test, so it is released here.
    void TearDown() override {
        productGlobal_array.reset();
        TreasureFixture::TearDown();
    }
    // The bag on the running scene, its lists built as after the scene switch.
    MapSpecialty* openBag() {
        // The bag joins the scene before the deferred set-up runs, in the order of a real scene
        // switch. Null means that create failed, so callers check before use.
        MapSpecialty* bag = MapSpecialty::create();
        if (!bag) return nullptr;
        scene->addChild(bag);
        listener()->routes().runDeferredSetUp();
        return bag;
    }
    // The tag depends on the tab: the treasure's id on tab 1 and 2, the position from 1 on tab 3,
    // the card's or stone's baseId on tab 4. A missing cell gives null, which some tests expect.
    static PropsBox* cell(MapSpecialty* bag, int tab, int nodeTag) {
        return dynamic_cast<PropsBox*>(bag->tabLayer(tab)->getChildByTag(nodeTag));
    }
    // Does nothing when the cell is missing; the test then fails at its next check of the
    // selection or text.
    static void press(MapSpecialty* bag, int tab, int nodeTag) {
        if (PropsBox* c = cell(bag, tab, nodeTag)) c->menuItem->activate();
    }
    // Finds the tab by its unselected picture, whose parent is the menu item. The picture has to
    // be in the bag, since front() needs at least one match.
    static void pressTab(MapSpecialty* bag, int tab) {
        eng::Node* item = testkit::findByFrameName(bag, "InterfaceUI/TitlePic/PropsMenu" + std::to_string(tab) + "0.png")
                              .front()
                              ->getParent();
        if (auto* menuItem = dynamic_cast<eng::MenuItem*>(item)) menuItem->activate();
    }
    static void pressUse(MapSpecialty* bag) { bag->useButtons(nullptr); }
};

TEST_F(ItemBagTest, TheBagBuildsItsListsOnceAfterTheSceneSwitch) {
    own(10, 2);
    own(210, 1);
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(listener()->registry.mapSpecialty, bag);
    EXPECT_TRUE(bag->initPropsInfoDone());
    MyScrollView* view = bag->scrollView();
    ASSERT_NE(view, nullptr);
    // A second run must find nothing left to do. A rebuild would show as a new scroll view.
    listener()->routes().runDeferredSetUp();
    EXPECT_EQ(bag->scrollView(), view) << "built once";
    EXPECT_EQ(bag->list(1)->count(), 1u);
    EXPECT_EQ(bag->list(2)->count(), 1u);
    EXPECT_EQ(bag->descriptionLabel()->getString(), "\t请选择法宝");
    // A battle treasure is refused out of battle.
    pressTab(bag, 2);
    press(bag, 2, 210);
    pressUse(bag);
    EXPECT_TRUE(shown("不处于战斗状态无法使用战斗法宝!"));
}

TEST_F(ItemBagTest, TenTreasuresMakeTwoPagesThatSnap) {
    // Ten different treasures are one more than a page holds, so 130, the last one, is alone on
    // the second page.
    for (int id : {10, 20, 30, 60, 70, 80, 90, 110, 120, 130}) own(id, 1);
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    PropsBox* tenth = cell(bag, 1, 130);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->getPosition(), eng::Point(504, 370));
    MyScrollView* view = bag->scrollView();
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_FLOAT_EQ(bag->tabLayer(1)->getContentSize().width, 980);
    // A drag of 31 points moves a page on; back by 31 returns; by 30 stays.
    view->setContentOffset(eng::Point(-31, 0));
    // The handler that ends a drag is called by hand after the offset is set. The view then moves
    // to its page over a short time, hence the advance before its offset is read.
    bag->scrollViewMoveOver(view);
    advance(0.2);
    EXPECT_FLOAT_EQ(bag->pageOffset(), -490);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -490);
    view->setContentOffset(eng::Point(-460, 0));
    bag->scrollViewMoveOver(view);
    advance(0.2);
    EXPECT_FLOAT_EQ(bag->pageOffset(), -490);
    view->setContentOffset(eng::Point(-459, 0));
    bag->scrollViewMoveOver(view);
    advance(0.2);
    EXPECT_FLOAT_EQ(bag->pageOffset(), 0);
    // Nine or fewer leave scrolling off.
    player()->userTreasures->removeObjectAtIndex(0);
    // Taking an entry out of the player's list does not tell the bag, so the lists are rebuilt by
    // hand.
    bag->initPropsInfo();
    EXPECT_FALSE(bag->scrollView()->isTouchEnabled());
}

// Silk is carried twice around the salt, so the test can tell a discard by position from one by
// kind, and sees that just one cell goes.
TEST_F(ItemBagTest, DiscardingTheSecondSpecialtyRemovesThatCellAndOneUnit) {
    player()->specials.reset(testkit::parseArray("[10, 20, 10]"));
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    pressTab(bag, 3);
    EXPECT_EQ(bag->currentTab(), 3);
    EXPECT_FALSE(bag->getChildByTag(MapSpecialty::kButtonMenuTag)->getChildByTag(MapSpecialty::kUseTag)->isVisible());
    EXPECT_TRUE(bag->getChildByTag(MapSpecialty::kButtonMenuTag)->getChildByTag(MapSpecialty::kDiscardTag)->isVisible());
    EXPECT_FLOAT_EQ(bag->descriptionLabel()->getFontSize(), 22);
    pressUse(bag);
    EXPECT_TRUE(shown("请先选择特产"));
    // On this tab 2 is a position, not an id: the second entry of [10, 20, 10], which is specialty
    // 20.
    press(bag, 3, 2);
    EXPECT_EQ(bag->selection(), 2);
    EXPECT_EQ(bag->selectedSpecialty(), 20);
    EXPECT_EQ(bag->descriptionLabel()->getString(), "东鲁的海盐");
    // Pressing it again keeps it selected.
    press(bag, 3, 2);
    EXPECT_EQ(bag->selection(), 2);
    EXPECT_TRUE(cell(bag, 3, 2)->menuItem->isSelected());
    pressUse(bag);
    EXPECT_EQ(confirmText(), "确定要丢弃此特产吗?");
    // The press is passed in as a function because it is what sends the request that this reply
    // answers.
    answered("special!discardSpecial", R"({"res": 0})", [&] { confirm(); });
    EXPECT_EQ(server.last("special!discardSpecial").body, "specialId=20");
    std::vector<int> left;
    for (const auto& object : *player()->specials) left.push_back(eng::readInt(object.get()));
    EXPECT_EQ(left, (std::vector<int>{10, 10}));
    EXPECT_EQ(bag->list(3)->count(), 2u);
    // Later cells move up after a discard, so a kept position would point at another specialty.
    // The selection is cleared instead.
    EXPECT_EQ(bag->selection(), 0);
    EXPECT_EQ(bag->descriptionLabel()->getString(), "\t请选择特产");
}

TEST_F(ItemBagTest, TheDemandReplyShowsTheCitiesOfTheSelectedSpecialty) {
    player()->specials.reset(testkit::parseArray("[10]"));
    posGlobal_array = testkit::parseArray(R"([{"id": "2026", "name": "西岐", "country": "10"}])");
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    pressTab(bag, 3);
    press(bag, 3, 1);
    // The reply goes straight to the listener, without a request. City 2026 is looked up in
    // posGlobal_array for its name, and the number there has to match the id held as text.
    listener()->responseDicCallback("special!listSpecialCities",
                                    testkit::parseObject(R"({"specialCities": [{"id": 10, "cities": [2026]}]})"));
    EXPECT_EQ(bag->descriptionLabel()->getString(), "需求城市:西岐(西岐),");
    // A reply without the list of cities counts as a failure: the box appears and the description
    // is replaced, so the old cities do not stay on show.
    listener()->responseDicCallback("special!listSpecialCities", testkit::parseObject("{}"));
    EXPECT_TRUE(shown("网络异常,请重新操作"));
    EXPECT_EQ(bag->descriptionLabel()->getString(), "网络异常,无法获取到此特产的需求城市,请重新操作");
}

TEST_F(ItemBagTest, TheSpiritStonesOpenTheCardScreenAndFollowItsChanges) {
    std::string cards = "[";
    // Twelve cards with stones, together with the universal stone 820 that comes first, make 13
    // cells. Card 10 is therefore the 11th.
    for (int id = 1; id <= 12; ++id) cards += (id > 1 ? "," : "") + std::string(R"({"baseId": )") + std::to_string(id) +
                                               R"(, "soul": 3, "level": 4, "hierarchy": 1, "experience": 9})";
    player()->cards.reset(testkit::parseArray(cards + "]"));
    player()->universalSouls.reset(testkit::parseArray(R"([{"baseId": 820, "quantity": 2}])"));
    int opened = 0, openedLevel = 0;
    // Stands in for the card screen: it notes what it was asked to open and returns null, so no
    // screen is built.
    listener()->links.cardsIntroduce = [&](int baseId, int level, int, int, int, bool fromDeck, int, bool) -> eng::Node* {
        opened = baseId;
        openedLevel = level;
        EXPECT_TRUE(fromDeck);
        return nullptr;
    };
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    pressTab(bag, 4);
    EXPECT_TRUE(bag->getChildByTag(MapSpecialty::kButtonMenuTag)->getChildByTag(MapSpecialty::kDetailTag)->isVisible());
    // The universal stone belongs to no card, so using it shows a text and opens nothing.
    press(bag, 4, 820);
    pressUse(bag);
    EXPECT_TRUE(shown("此物聚集了天地之灵气,让人爱不释手"));
    // The 11th cell (card 10) on the second page opens its card's screen.
    press(bag, 4, 10);
    pressUse(bag);
    EXPECT_EQ(opened, 10);
    EXPECT_EQ(openedLevel, 4);
    // The card screen changed the souls: the list follows and keeps the card selected on its page.
    player()->cards->at<eng::Dictionary>(0)->setDouble(0, "soul");
    listener()->links.itemBagSoulsChanged(bag);
    EXPECT_EQ(bag->list(4)->count(), 12u);
    EXPECT_EQ(bag->selection(), 10);
    // The test made no drag; the offset follows from where the selected card stands.
    EXPECT_FLOAT_EQ(bag->pageOffset(), -490);
    EXPECT_FLOAT_EQ(bag->scrollView()->getContentOffset().x, -490);
    // A card whose stones are gone: the selection clears and the view stays where it was.
    player()->cards->at<eng::Dictionary>(9)->setDouble(0, "soul");
    listener()->links.itemBagSoulsChanged(bag);
    EXPECT_EQ(bag->selection(), 0);
    EXPECT_FLOAT_EQ(bag->pageOffset(), -490);
}

TEST_F(ItemBagTest, TreasuresUsedFromTheBagChangeTheInUseList) {
    // A use either adds or replaces. Treasure 10 used twice gives 400, and 30 with 2 steps left
    // goes to 5. Treasure 150 takes the place of 130 and its 4 remaining steps are lost, while 130
    // on top of itself makes 7 + 10 = 17. The last number is the dice choice expected afterwards,
    // starting from 1.
    const struct {
        int treasure;
        int before, beforeSteps;
        int uses;
        const char* after;
        int dice;
    } cases[] = {
        {10, 0, 0, 2, "10:400", 1},
        {30, 30, 2, 1, "30:5", 1},
        {150, 130, 4, 1, "150:10", 2},
        {130, 130, 7, 1, "130:17", 3},
    };
    for (const auto& c : cases) {
        // A new director for each case drops the bag and boxes of the case before, which the text
        // and box searches would otherwise find again.
        scene = startFreshDirector();
        player()->usedTreasures->removeAllObjects();
        player()->userTreasures->removeAllObjects();
        selectDice_int = 1;
        if (c.before) inUse(c.before, c.beforeSteps);
        // One more than will be used, so the cell is still there at the end to show its count of
        // 1.
        own(c.treasure, c.uses + 1);
        MapSpecialty* bag = openBag();
        ASSERT_NE(bag, nullptr);
        for (int k = 0; k < c.uses; ++k) {
            press(bag, 1, c.treasure);
            pressUse(bag);
            EXPECT_EQ(confirmText(), "确定要使用吗?");
            answered("treasure!useTreasure", R"({"res": 0})", [&] { confirm(); });
            EXPECT_EQ(server.last("treasure!useTreasure").body, "proId=" + std::to_string(c.treasure));
            EXPECT_EQ(currentScene_int, 3);
        }
        EXPECT_EQ(inUseText(), c.after) << c.treasure;
        EXPECT_EQ(selectDice_int, c.dice) << c.treasure;
        EXPECT_EQ(held(c.treasure), 1);
        EXPECT_EQ(cell(bag, 1, c.treasure)->count, 1);
        EXPECT_TRUE(shown("使用成功!"));
    }
}

TEST_F(ItemBagTest, TheJadeQilinCostsMoreEachTimeAndItsGoldIsPaidOnce) {
    own(80, 1);
    player()->yqlUseTimes = 2;  // the third refill takes 2
    // The refill needs two and one is held, so the missing one costs 50 gold; 40 is too little.
    player()->gold = 40;
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    press(bag, 1, 80);
    pressUse(bag);
    EXPECT_EQ(confirmText(), "今日第3次使用玉麒麟,需消耗2个\n当前拥有1个玉麒麟,需额外50元宝。");
    EXPECT_EQ(useingPropId_int, 80);
    confirm();
    EXPECT_EQ(confirmText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("treasure!useTreasure"), 0u);
    cancel();
    // The first question is still open once the recharge box is cancelled. Confirming it again
    // checks the gold anew, so the treasure need not be pressed a second time.
    player()->gold = 100;
    const int vigour = player()->dices;
    answered("treasure!useTreasure", R"({"res": 0, "addedGold": -50, "addedDices": 20, "useNum": 1})",
             [&] { confirm(); });
    // 100 less 50; a second payment would leave 0.
    EXPECT_EQ(player()->gold, 50) << "paid once, not again by the reward popup";
    EXPECT_EQ(player()->dices, vigour + 20);
    // The reply's useNum is added to the 2 earlier uses.
    EXPECT_EQ(player()->yqlUseTimes, 3);
    EXPECT_EQ(held(80), 0);
    EXPECT_EQ(useingPropId_int, 0);
    EXPECT_EQ(bag->list(1)->count(), 0u) << "the last one leaves the list";
    EXPECT_FALSE(testkit::findOfType<GainBoxLayer>(bag).empty());
}

TEST_F(ItemBagTest, OpeningTheLastChestClearsTheSelectionAndOneOfSeveralKeepsIt) {
    own(510, 2);
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    press(bag, 1, 510);
    // Pressing use sends the request by itself, so there is no confirm in the function passed in.
    answered("treasure!useTreasure", R"({"res": 0, "treasures": [{"id": 10, "num": 1}]})", [&] { pressUse(bag); });
    EXPECT_EQ(confirmBox(), nullptr) << "a chest opens without a question";
    EXPECT_EQ(held(510), 1);
    EXPECT_EQ(held(10), 1);
    // One chest is left, so it stays selected and the next press of use can open it without
    // choosing it again.
    EXPECT_EQ(bag->selection(), 510);
    EXPECT_TRUE(cell(bag, 1, 510)->menuItem->isSelected());
    EXPECT_FALSE(testkit::findOfType<GainBoxLayer>(bag).empty());
    // This reply holds no treasures, yet the chest is still used up. With the last one gone its
    // cell leaves the list, and the selection must go with it.
    answered("treasure!useTreasure", R"({"res": 0})", [&] { pressUse(bag); });
    EXPECT_EQ(held(510), 0);
    EXPECT_EQ(cell(bag, 1, 510), nullptr);
    EXPECT_EQ(bag->selection(), 0);
}

TEST_F(ItemBagTest, BoardTreasuresHandOverToTheMapAndACancelClearsThem) {
    own(60, 1);
    own(90, 1);
    own(140, 1);
    MapSpecialty* bag = openBag();
    ASSERT_NE(bag, nullptr);
    press(bag, 1, 60);
    pressUse(bag);
    // The id is set while the question is still open, so a cancel has to put it back to 0;
    // otherwise the treasure would still count as being in use.
    EXPECT_EQ(useingPropId_int, 60);
    EXPECT_EQ(confirmText(), "确定要使用吗?");
    cancel();
    EXPECT_EQ(useingPropId_int, 0);
    // A second replay here needs 2 pearls; holding 1, the missing one is bought for 65 gold.
    player()->dfzUseTimes = 1;
    player()->gold = 60;
    press(bag, 1, 90);
    pressUse(bag);
    EXPECT_EQ(confirmText(), "此地第2次使用定风珠,需消耗2个当前拥有1个定风珠,需额外40元宝。");
    confirm();
    EXPECT_EQ(confirmText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("mall!buy"), 0u);
    // Two boxes are open: the first cancel closes the recharge question, the second the question
    // about using the pearl.
    cancel();
    cancel();
    // A relocation off the board moves nothing.
    press(bag, 1, 140);
    pressUse(bag);
    // The server accepts the use but names a cell that is not on the board. The player stays at
    // 2020 and a log line is written.
    answered("treasure!useTreasure", R"({"res": 0, "pos": 9999, "direction": 2})", [&] { confirm(); });
    EXPECT_EQ(player()->position, 2020);
    EXPECT_TRUE(logged("不在地图上"));
}

}  // namespace
