// The deer mesa against the loopback server, with the card chooser as its list: the price of
// cards of level 1, 9 and 10, the refusals, not enough copper, the tribute and its level-up
// popup, and one promotion a visit.
#include <gtest/gtest.h>

#include "Cards/CardScrollLayer.h"
#include "Frame/PlayerStock.h"
#include "Map/DeerMesa.h"
#include "Other/CardLayer.h"
#include "Other/UpLevelLayer.h"
#include "cards/CardsFixture.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "tests/places/PlaceFixture.h"

namespace {

// The player holds one card for each case of the price: level 9 and level 1 with experience
// missing, and level 10, which the mesa does not promote. Tests choose a card with hook() and read
// the outcome from the price label.
class DeerMesaTest : public placestest::PlaceFixture {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it is called by hand, and first: the lines
        // below write into dataGlobal_dic and the player.
        PlaceFixture::SetUp();
        cardGlobal_array = testkit::parseArray(cardstest::kCards);
        skillGlobal_array = testkit::parseArray(cardstest::kSkills);
        // The needs used below fit the entry at index level times the card's star: index 9 holds
        // 100, times 2 is 200; index 1 holds 20, times 1 is 20.
        dataGlobal_dic->setObject(testkit::parseArray("[10, 20, 30, 40, 50, 60, 70, 80, 90, 100]"), "cardUpNeedExp");
        UserInfo* p = player();
        // 白虎将 (star 2) at level 9 lacks 40 of the 200 it needs; 金甲卫 (star 1) at level 1
        // lacks 15 of 20; 赤焰狐 is at level 10.
        p->cards = testkit::parseArray(R"([
          {"baseId": 102, "level": 9, "experience": 160, "hierarchy": 0, "soul": 0},
          {"baseId": 101, "level": 1, "experience": 5, "hierarchy": 0, "soul": 0},
          {"baseId": 402, "level": 10, "experience": 0, "hierarchy": 0, "soul": 0}
        ])");
        p->decks = testkit::parseArray("[[102, 101, 402], [], [], [], []]");
        p->defaultDeck = 1;
        p->cardCaps = 25;
    }
    void TearDown() override {
        // What this fixture adds is released before the base fixture takes its own part down.
        skillGlobal_array.reset();
        PlaceFixture::TearDown();
    }
    // The mesa as the square opens it, with its list added by the deferred set-up.
    DeerMesa* open(int copperPerExp) {
        DeerMesa* mesa = run<DeerMesa>(DeerMesa::scene(copperPerExp));
        if (!mesa) return nullptr;
        // The list is not there when the scene has just been built. The listener call on the next
        // line runs the deferred set-up that adds it; without that call hook() and face() would
        // have no list to search.
        EXPECT_EQ(mesa->cardList(), nullptr);
        listener()->removeMyUnusedTextures();
        return mesa;
    }
    static CardLayer* face(DeerMesa* mesa, int baseId) {
        // Goes through the list afresh on each call, so the level and experience read are the
        // current ones; null when no card has the id.
        for (const auto& card : mesa->cardList()->allCards())
            if (card->baseId == baseId) return card.get();
        return nullptr;
    }
    static void hook(DeerMesa* mesa, int baseId) {
        CardLayer* card = face(mesa, baseId);
        ASSERT_NE(card, nullptr) << baseId;
        // Hooking works as a toggle: a second call for the same card releases it.
        mesa->cardList()->selectCardHook(card->cardItem);
    }
    static std::string price(DeerMesa* mesa) { return mesa->priceLabel()->getString(); }
};

TEST_F(DeerMesaTest, ThePriceIsTheMissingExperienceTimesThePlacesCopper) {
    struct Row {
        int missing, perExp;
        const char* shown;
    };
    // A place that asks 0 copper shows 0, but a card that lacks nothing, or less than nothing,
    // shows an empty text. The first row is 40 * 50 = 2000.
    for (const Row& row : {Row{40, 50, "2000"}, Row{1, 50, "50"}, Row{15, 0, "0"}, Row{0, 50, ""}, Row{-1, 50, ""}})
        EXPECT_EQ(DeerMesa::priceText(row.missing, row.perExp), row.shown) << row.missing << " " << row.perExp;

    DeerMesa* mesa = open(50);
    ASSERT_NE(mesa, nullptr);
    ASSERT_NE(mesa->cardList(), nullptr);
    EXPECT_EQ(listener()->registry.deerMesa, mesa);
    // Before any choice the label reads 0, not empty.
    EXPECT_EQ(price(mesa), "0");
    hook(mesa, 102);  // level 9
    EXPECT_EQ(price(mesa), "2000");
    hook(mesa, 101);  // level 1: the single choice moves
    EXPECT_EQ(mesa->cardList()->hookedIds(), (std::vector<int>{101}));
    // Card 101 holds 5 of 20, so 15 * 50 = 750.
    EXPECT_EQ(price(mesa), "750");
    hook(mesa, 402);  // level 10: no price
    EXPECT_EQ(price(mesa), "");
    // A level 10 card can be hooked, but the button refuses it with a message of its own, before
    // any question about copper.
    mesa->lvButton(nullptr);
    EXPECT_EQ(popText(), "鹿台只能晋升小于10级的卡牌,请重新选择");
    closeBoxes();
    hook(mesa, 402);  // released
    // Releasing the card does not bring the 0 back; the text stays empty.
    EXPECT_EQ(price(mesa), "");
    mesa->lvButton(nullptr);
    EXPECT_EQ(popText(), "请先选择要晋升的卡牌");
    // A second deferred set-up adds nothing.
    CardScrollLayer* list = mesa->cardList();
    listener()->removeMyUnusedTextures();
    // The same pointer and a single list in the tree show that the repeated call neither replaced
    // the list nor put a second one over it.
    EXPECT_EQ(mesa->cardList(), list);
    EXPECT_EQ(testkit::findOfType<CardScrollLayer>(mesa).size(), 1u);
}

TEST_F(DeerMesaTest, ATributeShortOfCopperSendsNothing) {
    DeerMesa* mesa = open(50);
    hook(mesa, 102);
    // One copper short of 40 * 50 = 2000.
    player()->copper = 1999;
    mesa->lvButton(nullptr);
    // The copper is checked only after the player confirms, so the question still appears with its
    // full price.
    EXPECT_EQ(warnText(), "晋升卡牌需要进贡2000铜钱,您确定要晋升么？");
    ASSERT_TRUE(confirm());
    // The question has to be gone before the refusal shows, or two boxes would lie over each
    // other.
    EXPECT_TRUE(shownOf<WarnBox>().empty());
    EXPECT_EQ(popText(), "您身上铜钱不够");
    EXPECT_EQ(server.count("city!tribute"), 0u);
}

TEST_F(DeerMesaTest, TheTributePromotesTheCardOnceAndItsLevelUpPopupLeadsBack) {
    DeerMesa* mesa = open(50);
    hook(mesa, 102);
    player()->copper = 2500;
    mesa->lvButton(nullptr);
    // The reply is set before confirm(), since it is the confirmation, not the button, that sends
    // the tribute.
    server.reply("city!tribute", testkit::Reply::json(R"({"res": 0, "addedCopper": -2000})"));
    sendAndWait("city!tribute", [&] { ASSERT_TRUE(confirm()); });
    EXPECT_EQ(server.last("city!tribute").body, "cardId=102");
    // 2500 - 2000 = 500, by the amount in the reply.
    EXPECT_EQ(player()->copper, 500);
    EXPECT_TRUE(mesa->promoted());
    // The promotion has to reach two places: the face in the list, checked here, and the player's
    // own record, checked next.
    EXPECT_EQ(face(mesa, 102)->level, 10);
    EXPECT_EQ(face(mesa, 102)->exp, 0);
    const eng::Dictionary* owned = PlayerStock(*player()).ownedCard(102);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->intForKey("level"), 10);
    EXPECT_EQ(owned->intForKey("experience"), 0);
    // The cast gives null for a missing child as well as for one of another type, so the ASSERT
    // below covers both.
    auto* plate = dynamic_cast<eng::Sprite*>(mesa->getChildByTag(DeerMesa::kHintPlateTag));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->textureName(), "InterfaceUI/TitlePic/ltBg5.png");

    // The hooked card is now at level 10, yet the message is the one about the visit's single
    // promotion: that check comes before the one on the level.
    mesa->lvButton(nullptr);
    EXPECT_EQ(popText(), "每次只能晋升一张卡牌,您已经晋升过了");
    closeBoxes();
    EXPECT_EQ(server.count("city!tribute"), 1u);

    testkit::advanceSeconds(1.1);  // the promotion's nine frames and its pause
    const std::vector<UpLevelLayer*> popups = shownOf<UpLevelLayer>();
    ASSERT_EQ(popups.size(), 1u);
    // Gives the popup time to play before its close item is tapped.
    testkit::advanceSeconds(3);
    testkit::tapNode(popups.front()->closeItem);
    EXPECT_TRUE(backOnMap());
    // Leaving the mesa also clears its entry in the registry.
    EXPECT_EQ(listener()->registry.deerMesa, nullptr);
}

TEST_F(DeerMesaTest, ACardThatAlreadyHoldsItsExperienceIsPromotedForNothing) {
    // Holds all of the 200 it needs at level 9, so 0 is missing. Cards and deck are both replaced
    // before the mesa opens, so that the deck names no card the player lacks.
    player()->cards = testkit::parseArray(R"([{"baseId": 102, "level": 9, "experience": 200, "hierarchy": 0, "soul": 0}])");
    player()->decks = testkit::parseArray("[[102], [], [], [], []]");
    DeerMesa* mesa = open(50);
    hook(mesa, 102);
    EXPECT_EQ(price(mesa), "");
    // With nothing missing, a player without copper still passes the check after the confirmation.
    player()->copper = 0;
    mesa->lvButton(nullptr);
    // The price text is empty, so the question carries no number.
    EXPECT_EQ(warnText(), "晋升卡牌需要进贡铜钱,您确定要晋升么？");
    // No copper amount in the reply; the promotion depends on the result alone.
    server.reply("city!tribute", testkit::Reply::json(R"({"res": 0})"));
    sendAndWait("city!tribute", [&] { ASSERT_TRUE(confirm()); });
    EXPECT_EQ(server.last("city!tribute").body, "cardId=102");
    EXPECT_TRUE(mesa->promoted());
}

TEST_F(DeerMesaTest, ARefusedTributeLeavesTheScreenAsItWas) {
    DeerMesa* mesa = open(50);
    hook(mesa, 101);
    // Enough for the price of 750, so the refusal can come only from the server.
    player()->copper = 1000;
    mesa->lvButton(nullptr);
    // The message shown is the server's own text, taken from the reply.
    server.reply("city!tribute", testkit::Reply::json(R"({"res": 1, "message": "鹿台今日已关闭"})"));
    sendAndWaitForBox([&] { ASSERT_TRUE(confirm()); });
    EXPECT_EQ(popText(), "鹿台今日已关闭");
    EXPECT_FALSE(mesa->promoted());
    EXPECT_EQ(player()->copper, 1000);
    EXPECT_EQ(face(mesa, 101)->level, 1);
}

}  // namespace
