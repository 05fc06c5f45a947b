// The pre-duel hand, driven through the real-time peer on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/DuelHandRules.h"
#include "Battle/ReadyBattle.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/MyScrollView.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "Other/Layout.h"
#include "support/GameStateFixture.h"
#include "support/RealtimePeer.h"
#include "support/SceneQuery.h"

namespace {

// The same room is given to the peer, the player and the send filter, so a send to another room
// shows up as no send at all.
constexpr int kRoom = 42;
// A dealt entry carries just "Id", "Lv" and "Hie"; the name, attack and hp for that id are in this
// table.
const char* const kCards = R"([
  {"id": 101, "name": "青龙", "attack": 120, "hp": 300, "star": 1, "type": 10, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 102, "name": "白虎", "attack": 200, "hp": 250, "star": 2, "type": 20, "group": 1, "zero_skill": 0, "five_skill": 0, "ten_skill": 0},
  {"id": 103, "name": "朱雀", "attack": 80, "hp": 500, "star": 3, "type": 30, "group": 2, "zero_skill": 0, "five_skill": 0, "ten_skill": 0}
])";

// Deals n entries whose ids run 101, 102, 103 and then start again, so index 3 is 101 and index 8
// is 103. The values are texts, and n of 0 gives an empty list.
std::string dealtCards(int n) {
    std::string list = "[";
    for (int i = 0; i < n; ++i)
        list += std::string(i ? "," : "") + R"({"Id": ")" + std::to_string(101 + i % 3) + R"(", "Lv": "2", "Hie": "0"})";
    return list + "]";
}

// Fixture for the hand tests. It seats the player in room 42, supplies the card table and replaces
// the duel scene with an empty one that records its setup. Log lines are collected as well, since
// broken replies are reported there and not on the screen.
class DuelHandTest : public testkit::GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        eng::JavaBridge::setCurrent(bridge);
        peer = std::make_unique<testkit::RealtimePeer>(bridge);
        peer->mergeState(R"({"myUserId": 7, "users": {"7": {"nickname": "我", "head": 3, "level": 20, "title": 4}}})");
        // Our seat is 2, so in the ready replies "p2" is our state and "p1" the opponent's.
        peer->addRoom(kRoom, "game", 2, R"({"nickname": "Star", "head": 2, "level": 18, "title": 2})");
        cardGlobal_array = testkit::parseArray(kCards);
        installScreenLinks(listener()->links);
        // Set after installScreenLinks so that this function stays in the slot.
        listener()->links.duelScene = [this](eng::Dictionary* setup) -> eng::Scene* {
            duelSetups.push_back(eng::json::print(setup));
            return eng::Scene::create();
        };
        player()->duelRoomId = kRoom;
        player()->gold = 1000;
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink writes to this fixture's logLines, so it is removed first; left in place, it
        // would write to a destroyed object after the test.
        eng::setLogSink({});
        // The hand goes away while the peer and the bridge still exist, because they are released
        // only after this frame.
        director().replaceScene(eng::Scene::create());
        frames(1);
        peer.reset();
        eng::JavaBridge::setCurrent(nullptr);
        GameStateFixture::TearDown();
    }
    ReadyBattle* openHand(int cards, const std::string& setupJson = R"({"time": 20})") {
        // The deck is set before the hand is created, because the hand builds its cards from the
        // player's list.
        player()->duelPickList = testkit::parseArray(dealtCards(cards));
        eng::Scene* scene = eng::Scene::create();
        ReadyBattle* hand = ReadyBattle::create(testkit::parseObject(setupJson));
        scene->addChild(hand);
        director().replaceScene(scene);
        frames(1);
        // The pointer is not owned: the scene keeps the hand alive. A test that closes the hand
        // and still reads it must hold its own reference.
        return hand;
    }
    void reply(const std::string& cmd, const std::string& paramsJson) {
        peer->inject("extensionResponse", testkit::duel::replyParam(cmd, paramsJson));
        frames(1);
    }
    // Searches the whole running scene, so a message is found whether it hangs on the hand or
    // beside it.
    bool shown(const std::string& text) const { return !testkit::findByText(testkit::runningScene(), text).empty(); }
    // The lines pile up for the whole test and are not cleared between steps, so the part looked
    // for should be one that no earlier step has logged.
    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string label(ReadyBattle* hand, int tag) const {
        auto* l = dynamic_cast<eng::LabelTTF*>(hand->getChildByTag(tag));
        return l ? l->getString() : "<none>";
    }
    // A card's tag is its index in the deck; null means that no card was built for that entry.
    CardLayer* face(ReadyBattle* hand, int index) const {
        return dynamic_cast<CardLayer*>(hand->cardsLayer->getChildByTag(index));
    }
    std::vector<eng::RealtimeSend> roomSends(const std::string& cmd) const {
        std::vector<eng::RealtimeSend> out;
        for (const auto& s : peer->sendsOf(cmd))
            if (s.kind == "room" && s.room == kRoom) out.push_back(s);
        return out;
    }

    std::shared_ptr<eng::RecordingJavaBridge> bridge = std::make_shared<eng::RecordingJavaBridge>();
    std::unique_ptr<testkit::RealtimePeer> peer;
    std::vector<std::string> duelSetups;
    std::vector<std::string> logLines;
};

TEST(DuelHandRules, ListGeometryPricesAndPages) {
    struct Place {
        int index;
        eng::Point at;
    };
    // A page holds eight cards: 0 to 3 in the upper row, 4 to 7 in the lower, and 8 starts the
    // next page at x 523. The columns are not evenly spaced (137 from the first to the second, and
    // the lower row starts at -11, not -13), so the places are checked one by one.
    for (const Place& p : {Place{0, {-13, 195}}, Place{1, {124, 195}}, Place{3, {394, 195}}, Place{4, {-11, 0}},
                           Place{7, {394, 0}}, Place{8, {523, 195}}, Place{12, {523, 0}}}) {
        EXPECT_FLOAT_EQ(duelhand::cardPosition(p.index).x, p.at.x) << p.index;
        EXPECT_FLOAT_EQ(duelhand::cardPosition(p.index).y, p.at.y) << p.index;
    }
    // The width grows by page, not by card: 8 cards still fit the first page and the 9th adds a
    // second. The steps differ, 499 and then 524, so a width is not a multiple of 534.
    EXPECT_FLOAT_EQ(duelhand::contentWidth(8), 534);
    EXPECT_FLOAT_EQ(duelhand::contentWidth(9), 1033);
    EXPECT_FLOAT_EQ(duelhand::contentWidth(17), 1557);
    // The argument is the number of single replacements already made.
    EXPECT_EQ(duelhand::replaceOnePrice(0), 5);
    EXPECT_EQ(duelhand::replaceOnePrice(1), 10);
    // More than 30 points turns the page, never past the first or the last one.
    EXPECT_FLOAT_EQ(duelhand::pageAfterDrag(0, -31, 9), -534);
    // The arguments are the page's offset before the drag, the offset where it ended and the
    // number of cards. Exactly 30 points is not enough to turn.
    EXPECT_FLOAT_EQ(duelhand::pageAfterDrag(0, -30, 9), 0);
    // From -534 to -500 is 34 points to the right, so the page turns back to 0.
    EXPECT_FLOAT_EQ(duelhand::pageAfterDrag(-534, -500, 9), 0);
    EXPECT_FLOAT_EQ(duelhand::pageAfterDrag(-534, -600, 9), -534);
    EXPECT_FLOAT_EQ(duelhand::pageAfterDrag(0, 40, 9), 0);
    // Five cards make a single page, so there is nothing to turn to.
    EXPECT_FLOAT_EQ(duelhand::pageAfterDrag(0, -40, 5), 0);
}

TEST_F(DuelHandTest, OpeningShowsBothPlayersAndPagesNineCards) {
    ReadyBattle* hand = openHand(9);
    EXPECT_EQ(listener()->registry.readyBattle, hand);
    EXPECT_TRUE(shown("我"));
    EXPECT_TRUE(shown("Star"));
    EXPECT_TRUE(shown("道士"));  // own title 4
    EXPECT_EQ(label(hand, ReadyBattle::kGoldLabelTag), "1000");
    EXPECT_FLOAT_EQ(hand->cardsLayer->getContentSize().width, 1033);
    CardLayer* ninth = face(hand, 8);
    ASSERT_TRUE(ninth);
    EXPECT_FLOAT_EQ(ninth->getPosition().x, 523);
    EXPECT_FLOAT_EQ(ninth->getScale(), 0.88f);

    // A drag that ends 40 points left of the page turns to the second page.
    auto views = testkit::findOfType<MyScrollView>(hand);
    ASSERT_EQ(views.size(), 1u);
    // The drag is imitated by placing the view and then calling the end-of-drag handler directly;
    // -40 is 40 points from page offset 0, past the limit of 30.
    views[0]->setContentOffset({-40, 0});
    hand->scrollViewMoveOver(views[0]);
    EXPECT_FLOAT_EQ(hand->pageOffset, -534);

    // The countdown bar runs over "time"; running out changes nothing.
    auto* bar = dynamic_cast<eng::ProgressTimer*>(hand->getChildByTag(ReadyBattle::kCountdownTag));
    ASSERT_TRUE(bar);
    testkit::advanceSeconds(10.0);
    // 10 of the 20 seconds have run, so half is left; the tolerance of 1 allows for the clock
    // moving in frames.
    EXPECT_NEAR(bar->getPercentage(), 50, 1);
    // This makes 25 seconds in all, five past the end, and the bar stays at 0 with the hand still
    // registered.
    testkit::advanceSeconds(15.0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(listener()->registry.readyBattle, hand);
}

TEST_F(DuelHandTest, ReplacingOneCardCostsFiveThenTen) {
    ReadyBattle* hand = openHand(3);
    player()->gold = 5;
    // A null sender takes the single-card route. With no card chosen, it shows the message and
    // sends nothing, though the 5 gold would be enough.
    hand->replaceCardsButtonAfter(nullptr);
    EXPECT_TRUE(shown("您还未选择要替换的卡牌"));
    EXPECT_TRUE(roomSends("game.refreshCards").empty());

    hand->selectCardAfter(face(hand, 1)->cardItem);
    EXPECT_EQ(hand->selectedIndex, 1);
    eng::Node* mark = hand->cardsLayer->getChildByTag(ReadyBattle::kMarkTag);
    // The mark is a child of the same layer as the cards, so its place can be compared with the
    // card's directly: 90 points to its right.
    EXPECT_FLOAT_EQ(mark->getPosition().x, face(hand, 1)->getPosition().x + 90);
    hand->replaceCardsButtonAfter(nullptr);
    auto sends = roomSends("game.refreshCards");
    ASSERT_EQ(sends.size(), 1u);
    // The request names the card by its id, 102, and not by its index, 1.
    EXPECT_EQ(sends[0].params->intForKey("cardId"), 102);

    // The request goes out as "game.refreshCards" but the answer comes back as
    // "room.refreshCards"; the two prefixes must not be merged.
    reply("room.refreshCards", R"({"addedGold": -5, "card": {"Lv": 3, "Id": 103, "Hie": 1}})");
    EXPECT_EQ(player()->gold, 0);
    EXPECT_EQ(label(hand, ReadyBattle::kGoldLabelTag), "0");
    EXPECT_EQ(label(hand, ReadyBattle::kOnePriceTag), "10");
    auto* entry = dynamic_cast<eng::Dictionary*>(player()->duelPickList->objectAtIndex(1));
    // The numbers of the reply are stored as texts, so the entry has the same form as the dealt
    // ones.
    EXPECT_EQ(eng::json::print(entry), R"({"Lv":"3","Id":"103","Hie":"1"})");
    ASSERT_TRUE(face(hand, 1));
    EXPECT_EQ(face(hand, 1)->baseId, 103);
    // A card put in by a replacement is scaled to 0.8, while those built with the hand have 0.88.
    EXPECT_FLOAT_EQ(face(hand, 1)->getScale(), 0.8f);

    // The second replacement needs 10 gold.
    player()->gold = 9;
    // No card is chosen again here: the choice stays on index 1 after a replacement. With 9 gold
    // the price of 10 is one short, so nothing new is sent.
    hand->replaceCardsButtonAfter(nullptr);
    EXPECT_TRUE(shown("元宝不足"));
    EXPECT_EQ(roomSends("game.refreshCards").size(), 1u);
    player()->gold = 10;
    hand->replaceCardsButtonAfter(nullptr);
    EXPECT_EQ(roomSends("game.refreshCards").size(), 2u);

    // A refusal is shown and changes nothing.
    reply("room.refreshCards", R"({"message": "换牌次数已用完", "card": {"Lv": 1, "Id": 101}})");
    EXPECT_TRUE(shown("换牌次数已用完"));
    EXPECT_EQ(face(hand, 1)->baseId, 103);
    EXPECT_EQ(label(hand, ReadyBattle::kOnePriceTag), "10");
}

TEST_F(DuelHandTest, ReplacingTheWholeHandRebuildsItAndForgetsTheChoice) {
    ReadyBattle* hand = openHand(3);
    eng::Node* replaceAll = testkit::findByTag(hand, ReadyBattle::kReplaceAllTag);
    ASSERT_TRUE(replaceAll);
    player()->gold = 49;
    // The sender picks the route: this button replaces the whole hand and needs no chosen card.
    // The price is 50, so 49 is refused and 50 goes through.
    hand->replaceCardsButtonAfter(replaceAll);
    EXPECT_TRUE(shown("元宝不足"));
    EXPECT_TRUE(roomSends("game.refreshCards").empty());
    player()->gold = 50;
    hand->replaceCardsButtonAfter(replaceAll);
    auto sends = roomSends("game.refreshCards");
    ASSERT_EQ(sends.size(), 1u);
    // Leaving "cardId" out is what tells this request from a single replacement.
    EXPECT_FALSE(sends[0].params->hasKey("cardId"));

    // A card is chosen now so that the later -1 shows the rebuild clearing the choice.
    hand->selectCardAfter(face(hand, 2)->cardItem);
    // "bcard" that is not a list keeps the hand.
    reply("room.refreshCards", R"({"res": 0, "bcard": "101,102"})");
    EXPECT_TRUE(logged("\"bcard\" is not a list"));
    EXPECT_EQ(player()->duelPickList->count(), 3u);

    reply("room.refreshCards", R"({"res": 0, "addedGold": -50, "bcard": )" + dealtCards(9) + "}");
    EXPECT_EQ(player()->gold, 0);
    EXPECT_EQ(player()->duelPickList->count(), 9u);
    EXPECT_TRUE(face(hand, 8));
    EXPECT_FLOAT_EQ(hand->cardsLayer->getContentSize().width, 1033);
    EXPECT_FLOAT_EQ(hand->cardsLayer->getContentSize().height, 365);
    EXPECT_EQ(hand->selectedIndex, -1);
    eng::Node* mark = hand->cardsLayer->getChildByTag(ReadyBattle::kMarkTag);
    ASSERT_TRUE(mark);
    // With nothing chosen, the mark is parked at x -200, left of the first card at -13, and is not
    // removed.
    EXPECT_FLOAT_EQ(mark->getPosition().x, -200);

    // Broken entries are logged and skipped; the rest of the hand is built.
    reply("room.refreshCards", R"({"res": 0, "bcard": [{"Id": "abc", "Lv": "1"}, 5, {"Id": "102", "Lv": "2"}]})");
    EXPECT_TRUE(logged("\"Id\" is not a whole number"));
    EXPECT_TRUE(logged("entry 1 of the duel deck is not a card"));
    // Cards keep the index of their entry even when earlier ones are skipped, so 102 sits at 2 and
    // not at 0. Three entries make one page, hence the width of 534.
    ASSERT_TRUE(face(hand, 2));
    EXPECT_EQ(face(hand, 2)->baseId, 102);
    EXPECT_FLOAT_EQ(hand->cardsLayer->getContentSize().width, 534);

    // A single card arriving with no card chosen is not put anywhere.
    const std::string before = eng::json::print(player()->duelPickList.get());
    reply("room.refreshCards", R"({"card": {"Lv": 1, "Id": 101, "Hie": 0}})");
    EXPECT_TRUE(logged("no chosen card"));
    EXPECT_EQ(eng::json::print(player()->duelPickList.get()), before);
}

TEST_F(DuelHandTest, ReadyMarksFollowTheSeatsAndBothReadyOpensTheDuel) {
    ReadyBattle* hand = openHand(3);
    hand->chooseCardsEndEnterBattle(hand->readyButton);
    EXPECT_EQ(roomSends("game.sReady").size(), 1u);

    // Seat 2 is ours: "p1" 3 moves only the opponent's mark.
    reply("game.sReady", R"({"tType": 1, "p1": 3, "p2": 2})");
    EXPECT_EQ(hand->getChildByTag(ReadyBattle::kRivalReadyTag)->getPosition(), layout::designPoint(485, 815));
    EXPECT_EQ(hand->getChildByTag(ReadyBattle::kOwnReadyTag)->getPosition(), eng::Point(-130, -130));
    EXPECT_TRUE(hand->readyButton->isEnabled());
    EXPECT_TRUE(roomSends("game.getOpponentInfo").empty());

    // Bad seat states are ignored.
    reply("game.sReady", R"({"tType": "x", "p2": "ready"})");
    EXPECT_TRUE(hand->readyButton->isEnabled());

    // The states arrive as texts here and count the same as the number 3. With both seats ready
    // and "tType" 3, the hand locks its button and asks for the opponent's details.
    reply("game.sReady", R"({"tType": 3, "p1": "3", "p2": "3"})");
    EXPECT_FALSE(hand->readyButton->isEnabled());
    EXPECT_EQ(hand->getChildByTag(ReadyBattle::kOwnReadyTag)->getPosition(), layout::designPoint(130, 815));
    // Time alone would take about 1 percent off the bar in 0.2 of 20 seconds, so the 0 below comes
    // from both being ready.
    testkit::advanceSeconds(0.2);
    auto* bar = dynamic_cast<eng::ProgressTimer*>(hand->getChildByTag(ReadyBattle::kCountdownTag));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(roomSends("game.getOpponentInfo").size(), 1u);

    // Said twice, each is done once.
    reply("game.sReady", R"({"tType": 3, "p1": 3, "p2": 3})");
    EXPECT_EQ(roomSends("game.getOpponentInfo").size(), 1u);
    reply("game.getOpponentInfo", R"({"nickname": "Star", "head": "2", "level": "18"})");
    // The first reply has already opened the duel, so the second must not open another; one
    // recorded setup shows that.
    reply("game.getOpponentInfo", R"({"nickname": "Star", "head": "2", "level": "18"})");
    ASSERT_EQ(duelSetups.size(), 1u);
    EXPECT_NE(duelSetups[0].find("\"roomId\":42"), std::string::npos);
    EXPECT_NE(duelSetups[0].find("\"nickname\":\"Star\""), std::string::npos);
}

TEST_F(DuelHandTest, LeavingExitsTheRoomAndEmptiesTheDeck) {
    ReadyBattle* hand = openHand(3);
    // Closing takes the hand out of the scene, which could destroy it; this reference keeps it
    // valid for the checks that follow.
    eng::RefPtr<ReadyBattle> keep(hand);
    hand->menuCloseCallback(nullptr);
    EXPECT_EQ(peer->sendsOf("removeRoom").size(), 1u);
    EXPECT_EQ(player()->duelPickList->count(), 0u);
    EXPECT_EQ(player()->duelRoomId, 0);
    EXPECT_FALSE(hand->getParent());
    // Dropping the last reference destroys the hand, and that empties its slot in the registry.
    // Until then the slot could still lead replies to a closed hand.
    keep.reset();
    EXPECT_EQ(listener()->registry.readyBattle, nullptr);
    // With the slot empty, late replies go nowhere.
    reply("game.sReady", R"({"tType": 3, "p1": 3, "p2": 3})");
    EXPECT_TRUE(roomSends("game.getOpponentInfo").empty());
}

}  // namespace
