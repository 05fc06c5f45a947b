// The summoning screen on the loopback server: the offer shown, choosing and unchoosing, the
// checks before a summon, the summon reply applied once, a refusal by the server, the details
// and the way back to the board.
#include <gtest/gtest.h>

#include "Cards/CardDetailLayer.h"
#include "Cards/JulingjieView.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/GainBoxLayer.h"
#include "Frame/PlayerStock.h"
#include "cards/ScreenFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
// Five offers; the player owns 101.
const char* const kOffer = R"({"res": 0, "needGold": 200, "needJxq": 10, "jxq": 25,
                               "jlCards": [101, 205, 305, 402, 503]})";
// With only 101 owned, the other four cards of the offer are new to the player and carry the mark.
const char* const kOwnsOne = R"([{"baseId": 101, "level": 3, "experience": 0, "hierarchy": 0, "soul": 0}])";

class SummoningScreenTest : public cardstest::ScreenFixture {
protected:
    // The player comes first, since the gold is set on that player. 500 gold pays for a chosen
    // summon at 200 and leaves 300, so a double payment would show as 100.
    void SetUp() override {
        ScreenFixture::SetUp();
        givePlayer(kOwnsOne);
        player()->gold = 500;
        listener()->links.boardMapScene = [] {
            eng::Scene* board = eng::Scene::create();
            board->setTag(kBoardTag);
            return board;
        };
    }
    // Hands the offer to the screen as a parsed reply, so a test can vary it freely, and returns
    // null when no such view is running after one frame. Opening again replaces the scene and with
    // it the popups of the earlier one.
    JulingjieView* open(const char* offer = kOffer) {
        eng::Director::instance().replaceScene(JulingjieView::scene(testkit::parseObject(offer)));
        frames(1);
        auto views = testkit::findOfType<JulingjieView>(testkit::runningScene());
        return views.empty() ? nullptr : views.front();
    }
    // A missing label gives a text that no expectation uses, so the comparison fails with a
    // readable message instead of following a null pointer.
    static std::string text(JulingjieView* view, int tag) {
        eng::LabelTTF* label = view->label(tag);
        return label ? label->getString() : "<none>";
    }
    // Also false when the card has no face on the screen, so a false result says something about
    // the mark only for an offered card.
    static bool hasNewMark(JulingjieView* view, int id) {
        return view->face(id) && view->face(id)->getChildByTag(JulingjieView::kNewMarkTag) != nullptr;
    }
    // The id has to be one of the offered cards, because the face is used unchecked.
    static void touchFace(JulingjieView* view, int id) { view->face(id)->cardItem->activate(); }
    // `count` is the total of summon requests in the test so far, not those of this call: a second
    // summon must pass 2, or the first request would already satisfy it. The wait also lasts until
    // the retry store has let go of the request.
    bool summon(JulingjieView* view, std::size_t count = 1) {
        view->buyCardCallback(nullptr);
        return replied("card!juLing", count);
    }
    static constexpr int kBoardTag = 5151;
};
}  // namespace

TEST_F(SummoningScreenTest, TheOfferShowsItsCardsPricesAndNewMarks) {
    CoinAnGoldLayer::create(1);  // a wallet bar of the board, gone with it
    JulingjieView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(listener()->registry.coinAnGoldLayer, nullptr);
    EXPECT_EQ(view->offeredIds(), (std::vector<int>{101, 205, 305, 402, 503}));
    EXPECT_EQ(text(view, JulingjieView::kFlagsNeededTag), "10");
    EXPECT_EQ(text(view, JulingjieView::kFlagsTag), "25");
    // The offer's price is 200, but it is shown as 0 while no card is chosen, since a random
    // summon costs no gold.
    EXPECT_EQ(text(view, JulingjieView::kGoldNeededTag), "0");
    EXPECT_EQ(text(view, JulingjieView::kGoldTag), "500");
    EXPECT_FALSE(hasNewMark(view, 101));
    for (int id : {205, 305, 402, 503}) EXPECT_TRUE(hasNewMark(view, id)) << id;
    // Each selection frame shows the card's element, hidden until chosen.
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(view->selectionFrame(305))->textureName(), "InterfaceUI/Julingjie/ju_cardBg30.png");
    EXPECT_FALSE(view->selectionFrame(305)->isVisible());
    EXPECT_TRUE(view->getChildByTag(JulingjieView::kGlowTag)->isVisible());
    // The frame of offer 2 stands 240 above the window centre; its face sits 16 above the frame's foot.
    const eng::Node* frame = view->selectionFrame(205);
    // The window centre is (320, 480), and the place rule gives the second offer (0, 240) from it.
    EXPECT_EQ(frame->getPosition(), eng::Point(320, 480 + 240));
    EXPECT_FLOAT_EQ(view->face(205)->getPositionY(), frame->getPositionY() - frame->getContentSize().height / 2 + 16);
}

TEST_F(SummoningScreenTest, ChoosingShowsThePriceAndTouchingTheChosenCardAgainGoesBackToRandom) {
    JulingjieView* view = open();
    touchFace(view, 305);
    EXPECT_EQ(view->chosenCard(), 305);
    EXPECT_TRUE(view->selectionFrame(305)->isVisible());
    // The price appears with the choice; nothing is paid until the summon.
    EXPECT_EQ(text(view, JulingjieView::kGoldNeededTag), "200");
    EXPECT_FALSE(view->getChildByTag(JulingjieView::kGlowTag)->isVisible());
    EXPECT_FALSE(view->getChildByTag(JulingjieView::kRandomPictureTag)->isVisible());
    EXPECT_FALSE(testkit::findByFrameName(view->summonButton(), "InterfaceUI/Julingjie/ju_chooseBt1.png").empty());

    touchFace(view, 402);  // another card takes the choice
    EXPECT_EQ(view->chosenCard(), 402);
    EXPECT_FALSE(view->selectionFrame(305)->isVisible());
    EXPECT_TRUE(view->selectionFrame(402)->isVisible());

    // Touching the card that is already chosen clears the choice, and everything the choice
    // switched must switch back: frame, price, glow, random picture and button picture.
    touchFace(view, 402);
    EXPECT_EQ(view->chosenCard(), 0);
    EXPECT_FALSE(view->selectionFrame(402)->isVisible());
    EXPECT_EQ(text(view, JulingjieView::kGoldNeededTag), "0");
    EXPECT_TRUE(view->getChildByTag(JulingjieView::kGlowTag)->isVisible());
    EXPECT_TRUE(view->getChildByTag(JulingjieView::kRandomPictureTag)->isVisible());
    EXPECT_FALSE(testkit::findByFrameName(view->summonButton(), "InterfaceUI/Julingjie/ju_randBt1.png").empty());
}

TEST_F(SummoningScreenTest, AChosenSummonPaysOnceAddsTheCardAndReturnsToRandomMode) {
    server.reply("card!juLing", testkit::Reply::json(R"({"res": 0, "addedGold": -200, "addedJxq": -10, "card": 305})"));
    JulingjieView* view = open();
    touchFace(view, 305);
    ASSERT_TRUE(summon(view));
    EXPECT_EQ(server.last("card!juLing").method, "POST");
    EXPECT_EQ(server.last("card!juLing").body, "cardId=305");
    // The reply carries differences, not new totals: 500 - 200 leaves 300 gold and 25 - 10 leaves
    // 15 flags. Applying the reply twice would give 100 and 5.
    EXPECT_EQ(player()->gold, 300);
    EXPECT_EQ(view->flags(), 15);
    EXPECT_EQ(text(view, JulingjieView::kGoldTag), "300");
    EXPECT_EQ(text(view, JulingjieView::kFlagsTag), "15");
    EXPECT_NE(PlayerStock(*player()).ownedCard(305), nullptr);
    // The chosen card is owned now, so its mark goes, while 205 is still unowned and keeps its
    // own.
    EXPECT_FALSE(hasNewMark(view, 305));
    EXPECT_TRUE(hasNewMark(view, 205));
    EXPECT_FALSE(view->selectionFrame(305)->isVisible());
    EXPECT_EQ(view->chosenCard(), 0);
    EXPECT_EQ(text(view, JulingjieView::kGoldNeededTag), "0");
    EXPECT_EQ(testkit::findOfType<GainBoxLayer>(view).size(), 1u);
}

TEST_F(SummoningScreenTest, ARandomSummonsGoldIsAddedOnceAndTheMarksStay) {
    // A positive "addedGold" would be credited by the reward popup too: the screen takes it.
    server.reply("card!juLing", testkit::Reply::json(R"({"res": 0, "addedGold": 50, "addedJxq": -10, "card": 402})"));
    JulingjieView* view = open();
    ASSERT_TRUE(summon(view));
    // A random summon still sends the field, with 0 in place of a card id.
    EXPECT_EQ(server.last("card!juLing").body, "cardId=0");
    // 500 + 50; credited by both the screen and the popup it would be 600.
    EXPECT_EQ(player()->gold, 550);
    EXPECT_EQ(view->flags(), 15);
    // Even 402, the card that has just arrived, keeps its mark here, unlike the chosen card in the
    // test above.
    for (int id : {205, 305, 402, 503}) EXPECT_TRUE(hasNewMark(view, id)) << id;
}

TEST_F(SummoningScreenTest, AFlagCountBeyondTheIntegersRangeStopsAtItsBound) {
    // The screen starts with 25 flags, so a plain sum would overflow a signed int. The addition
    // has to stop at 2147483647.
    server.reply("card!juLing", testkit::Reply::json(R"({"res": 0, "addedJxq": 2147483647, "card": 402})"));
    JulingjieView* view = open();
    ASSERT_TRUE(summon(view));
    EXPECT_EQ(view->flags(), 2147483647);
}

TEST_F(SummoningScreenTest, RefusalsBeforeSendingAndByTheServerChangeNothing) {
    // Nine flags where ten are needed, one below the limit.
    JulingjieView* view = open(R"({"needGold": 200, "needJxq": 10, "jxq": 9, "jlCards": [101, 205]})");
    view->buyCardCallback(nullptr);
    testkit::drainMainQueue();
    EXPECT_EQ(popTexts(), std::vector<std::string>{"聚仙旗数量不足!"});
    EXPECT_EQ(server.count("card!juLing"), 0u);

    // A new screen brings a new running scene, so the popup about the flags is no longer among the
    // texts read below.
    view = open();
    // One gold short of the price. It matters only because a card is chosen next; a random summon
    // would go through.
    player()->gold = 199;
    touchFace(view, 205);
    view->buyCardCallback(nullptr);
    EXPECT_EQ(server.count("card!juLing"), 0u);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"元宝不足!"});

    // "res" is 0 and the reply even names a card, yet the non-empty message makes it a refusal: no
    // flags, card or reward popup may come from it.
    server.reply("card!juLing", testkit::Reply::json(R"({"res": 0, "message": "聚仙旗已用完", "addedJxq": -10, "card": 205})"));
    player()->gold = 200;
    ASSERT_TRUE(summon(view));
    EXPECT_EQ(popTexts().back(), "聚仙旗已用完");
    EXPECT_EQ(view->flags(), 25);
    // The choice survives the refusal, so the next summon sends the same card without another
    // touch.
    EXPECT_EQ(view->chosenCard(), 205);
    EXPECT_EQ(PlayerStock(*player()).ownedCard(205), nullptr);
    EXPECT_TRUE(testkit::findOfType<GainBoxLayer>(view).empty());

    // An empty message is no refusal.
    server.reply("card!juLing", testkit::Reply::json(R"({"res": 0, "message": "", "addedJxq": -10, "card": 205})"));
    // The second request of this test to reach the server, hence the count of 2; the two attempts
    // stopped by the screen were not sent.
    ASSERT_TRUE(summon(view, 2));
    EXPECT_EQ(view->flags(), 15);
    EXPECT_NE(PlayerStock(*player()).ownedCard(205), nullptr);
}

TEST_F(SummoningScreenTest, DetailsAndTheWayBack) {
    JulingjieView* view = open();
    // A bare menu item stands in for the detail button, because the handler takes the card id from
    // its sender's tag.
    eng::MenuItem detail;
    detail.setTag(503);
    view->cardDetail(&detail);
    auto popups = testkit::findOfType<CardDetailLayer>(view);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getZOrder(), JulingjieView::kPopupZ);
    // Tag 0 names no card, so the handler reports it in a popup instead of opening a detail.
    detail.setTag(0);
    view->cardDetail(&detail);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"卡牌状态异常"});

    // The registry slot is held from the first summon until the screen goes.
    server.reply("card!juLing", testkit::Reply::json(R"({"res": 0, "card": 402})"));
    ASSERT_TRUE(summon(view));
    EXPECT_EQ(listener()->registry.julingjieView, view);
    eng::MenuItem close;
    view->removeLayer(&close);
    EXPECT_FALSE(close.isEnabled());
    advance(0.5);
    EXPECT_EQ(testkit::runningScene()->getTag(), kBoardTag);
    // The slot must not outlive the view, or later code would reach a screen that is gone through
    // the registry.
    EXPECT_EQ(listener()->registry.julingjieView, nullptr);
}

TEST_F(SummoningScreenTest, BadOffersShowWhatTheyCanAndASixthCardSharesTheLastPlace) {
    JulingjieView* view = open(R"({"needJxq": "x", "jlCards": [101, "abc", 999, 205, 305, 402, 503, 102]})");
    ASSERT_NE(view, nullptr);
    // Of eight entries the text and the unknown 999 drop out. The six left keep their order, which
    // puts 102 at index 5, on the same place as 503 at index 4.
    EXPECT_EQ(view->offeredIds(), (std::vector<int>{101, 205, 305, 402, 503, 102}));
    EXPECT_EQ(view->selectionFrame(102)->getPosition(), view->selectionFrame(503)->getPosition());
    // A price that is not a number is read as 0, and the screen still opens.
    EXPECT_EQ(text(view, JulingjieView::kFlagsNeededTag), "0");
    EXPECT_TRUE(logged("999 不在卡牌表中"));

    // Here the offer is a keyed object instead of a list: no card is shown, but the flag count
    // beside it is still read.
    view = open(R"({"jxq": 3, "jlCards": {"101": 1}})");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->offeredIds().empty());
    EXPECT_EQ(text(view, JulingjieView::kFlagsTag), "3");
    EXPECT_TRUE(logged("jlCards 不是列表"));
}
