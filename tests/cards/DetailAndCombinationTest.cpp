/*
 * Checks the rules behind the card detail view and the combination view, with no screen involved.
 * CardDetailRules works from a card id, level and grade and the global tables. CombinationRules
 * takes its table, the player and a list of deck ids as arguments. Both report missing data
 * through a found flag and empty fields, so a caller can show a blank view.
 */
#include <gtest/gtest.h>

#include "Cards/CardDetailRules.h"
#include "Cards/CombinationRules.h"
#include "cards/CardsFixture.h"

namespace {
using cardstest::kSixCards;

// Entries for groups 10 and 20; the third entry is not a record.
const char* const kCombinations = R"([
  {"explain": "金系三将同阵", "comb": [{"cardName": "金甲卫", "id": "101"}, {"cardName": "白虎将", "id": "102"},
                                       {"cardName": "无名", "id": "x"}, {"cardName": "庚金", "id": "103"}]},
  {"explain": "木系", "comb": [{"cardName": "青藤精", "id": "205"}]},
  "junk"
])";

class DetailAndCombinationTest : public cardstest::CardsFixture {};
}  // namespace

// The second skill opens at level 5 and the third at level 10, so the cases sit on both sides of
// each limit: 4 and 5, 9 and 10. The lock picture's path is empty once the skill is open.
TEST_F(DetailAndCombinationTest, SkillLocksByLevel) {
    struct Case { int level; bool fiveLocked, tenLocked; };
    const Case cases[] = {{0, true, true}, {4, true, true}, {5, false, true}, {9, false, true}, {10, false, false}, {12, false, false}};
    for (const Case& c : cases) {
        const auto detail = CardDetailRules::of(101, c.level, 0);
        EXPECT_FALSE(detail.skills[0].locked) << c.level;
        EXPECT_EQ(detail.skills[1].locked, c.fiveLocked) << c.level;
        EXPECT_EQ(detail.skills[2].locked, c.tenLocked) << c.level;
        EXPECT_EQ(detail.skills[1].lockPicture, c.fiveLocked ? "InterfaceUI/CardDetailed/SkillInfo/lock5.png" : "");
        EXPECT_EQ(detail.skills[2].lockPicture, c.tenLocked ? "InterfaceUI/CardDetailed/SkillInfo/lock10.png" : "");
    }
    // At level 0 the growth factor is 0.1 x 0 + 1 = 1, so the table values 100 and 300 come out
    // unchanged.
    const auto templateView = CardDetailRules::of(101, 0, 0);
    EXPECT_EQ(templateView.attack, "100");  // the table value at level 0
    EXPECT_EQ(templateView.hp, "300");
    EXPECT_EQ(templateView.description, "金甲护身");
    EXPECT_EQ(templateView.skills[1].name, "连击");
    EXPECT_EQ(templateView.skills[1].memo, "再击一次");
}

// A badge path joins the element's name and the grade: card 305 at grade 3 gives Shui3.png. Grade
// 0 has no badge.
TEST_F(DetailAndCombinationTest, BadgeFamilyGroupAndMissingCards) {
    struct Case { int id, hierarchy; const char* badge; };
    const Case cases[] = {
        {101, 0, ""},
        {101, 2, "InterfaceUI/UpLevelPic/Jin2.png"},
        {205, 1, "InterfaceUI/UpLevelPic/Mu1.png"},
        {305, 3, "InterfaceUI/UpLevelPic/Shui3.png"},
        {402, 4, "InterfaceUI/UpLevelPic/Huo4.png"},
        {503, 5, "InterfaceUI/UpLevelPic/Tu5.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(CardDetailRules::of(c.id, 1, c.hierarchy).badge, c.badge) << c.id;

    EXPECT_EQ(CardDetailRules::of(402, 1, 0).group, 0);  // no combination button
    EXPECT_EQ(CardDetailRules::of(503, 1, 0).group, 110);
    EXPECT_EQ(CardDetailRules::of(305, 1, 0).skills[2].id, 60);
    EXPECT_EQ(CardDetailRules::of(305, 1, 0).skills[2].name, "灵泉");
    // The id is kept even though the skill table has no such record. Name and text stay empty.
    const auto unknownSkill = CardDetailRules::of(102, 10, 0).skills[2];  // skill 80 has no record
    EXPECT_EQ(unknownSkill.id, 80);
    EXPECT_EQ(unknownSkill.name, "");
    EXPECT_EQ(unknownSkill.memo, "");
    // For an unknown card the attack text is empty, not "0", so check found before using the
    // numbers.
    const auto missing = CardDetailRules::of(999, 5, 0);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.description, "");
    EXPECT_EQ(missing.attack, "");
    EXPECT_EQ(missing.group, 0);
    EXPECT_EQ(missing.skills[0].id, 0);
}

TEST_F(DetailAndCombinationTest, CombinationMembersOwnedAndInDeck) {
    givePlayer(kSixCards, "[[102],[],[],[],[]]", 1);
    eng::RefPtr<eng::Array> table(testkit::parseArray(kCombinations));
    // The deck ids are the list given here, not the player's stored deck. 103 is in the list but
    // not among the owned cards, which tests that inDeck also needs ownership.
    const Combination metal = CombinationRules::combination(table.get(), 10, *player(), {102, 103});
    ASSERT_TRUE(metal.found);
    EXPECT_EQ(metal.explain, "金系三将同阵");
    ASSERT_EQ(metal.members.size(), 3u);  // the member without a card id is skipped
    EXPECT_EQ(metal.members[0].cardId, 101);
    EXPECT_TRUE(metal.members[0].owned);
    EXPECT_FALSE(metal.members[0].inDeck);
    EXPECT_TRUE(metal.members[1].owned);
    EXPECT_TRUE(metal.members[1].inDeck);
    EXPECT_EQ(metal.members[2].name, "庚金");
    EXPECT_FALSE(metal.members[2].owned);
    EXPECT_FALSE(metal.members[2].inDeck);  // in the deck's ids, but not owned: never marked
    EXPECT_TRUE(logged("without a card id"));
}

// Group 10 is the first entry, so group 30 falls on the third, which is plain text and not a
// record. Groups from 40 up lie past the end of the table, and 0, 5 and -10 come before its first
// group. A null table gives the same empty result.
TEST_F(DetailAndCombinationTest, GroupsWithoutEntryGiveNothing) {
    givePlayer(kSixCards);
    eng::RefPtr<eng::Array> table(testkit::parseArray(kCombinations));
    for (int group : {0, 5, 30, 40, 110, 120, -10}) {
        const Combination none = CombinationRules::combination(table.get(), group, *player(), {});
        EXPECT_FALSE(none.found) << group;
        EXPECT_TRUE(none.explain.empty()) << group;
        EXPECT_TRUE(none.members.empty()) << group;
    }
    EXPECT_FALSE(CombinationRules::combination(nullptr, 10, *player(), {}).found);
    EXPECT_TRUE(logged("no entry for group 40"));
}
