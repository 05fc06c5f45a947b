// The inn against the loopback server: the offers it shows, recruiting for copper (with and
// without enough) or with a binding rope, buying a rope for gold, and one recruit a visit.
#include <gtest/gtest.h>

#include "Frame/PlayerStock.h"
#include "Frame/UserInfo.h"
#include "Map/HotelInn.h"
#include "Map/WildCaseRetry.h"
#include "Other/CardLayer.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "tests/squares/SquareFixture.h"

namespace {

// The tests drive a real HotelInn through its button handlers. A recruit or purchase passes
// through a WarnBox, goes to the loopback server once confirmed, and changes the player when the
// reply is routed back.
class HotelInnTest : public squaretest::SquareFixture {
protected:
    // The player's lists are emptied before gainCard(), so card 1 is the one card owned and no
    // rope is held. The new marks, the rope count and the ownership checks below rest on this
    // start.
    void SetUp() override {
        SquareFixture::SetUp();
        serverUrl_str = server.base();
        player()->userTreasures.reset(eng::Array::create());
        player()->cards.reset(eng::Array::create());
        listener()->gainCard(1, -1, -1);  // owns a 哪吒 already
    }
    // The inn goes straight into the scene and needs no HUD. The parsed offers are released on
    // return, so tests read the inn's own cards().
    HotelInn* open(const std::string& offers) {
        eng::RefPtr<eng::Array> cards(testkit::parseArray(offers));
        HotelInn* inn = HotelInn::create(cards.get());
        if (inn) scene->addChild(inn);
        return inn;
    }
    // Passes the face's own cardItem to the handler. The ASSERT leaves this helper but not the
    // calling test, so a missing face also shows up in the checks that follow.
    void select(HotelInn* inn, int n) {
        auto* face = dynamic_cast<CardLayer*>(inn->getChildByTag(n));
        ASSERT_NE(face, nullptr);
        inn->selectorCard(face->cardItem);
    }
    std::string warnText() const {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        // The text is given when exactly one WarnBox is shown. Two boxes also read as "(no box)",
        // so a question left open from an earlier step makes the check fail.
        return boxes.size() == 1 ? boxes.front()->getLabel()->getString() : std::string("(no box)");
    }
    // Clears both box kinds between steps, so that warnText() and popBoxSays() see what the next
    // step opens.
    void closeBoxes() {
        for (WarnBox* box : shownOf<WarnBox>()) box->removeFromParent();
        for (PopBox* box : shownOf<PopBox>()) box->removeFromParent();
    }
};

// Id 77 is the unknown card. With it left out, cards 1, 2 and 3 land in slots 1, 2 and 3, so in
// these tests the slot number passed to select() is also the card id sent to the server.
const char* const kOffers = R"([{"id": 1, "price": 500}, {"id": 77, "price": 1}, {"id": 2, "price": 800, "hierarchy": 2},
                                {"id": 3, "price": 900, "isActivityCard": 1}])";

TEST_F(HotelInnTest, OffersOfUnknownCardsAreLeftOutAndTheFollowingOnesMoveUp) {
    HotelInn* inn = open(kOffers);
    ASSERT_NE(inn, nullptr);
    ASSERT_EQ(inn->cards()->count(), 3u);
    const int ids[] = {1, 2, 3};
    for (int n = 1; n <= 3; ++n) {
        auto* face = dynamic_cast<CardLayer*>(inn->getChildByTag(n));
        ASSERT_NE(face, nullptr) << n;
        EXPECT_EQ(face->baseId, ids[n - 1]);
        // A slot n is spread over three nodes: the face under tag n, the price group under
        // kPriceGroupTagBase + n, and the detail item under tag n in detailMenu(). Code that
        // clears a slot has to deal with all three.
        EXPECT_NE(inn->getChildByTag(HotelInn::kPriceGroupTagBase + n), nullptr);
        EXPECT_NE(inn->detailMenu()->getChildByTag(n), nullptr);
        // The new mark only on the cards the player does not own.
        bool marked = false;
        for (eng::Node* node : testkit::allNodes(face)) {
            auto* sprite = dynamic_cast<eng::Sprite*>(node);
            if (sprite && sprite->textureName().find("newIcon1.png") != std::string::npos) marked = true;
        }
        // SetUp gave the player card 1, so slots 2 and 3 carry the mark and slot 1 does not.
        EXPECT_EQ(marked, n != 1) << n;
    }
    EXPECT_EQ(inn->cards()->at<eng::Dictionary>(1)->intForKey("hierarchy"), 2);
    // The offer of card 1 has no "hierarchy", which reads as 0. The list counts from 0 while the
    // tags count from 1.
    EXPECT_EQ(inn->cards()->at<eng::Dictionary>(0)->intForKey("hierarchy"), 0);
    EXPECT_TRUE(inn->cards()->at<eng::Dictionary>(2)->objectForKey("isActivityCard") != nullptr);
    EXPECT_FALSE(testkit::findByText(inn, "900").empty());
    EXPECT_EQ(listener()->registry.hotelInn, inn);
    EXPECT_EQ(inn->ropeCountLabel()->getString(), "0");
}

// The checks run in this order: a card must be selected, the copper must cover its price, and the
// visit's recruit must not be used up.
TEST_F(HotelInnTest, RecruitingForCopperNeedsTheWholePriceAndHappensOnceAVisit) {
    HotelInn* inn = open(kOffers);
    inn->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("您还未选择卡牌"));
    closeBoxes();

    select(inn, 2);
    EXPECT_EQ(inn->selection(), 2);
    // One short of the price of 800: the refusal comes at once, with no question and no request.
    // Exactly 800 is enough below.
    player()->copper = 799;
    inn->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("您的的铜钱不够"));
    EXPECT_TRUE(shownOf<WarnBox>().empty());
    closeBoxes();

    player()->copper = 800;
    inn->buyButton(nullptr);
    EXPECT_EQ(warnText(), "确定要购买吗?");
    server.reply("city!recruitCard", testkit::Reply::json(R"({"res": 0, "card": 2, "addedCopper": -800})"));
    // The count is taken before confirming, so that waitForRoute() can tell the new reply from
    // those routed earlier.
    const unsigned long before = listener()->routedCount();
    ASSERT_TRUE(confirm());
    waitForRoute("city!recruitCard", before);
    EXPECT_EQ(server.last("city!recruitCard").body, "cardId=2");
    // The 800 leave through the reply's "addedCopper" of -800.
    EXPECT_EQ(player()->copper, 0);
    EXPECT_NE(PlayerStock(*player()).ownedCard(2), nullptr);
    EXPECT_TRUE(inn->bought());
    EXPECT_EQ(inn->selection(), 0);
    EXPECT_EQ(inn->getChildByTag(2), nullptr);
    EXPECT_EQ(inn->getChildByTag(HotelInn::kPriceGroupTagBase + 2), nullptr);
    EXPECT_EQ(inn->detailMenu()->getChildByTag(2), nullptr);
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), 7);
    popup->removeFromParent();

    select(inn, 1);
    // 5000 covers the 500 of card 1, so lack of copper cannot be the reason for the refusal. The
    // request count staying at 1 shows that the server was not asked.
    player()->copper = 5000;
    inn->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("每次只能购买一张卡牌,您已经购买过了"));
    EXPECT_EQ(server.count("city!recruitCard"), 1u);
}

// Follows one button through its three outcomes: too little gold for a rope, a rope bought, and a
// rope used. Card 3 stays selected through all of them, so buying a rope does not clear the
// selection.
TEST_F(HotelInnTest, ARopeRecruitsWithoutCopperAndAMissingRopeCanBeBoughtForGold) {
    HotelInn* inn = open(kOffers);
    select(inn, 3);
    // A rope entry of quantity 0 counts as none: the purchase is offered.
    player()->userTreasures.reset(testkit::parseArray(R"([{"baseId": 50, "quantity": 0}])"));
    inn->useBalerTwine(nullptr);
    EXPECT_EQ(warnText(), "购买捆仙绳需要花费180元宝,您确定要购买么?");
    // The gold is checked on confirming, not before the offer: with 179 of 180 the question still
    // appears, and its answer leads to the recharge question without a request.
    player()->gold = 179;
    ASSERT_TRUE(confirm());
    EXPECT_EQ(warnText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("mall!buy"), 0u);
    closeBoxes();

    player()->gold = 180;
    inn->useBalerTwine(nullptr);
    server.reply("mall!buy", testkit::Reply::json(R"({"res": 0, "addedGold": -180, "treasureId": 50})"));
    unsigned long before = listener()->routedCount();
    ASSERT_TRUE(confirm());
    waitForRoute("mall!buy", before);
    EXPECT_EQ(server.last("mall!buy").body, "proId=50");
    EXPECT_EQ(player()->gold, 0);
    EXPECT_EQ(WildCaseRetry::heldQuantity(player()->userTreasures.get(), 50), 1);
    // The bag entry of quantity 0 now counts 1, and the label follows without the inn being
    // reopened.
    EXPECT_EQ(inn->ropeCountLabel()->getString(), "1");
    for (GainBoxLayer* popup : shownOf<GainBoxLayer>()) popup->removeFromParent();

    // Card 3 costs 900, so with no copper the recruit can succeed through the rope alone.
    player()->copper = 0;
    inn->useBalerTwine(nullptr);
    EXPECT_EQ(warnText(), "使用捆仙绳就可以不花费铜钱,确定要捆吗?");
    // The flag is set while the question is still open, before the player confirms.
    EXPECT_TRUE(inn->ropeFlag());
    server.reply("city!recruitCard", testkit::Reply::json(R"({"res": 0, "card": 3})"));
    before = listener()->routedCount();
    ASSERT_TRUE(confirm());
    waitForRoute("city!recruitCard", before);
    EXPECT_EQ(server.last("city!recruitCard").body, "cardId=3&treasureId=50");
    // The reply names no treasure, so the rope is taken on the client's side once the recruit
    // succeeds.
    EXPECT_EQ(WildCaseRetry::heldQuantity(player()->userTreasures.get(), 50), 0);
    EXPECT_EQ(inn->ropeCountLabel()->getString(), "0");
    EXPECT_NE(PlayerStock(*player()).ownedCard(3), nullptr);
    EXPECT_TRUE(inn->bought());
}

// A nonzero "res" leaves copper and cards as they were but still clears the selection. Unlike a
// successful recruit, it keeps the face in its slot.
TEST_F(HotelInnTest, ARefusedRecruitClearsTheSelectionAndRecruitsNothing) {
    HotelInn* inn = open(kOffers);
    select(inn, 1);
    // 600 covers the price of 500, so the request does go out and the refusal is the server's.
    player()->copper = 600;
    inn->buyButton(nullptr);
    server.reply("city!recruitCard", testkit::Reply::json(R"({"res": 3})"));
    const unsigned long before = listener()->routedCount();
    ASSERT_TRUE(confirm());
    waitForRoute("city!recruitCard", before);
    EXPECT_EQ(inn->selection(), 0);
    EXPECT_FALSE(inn->bought());
    EXPECT_NE(inn->getChildByTag(1), nullptr);  // the face stays; its price and detail go
    EXPECT_EQ(inn->getChildByTag(HotelInn::kPriceGroupTagBase + 1), nullptr);
    EXPECT_EQ(player()->copper, 600);
    EXPECT_TRUE(shownOf<GainBoxLayer>().empty());
}

}  // namespace
