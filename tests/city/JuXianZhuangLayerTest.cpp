// The recruiting manor against the loopback server: the offers it lays out, recruiting for
// copper or with a baler twine, one recruitment a visit, refused replies, buying a twine for
// gold, and the offers' places kept when the player comes back in the same visit.
#include <gtest/gtest.h>

#include "Cards/CardDetailLayer.h"
#include "City/JuXianZhuangLayer.h"
#include "Frame/PlayerStock.h"
#include "Map/HotelInn.h"
#include "Map/WildCaseRetry.h"
#include "Other/CardLayer.h"
#include "Other/GainNewCardActionLayer.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "tests/city/CityBuildingFixture.h"

namespace {

class JuXianZhuangLayerTest : public citybuildingtest::CityBuildingFixture {
protected:
    void SetUp() override {
        CityBuildingFixture::SetUp();
        listener()->gainCard(101, -1, -1);  // owns a 金甲卫 already
        addOffer(101, 500);
        addOffer(102, 800, 2);
        addOffer(205, 900, 0, true);
    }
    JuXianZhuangLayer* open() {
        JuXianZhuangLayer* manor = JuXianZhuangLayer::create();
        if (manor) scene->addChild(manor);
        return manor;
    }
    static CardLayer* face(JuXianZhuangLayer* manor, int place) {
        return dynamic_cast<CardLayer*>(manor->getChildByTag(place));
    }
    void select(JuXianZhuangLayer* manor, int place) {
        CardLayer* touched = face(manor, place);
        ASSERT_NE(touched, nullptr) << place;
        manor->selectorCard(touched->cardItem);
    }
    static bool offerShown(JuXianZhuangLayer* manor, int place) {
        return face(manor, place) && manor->getChildByTag(JuXianZhuangLayer::kPricePlateTagBase + place) &&
               manor->detailMenu()->getChildByTag(place);
    }
    void holdTwines(int n) {
        player()->userTreasures = testkit::parseArray("[{\"baseId\": 50, \"quantity\": " + std::to_string(n) + "}]");
    }
    int twines() const { return WildCaseRetry::heldQuantity(player()->userTreasures.get(), 50); }
    // Recruits the selected offer through the confirm box and waits for the reply.
    void recruitWith(const std::string& reply) {
        server.reply("cityIn!jxzGetCard", testkit::Reply::json(reply));
        const std::size_t sent = server.count("cityIn!jxzGetCard");  // before the request can arrive
        ASSERT_TRUE(confirm()) << warnText();
        ASSERT_TRUE(waitForReply("cityIn!jxzGetCard", sent + 1));
    }
};

TEST_F(JuXianZhuangLayerTest, OffersStandInTheirPlacesAndOnlyNumberIdsAreShown) {
    // A recruited offer keeps its place, an offer whose id is no number is left out.
    visitOffers->at<eng::Dictionary>(0)->setString("0", "id");
    addOffer(402, 100);
    visitOffers->at<eng::Dictionary>(3)->setString("4o2", "id");
    JuXianZhuangLayer* manor = open();
    ASSERT_NE(manor, nullptr);

    EXPECT_FALSE(offerShown(manor, 1));
    EXPECT_EQ(face(manor, 1), nullptr);
    EXPECT_EQ(face(manor, 4), nullptr);
    EXPECT_TRUE(logged("不是数字"));
    ASSERT_TRUE(offerShown(manor, 2));
    ASSERT_TRUE(offerShown(manor, 3));
    EXPECT_EQ(face(manor, 2)->baseId, 102);
    EXPECT_EQ(face(manor, 2)->hierarchy, 2);
    EXPECT_EQ(face(manor, 3)->baseId, 205);
    // The third place stands two steps of 190 from the first.
    EXPECT_FLOAT_EQ(face(manor, 3)->getPosition().x - face(manor, 2)->getPosition().x, 190);
    EXPECT_FALSE(testkit::findByText(manor, "800").empty());
    EXPECT_FALSE(testkit::findByText(manor, "900").empty());
    // The activity card's plate carries the free mark; the cards the player lacks the new mark.
    bool freeMark = false;
    for (eng::Node* node : testkit::allNodes(manor->getChildByTag(JuXianZhuangLayer::kPricePlateTagBase + 3)))
        if (auto* s = dynamic_cast<eng::Sprite*>(node); s && s->textureName().find("freeBg.png") != std::string::npos)
            freeMark = true;
    EXPECT_TRUE(freeMark);
    EXPECT_EQ(manor->twineCountLabel()->getString(), "0");
    EXPECT_EQ(manor->getChildByTag(JuXianZhuangLayer::kTwineCountTag), manor->twineCountLabel());
    // The manor registers only when it sends.
    EXPECT_EQ(listener()->registry.juXianZhuangLayer, nullptr);
}

TEST_F(JuXianZhuangLayerTest, ChoosingAskedFirstAndCopperMustCoverThePrice) {
    JuXianZhuangLayer* manor = open();
    manor->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("您还未选择卡牌"));
    manor->useBalerTwine(nullptr);
    EXPECT_TRUE(popBoxSays("您还未选择卡牌"));
    manor->viewCardDetail(nullptr);  // no offer's button
    EXPECT_TRUE(popBoxSays("请先选择卡牌"));
    closeBoxes();
    manor->viewCardDetail(manor->detailMenu()->getChildByTag(2));
    const std::vector<CardDetailLayer*> details = testkit::findOfType<CardDetailLayer>(manor);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details.front()->getZOrder(), 2);
    details.front()->removeFromParent();

    select(manor, 1);
    select(manor, 2);  // the choice moves
    EXPECT_EQ(manor->selectedOffer(), 2);
    EXPECT_FALSE(face(manor, 1)->isHooked);
    EXPECT_TRUE(face(manor, 2)->isHooked);
    player()->copper = 799;
    manor->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("您的的铜钱不够"));
    EXPECT_TRUE(shownOf<WarnBox>().empty());
    EXPECT_EQ(server.count("cityIn!jxzGetCard"), 0u);
}

TEST_F(JuXianZhuangLayerTest, RecruitingWithCopperPaysOnceAndEndsTheVisitsRecruiting) {
    JuXianZhuangLayer* manor = open();
    select(manor, 2);
    player()->copper = 800;
    manor->buyButton(nullptr);
    EXPECT_EQ(warnText(), "确定要购买吗?");
    recruitWith(R"({"res": 0, "card": 102, "addedCopper": -800})");
    EXPECT_EQ(server.last("cityIn!jxzGetCard").body, "cardId=102");
    EXPECT_EQ(listener()->registry.juXianZhuangLayer, manor);
    EXPECT_TRUE(shownOf<WarnBox>().empty());

    // Paid once, here: the popup neither credits nor lists the price.
    EXPECT_EQ(player()->copper, 0);
    EXPECT_NE(PlayerStock(*player()).ownedCard(102), nullptr);
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), 7);
    EXPECT_FLOAT_EQ(popup->getBoxLayer()->getScale(), 0);
    EXPECT_TRUE(testkit::findByText(popup, "-800").empty());
    EXPECT_TRUE(cardBought);
    EXPECT_EQ(visitOffers->at<eng::Dictionary>(1)->stringForKey("id"), "0");
    EXPECT_EQ(manor->selectedOffer(), 0);
    EXPECT_EQ(face(manor, 2), nullptr);
    EXPECT_EQ(manor->getChildByTag(JuXianZhuangLayer::kPricePlateTagBase + 2), nullptr);
    EXPECT_EQ(manor->detailMenu()->getChildByTag(2), nullptr);
    EXPECT_TRUE(offerShown(manor, 1));

    // A second recruitment is refused, for copper and with a twine alike.
    select(manor, 1);
    player()->copper = 5000;
    holdTwines(1);
    manor->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("每次只能购买一张卡牌,您已经购买过了"));
    closeBoxes();
    manor->useBalerTwine(nullptr);
    EXPECT_TRUE(popBoxSays("每次只能购买一张卡牌,您已经购买过了"));
    EXPECT_EQ(server.count("cityIn!jxzGetCard"), 1u);

    // Closing the popup (and the new card's presentation after it) goes back to the city
    // interior.
    testkit::advanceSeconds(2);
    popup->getCloseItem()->activate();
    EXPECT_EQ(cityInOpened, 0);
    testkit::advanceSeconds(3);
    GainNewCardActionLayer* newCard = theOne<GainNewCardActionLayer>();
    ASSERT_NE(newCard, nullptr);
    newCard->getCloseItem()->activate();
    EXPECT_EQ(cityInOpened, 1);
}

TEST_F(JuXianZhuangLayerTest, ATwineRecruitsWithoutCopper) {
    holdTwines(2);
    JuXianZhuangLayer* manor = open();
    EXPECT_EQ(manor->twineCountLabel()->getString(), "2");
    select(manor, 3);
    player()->copper = 0;  // no copper is needed
    manor->useBalerTwine(nullptr);
    EXPECT_EQ(warnText(), "使用捆仙绳就可以不花费铜钱,确定要捆吗?");
    EXPECT_TRUE(manor->useTwine());
    recruitWith(R"({"res": 0, "card": 205, "addedCopper": -900})");
    EXPECT_EQ(server.last("cityIn!jxzGetCard").body, "cardId=205&treasureId=50");
    EXPECT_EQ(twines(), 1);
    EXPECT_EQ(manor->twineCountLabel()->getString(), "1");
    EXPECT_EQ(player()->copper, 0);
    EXPECT_NE(PlayerStock(*player()).ownedCard(205), nullptr);
    EXPECT_TRUE(cardBought);
}

TEST_F(JuXianZhuangLayerTest, RefusedRecruitments) {
    struct Case {
        const char* reply;
        bool offerKept;  // "res" 1 never reaches the manor; another code still ends the offer
    };
    const Case cases[] = {
        {R"({"res": 1, "message": "卡牌已被招募"})", true},
        {R"({"res": 3})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        cardBought = false;
        holdTwines(1);
        player()->copper = 600;
        JuXianZhuangLayer* manor = open();
        select(manor, 1);
        manor->useBalerTwine(nullptr);
        recruitWith(c.reply);
        // Nothing is spent on the client either way.
        EXPECT_EQ(twines(), 1);
        EXPECT_EQ(player()->copper, 600);
        EXPECT_EQ(cardBought, !c.offerKept);
        EXPECT_EQ(offerShown(manor, 1), c.offerKept);
        EXPECT_EQ(visitOffers->at<eng::Dictionary>(0)->stringForKey("id"), c.offerKept ? "101" : "0");
        EXPECT_EQ(shownOf<GainBoxLayer>().size(), c.offerKept ? 0u : 1u);
        for (GainBoxLayer* popup : shownOf<GainBoxLayer>()) popup->removeFromParent();
        closeBoxes();
        manor->removeFromParent();
        visitOffers->at<eng::Dictionary>(0)->setString("101", "id");
    }
}

TEST_F(JuXianZhuangLayerTest, ATwineCostsAHundredAndEightyGold) {
    JuXianZhuangLayer* manor = open();
    select(manor, 1);
    manor->useBalerTwine(nullptr);
    EXPECT_EQ(warnText(), "购买捆仙绳需要花费180元宝,您确定购买么?");
    player()->gold = 179;
    ASSERT_TRUE(confirm());
    EXPECT_EQ(warnText(), "您的元宝数量不够,是否前往充值?");
    EXPECT_EQ(server.count("mall!buy"), 0u);
    closeBoxes();

    player()->gold = 180;
    manor->useBalerTwine(nullptr);
    server.reply("mall!buy", testkit::Reply::json(R"({"res": 0, "addedGold": -180, "treasureId": 50})"));
    // An inn left registered does not take the manor's purchase.
    eng::RefPtr<eng::Array> noOffers(eng::Array::create());
    eng::RefPtr<HotelInn> inn(HotelInn::create(noOffers.get()));
    ASSERT_EQ(listener()->registry.hotelInn, inn.get());
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(waitForReply("mall!buy"));
    EXPECT_EQ(server.last("mall!buy").body, "proId=50");
    EXPECT_EQ(listener()->lastRoute().handlers,
              std::vector<std::string>{"JuXianZhuangLayer::buyBalerTwineCallBack"});
    EXPECT_TRUE(shownOf<WarnBox>().empty());
    EXPECT_EQ(player()->gold, 0);
    EXPECT_EQ(twines(), 1);
    // The count shows the bought twine at once.
    EXPECT_EQ(manor->twineCountLabel()->getString(), "1");
    GainBoxLayer* popup = theOne<GainBoxLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTitle(), 7);
    EXPECT_FALSE(cardBought);
}

TEST_F(JuXianZhuangLayerTest, ComingBackInTheVisitKeepsTheRemainingOffersInTheirPlaces) {
    JuXianZhuangLayer* first = open();
    const eng::Point thirdAt = face(first, 3)->getPosition();
    select(first, 1);
    first->buyButton(nullptr);
    recruitWith(R"({"res": 0, "card": 101, "addedCopper": -500})");
    first->removeFromParent();
    for (GainBoxLayer* popup : shownOf<GainBoxLayer>()) popup->removeFromParent();

    JuXianZhuangLayer* again = open();
    EXPECT_FALSE(offerShown(again, 1));
    ASSERT_TRUE(offerShown(again, 2));
    ASSERT_TRUE(offerShown(again, 3));
    EXPECT_EQ(face(again, 3)->baseId, 205);
    EXPECT_EQ(face(again, 3)->getPosition(), thirdAt);
    select(again, 2);
    again->buyButton(nullptr);
    EXPECT_TRUE(popBoxSays("每次只能购买一张卡牌,您已经购买过了"));
}

}  // namespace
