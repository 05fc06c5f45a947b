#include <gtest/gtest.h>

#include "Cards/CardAdvancePanel.h"
#include "Cards/CardsIntroduce.h"
#include "Cards/MeltingCards.h"
#include "Frame/TableRow.h"
#include "Other/BYGraySprite.h"
#include "Other/PropsBox.h"
#include "Other/UpLevelLayer.h"
#include "Other/WarnBox.h"
#include "cards/ScreenFixture.h"
#include "engine/base/Json.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// The card fixture's rules with the upgrade's: one-star cards need 10, 20, 30 ... per level,
// elements give 20 (own) or 10 experience a unit for 100 copper, stones 5 x star experience.
const char* const kRules = R"({
  "blood": {"basis": 100, "level": 20},
  "cardCaps": {"basis": 20, "level": 2, "caps": 60},
  "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
  "cardUpNeedCoin": {"deplete": 100, "exp": 10, "sameExp": 20, "scaleFloat": "1.15"},
  "lingShiExp": [5, 10, 15, 20, 25],
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.1, "hpHie": 0.05}
})";

class CardScreenTest : public cardstest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        dataGlobal_dic = testkit::parseObject(kRules);
        server.reply(CardsIntroduce::kAdvanceTag, testkit::Reply::json(R"({"res":0})"));
    }
    void TearDown() override {
        ScreenFixture::TearDown();
    }

    // Card 101 (one star, metal, attack 100, hp 300) with these souls, and universal souls of
    // its star.
    void giveCard(int level, int experience, int hierarchy, int souls, int universal) {
        const std::string card = "[{\"baseId\": 101, \"level\": " + std::to_string(level) + ", \"experience\": " +
                                 std::to_string(experience) + ", \"hierarchy\": " + std::to_string(hierarchy) +
                                 ", \"soul\": " + std::to_string(souls) + "}]";
        const std::string soulList =
            universal > 0 ? "[{\"baseId\": 810, \"quantity\": " + std::to_string(universal) + "}]" : "[]";
        givePlayer(card, "[[],[],[],[],[]]", 1, soulList);
    }
    // The card screen as the item bag opens it: advancement and level-up, no deck buttons.
    CardsIntroduce* openCardScreen(int level = 1, int experience = 5, int hierarchy = 0) {
        eng::Node* node = listener()->links.cardsIntroduce(101, level, 1, experience, hierarchy, true, 0, true);
        auto* screen = dynamic_cast<CardsIntroduce*>(node);
        if (screen) runningScene()->addChild(screen, 3);
        return screen;
    }
    eng::Dictionary* ownedCard() const { return findRow(player()->cards.get(), 101, "baseId"); }
    int universalLeft() const {
        const eng::Dictionary* soul = findRow(player()->universalSouls.get(), 810, "baseId");
        return soul ? soul->intForKey("quantity") : -1;
    }
    static void tick(CardAdvancePanel* panel) {
        // The tick box's menu flips the item's state, then activates it.
        panel->tickBox()->selected();
        panel->tickBox()->activate();
    }
    UpLevelLayer* popup() const {
        auto popups = testkit::findOfType<UpLevelLayer>(runningScene());
        return popups.empty() ? nullptr : popups.back();
    }
    // Runs the upgrade screen's confirm box and waits for the reply.
    bool confirmUpgrade(MeltingCards* screen, std::size_t replies) {
        screen->saveClose(nullptr);
        auto boxes = testkit::findOfType<WarnBox>(runningScene());
        if (boxes.empty()) return false;
        boxes.back()->getConfirmItem()->activate();
        return replied(MeltingCards::kUpgradeTag, replies);
    }
};

}  // namespace

TEST_F(CardScreenTest, AdvancingSpendsOwnSoulsFirstThenUniversalOnes) {
    struct Case {
        int souls;
        int universal;
        bool ticked;
        const char* universalLabel;
        const char* ownLabel;
        bool sent;
        int soulsAfter;
        int universalAfter;  // -1: the soul-list entry is gone
    };
    const Case cases[] = {
        {15, 10, false, "0/10", "15/20", false, 15, 10},
        {15, 10, true, "5/10", "20/20", true, 0, 5},
        {15, 3, true, "3/3", "18/20", false, 15, 3},
        {25, 10, true, "0/10", "20/20", true, 5, 10},
        {15, 5, true, "5/5", "20/20", true, 0, -1},  // used up exactly: the entry goes
    };
    std::size_t sends = 0;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.souls) + "+" + std::to_string(c.universal);
        giveCard(1, 5, 0, c.souls, c.universal);
        CardsIntroduce* screen = openCardScreen();
        ASSERT_NE(screen, nullptr);
        screen->advanceButton()->activate();
        CardAdvancePanel* panel = screen->advancePanel();
        ASSERT_NE(panel, nullptr) << what;
        EXPECT_EQ(panel->universalLabel()->getString(), "0/" + std::to_string(c.universal)) << what;
        if (c.ticked) tick(panel);
        EXPECT_EQ(panel->universalLabel()->getString(), c.universalLabel) << what;
        EXPECT_EQ(panel->ownLabel()->getString(), c.ownLabel) << what;
        panel->advanceButton()->activate();
        if (!c.sent) {
            EXPECT_EQ(popTexts(), std::vector<std::string>{CardsIntroduce::kTooFewSoulsText}) << what;
            EXPECT_EQ(server.count(CardsIntroduce::kAdvanceTag), sends) << what;
            screen->cardQuitClose(nullptr);
            advance(3);
            continue;
        }
        ASSERT_TRUE(replied(CardsIntroduce::kAdvanceTag, ++sends)) << what;
        const testkit::RecordedRequest sent = server.last(CardsIntroduce::kAdvanceTag);
        EXPECT_EQ(sent.field("cardId"), "101");
        EXPECT_EQ(sent.field("isUseUniversalSoul"), "1");
        EXPECT_EQ(ownedCard()->intForKey("soul"), c.soulsAfter) << what;
        EXPECT_EQ(ownedCard()->intForKey("hierarchy"), 1) << what;
        EXPECT_EQ(universalLeft(), c.universalAfter) << what;
        EXPECT_TRUE(screen->cardChanged());
        // The popup's button raises the grade on the screen and builds the panel again.
        ASSERT_NE(popup(), nullptr) << what;
        popup()->closeItem->activate();
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(screen->hierarchy(), 1);
        ASSERT_NE(screen->badge(), nullptr);
        EXPECT_EQ(screen->badge()->textureName(), "InterfaceUI/UpLevelPic/Jin1.png");
        panel = screen->advancePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(screen->usesUniversalSouls());
        EXPECT_EQ(panel->universalLabel()->getString(), "0/" + std::to_string(c.universalAfter < 0 ? 0 : c.universalAfter));
        EXPECT_EQ(panel->ownLabel()->getString(), std::to_string(c.soulsAfter) + "/50");
        screen->cardQuitClose(nullptr);
    }
}

TEST_F(CardScreenTest, TheBarsFollowTheCountsAndATopGradeCardIsNotChecked) {
    giveCard(1, 5, 0, 15, 10);
    CardsIntroduce* screen = openCardScreen();
    EXPECT_FLOAT_EQ(screen->soulBar()->getPercentage(), 75);
    EXPECT_FLOAT_EQ(screen->experienceBar()->getPercentage(), 25);  // 5 of 20
    screen->advanceButton()->activate();
    CardAdvancePanel* panel = screen->advancePanel();
    advance(0.5);
    EXPECT_FLOAT_EQ(panel->bar()->getPercentage(), 75);
    tick(panel);
    advance(0.5);
    EXPECT_FLOAT_EQ(panel->bar()->getPercentage(), 100);
    screen->cardQuitClose(nullptr);

    // Grade 5: no cost, a full bar without its count, and the request goes out unchecked; the
    // server's acceptance keeps the top grade.
    giveCard(1, 5, 5, 3, 0);
    screen = openCardScreen(1, 5, 5);
    EXPECT_FLOAT_EQ(screen->soulsNeeded(), 0);
    EXPECT_FLOAT_EQ(screen->soulBar()->getPercentage(), 100);
    screen->advanceButton()->activate();
    panel = screen->advancePanel();
    EXPECT_FALSE(testkit::findByFrameName(panel, "InterfaceUI/CardDetailed/Jinjie/jinjieBg4.png").empty());
    EXPECT_FALSE(panel->ownLabel()->isVisible());
    EXPECT_FLOAT_EQ(panel->bar()->getPercentage(), 100);
    panel->advanceButton()->activate();
    ASSERT_TRUE(replied(CardsIntroduce::kAdvanceTag));
    EXPECT_EQ(screen->hierarchy(), 5);
    EXPECT_EQ(ownedCard()->intForKey("hierarchy"), 5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(logged("keeps grade 5"));
    screen->cardQuitClose(nullptr);

    // A screen closed under its advancement popup still lets the popup go.
    giveCard(1, 5, 0, 20, 0);
    screen = openCardScreen();
    screen->advanceButton()->activate();
    screen->advancePanel()->advanceButton()->activate();
    ASSERT_TRUE(replied(CardsIntroduce::kAdvanceTag, 2));
    ASSERT_NE(popup(), nullptr);
    screen->cardQuitClose(nullptr);
    eng::AutoreleasePool::instance().drain();
    popup()->closeItem->activate();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ownedCard()->intForKey("hierarchy"), 1);
}

TEST_F(CardScreenTest, SkillIconsAndALevelReplyWithMissingValues) {
    giveCard(5, 0, 0, 0, 0);
    CardsIntroduce* screen = openCardScreen(5, 0, 0);
    ASSERT_EQ(screen->page(), CardsIntroduce::kSkillPage);
    // Level 5: the five-level skill in colour, the ten-level one grey under its lock.
    EXPECT_EQ(testkit::findOfType<BYGraySprite>(screen->skillIcon(2)).size(), 0u);
    EXPECT_EQ(testkit::findOfType<BYGraySprite>(screen->skillIcon(3)).size(), 2u);  // normal and pressed
    EXPECT_FALSE(testkit::findByFrameName(screen->skillIcon(3), "InterfaceUI/CardDetailed/SkillInfo/lock10.png").empty());
    screen->showSkillLayer(screen->skillIcon(3));
    EXPECT_EQ(screen->shownSkill(), 3);
    EXPECT_FALSE(testkit::findByText(screen, "守住阵地").empty());
    screen->showSkillLayer(screen->skillIcon(1));  // any icon closes the open bubble
    EXPECT_EQ(screen->shownSkill(), 0);

    // Routed straight to the card screen (no upgrade screen): a reply without "cardExp" keeps
    // the experience, and one without this card's id leaves the labels.
    eng::Dictionary* reply = testkit::parseObject(R"({"res": 0, "cardLevel": 10})");
    listener()->responseDicCallback(MeltingCards::kUpgradeTag, reply);
    EXPECT_EQ(screen->level(), 10);
    EXPECT_EQ(screen->experience(), 0);
    EXPECT_EQ(screen->levelLabel()->getString(), "5");
    reply = testkit::parseObject(R"({"res": 0, "cardExp": 7, "cardId": 101})");
    listener()->responseDicCallback(MeltingCards::kUpgradeTag, reply);
    EXPECT_EQ(screen->experience(), 7);
    EXPECT_EQ(screen->levelLabel()->getString(), "10");
    EXPECT_EQ(screen->attackLabel()->getString(), "200");
    EXPECT_EQ(testkit::findOfType<BYGraySprite>(screen->skillIcon(3)).size(), 0u);
}

TEST_F(CardScreenTest, UpgradeWithStonesThenAdvanceOnTheSoulsLeft) {
    giveCard(1, 5, 0, 15, 10);
    player()->goldEle = 5;
    player()->woodEle = 3;
    player()->copper = 1000;
    CardsIntroduce* cardScreen = openCardScreen();
    cardScreen->levelUpButton()->activate();
    frames(2);
    MeltingCards* upgrade = listener()->registry.meltingCards;
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(listener()->registry.cardsIntroduce, cardScreen);
    EXPECT_EQ(upgrade->cardId(), 101);
    EXPECT_EQ(upgrade->selectedMaterial(), 1);  // the card's own element
    EXPECT_FLOAT_EQ(upgrade->slider()->getMaximumValue(), 5);
    ASSERT_NE(upgrade->stoneCell(), nullptr);
    EXPECT_EQ(upgrade->stoneCell()->count, 15);

    // One metal and four stones: 20 + 4 x 5 experience for 100 copper, one level.
    upgrade->slider()->setValue(1);
    upgrade->editBox(6)->typeText("4");
    EXPECT_EQ(upgrade->count(1), 1);
    EXPECT_EQ(upgrade->count(6), 4);
    EXPECT_EQ(upgrade->infoLabel(31)->getString(), "+40");
    EXPECT_EQ(upgrade->infoLabel(33)->getString(), "-100");
    EXPECT_EQ(upgrade->infoLabel(36)->getString(), "(+1)");
    EXPECT_EQ(upgrade->infoLabel(37)->getString(), "(+10)");

    server.reply(MeltingCards::kUpgradeTag,
                 testkit::Reply::json(R"({"res": 0, "cardExp": 15, "cardLevel": 2, "addedCopper": -100})"));
    ASSERT_TRUE(confirmUpgrade(upgrade, 1));
    const testkit::RecordedRequest sent = server.last(MeltingCards::kUpgradeTag);
    EXPECT_EQ(sent.body, "cardId=101&cardSoul=4&earthEle=0&fireEle=0&goldEle=1&waterEle=0&woodEle=0");
    // Both screens show the new level and experience.
    EXPECT_EQ(cardScreen->level(), 2);
    EXPECT_EQ(cardScreen->experience(), 15);
    EXPECT_EQ(cardScreen->levelLabel()->getString(), "2");
    EXPECT_EQ(upgrade->level(), 2);
    EXPECT_EQ(upgrade->experienceLabel()->getString(), "15/30");
    // Spent here: the stones, the metal, the copper; the counts start again from 0.
    EXPECT_EQ(ownedCard()->intForKey("soul"), 11);
    EXPECT_EQ(ownedCard()->intForKey("level"), 2);
    EXPECT_EQ(upgrade->stoneCell()->count, 11);
    EXPECT_EQ(player()->goldEle, 4);
    EXPECT_EQ(player()->copper, 900);
    EXPECT_EQ(upgrade->count(1), 0);
    EXPECT_EQ(upgrade->editBox(6)->getText(), "0");
    // The level-up popup a second later.
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    advance(0.6);
    ASSERT_NE(popup(), nullptr);
    popup()->closeItem->activate();

    // Back on the card screen, which reads the souls the stones left.
    upgrade->closeButtonAfter(nullptr);
    frames(2);
    EXPECT_EQ(testkit::findOfType<CardsIntroduce>(runningScene()).size(), 1u);
    EXPECT_EQ(cardScreen->cardSouls(), 11);
    cardScreen->advanceButton()->activate();
    CardAdvancePanel* panel = cardScreen->advancePanel();
    tick(panel);
    EXPECT_EQ(panel->universalLabel()->getString(), "9/10");
    panel->advanceButton()->activate();
    ASSERT_TRUE(replied(CardsIntroduce::kAdvanceTag));
    EXPECT_EQ(ownedCard()->intForKey("soul"), 0);
    EXPECT_EQ(universalLeft(), 1);
}

TEST_F(CardScreenTest, ACardScreenOverTheUpgradeScreenHandsTheSlotBack) {
    giveCard(1, 5, 0, 15, 0);
    player()->goldEle = 5;
    player()->copper = 1000;
    CardsIntroduce* cardScreen = openCardScreen();
    cardScreen->levelUpButton()->activate();
    frames(2);
    MeltingCards* upgrade = listener()->registry.meltingCards;
    ASSERT_NE(upgrade, nullptr);
    upgrade->slider()->setValue(2);
    server.reply(MeltingCards::kUpgradeTag,
                 testkit::Reply::json(R"({"res": 0, "cardExp": 20, "cardLevel": 2, "addedCopper": -200})"));
    ASSERT_TRUE(confirmUpgrade(upgrade, 1));
    advance(1.1);
    ASSERT_NE(popup(), nullptr);

    // The popup's card opens a second card screen; closing it gives the slot back.
    popup()->selectCard(popup()->cardFace->cardItem);
    auto* second = dynamic_cast<CardsIntroduce*>(listener()->registry.cardsIntroduce);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, cardScreen);
    second->cardQuitClose(nullptr);
    EXPECT_EQ(listener()->registry.cardsIntroduce, cardScreen);

    // Another upgrade still reaches the first card screen, and closing pops back to it.
    upgrade->slider()->setValue(1);
    server.reply(MeltingCards::kUpgradeTag, testkit::Reply::json(R"({"res": 0, "cardExp": 40, "cardLevel": 2})"));
    ASSERT_TRUE(confirmUpgrade(upgrade, 2));
    EXPECT_EQ(cardScreen->experience(), 40);
    upgrade->closeButtonAfter(nullptr);
    frames(2);
    EXPECT_EQ(listener()->registry.meltingCards, nullptr);
    EXPECT_EQ(testkit::findOfType<CardsIntroduce>(runningScene()).size(), 1u);
}

TEST_F(CardScreenTest, MaterialsAreEditedOnePerBoxWithinTheirStocks) {
    giveCard(1, 5, 0, 3, 0);
    player()->goldEle = 5;
    player()->woodEle = 4;
    player()->copper = 199;
    MeltingCards* screen = MeltingCards::create(101, 1, 0, 5);
    runningScene()->addChild(screen);
    ASSERT_EQ(screen->selectedMaterial(), 1);
    screen->slider()->setValue(2);
    // Typing into the wood box leaves metal selected on the slider.
    screen->editBox(2)->typeText("7");
    EXPECT_EQ(screen->count(2), 4);  // capped at the wood stock
    EXPECT_EQ(screen->editBox(2)->getText(), "4");
    EXPECT_EQ(screen->count(1), 2);
    EXPECT_FLOAT_EQ(screen->slider()->getValue(), 2);
    // Choosing wood shows its count on the slider; metal keeps its own.
    screen->clickElementButtonAfter(screen->elementButton(2));
    EXPECT_FLOAT_EQ(screen->slider()->getValue(), 4);
    EXPECT_EQ(screen->count(1), 2);
    // Plus at the stock: a message and the stock.
    eng::Node plus;
    plus.setTag(MeltingCards::kPlusTag);
    screen->cutAddClose(&plus);
    EXPECT_EQ(screen->count(2), 4);
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kTooFewElementsText});
    advance(3);
    // Non-digits: a message and 0.
    screen->editBox(1)->typeText("x");
    EXPECT_EQ(screen->count(1), 0);
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kDigitsOnlyText});
    advance(3);
    // Six units cost 600 copper but only 199 are held: the cost is red and nothing goes out.
    screen->editBox(1)->deleteBackward();
    screen->editBox(1)->typeText("2");
    EXPECT_EQ(screen->infoLabel(33)->getString(), "-600");
    EXPECT_EQ(screen->infoLabel(33)->getColor(), eng::Color3B(255, 0, 0));
    screen->saveClose(nullptr);
    testkit::findOfType<WarnBox>(runningScene()).back()->getConfirmItem()->activate();
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kTooLittleCopperText});
    EXPECT_TRUE(testkit::findOfType<WarnBox>(runningScene()).empty());
    EXPECT_EQ(server.count(MeltingCards::kUpgradeTag), 0u);
    advance(3);
    // Reset empties every count.
    screen->resetClose(nullptr);
    for (int material = 1; material <= 6; ++material) EXPECT_EQ(screen->count(material), 0);
    screen->saveClose(nullptr);
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kAddMaterialText});
}

TEST_F(CardScreenTest, WithoutACardEveryControlAsksForOneAndCloseGoesToTheBoard) {
    givePlayer(cardstest::kSixCards);
    eng::Scene* board = nullptr;
    listener()->links.boardMapScene = [&board] { return board = eng::Scene::create(); };
    eng::Scene* scene = TransitionTargets::sceneFor(TransitionTargets::kCardMelting);
    ASSERT_NE(scene, nullptr);
    director().replaceScene(scene);
    frames(2);
    MeltingCards* screen = listener()->registry.meltingCards;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->hasChooser());
    EXPECT_TRUE(screen->selectCardButton()->isEnabled());
    screen->clickElementButtonAfter(screen->elementButton(3));
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kChooseCardFirstText});
    advance(3);
    screen->saveClose(nullptr);
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kChooseCardText});
    advance(3);
    screen->editBox(4)->typeText("3");
    EXPECT_EQ(screen->editBox(4)->getText(), "0");
    EXPECT_EQ(popTexts(), std::vector<std::string>{MeltingCards::kChooseCardText});
    advance(3);

    // The chooser: pick card 305 (water), then the same again changes nothing.
    screen->selectorLevelCard(nullptr);
    CardScrollLayer* chooser = screen->chooser();
    chooser->selectCardHook(face(chooser, 305)->cardItem);
    screen->closeScrollLayer(nullptr);
    EXPECT_EQ(screen->cardId(), 305);
    EXPECT_EQ(screen->selectedMaterial(), 3);
    screen->slider()->setValue(0);
    screen->editBox(6)->typeText("9");
    EXPECT_EQ(screen->count(6), 9);
    screen->closeScrollLayer(nullptr);
    EXPECT_EQ(screen->count(6), 9);
    // Another card resets the counts and takes its own element.
    chooser->selectCardHook(face(chooser, 402)->cardItem);
    screen->closeScrollLayer(nullptr);
    EXPECT_EQ(screen->cardId(), 402);
    EXPECT_EQ(screen->count(6), 0);
    EXPECT_EQ(screen->selectedMaterial(), 4);

    // A card screen on this very scene (the level-up popup's) is no scene to pop back to.
    eng::Node* cardScreen = listener()->links.cardsIntroduce(402, 12, 2, 0, 0, false, 0, false);
    screen->addChild(cardScreen, 10);
    ASSERT_NE(listener()->registry.cardsIntroduce, nullptr);
    screen->closeButtonAfter(nullptr);
    advance(0.5);
    EXPECT_EQ(runningScene(), board);
    EXPECT_FALSE(director().hasEnded());
}

TEST_F(CardScreenTest, DeckButtonsChangeTheDeckOnlyWhenClosedChanged) {
    givePlayer(cardstest::kSixCards, "[[101,205],[],[],[],[]]", 1);
    CardPackageLayer* editor = openEditor();
    CardScrollLayer* chooser = editor->chooser();
    // Browse mode: a touch on a hooked card opens its card screen with take-off shown.
    chooser->onTouchCard(face(chooser, 101)->cardItem);
    auto screens = testkit::findOfType<CardsIntroduce>(editor);
    ASSERT_EQ(screens.size(), 1u);
    CardsIntroduce* screen = screens[0];
    EXPECT_EQ(screen->deckState(), CardsIntroduce::kInDeck);
    EXPECT_TRUE(screen->takeOffButton()->isVisible());
    EXPECT_FALSE(screen->putOnButton()->isVisible());
    // Off and on again: closing changes nothing.
    screen->takeOffButton()->activate();
    screen->putOnButton()->activate();
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{101, 205}));
    // Off, then closed: the chooser unhooks it and the deck loses it.
    chooser->onTouchCard(face(chooser, 101)->cardItem);
    screen = testkit::findOfType<CardsIntroduce>(editor)[0];
    screen->takeOffButton()->activate();
    screen->cardQuitClose(nullptr);
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{205}));

    // Opened with deck state 0 while the editor is there: no deck buttons shown.
    auto* plain = dynamic_cast<CardsIntroduce*>(listener()->links.cardsIntroduce(205, 7, 1, 0, 1, true, 0, true));
    ASSERT_NE(plain, nullptr);
    eng::KeepAlive keep(plain);
    EXPECT_FALSE(plain->putOnButton()->isVisible());
    EXPECT_FALSE(plain->takeOffButton()->isVisible());
}
