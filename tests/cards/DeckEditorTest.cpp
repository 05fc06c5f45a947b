/*
 * Drives the deck editor through its buttons and checks three things: the working decks on screen,
 * the requests the server receives, and the decks stored with the player. Edits change the working
 * decks, a deck switch is sent at once, and the stored decks change when a save is accepted. A
 * test fills the player first, then opens the editor, because the editor builds its working decks
 * from the player's data. Network steps use replied to see the answer before the results are
 * checked.
 */
#include <gtest/gtest.h>

#include "Cards/CardPackageLayer.h"
#include "Cards/CardScrollLayer.h"
#include "cards/ScreenFixture.h"
#include "engine/base/Json.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TableView.h"

namespace {
using cardstest::kSixCards;

class DeckEditorTest : public cardstest::ScreenFixture {
protected:
    // Prints the player's own decks, not the editor's working copy, so a test can tell an unsaved
    // edit from a saved one.
    std::string storedDecks() const { return eng::json::print(player()->decks.get()); }
};
}  // namespace

// Builds the editor by hand instead of through openEditor, so the state between creation and the
// deferred second stage can be seen.
TEST_F(DeckEditorTest, OpensOnTheCurrentDeckAfterItsDeferredSetUp) {
    givePlayer(kSixCards, "[[101],[305,205,999],[],[],[]]", 2);
    CardPackageLayer* editor = CardPackageLayer::create();
    scene->addChild(editor);
    EXPECT_EQ(listener()->registry.cardPackageLayer, editor);
    EXPECT_EQ(editor->chooser(), nullptr);  // the second stage waits for the texture purge
    // Starts the deferred step that builds the chooser. It takes effect in a later frame, hence
    // the advance before the chooser is read.
    listener()->removeTexturesScheduler();
    advance(0.1);
    ASSERT_NE(editor->chooser(), nullptr);
    EXPECT_EQ(editor->editedDeck(), 2);
    // Card 999 is owned by nobody: the working deck drops it.
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{305, 205}));
    EXPECT_EQ(editor->chooser()->hookedIds(), (std::vector<int>{305, 205}));
    // 2 is the number of cards left after 999 is dropped, and 25 is the capacity set by
    // givePlayer.
    EXPECT_EQ(editor->countLabel()->getString(), "2/25");
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    // One cell per card of the capacity: two heads, the rest empty frames.
    EXPECT_EQ(editor->numberOfCellsInTableView(editor->deckTable()), 25u);
    EXPECT_EQ(testkit::findByClass(editor->deckTable(), "CardHeadLayer").size(), 2u);
    // A second deferred step does not build it again.
    CardScrollLayer* chooser = editor->chooser();
    // The same trigger again. The chooser pointer must stay the same, since a rebuild would lose
    // the state the first one holds.
    listener()->removeTexturesScheduler();
    advance(0.1);
    EXPECT_EQ(editor->chooser(), chooser);
}

TEST_F(DeckEditorTest, SavesFiveDecksInTheWireFormat) {
    // The ids in hook are pressed in order, starting from decks. In the wire text a comma parts
    // cards and a semicolon parts decks, so five empty decks give four semicolons. Third case:
    // deck 1 holds 402, 305 goes in front, and deck 2 is sent untouched, giving "305,402;503;;;".
    struct Case { const char* decks; std::vector<int> hook; const char* cardIds; };
    const Case cases[] = {
        {"[[],[],[],[],[]]", {}, ";;;;"},
        // New cards go to the front of the deck: 205 first, then 101 in front of it.
        {"[[],[],[],[],[]]", {205, 101}, "101,205;;;;"},
        {"[[402],[503],[],[],[]]", {305}, "305,402;503;;;"},
    };
    // The server's request count runs on through the loop, so each case waits for its own reply by
    // number: 1, 2, then 3.
    std::size_t saves = 0;
    for (const Case& c : cases) {
        givePlayer(kSixCards, c.decks, 1);
        CardPackageLayer* editor = openEditor();
        for (int id : c.hook) cardstest::ScreenFixture::deckButton(editor->chooser(), id)->activate();
        editor->seveCard(nullptr);
        ASSERT_TRUE(replied("card!setFightCards", ++saves)) << c.cardIds;
        EXPECT_EQ(server.last("card!setFightCards").field("cardIds"), c.cardIds);
        EXPECT_EQ(server.last("card!setFightCards").method, "POST");
        // Takes the old editor out of the scene before the next case replaces the player's decks
        // and opens a new one.
        editor->removeFromParentAndCleanup(true);
    }
    // The last reply made the working decks the player's decks.
    EXPECT_EQ(storedDecks(), "[[305,402],[503],[],[],[]]");
}

// Deck 1 goes from 101,205 to 205, and deck 2 from 305 to 402,305. Both edits survive two switches
// and leave in a single save as "205;402,305;;;".
TEST_F(DeckEditorTest, TakingACardOffAndSwitchingDecksKeepsEveryEditUntilSaved) {
    givePlayer(kSixCards, "[[101,205],[305],[],[],[]]", 1);
    CardPackageLayer* editor = openEditor();
    CardScrollLayer* chooser = editor->chooser();
    deckButton(chooser, 101)->activate();  // off deck 1
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->countLabel()->getString(), "1/25");

    // The switch goes to the server at once; the chooser shows deck 2's cards hooked.
    editor->selectCardGroupAddLayer(nullptr);
    ASSERT_NE(editor->getChildByTag(CardPackageLayer::kPopupTag), nullptr);
    eng::Node* box = editor->getChildByTag(CardPackageLayer::kPopupTag);
    auto deckItems = testkit::findByClass(box, "MenuItemImage");
    ASSERT_EQ(deckItems.size(), 5u);
    // The items are in deck order from index 0, so index 1 is deck 2.
    dynamic_cast<eng::MenuItem*>(deckItems[1])->activate();
    EXPECT_EQ(editor->getChildByTag(CardPackageLayer::kPopupTag), nullptr);
    ASSERT_TRUE(replied("card!setDefaultDeck"));
    EXPECT_EQ(server.last("card!setDefaultDeck").field("deck"), "2");
    // The chosen deck number is stored with this reply, while the edited deck contents still wait
    // for the save.
    EXPECT_EQ(player()->defaultDeck, 2);
    EXPECT_EQ(editor->editedDeck(), 2);
    EXPECT_EQ(chooser->hookedIds(), (std::vector<int>{305}));
    // Saving stays possible after the switch because the edit to deck 1 is still unsaved, though
    // deck 2 is now on screen.
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    deckButton(chooser, 402)->activate();  // onto deck 2

    // Back to deck 1: its edit is still there; choosing the deck on screen only closes the popup.
    editor->selectCardGroupAddLayer(nullptr);
    dynamic_cast<eng::MenuItem*>(testkit::findByClass(editor->getChildByTag(CardPackageLayer::kPopupTag),
                                                      "MenuItemImage")[0])->activate();
    EXPECT_EQ(chooser->hookedIds(), (std::vector<int>{205}));
    editor->selectCardGroupAddLayer(nullptr);
    dynamic_cast<eng::MenuItem*>(testkit::findByClass(editor->getChildByTag(CardPackageLayer::kPopupTag),
                                                      "MenuItemImage")[0])->activate();
    // Three choices were made but two requests are expected: to deck 2 and back to deck 1.
    // Choosing deck 1 while it is already shown sends nothing.
    ASSERT_TRUE(replied("card!setDefaultDeck", 2));
    EXPECT_EQ(server.count("card!setDefaultDeck"), 2u);

    // Nothing is stored before the save's reply.
    EXPECT_EQ(storedDecks(), "[[101,205],[305],[],[],[]]");
    editor->seveCard(nullptr);
    ASSERT_TRUE(replied("card!setFightCards"));
    EXPECT_EQ(server.last("card!setFightCards").field("cardIds"), "205;402,305;;;");
    EXPECT_EQ(storedDecks(), "[[205],[402,305],[],[],[]]");
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_EQ(popTexts(), (std::vector<std::string>{"保存成功"}));
}

// A reply with res 1 is a refusal. The player's decks keep their old content, the working deck
// keeps 205 in front of 101, and the save button stays enabled so the player can try again. The
// message shown is the one from the reply.
TEST_F(DeckEditorTest, ARefusedSaveChangesNothingStored) {
    server.reply("card!setFightCards", testkit::Reply::json(R"({"res":1,"message":"保存失败"})"));
    givePlayer(kSixCards, "[[101],[],[],[],[]]", 1);
    CardPackageLayer* editor = openEditor();
    deckButton(editor->chooser(), 205)->activate();
    editor->seveCard(nullptr);
    ASSERT_TRUE(replied("card!setFightCards"));
    EXPECT_EQ(storedDecks(), "[[101],[],[],[],[]]");
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{205, 101}));
    EXPECT_EQ(popTexts(), (std::vector<std::string>{"保存失败"}));
}

// Deck number 7 falls back to deck 1, and the two stored decks are filled up to five with empty
// ones. After 305 is added, "305,101;205;;;" is sent and the stored form has five decks as well.
TEST_F(DeckEditorTest, ADefaultDeckOutOfRangeEditsDeckOneAndSavesFiveDecks) {
    givePlayer(kSixCards, "[[101],[205]]", 7);
    CardPackageLayer* editor = openEditor();
    EXPECT_EQ(editor->editedDeck(), 1);
    EXPECT_EQ(editor->chooser()->hookedIds(), (std::vector<int>{101}));
    deckButton(editor->chooser(), 305)->activate();
    editor->seveCard(nullptr);
    ASSERT_TRUE(replied("card!setFightCards"));
    EXPECT_EQ(server.last("card!setFightCards").field("cardIds"), "305,101;205;;;");
    EXPECT_EQ(storedDecks(), "[[305,101],[205],[],[],[]]");
}

TEST_F(DeckEditorTest, AFullDeckRefusesACardYetEnablesSave) {
    givePlayer(kSixCards, "[[101,205],[],[],[],[]]", 1);
    // Must come after givePlayer, which sets 25, and before the editor opens. With two cards in
    // deck 1 the deck is then full, and the table shows two cells.
    player()->cardCaps = 2;
    CardPackageLayer* editor = openEditor();
    EXPECT_EQ(editor->numberOfCellsInTableView(editor->deckTable()), 2u);
    deckButton(editor->chooser(), 305)->activate();
    EXPECT_EQ(popTexts(), (std::vector<std::string>{"当前卡组卡牌数量已达到上限"}));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{101, 205}));
    // The refused card must not look hooked, or the chooser would disagree with the working deck.
    EXPECT_FALSE(face(editor->chooser(), 305)->isHooked);
}

TEST_F(DeckEditorTest, DuringTheTutorialNewCardsGoToTheEnd) {
    givePlayer(kSixCards, "[[101],[],[],[],[]]", 1);
    // Set before the editor opens. With the same deck and card but no tutorial the result is
    // 205,101; here the new card is appended, giving 101,205.
    newbieLayoutId_int = 12;
    CardPackageLayer* editor = openEditor();
    deckButton(editor->chooser(), 205)->activate();
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{101, 205}));
}

TEST_F(DeckEditorTest, PopupsShadeTheSaveButton) {
    givePlayer(kSixCards);
    CardPackageLayer* editor = openEditor();
    // The shade exists from the start and is shown or hidden with each popup, so one pointer
    // serves for the whole test.
    eng::Node* shade = editor->getChildByTag(CardPackageLayer::kSaveShadeTag);
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(shade->isVisible());
    editor->chooser()->onClickRankType(nullptr);
    EXPECT_TRUE(shade->isVisible());
    editor->chooser()->removePopLayer(nullptr);
    EXPECT_FALSE(shade->isVisible());
}

TEST_F(DeckEditorTest, LeavingDropsUnsavedEditsAndReturnsToTheBoard) {
    givePlayer(kSixCards, "[[101],[],[],[],[]]", 1);
    eng::Scene* board = nullptr;
    // The link stores the scene it creates in board, so the test can check that the running scene
    // is that very object and not just some scene.
    listener()->links.boardMapScene = [&board] {
        board = eng::Scene::create();
        return board;
    };
    CardPackageLayer* editor = openEditor();
    deckButton(editor->chooser(), 205)->activate();
    editor->closeButton()->activate();
    // Checked before any frame passes: one press disables the button, so a second press cannot
    // start another exit while the scene change is under way.
    EXPECT_FALSE(editor->closeButton()->isEnabled());
    advance(0.5);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(testkit::runningScene(), board);
    EXPECT_EQ(listener()->registry.cardPackageLayer, nullptr);
    EXPECT_EQ(storedDecks(), "[[101],[],[],[],[]]");
    EXPECT_EQ(server.count("card!setFightCards"), 0u);
}

TEST_F(DeckEditorTest, TheLoadingScreenOpensItAsTargetEight) {
    givePlayer(kSixCards, "[[101],[],[],[],[]]", 1);
    ASSERT_TRUE(static_cast<bool>(listener()->links.cardPackageScene));
    // Asks for the target's scene directly and searches it without running it, so the loading
    // screen itself takes no part here.
    eng::Scene* editorScene = TransitionTargets::sceneFor(TransitionTargets::kDeckEditor);
    ASSERT_NE(editorScene, nullptr);
    EXPECT_EQ(testkit::findByClass(editorScene, "CardPackageLayer").size(), 1u);
}

TEST_F(DeckEditorTest, TheTutorialSaveStepLeavesTheEditorFromTheBoxButton) {
    givePlayer(kSixCards, "[[101],[],[],[],[]]", 1);
    int layouts = 0;
    listener()->links.tutorialOverlay = [](int) { return static_cast<eng::Node*>(eng::Layer::create()); };
    // Stands in for the tutorial: it counts calls and moves the layout number on by one. Opening
    // the editor takes it from 25 to 26, and the accepted save takes it to 28. The editor reads
    // this number, so a stub that did not raise it would leave the tutorial at one step.
    listener()->links.tutorialNextLayout = [&layouts](eng::Node*) {
        ++layouts;
        ++newbieLayoutId_int;
    };
    eng::Scene* board = nullptr;
    listener()->links.boardMapScene = [&board] { return board = eng::Scene::create(); };
    newbieLayoutId_int = 25;
    CardPackageLayer* editor = openEditor();
    ASSERT_NE(editor->tutorialOverlay(), nullptr);
    EXPECT_EQ(editor->tutorialOverlay()->getZOrder(), CardPackageLayer::kTutorialZ);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(newbieLayoutId_int, 26);
    deckButton(editor->chooser(), 205)->activate();
    EXPECT_EQ(editor->editedDeckIds(), (std::vector<int>{101, 205}));  // the tutorial appends
    editor->seveCard(nullptr);
    ASSERT_TRUE(replied("card!setFightCards"));
    EXPECT_EQ(newbieLayoutId_int, 28);
    // Three seconds pass without a press and the box is still there. The editor is left through
    // the box's last button.
    advance(3);  // the box waits for its button
    auto boxes = testkit::findByClass(testkit::runningScene(), "PopBox");
    ASSERT_EQ(boxes.size(), 1u);
    auto buttons = testkit::findOfType<eng::MenuItem>(boxes[0]);
    ASSERT_FALSE(buttons.empty());
    buttons.back()->activate();
    advance(0.5);
    EXPECT_EQ(testkit::runningScene(), board);
}
