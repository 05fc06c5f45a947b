// The summoning screen's rules alone: the checks before a summon, the offer's places and which
// entries of the offer are shown.
#include <gtest/gtest.h>

#include "Cards/JulingjieRules.h"
#include "cards/CardsFixture.h"

namespace {
using Check = JulingjieRules::SummonCheck;

// Adds nothing of its own; the base supplies the card table and the captured log lines that the
// test of bad entries needs.
class SummoningRulesTest : public cardstest::CardsFixture {};
}  // namespace

TEST_F(SummoningRulesTest, FlagsAndGoldAtOneBelowAndAboveThePriceInBothModes) {
    // A `chosen` of 0 is a random summon, which needs no gold: 10 flags and no gold are enough.
    // With a card chosen, 199 gold is one short and 200 is just enough.
    struct Case { int flags, chosen, gold; Check expected; };
    // 10 flags and 200 gold a chosen summon.
    const Case cases[] = {
        {10, 0, 0, Check::Send},          {9, 0, 0, Check::TooFewFlags},     {11, 0, 0, Check::Send},
        {10, 0, 199, Check::Send},        {10, 101, 200, Check::Send},       {10, 101, 199, Check::TooLittleGold},
        {10, 101, 201, Check::Send},      {9, 101, 200, Check::TooFewFlags}, {11, 101, 201, Check::Send},
        {9, 101, 0, Check::TooFewFlags},  // the flags are checked first
    };
    for (const Case& c : cases)
        EXPECT_EQ(JulingjieRules::check(c.flags, 10, c.chosen, c.gold, 200), c.expected)
            << "flags " << c.flags << " chosen " << c.chosen << " gold " << c.gold;
}

TEST_F(SummoningRulesTest, ASixthOfferSharesTheLastPlace) {
    EXPECT_EQ(JulingjieRules::placeFromCentre(0), eng::Point(-210, 160));
    EXPECT_EQ(JulingjieRules::placeFromCentre(1), eng::Point(0, 240));
    EXPECT_EQ(JulingjieRules::placeFromCentre(4), eng::Point(125, -105));
    // Five places exist, for indexes 0 to 4. Any index tried beyond them gets the place of index
    // 4, so a longer offer overlaps instead of reading past the end.
    EXPECT_EQ(JulingjieRules::placeFromCentre(5), eng::Point(125, -105));
    EXPECT_EQ(JulingjieRules::placeFromCentre(8), eng::Point(125, -105));
}

TEST_F(SummoningRulesTest, BadOfferEntriesAreSkippedWithALogLine) {
    // A null `logPart` means that the log is not looked at for that case, not that it has to stay
    // empty.
    struct Case { const char* offer; std::vector<int> ids; const char* logPart; };
    const Case cases[] = {
        {R"({"jlCards": [101, 205, 305, 402, 503]})", {101, 205, 305, 402, 503}, nullptr},
        {R"({"jlCards": ["101", 205.0]})", {101, 205}, nullptr},  // number texts and doubles are ids
        {R"({"jlCards": [101, "abc", null, {"id": 3}, 205]})", {101, 205}, "不是卡牌编号"},
        {R"({"jlCards": [101, 999, 205]})", {101, 205}, "999 不在卡牌表中"},
        {R"({"jlCards": [101, 101]})", {101}, "重复"},
        {R"({"jlCards": "101,205"})", {}, "不是列表"},
        {R"({"jlCards": []})", {}, nullptr},
        {R"({})", {}, nullptr},
    };
    for (const Case& c : cases) {
        // Without this, a line logged for an earlier offer could satisfy a later case.
        logLines.clear();
        eng::RefPtr<eng::Dictionary> reply = testkit::parseObject(c.offer);
        // An absent "jlCards" gives an empty list just as an empty array does. A repeated id is
        // kept once: [101, 101] becomes {101}.
        EXPECT_EQ(JulingjieRules::offeredIds(reply->objectForKey("jlCards"), cardGlobal_array.get()), c.ids) << c.offer;
        if (c.logPart) {
            EXPECT_TRUE(logged(c.logPart)) << c.offer;
        }
    }
}
