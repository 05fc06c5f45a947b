/*
 * Checks the two ways a player's decks are read. CurrentDeck reads the stored lists as they are
 * and gives an empty list when they do not fit, while WorkingDecks builds five editable decks of
 * owned cards, which can be changed and turned into the wire text and the stored form.
 */
#include <gtest/gtest.h>

#include "Cards/CurrentDeck.h"
#include "Cards/WorkingDecks.h"
#include "cards/CardsFixture.h"
#include "engine/base/Json.h"

namespace {
using cardstest::kSixCards;

class DecksTest : public cardstest::CardsFixture {};

std::string json(const eng::Object* value) { return eng::json::print(value); }
}  // namespace

// The two reads differ on bad input: with defaultDeck 7 the ids are empty, yet the deck number to
// edit is 1. Four stored decks also read as empty, even for deck 1. A bad entry inside a deck is
// skipped and the numbers after it are kept.
TEST_F(DecksTest, CurrentDeckReadsEmptyOutsideItsRange) {
    struct Case { const char* what; const char* decks; int defaultDeck; std::vector<int> ids; int edited; };
    const Case cases[] = {
        {"deck 2", "[[101],[205,305],[],[],[]]", 2, {205, 305}, 2},
        {"defaultDeck 7", "[[101],[205],[],[],[]]", 7, {}, 1},
        {"defaultDeck 0", "[[101],[205],[],[],[]]", 0, {}, 1},
        {"four stored decks", "[[101],[205],[],[]]", 1, {}, 1},
        {"entries that are not numbers", R"([[101,"x",{},205],[],[],[],[]])", 1, {101, 205}, 1},
        {"a deck that is not a list", R"(["101",[],[],[],[]])", 1, {}, 1},
    };
    for (const Case& c : cases) {
        givePlayer(kSixCards, c.decks, c.defaultDeck);
        EXPECT_EQ(CurrentDeck::baseIds(*player()), c.ids) << c.what;
        EXPECT_EQ(CurrentDeck::deckNumber(*player()), c.edited) << c.what;
    }
    EXPECT_TRUE(logged("not a number"));
}

TEST_F(DecksTest, WorkingDecksHoldTheOwnedCardsAndDropUnknownIds) {
    // The second deck holds ids of no owned card (list ids of an old reply): they are dropped.
    givePlayer(kSixCards, R"([[205, 101], [1, 2, 305], [], [], []])", 1);
    WorkingDecks decks;
    decks.build(*player());
    EXPECT_EQ(decks.baseIds(1), (std::vector<int>{205, 101}));
    EXPECT_EQ(decks.baseIds(2), (std::vector<int>{305}));
    // A deck number out of range counts as an empty deck.
    EXPECT_EQ(decks.size(6), 0);
    // The very objects of the player's card list.
    EXPECT_EQ(decks.deck(1)[0].get(), player()->cards->objectAtIndex(1));
    EXPECT_TRUE(logged("does not own"));
    EXPECT_EQ(decks.wireFormat(), "205,101;305;;;");
}

TEST_F(DecksTest, AddsAtTheFrontOrTheEndAndRemovesByValue) {
    givePlayer(kSixCards, "[[101],[],[],[],[]]", 1);
    WorkingDecks decks;
    decks.build(*player());
    // The third argument picks the place: false is the front, true the end. So 101 becomes 205,101
    // and then 205,101,305. Card 999 is refused because the player does not own it.
    EXPECT_TRUE(decks.add(1, 205, false, *player()));
    EXPECT_TRUE(decks.add(1, 305, true, *player()));
    EXPECT_FALSE(decks.add(1, 999, false, *player()));
    EXPECT_EQ(decks.baseIds(1), (std::vector<int>{205, 101, 305}));
    EXPECT_TRUE(decks.remove(1, 101));
    EXPECT_FALSE(decks.remove(1, 101));
    EXPECT_EQ(decks.baseIds(1), (std::vector<int>{205, 305}));
    EXPECT_TRUE(decks.contains(1, 305));
    EXPECT_FALSE(decks.contains(2, 305));
}

// Missing decks are added as empty and a sixth is dropped. In the last case 402 is in deck 5, so
// it follows four semicolons and 503 vanishes from both forms.
TEST_F(DecksTest, FiveDecksAlwaysSaved) {
    struct Case { const char* decks; const char* wire; const char* stored; };
    const Case cases[] = {
        {"[[],[],[],[],[]]", ";;;;", "[[],[],[],[],[]]"},
        {"[[101,205],[],[],[],[]]", "101,205;;;;", "[[101,205],[],[],[],[]]"},
        {"[[101],[205]]", "101;205;;;", "[[101],[205],[],[],[]]"},
        {"[[],[],[],[],[402],[503]]", ";;;;402", "[[],[],[],[],[402]]"},
    };
    for (const Case& c : cases) {
        givePlayer(kSixCards, c.decks, 1);
        WorkingDecks decks;
        decks.build(*player());
        EXPECT_EQ(decks.wireFormat(), c.wire) << c.decks;
        eng::RefPtr<eng::Array> stored(decks.storedForm());
        EXPECT_EQ(json(stored.get()), c.stored) << c.decks;
    }
}
