// A city visit through its real screens: the interior, the recruiting manor and the alchemy room
// keep one visit's state between them, so a recruitment and the refinements are spent once a
// visit however often the player goes in and out, and nothing asks for the city data again.
#include <gtest/gtest.h>

#include "Cards/CardPackageLayer.h"
#include "Cards/CardScrollLayer.h"
#include "Cards/CardsIntroduce.h"
#include "City/CityBuildingDialog.h"
#include "City/CityBuildingsPanel.h"
#include "City/OnekeyLayer.h"
#include "City/JuXianZhuangLayer.h"
#include "City/LianDanFangLayer.h"
#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/PopBox.h"
#include "Other/UpLevelLayer.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemImage.h"
#include "engine/ui/LabelTTF.h"
#include "tests/city/CityInFixture.h"

namespace {

// Transitions put a new screen in the running scene, so the helpers look a screen up by type after
// each one instead of keeping a pointer from before it. The player owns card 204, which the
// alchemy room can refine, but not 101, which the manor offers for recruiting.
class CityVisitTest : public cityintest::CityInFixture {
protected:
    // The base set-up goes first, so that the cards, deck and limits given here are what the test
    // starts from. One card against a cap of 25 leaves room for the recruited one.
    void SetUp() override {
        CityInFixture::SetUp();
        player()->cards = testkit::parseArray(R"([{"baseId": 204, "level": 2, "experience": 10, "hierarchy": 0, "soul": 0}])");
        player()->decks = testkit::parseArray("[[204], [], [], [], []]");
        player()->defaultDeck = 1;
        player()->level = 10;
        player()->cardCaps = 25;
    }
    // Gives the last match in the running scene, or null when there is none. The tests use null as
    // proof that a screen has gone.
    template <class Screen>
    static Screen* shown() {
        auto found = testkit::findOfType<Screen>(testkit::runningScene());
        return found.empty() ? nullptr : found.back();
    }
    // Taps the building and its dialog's enter button, and lets the cross-fade end.
    template <class Screen>
    Screen* enterBuilding(int building) {
        // Buildings can be entered from the interior alone, so null here means that an earlier
        // step did not lead back to it.
        CityInLayer* interior = shown<CityInLayer>();
        if (!interior) return nullptr;
        interior->selectBuild(interior->buildings().item(building));
        interior->enterBuilding(interior->buildingDialog().enterButton());
        advance(0.3);
        listener()->removeMyUnusedTextures();
        advance(0.1);
        return shown<Screen>();
    }
    // Presses the newest question's confirm item. With no question open it does nothing, and the
    // wait for the reply that follows is what fails.
    static void confirm() {
        auto boxes = testkit::findOfType<WarnBox>(testkit::runningScene());
        if (!boxes.empty()) boxes.back()->getConfirmItem()->activate();
    }
    // Collects the text of each PopBox in the running scene. Comparing the whole list with one
    // string therefore checks the wording and also that exactly one box is open.
    std::vector<std::string> popTexts() const {
        std::vector<std::string> texts;
        for (eng::Node* node : testkit::findByClass(testkit::runningScene(), "PopBox"))
            if (auto* box = dynamic_cast<PopBox*>(node)) texts.push_back(box->getLabel()->getString());
        return texts;
    }
    // Removes boxes already checked, since popTexts would count any that stay in the scene.
    static void closeBoxes() {
        for (eng::Node* node : testkit::findByClass(testkit::runningScene(), "PopBox")) node->removeFromParent();
    }
    // Offers are children of the manor tagged by place, counted from 1. A place without a card
    // gives null, which is how the test sees that an offer was taken.
    static CardLayer* offer(JuXianZhuangLayer* manor, int place) {
        return dynamic_cast<CardLayer*>(manor->getChildByTag(place));
    }
};

}  // namespace

TEST_F(CityVisitTest, TheManorAndTheAlchemyRoomSpendTheVisitOnceAcrossGoingInAndOut) {
    server.reply("cityIn!intoCity",
                 testkit::Reply::json(cityintest::cityData(
                     {3, 1, 1, 1, 1, 1, 1, 1}, R"("cards": [{"id": 101, "price": 500}, {"id": 204, "price": 800}])")));
    eng::Director::instance().replaceScene(CityInLayer::scene());
    frames(1);
    ASSERT_TRUE(waitForReply("cityIn!intoCity"));
    ASSERT_NE(shown<CityInLayer>(), nullptr);
    ASSERT_EQ(city()->cityCards->count(), 2u);

    // The manor: one recruitment for copper, paid once; its popup leads back to the interior.
    JuXianZhuangLayer* manor = enterBuilding<JuXianZhuangLayer>(5);
    ASSERT_NE(manor, nullptr);
    ASSERT_NE(offer(manor, 1), nullptr);
    // The offer is selected before the buy button is pressed, and the reply is set before the
    // confirmation that sends the request.
    manor->selectorCard(offer(manor, 1)->cardItem);
    manor->buyButton(nullptr);
    server.reply("cityIn!jxzGetCard", testkit::Reply::json(R"({"res": 0, "card": 101, "addedCopper": -500})"));
    confirm();
    ASSERT_TRUE(waitForReply("cityIn!jxzGetCard"));
    // The reply carries a signed change: 100000 - 500 = 99500. Applying it twice would leave
    // 99000.
    EXPECT_EQ(player()->copper, 99500);
    EXPECT_TRUE(city()->cardBought);
    auto popups = testkit::findOfType<GainBoxLayer>(testkit::runningScene());
    ASSERT_FALSE(popups.empty());
    manor->menuCloseback(nullptr);
    advance(0.3);
    ASSERT_NE(shown<CityInLayer>(), nullptr);
    EXPECT_EQ(shown<JuXianZhuangLayer>(), nullptr);
    EXPECT_EQ(server.count("cityIn!intoCity"), 1u) << "the kept visit shows without a request";

    // In again: the recruited offer's place is empty and a second recruitment is refused.
    manor = enterBuilding<JuXianZhuangLayer>(5);
    ASSERT_NE(manor, nullptr);
    // Place 1 held card 101. Place 2 still holds 204, so the refusal below comes from the visit's
    // spent recruitment and not from a lack of offers.
    EXPECT_EQ(offer(manor, 1), nullptr);
    ASSERT_NE(offer(manor, 2), nullptr);
    manor->selectorCard(offer(manor, 2)->cardItem);
    manor->buyButton(nullptr);
    EXPECT_EQ(popTexts(), std::vector<std::string>{"每次只能购买一张卡牌,您已经购买过了"});
    // The count stays at 1, so the refusal was made without asking the server.
    EXPECT_EQ(server.count("cityIn!jxzGetCard"), 1u);
    closeBoxes();
    manor->menuCloseback(nullptr);
    advance(0.3);

    // The alchemy room: its one refinement reaches the room, not the interior, and the room goes
    // back when none is left.
    LianDanFangLayer* room = enterBuilding<LianDanFangLayer>(8);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->chooser(), nullptr);
    // The chooser's faces are searched by base id, so the test does not depend on their order.
    CardLayer* face = nullptr;
    for (const auto& f : room->chooser()->allCards())
        if (f->baseId == 204) face = f.get();
    ASSERT_NE(face, nullptr);
    room->chooser()->selectCardHook(face->cardItem);
    server.reply("cityIn!promoteCard",
                 testkit::Reply::json(R"({"res": 0, "remainTimes": 0, "cards": [{"card": 204, "cardLevel": 2, "cardExp": 40}]})"));
    room->promptUp(nullptr);
    ASSERT_TRUE(waitForReply("cityIn!promoteCard"));
    // The list holds one handler, so no other screen took this reply as well.
    EXPECT_EQ(listener()->lastRoute().handlers, std::vector<std::string>{"LianDanFangLayer::upCardCallBack"});
    EXPECT_EQ(city()->remainTimes, 0);
    // The result box is looked for after this wait, and pressing its item is what leads back to
    // the interior.
    advance(1.05);
    auto boxes = testkit::findOfType<PopBox>(testkit::runningScene());
    ASSERT_FALSE(boxes.empty());
    boxes.back()->getMenuItem()->activate();
    advance(0.3);
    ASSERT_NE(shown<CityInLayer>(), nullptr);
    EXPECT_EQ(shown<LianDanFangLayer>(), nullptr);
    EXPECT_EQ(server.count("cityIn!intoCity"), 1u);
    EXPECT_EQ(city()->remainTimes, 0) << "coming back does not give the refinement again";

    // In again: no refinement is left for a chosen card.
    room = enterBuilding<LianDanFangLayer>(8);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->chooser(), nullptr);
    // The room was built anew, so the face must be found again in its own chooser; the earlier
    // pointer belonged to the room that was left.
    for (const auto& f : room->chooser()->allCards())
        if (f->baseId == 204) room->chooser()->selectCardHook(f->cardItem);
    room->promptUp(nullptr);
    // One chosen card against 0 remaining refinements is too many, and the unchanged request count
    // below shows that nothing was sent.
    EXPECT_EQ(popTexts(), std::vector<std::string>{"您所选卡牌数量超过可升级卡牌的数量"});
    EXPECT_EQ(server.count("cityIn!promoteCard"), 1u);
}

// The one-key result popup lists the refined cards, and tapping one opens its card screen as the
// popup's child. The reply gives no hierarchy, so the 1 expected on the screen matches the
// player's own card record. This card screen has neither an advance nor a level-up button.
TEST_F(CityVisitTest, TheOneKeyPopupsCardOpensTheCardScreenWhichClosesByTouchOverIt) {
    player()->cards = testkit::parseArray(R"([{"baseId": 101, "level": 2, "experience": 10, "hierarchy": 1, "soul": 0}])");
    eng::RefPtr<eng::Dictionary> reply(testkit::parseObject(R"({"ldfOutput": {"cards": [{"card": 101, "cardExp": 40}]}})"));
    OnekeyLayer* popup = OnekeyLayer::createLayer(reply.get());
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    std::vector<eng::MenuItemImage*> cards = testkit::findOfType<eng::MenuItemImage>(popup->rows());
    ASSERT_EQ(cards.size(), 1u);
    testkit::tapNode(cards.front());
    CardsIntroduce* screen = listener()->registry.cardsIntroduce;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), popup);
    EXPECT_EQ(screen->hierarchy(), 1);
    EXPECT_EQ(screen->advanceButton(), nullptr);
    EXPECT_EQ(screen->levelUpButton(), nullptr);
    // A touch on the card screen's close button closes the card screen alone.
    std::vector<eng::Node*> close = testkit::findByFrameName(screen, "InterfaceUI/ControlPic/Close0.png");
    ASSERT_EQ(close.size(), 1u);
    // The tap goes through touch handling instead of calling the close method, so it also shows
    // that the popup beneath does not close with the card screen.
    testkit::tapNode(close.front());
    EXPECT_EQ(listener()->registry.cardsIntroduce, nullptr);
    EXPECT_EQ(testkit::findOfType<OnekeyLayer>(scene).size(), 1u);
    EXPECT_TRUE(testkit::findOfType<CardsIntroduce>(scene).empty());
}
