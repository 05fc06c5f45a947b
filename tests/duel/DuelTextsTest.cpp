// The round message's texts split into nested lists, and the message read key by key.
#include <gtest/gtest.h>

#include "Battle/DuelRoundMessage.h"
#include "Battle/DuelTexts.h"
#include "support/GameStateFixture.h"

namespace {

using duel::Item;

// Both splitters give an empty list for an empty text, not a list with one empty piece. They
// differ on empty pieces after the first: the old splitter turns "a,,b" into two pieces where the
// detail splitter gives three. A leading empty piece survives in both, so ",a" still puts "a" at
// index 1.
TEST(DuelTexts, TheDetailSplitterKeepsEmptyPiecesAndTheOldOneDropsThem) {
    struct Case {
        const char* text;
        std::vector<std::string> detail, old;
    } const cases[] = {
        {"a,b", {"a", "b"}, {"a", "b"}},
        {"a,", {"a", ""}, {"a"}},
        {",a", {"", "a"}, {"", "a"}},
        {"a,,b", {"a", "", "b"}, {"a", "b"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(duel::strtokDetailToArray(c.text, ','), c.detail) << c.text;
        EXPECT_EQ(duel::strtokToArray(c.text, ","), c.old) << c.text;
    }
    // Dealt cards: a text that begins with "!" deals nothing to seat 1.
    EXPECT_EQ(duel::strtokToArray("!101,102", "!", ","), (std::vector<Item>{{}, {"101", "102"}}));
    // With nested separators the same dropping happens at both levels: the doubled comma adds no
    // card and the doubled "!" adds no empty group between the two.
    EXPECT_EQ(duel::strtokToArray("101,,102!!103", "!", ","), (std::vector<Item>{{"101", "102"}, {"103"}}));
    // With three separators a text that ends with the first gets a trailing empty piece.
    EXPECT_EQ(duel::strtokToArray("1,2@", "@", "!", ",").size(), 2u);
    EXPECT_EQ(duel::strtokToArray("1,2", "@", "!", ",").size(), 1u);
}

TEST(DuelTexts, TheRoundRecordHasSubGroupsOnlyInTheLastOfSevenSections) {
    // Four leading "#" make sections 0 to 3 empty, the two item lists follow in section 4, and
    // "##" leaves section 5 empty. The seventh part is cut at "@" into two attacks, and the second
    // of these at ";" into two sub-groups.
    const duel::RoundRecord seven =
        duel::strtokBattleDetailToArray("####1,3,30,0,0,0,0!205,0,120,0,0##1,2,0,0!11,80,0,0@2,12,0,0!2,60;1,2,5,0!12,0");
    ASSERT_EQ(seven.sections.size(), 7u);
    ASSERT_EQ(seven.sections[4].size(), 1u);
    EXPECT_EQ(seven.sections[4][0], (std::vector<Item>{{"1", "3", "30", "0", "0", "0", "0"}, {"205", "0", "120", "0", "0"}}));
    EXPECT_TRUE(seven.sections[0].empty()) << "an empty section keeps its place";
    ASSERT_EQ(seven.attacks.size(), 2u);
    EXPECT_EQ(seven.attacks[0].size(), 1u) << "a group without \";\" is one sub-group";
    EXPECT_EQ(seven.attacks[1].size(), 2u);
    EXPECT_EQ(seven.attacks[1][1], (std::vector<Item>{{"1", "2", "5", "0"}, {"12", "0"}}));

    // Five "#" give six sections, so nothing is read as attacks and ";" is plain text: "1,2;3"
    // splits at the comma into "1" and "2;3".
    const duel::RoundRecord six = duel::strtokBattleDetailToArray("#####1,2;3");
    EXPECT_EQ(six.sections.size(), 6u);
    EXPECT_FALSE(six.hasAttacks());
    EXPECT_EQ(six.sections[5][0][0], (Item{"1", "2;3"}));
    EXPECT_TRUE(duel::strtokBattleDetailToArray("").sections.empty());

    // The three numbers are matched against the head item "1,3,30,..." of a section, and the pair
    // comes from the item behind it, "205,0,120,0,0". A key that matches no head gives an empty
    // list.
    EXPECT_EQ(duel::getRandDateFromBattleDetailArray(seven, 1, 3, 30), (std::vector<std::pair<int, int>>{{205, 0}}));
    EXPECT_TRUE(duel::getRandDateFromBattleDetailArray(seven, 9, 9, 9).empty());
}

TEST(DuelTexts, ShortItemsAndOddFieldsReadZero) {
    const Item item{"7", "", "x", "12"};
    EXPECT_EQ(duel::field(item, 0), 7);
    EXPECT_EQ(duel::field(item, 1), 0);
    EXPECT_EQ(duel::field(item, 2), 0);
    EXPECT_EQ(duel::field(item, 3), 12);
    EXPECT_EQ(duel::field(item, 4), 0);
    EXPECT_EQ(duel::field({}, 0), 0);
    // "#" separates the sections and "@" the two halves of each. The first half is empty here, yet
    // it keeps its place, so the cards are found at index 1. A bare "@" still yields a second
    // half, as an empty list.
    const auto sections = duel::strtokHandleCardToArray("@101,2!102,3#@");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0][1], (std::vector<Item>{{"101", "2"}, {"102", "3"}}));
    EXPECT_EQ(sections[1][1], (std::vector<Item>{}));
}

TEST(DuelRoundMessage, PartsOfTheWrongKindAreLeftOutAndTheRestCounts) {
    // Each key is judged by itself. "x2" is no number, 5 is no text and "won" is no object, so
    // those three stay unset, while the text "20" is read as the number 20.
    eng::Dictionary* params = testkit::parseObject(
        R"({"round": "x2", "time": "20", "battle": 5, "embattle": "101!", "battleOver": "won", "cards": "101,1,0"})");
    const DuelRoundMessage m = DuelRoundMessage::read(params, 1);
    EXPECT_FALSE(m.round);
    EXPECT_EQ(m.time, 20);
    EXPECT_FALSE(m.battle);
    EXPECT_EQ(m.embattle, "101!");
    EXPECT_FALSE(m.battleOver);
    EXPECT_EQ(m.cards, "101,1,0");

    // The second argument is the seat, which picks the score key: seat 2 gets 12 from addedScore2,
    // not the -5 of addedScore1.
    const DuelRoundMessage general = DuelRoundMessage::read(
        testkit::parseObject(R"({"battleOver": {"winner": 2, "addedScore1": -5, "addedScore2": 12}})"), 2);
    ASSERT_TRUE(general.battleOver);
    EXPECT_EQ(general.battleOver->winner, 2);
    EXPECT_EQ(general.battleOver->addedScore, 12);
    const DuelRoundMessage advanced =
        DuelRoundMessage::read(testkit::parseObject(R"({"battleOver": {"winner": 1, "addedGold": 300}})"), 2);
    EXPECT_EQ(advanced.battleOver->addedGold, 300);
    EXPECT_FALSE(advanced.battleOver->addedScore);
}

}  // namespace
