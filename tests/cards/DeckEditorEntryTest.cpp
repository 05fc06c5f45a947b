// The deck editor reached as the player reaches it after the loading screen: the loading screen
// of target 8 finishes, opens the editor, whose second stage follows the texture purge; the
// player takes a card off, switches deck, saves and closes, and the server sees both requests.
#include <gtest/gtest.h>

#include "Frame/DataTableLoader.h"
#include "Frame/TableCipher.h"
#include "Frame/TransitionLayer.h"
#include "cards/ScreenFixture.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/Clock.h"

namespace {
using cardstest::kSixCards;

class DeckEditorEntryTest : public cardstest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        eng::Clock::setNowForTests(1700000000000LL);
        // The resources are up to date: the loading screen only loads.
        GLOBAL_VERSION_NUMBER = 7;
        serverResVersion_int = 700;
        eng::UserDefault::instance().setStringForKey("res_version_number", "700");
        std::string rules = cardstest::kCardRules;
        TableCipher().scramble(rules);
        dirs.writeResource(DataTableFiles::kRules, rules);
        MyListener::sharedListener()->links.boardMapScene = [] {
            eng::Scene* board = eng::Scene::create();
            board->setTag(kBoardTag);
            return board;
        };
    }
    void TearDown() override {
        serverResVersion_int = 0;
        eng::Clock::useWallTime();
        ScreenFixture::TearDown();
    }
    static CardPackageLayer* runningEditor() {
        auto found = testkit::findOfType<CardPackageLayer>(testkit::runningScene());
        return found.empty() ? nullptr : found.front();
    }
    static constexpr int kBoardTag = 4242;
};
}  // namespace

TEST_F(DeckEditorEntryTest, FromTheLoadingScreenToASavedDeckAndBack) {
    givePlayer(kSixCards, "[[101,205],[305],[],[],[]]", 1);
    player()->level = 10;  // card capacity 20 + 10 / 2
    eng::Director::instance().replaceScene(TransitionLayer::scene(TransitionTargets::kDeckEditor));
    advance(4);
    CardPackageLayer* editor = runningEditor();
    ASSERT_NE(editor, nullptr) << testkit::dumpRunningScene();
    advance(0.2);  // the loading screen's destructor asked for the deferred set-up
    ASSERT_NE(editor->chooser(), nullptr);
    EXPECT_EQ(editor->countLabel()->getString(), "2/25");

    deckButton(editor->chooser(), 205)->activate();  // take a card off
    editor->selectCardGroupAddLayer(nullptr);
    dynamic_cast<eng::MenuItem*>(
        testkit::findByClass(editor->getChildByTag(CardPackageLayer::kPopupTag), "MenuItemImage")[1])->activate();
    ASSERT_TRUE(replied("card!setDefaultDeck"));
    EXPECT_EQ(server.last("card!setDefaultDeck").field("deck"), "2");
    editor->seveCard(nullptr);
    ASSERT_TRUE(replied("card!setFightCards"));
    EXPECT_EQ(server.last("card!setFightCards").field("cardIds"), "101;305;;;");
    EXPECT_EQ(eng::json::print(player()->decks.get()), "[[101],[305],[],[],[]]");
    EXPECT_EQ(player()->defaultDeck, 2);

    editor->closeLayer(nullptr);
    advance(0.5);
    ASSERT_NE(testkit::runningScene(), nullptr);
    EXPECT_EQ(testkit::runningScene()->getTag(), kBoardTag);
    // The order the server saw.
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].path, "card!setDefaultDeck");
    EXPECT_EQ(requests.back().path, "card!setFightCards");
}
