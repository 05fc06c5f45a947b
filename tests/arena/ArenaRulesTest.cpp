// The arena's plain rules and the points shops' goods: the list's scroll to the own row, the
// extra challenge's offer, a challenge's battle set-up, the kinds of goods and their grid.
#include <gtest/gtest.h>

#include "Battle/ArenaRules.h"
#include "Other/ExchangeGoods.h"
#include "support/GameStateFixture.h"

using testkit::parseArray;
using testkit::parseObject;

// Rows are 140 points high, and the offset is minus the height of the rows below the view. For own
// row 9 of 12 that is -(12 - 9) * 140 = -420; for the top of the list it is -(12 - 4) * 140 =
// -1120. With 3 rows in a view of 4 the same sum turns positive, 140, and is not clamped to zero.
TEST(ArenaRules, TheOwnRowScrollsIntoView) {
    EXPECT_EQ(ArenaRules::visibleRows(960), 4);
    // The 176 extra points make room for one more row of 140.
    EXPECT_EQ(ArenaRules::visibleRows(1136), 5);
    const struct {
        int own, rows, visible;
        float offset;
    } cases[] = {
        {9, 12, 4, -420}, {12, 12, 4, 0}, {5, 12, 4, -980},  // below the first screenful: at the bottom edge
        {4, 12, 4, -1120}, {1, 12, 4, -1120},                  // within it: the top of the list
        {0, 12, 4, -1120},                                     // no own row: the top as well
        {2, 3, 4, 140},                                        // fewer rows than the view holds
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ArenaRules::ownRowOffset(c.own, c.rows, c.visible), c.offset) << c.own << " of " << c.rows;
}

// Covers the three outcomes in turn: a held banner is used, a missing one is bought at the mall's
// price in gold or copper, and one the mall lacks is refused.
TEST(ArenaRules, TheExtraChallengeIsTakenFromTheBagOrBought) {
    eng::RefPtr<eng::Array> goldMall(parseArray(R"([{"goods_id": 205, "price": 20, "unit": 1}])"));
    // Price and unit come as strings here, and must be read as numbers all the same.
    eng::RefPtr<eng::Array> copperMall(parseArray(R"([{"goods_id": 205, "price": "300", "unit": "2"}])"));
    // The other treasure stands first with a different quantity, so taking the first entry instead
    // of the one with baseId 205 would ask about 9 banners.
    eng::RefPtr<eng::Array> three(parseArray(R"([{"baseId": 120, "quantity": 9}, {"baseId": 205, "quantity": 3}])"));
    // An entry with quantity 0 counts as holding none.
    eng::RefPtr<eng::Array> none(parseArray(R"([{"baseId": 205, "quantity": 0}])"));
    using Refusal = ArenaRules::ExtraChallenge::Refusal;

    const ArenaRules::ExtraChallenge held = ArenaRules::extraChallenge(three.get(), nullptr);
    EXPECT_FALSE(held.mustBuy());
    EXPECT_EQ(held.question(), "您拥有3个杏黄旗,是否使用?");
    // A held banner costs nothing, so an empty wallet is no reason to refuse.
    EXPECT_EQ(held.refusal(0, 0), Refusal::None);

    const ArenaRules::ExtraChallenge gold = ArenaRules::extraChallenge(none.get(), goldMall.get());
    EXPECT_TRUE(gold.mustBuy());
    EXPECT_EQ(gold.question(), "您包裹中没有杏黄旗，是否花费20元宝购买并使用?");
    // Only the currency of the offer counts: 19 gold against a price of 20 is short, whatever the
    // copper. Exactly 20 is enough.
    EXPECT_EQ(gold.refusal(19, 1000000), Refusal::ShortOfGold);
    EXPECT_EQ(gold.refusal(20, 0), Refusal::None);

    const ArenaRules::ExtraChallenge copper = ArenaRules::extraChallenge(nullptr, copperMall.get());
    EXPECT_EQ(copper.question(), "您包裹中没有杏黄旗，是否花费300铜钱购买并使用?");
    EXPECT_EQ(copper.refusal(1000, 299), Refusal::ShortOfCopper);
    EXPECT_EQ(copper.refusal(0, 300), Refusal::None);

    // Without an offer there is no question to ask, and no amount of money changes the refusal.
    const ArenaRules::ExtraChallenge unsold = ArenaRules::extraChallenge(nullptr, nullptr);
    EXPECT_EQ(unsold.question(), "");
    EXPECT_EQ(unsold.refusal(1000, 1000), Refusal::NotSold);
}

// The set-up joins two sources: the opponent's id, nickname, head and level from the ranking row,
// and the deck from the server's reply.
TEST(ArenaRules, AChallengesSetUpCarriesTheOpponentAndItsDeck) {
    eng::RefPtr<eng::Dictionary> row(parseObject(
        R"({"id": 1002, "nickname": "赤精子", "head": 2, "level": 29, "pvpRanking": 2, "fightAble": 1})"));
    eng::RefPtr<eng::Dictionary> reply(parseObject(
        R"({"cards": [{"baseId": 101, "level": 5}, {"level": 3}, "x", {"baseId": "302", "level": 6, "hierarchy": 1}]})"));
    eng::RefPtr<eng::Dictionary> setup(ArenaRules::challengeSetup(*row, *reply));
    ASSERT_NE(setup.get(), nullptr);
    // The order of the keys is checked too, and the row's "pvpRanking" and "fightAble" must not
    // slip in.
    EXPECT_EQ(setup->allKeys(), (std::vector<std::string>{"id", "cards", "nickname", "head", "level", "type"}));
    const auto* deck = setup->get<eng::Array>("cards");
    // Of the four entries two remain: the one without a baseId and the bare string are dropped.
    ASSERT_EQ(deck->count(), 2u);
    // A card sent without a hierarchy gets 0, so the key can be read for every card of the deck.
    EXPECT_EQ(deck->at<eng::Dictionary>(0)->intForKey("hierarchy"), 0);
    // The reply had "302" as text; it still reads as a number.
    EXPECT_EQ(deck->at<eng::Dictionary>(1)->intForKey("baseId"), 302);
    // The number's class matters as well as its value: an Integer under "type" would make this get
    // null.
    EXPECT_NE(setup->get<eng::Double>("type"), nullptr);
    // No cards key, cards of the wrong type and a list without one usable card all give null,
    // which the caller has to take as no battle.
    for (const char* text : {R"({})", R"({"cards": {}})", R"({"cards": [{"level": 1}]})"}) {
        eng::RefPtr<eng::Dictionary> bad(parseObject(text));
        EXPECT_EQ(ArenaRules::challengeSetup(*row, *bad), nullptr) << text;
    }
    // A row keeps the keys the screen shows and sends, "fightAble" only when given.
    eng::RefPtr<eng::Dictionary> kept(ArenaRules::rankRow(parseObject(R"({"id": 3, "extra": 1, "winRate": 50})")));
    EXPECT_EQ(kept->allKeys(), (std::vector<std::string>{"id", "winRate"}));
    // An entry that is no dictionary gives null, which lets the ranking leave it out.
    EXPECT_EQ(ArenaRules::rankRow(eng::Integer::create(3)), nullptr);
}

// The kind follows from the id's range alone, and the cases sit on the edges: 809 is the last
// treasure, 810 to 850 are souls, 851 is a card again. An id outside the special ranges, even one
// as low as 9, counts as a card.
TEST(ExchangeGoods, AGoodsIdTellsItsKind) {
    using Kind = ExchangeGoods::Kind;
    const struct {
        int id;
        Kind kind;
    } cases[] = {{10, Kind::Treasure}, {809, Kind::Treasure}, {810, Kind::Soul},    {850, Kind::Soul},
                 {851, Kind::Card},    {2010, Kind::Element}, {2050, Kind::Element}, {2060, Kind::Gold},
                 {2070, Kind::Copper}, {2080, Kind::Vigour},  {2104, Kind::Card},    {9, Kind::Card}};
    for (const auto& c : cases) EXPECT_EQ(ExchangeGoods::kindOf(c.id), c.kind) << c.id;
}

// A page is 480 wide and holds three rows of three. The width is the goods divided by nine,
// rounded up, times 480, so 10 goods need 960 and 19 need 1440.
TEST(ExchangeGoods, TheGridOpensAPageForEachNineGoodsBegun) {
    const struct {
        int count;
        float width;
    } widths[] = {{0, 0}, {1, 480}, {9, 480}, {10, 960}, {14, 960}, {18, 960}, {19, 1440}};
    for (const auto& c : widths) EXPECT_FLOAT_EQ(ExchangeGoods::gridWidth(c.count), c.width) << c.count;
    // Places run left to right, then down, then on to the next page. Columns are 155 apart, rows
    // 168, pages 480. The fourteenth good is the fifth of page two: x = 12 + 155 + 480 = 647, y =
    // 365 - 168 = 197.
    const std::vector<eng::Point> places = ExchangeGoods::gridPlaces(14);
    ASSERT_EQ(places.size(), 14u);
    const eng::Point expected[] = {{12, 365},  {167, 365}, {322, 365}, {12, 197},  {167, 197},
                                   {322, 197}, {12, 29},   {167, 29},  {322, 29},  {492, 365},
                                   {647, 365}, {802, 365}, {492, 197}, {647, 197}};
    for (std::size_t k = 0; k < places.size(); ++k) EXPECT_EQ(places[k], expected[k]) << k + 1;
}
