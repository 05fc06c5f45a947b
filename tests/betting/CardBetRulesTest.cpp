/*
 * Checks the betting rules as plain functions, with no screen or server: whether a stake is
 * accepted, how pending stakes become request text, which buttons a drawn card wins, and how reply
 * rows and past results are read. The per-type arrays count from 0 and the buttons from 1, so
 * index i belongs to button i + 1 and bet code (i + 1) * 10.
 */
#include "Events/CardBetRules.h"

#include <gtest/gtest.h>

#include "support/GameStateFixture.h"

namespace {
using Check = CardBetRules::StakeCheck;

// Gold is compared with the pending total over the types plus the new stake, the cap only with
// what lies on the tapped type. That is why the fourth row fails with nothing on its own type.
TEST(CardBetRules, StakeChecksGoldBeforeTheCapAndAllowsTheCapItself) {
    struct Case {
        int stake, pendingTotal, pendingOnType, placedOnType, gold;
        Check expected;
    } cases[] = {
        {500, 500, 500, 0, 5000, Check::Taken},          // 1000 on the type is allowed
        {10, 1000, 1000, 0, 5000, Check::OverCap},       // one more is not
        {500, 0, 0, 600, 5000, Check::OverCap},          // 600 already placed
        {100, 100, 0, 0, 150, Check::NotEnoughGold},     // 100 + 100 above 150
        {100, 0, 0, 0, 100, Check::Taken},               // exactly the gold held
        {500, 600, 600, 0, 1000, Check::NotEnoughGold},  // both fail: gold is said first
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardBetRules::checkStake(c.stake, c.pendingTotal, c.pendingOnType, c.placedOnType, c.gold), c.expected)
            << c.stake << " on " << c.pendingOnType << "+" << c.placedOnType;
}

TEST(CardBetRules, BetsTextListsPendingTypesInButtonOrderEachPairClosed) {
    CardBetRules::PerType pending{};
    EXPECT_EQ(CardBetRules::betsText(pending), "");
    pending[11] = 10;
    pending[0] = 100;
    // Index 11 was filled first but comes last, because the text follows the index: 0 gives code
    // 10, 11 gives 120.
    EXPECT_EQ(CardBetRules::betsText(pending), "10,100;120,10;");
    EXPECT_EQ(CardBetRules::sum(pending), 110);
}

// Type 20 wins button 2 and star 3 wins button 8. Level 0 wins button 11, levels 1 to 5 button 12,
// and 6 or more button 13. Type 60 and star 7 match no button and give 0; a null card still gets
// its level button.
TEST(CardBetRules, WinnersOfADrawnCard) {
    eng::RefPtr<eng::Dictionary> wood3 = testkit::parseObject(R"({"id": 203, "type": 20, "star": 3})");
    eng::RefPtr<eng::Dictionary> odd = testkit::parseObject(R"({"id": 9, "type": 60, "star": 7})");
    struct Case {
        const eng::Dictionary* card;
        int level, element, star, levelButton;
    } cases[] = {
        {wood3.get(), 0, 2, 8, 11}, {wood3.get(), 1, 2, 8, 12}, {wood3.get(), 5, 2, 8, 12},
        {wood3.get(), 6, 2, 8, 13}, {odd.get(), 3, 0, 0, 12},   {nullptr, 9, 0, 0, 13},
    };
    for (const Case& c : cases) {
        const CardBetRules::Winners w = CardBetRules::winners(c.card, c.level);
        EXPECT_EQ(w.element, c.element);
        EXPECT_EQ(w.star, c.star);
        EXPECT_EQ(w.level, c.levelButton) << "level " << c.level;
    }
}

TEST(CardBetRules, ReadBetsTakesTheFirstEntryOfEachCodeAndSkipsStrays) {
    eng::RefPtr<eng::Array> bets = testkit::parseArray(
        R"([{"betType": 20, "odds": 4.5, "betNum": 100}, 7, {"betType": 20, "odds": 9, "betNum": 900},
            {"betType": 130, "odds": 9.5, "betNum": 30}, {"betType": 135, "odds": 2, "betNum": 5}])");
    CardBetRules::TypeRows rows = CardBetRules::readBets(bets.get(), true);
    EXPECT_DOUBLE_EQ(rows.odds[1], 4.5);
    EXPECT_EQ(rows.placed[1], 100);
    EXPECT_EQ(rows.placed[12], 30);
    EXPECT_EQ(rows.placed[0], 0);
    EXPECT_DOUBLE_EQ(rows.odds[0], 0);
    // With false the odds are still read but the placed stakes stay 0.
    rows = CardBetRules::readBets(bets.get(), false);
    EXPECT_DOUBLE_EQ(rows.odds[12], 9.5);
    EXPECT_EQ(rows.placed[12], 0);
}

TEST(CardBetRules, PastDrawsNameKnownCardsAndOnlyThePeriodOfUnknownOnes) {
    eng::RefPtr<eng::Array> cards = testkit::parseArray(R"([{"id": 203, "name": "哪吒", "star": 3, "type": 20},
                                                            {"id": 7, "name": "无名", "star": 1, "type": 70}])");
    eng::RefPtr<eng::Array> results = testkit::parseArray(
        R"([{"betTerm": 127, "betCard": 203, "betCardLevel": 0}, {"betTerm": 125, "betCard": 9999, "betCardLevel": 3},
            {"betTerm": 124, "betCard": 7, "betCardLevel": 12}])");
    // Card 9999 is not in the list, so its entry ends after the period without a line break and
    // period 124 continues the same line. Type 70 has no element name, so that part is left out.
    EXPECT_EQ(CardBetRules::pastDraws(results.get(), cards.get()), "\n第127期 木系 3星  0级 哪吒\n第125期 第124期 1星  12级 无名\n");
    EXPECT_EQ(CardBetRules::pastDraws(nullptr, cards.get()), "\n");
}
}  // namespace
