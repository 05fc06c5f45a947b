/*
 * Checks the rules behind a card chooser list without drawing a screen: which cards are shown, how
 * they are filtered, sorted and paged, and which of them are hooked. The fixture gives the player
 * six cards and some universal souls, then builds the rules from that player before each test body
 * runs. Rules work on places, meaning indexes into the stored card list, so two helpers translate
 * between places and card ids. Hooking also depends on the host's role, so those tests pass in a
 * host that logs the calls it receives, and then compare that log with the outcome and the hooked
 * ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cards/CardListRules.h"
#include "cards/CardsFixture.h"

namespace {
using cardstest::kSixCards;
using Kind = CardListRules::HookOutcome::Kind;
using Role = CardChooserHost::Role;

// Universal souls: eight of star 1 (the second entry of the same id is not read).
const char* const kSouls = R"([{"baseId": 810, "quantity": 8}, {"baseId": 810, "quantity": 90},
                               {"baseId": 830, "quantity": 0}])";

class CardListRulesTest : public cardstest::CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        // The player must be filled in before fromPlayer runs on the next line, because the rules
        // take their cards and souls from it.
        givePlayer(kSixCards, "[[],[],[],[],[]]", 1, kSouls);
        rules = CardListRules::fromPlayer(*player());
    }
    // Maps the places the rules would show, in display order, to ids, so expectations can be
    // written as ids. The deck matters only when deckView is on; the default empty deck serves the
    // sort tests.
    std::vector<int> shownIds(const std::vector<int>& deck = {}) const {
        std::vector<int> ids;
        for (std::size_t place : rules.shownPlaces(deck)) ids.push_back(rules.cards()[place].baseId);
        return ids;
    }
    // Linear search for the place that hook and isHooked expect. An id that is not in the list
    // gives cards().size(), one past the last valid place, so callers must pass ids the player
    // owns.
    std::size_t placeOf(int baseId) const {
        for (std::size_t i = 0; i < rules.cards().size(); ++i)
            if (rules.cards()[i].baseId == baseId) return i;
        return rules.cards().size();
    }
    // GoogleTest builds a new fixture object for each test, so settings do not leak between tests.
    // They do persist between the rows of a table loop, which is why the loops set again whatever
    // they vary.
    CardListRules rules;
};

// A host that records every call, in order.
class RecordingHost : public CardChooserHost {
public:
    RecordingHost(Role role, int deckSize) : role_(role), deckSize_(deckSize) {}
    Role chooserRole() const override { return role_; }
    int deckSize() const override { return deckSize_; }
    void enableSaveButton() override { calls.push_back("enableSaveButton"); }
    void copperNumSetStr(int experience) override { calls.push_back("copperNumSetStr " + std::to_string(experience)); }
    void selectNumAdd(bool hooked) override { calls.push_back(std::string("selectNumAdd ") + (hooked ? "1" : "0")); }
    // Unlike the other recorded calls, this one also changes the host: the deck size moves by one,
    // so the next hook sees the new size. The capacity checks below depend on that.
    void groupAddCard(int baseId, bool hooked) override {
        calls.push_back("groupAddCard " + std::to_string(baseId) + (hooked ? " 1" : " 0"));
        deckSize_ += hooked ? 1 : -1;
    }
    std::vector<std::string> calls;

private:
    Role role_;
    int deckSize_;
};
}  // namespace

TEST_F(CardListRulesTest, ViewsAgainstFilters) {
    // The deck column holds the ids passed to shownPlaces. In expected, values of one filter set
    // widen the result while different sets narrow it: element 10 gives 101 and 102, and adding
    // value 1 of set 1 leaves 101.
    struct Case {
        const char* what;
        bool deckView, advanceView, showHooked;
        std::vector<std::pair<int, int>> filters;  // (set, value)
        std::vector<int> deck;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"all cards in stored order", false, false, false, {}, {}, {101, 205, 305, 402, 503, 102}},
        {"one element", false, false, false, {{0, 10}}, {}, {101, 102}},
        {"two elements: any value of a set", false, false, false, {{0, 10}, {0, 20}}, {}, {101, 205, 102}},
        {"element and star: every set", false, false, false, {{0, 10}, {1, 1}}, {}, {101}},
        {"group 110", false, false, false, {{2, 110}}, {}, {503}},
        {"a ten skill counts below level 10", false, false, false, {{3, 30}}, {}, {101, 205}},
        {"skill 100 of card 503", false, false, false, {{3, 100}}, {}, {503}},
        {"advance-ready", false, true, false, {}, {}, {101, 205}},
        {"advance-ready ignores filters", false, true, false, {{0, 40}}, {}, {101, 205}},
        {"deck view in list order", true, false, false, {}, {102, 305, 101}, {101, 305, 102}},
        {"deck view ignores filters", true, false, false, {{0, 40}}, {102, 305, 101}, {101, 305, 102}},
        {"deck view and advance-ready", true, true, false, {}, {102, 305, 101}, {101}},
        {"deck view of a host's hooked cards", true, false, true, {}, {102}, {205}},
    };
    for (const Case& c : cases) {
        // toggleFilter flips a value, so a filter left over from the previous row would be
        // switched off by the next row that names it.
        rules.clearFilters();
        for (const auto& f : c.filters) ASSERT_TRUE(rules.toggleFilter(f.first, f.second));
        rules.deckView = c.deckView;
        rules.advanceView = c.advanceView;
        rules.showHookedInDeckView = c.showHooked;
        // Card 205 is hooked for all rows, but it decides the result only in the last one. There
        // showHookedInDeckView makes the deck view list the hooked cards in place of the deck,
        // giving 205 although the deck holds 102.
        rules.settingHookCard({205});
        EXPECT_EQ(shownIds(c.deck), c.expected) << c.what;
    }
}

TEST_F(CardListRulesTest, FilterSetsToggleAndCount) {
    EXPECT_EQ(rules.countPassingFilters(), 6);
    EXPECT_TRUE(rules.toggleFilter(CardListRules::kElementSet, 10));
    EXPECT_TRUE(rules.inFilter(CardListRules::kElementSet, 10));
    EXPECT_EQ(rules.countPassingFilters(), 2);
    // The second toggle removes the value yet still returns true: the result says that the set
    // exists, not whether the value is now on. Only the out-of-range sets 4 and -1 below give
    // false.
    EXPECT_TRUE(rules.toggleFilter(CardListRules::kElementSet, 10));
    EXPECT_FALSE(rules.inFilter(CardListRules::kElementSet, 10));
    EXPECT_EQ(rules.countPassingFilters(), 6);
    EXPECT_FALSE(rules.toggleFilter(4, 10));
    EXPECT_FALSE(rules.toggleFilter(-1, 10));
    EXPECT_FALSE(rules.inFilter(4, 10));
}

TEST_F(CardListRulesTest, AdvanceReadyCountsOwnAndUniversalSouls) {
    // The needed souls depend on the grade in hierarchy: 20 suffice at grade 0, 50 at grade 1, 200
    // at grade 3 and 300 at grade 4. Universal souls count only for a card of their own star.
    struct Case { int hierarchy, soul, star; bool ready; };
    const Case cases[] = {
        {0, 12, 1, true},    // 12 + 8 universal souls of star 1 = 20
        {0, 11, 1, false},
        {0, 19, 2, false},   // no universal souls of star 2
        {1, 50, 2, true},
        {2, 99, 4, false},
        {3, 200, 4, true},
        {4, 299, 4, false},
        {4, 300, 4, true},
        {5, 100000, 1, false},  // never past the last grade
    };
    for (const Case& c : cases) {
        // The card need not be in the player's list. advanceReady reads its grade, souls and star
        // from the argument and takes only the universal souls from the rules.
        ChooserCard card;
        card.hierarchy = c.hierarchy;
        card.soul = c.soul;
        card.star = c.star;
        EXPECT_EQ(rules.advanceReady(card), c.ready) << c.hierarchy << " " << c.soul << " " << c.star;
    }
    // The first 810 entry gives 8; adding up both would give 98. Star 3 has an entry with quantity
    // 0 and star 9 has none, and both read as 0.
    EXPECT_EQ(rules.universalSouls(1), 8);
    EXPECT_EQ(rules.universalSouls(3), 0);
    EXPECT_EQ(rules.universalSouls(9), 0);
}

// Equal keys need not keep their stored order. Ascending by level, 503 (level 1) swaps with 101 at
// the front, which puts 101 behind 305; both are level 3, so 305 then comes out first. Replacing
// the sort with a stable one would give 101 before 305 and fail that row.
TEST_F(CardListRulesTest, SortsByExchangeWhichMayReorderEqualKeys) {
    struct Case { int type, direction; std::vector<int> expected; };
    const Case cases[] = {
        {CardListRules::kStoredOrder, CardListRules::kDescending, {101, 205, 305, 402, 503, 102}},
        {CardListRules::kStoredOrder, CardListRules::kAscending, {102, 503, 402, 305, 205, 101}},
        // Levels 3, 7, 3, 12, 1, 7.
        {CardListRules::kByLevel, CardListRules::kDescending, {402, 205, 102, 101, 305, 503}},
        {CardListRules::kByLevel, CardListRules::kAscending, {503, 305, 101, 205, 102, 402}},
        // Attack 130, 184, 410, 330, 144, 272.
        {CardListRules::kByAttack, CardListRules::kDescending, {305, 402, 102, 205, 503, 101}},
        {CardListRules::kByHp, CardListRules::kAscending, {101, 402, 102, 503, 205, 305}},
    };
    for (const Case& c : cases) {
        rules.sortType = c.type;
        rules.sortDirection = c.direction;
        EXPECT_EQ(shownIds(), c.expected) << c.type << "/" << c.direction;
    }
}

// Levels 2, 2, 3, 1: the swaps move the first 2 behind the second in both directions.
TEST_F(CardListRulesTest, TheExchangeSortOrderIsTheOnePlayersSee) {
    std::vector<ChooserCard> cards;
    const int levels[][2] = {{101, 2}, {205, 2}, {305, 3}, {402, 1}};
    for (const auto& row : levels) {
        ChooserCard card;
        card.baseId = row[0];
        card.level = row[1];
        cards.push_back(card);
    }
    // Replaces the fixture's rules with four hand-made cards, so that the ties are easy to follow.
    rules = CardListRules(cards, {});
    rules.sortType = CardListRules::kByLevel;
    // Descending, 305 swaps with 101 at the front, giving 305, 205, 101, 402, and nothing moves
    // after that. Ascending, 402 swaps with 101, giving 402, 205, 305, 101, and then 305 swaps
    // with 101. A swap happens only on a strict difference, so the two level 2 cards are never
    // exchanged directly.
    const struct { int direction; std::vector<int> expected; } cases[] = {
        {CardListRules::kDescending, {305, 205, 101, 402}},
        {CardListRules::kAscending, {402, 205, 101, 305}},
    };
    for (const auto& c : cases) {
        rules.sortDirection = c.direction;
        EXPECT_EQ(shownIds(), c.expected) << c.direction;
    }
}

TEST_F(CardListRulesTest, PagesAndContainerWidth) {
    // The width is 40 plus 570 for each started page of eight cards: 8 cards need one page (610),
    // 9 need two (1180), and an empty list keeps only the 40.
    EXPECT_EQ(CardListRules::containerWidth(0), 40);
    EXPECT_EQ(CardListRules::containerWidth(8), 610);
    EXPECT_EQ(CardListRules::containerWidth(9), 1180);
    // The offset turns negative as the list scrolls forward, and a page changes at each full 570:
    // -569 is still page 1, -570 is page 2. Any offset above zero rounds down to page 0, which
    // holds no cards.
    EXPECT_EQ(CardListRules::pageFor(0), 1);
    EXPECT_EQ(CardListRules::pageFor(0.01f), 0);
    EXPECT_EQ(CardListRules::pageFor(-569), 1);
    EXPECT_EQ(CardListRules::pageFor(-570), 2);
    // The ninth card stands at the top left of page 2; the sixth at the second row.
    EXPECT_EQ(CardListRules::facePosition(0), (eng::Point{-10, 200}));
    // Place 5 is the second column of the second row, since a row holds four faces: x is -10 + 144
    // = 134. Place 8 is one page further on, so its x is -10 + 570 = 560.
    EXPECT_EQ(CardListRules::facePosition(5), (eng::Point{134, 0}));
    EXPECT_EQ(CardListRules::facePosition(8), (eng::Point{560, 200}));
    EXPECT_EQ(CardListRules::framePosition(8), (eng::Point{640, 302}));
    // The pair is a half-open range of places, clipped to the card count. Pages past the end and
    // page 0 give an empty range instead of an invalid one.
    EXPECT_EQ(CardListRules::placesOfPage(1, 9), (std::pair<std::size_t, std::size_t>{0, 8}));
    EXPECT_EQ(CardListRules::placesOfPage(2, 9), (std::pair<std::size_t, std::size_t>{8, 9}));
    EXPECT_EQ(CardListRules::placesOfPage(3, 9), (std::pair<std::size_t, std::size_t>{9, 9}));
    EXPECT_EQ(CardListRules::placesOfPage(0, 9), (std::pair<std::size_t, std::size_t>{0, 0}));
    // The current page and its direct neighbours are laid out, and the pages two away are dropped.
    // Numbers below 1 are left out, so page 1 drops only page 3.
    const auto first = CardListRules::pagesAround(1);
    EXPECT_EQ(first.layOut, (std::vector<int>{1, 2}));
    EXPECT_EQ(first.drop, (std::vector<int>{3}));
    const auto third = CardListRules::pagesAround(3);
    EXPECT_EQ(third.layOut, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(third.drop, (std::vector<int>{1, 5}));
    // Offset (0.01, 0) gives page 0, which still lays out page 1.
    const auto zero = CardListRules::pagesAround(0);
    EXPECT_EQ(zero.layOut, (std::vector<int>{1}));
    EXPECT_EQ(zero.drop, (std::vector<int>{2}));
}

TEST_F(CardListRulesTest, SettingHookCardHooksExactlyTheIds) {
    rules.settingHookCard({101});
    // The new ids replace the old hooks, so 101 is released. The unknown id 999 is still counted
    // and stored in the given order, although no card in the list matches it.
    EXPECT_EQ(rules.settingHookCard({305, 102, 999}), 3);
    EXPECT_EQ(rules.hookedIds(), (std::vector<int>{305, 102, 999}));
    EXPECT_FALSE(rules.isHooked(placeOf(101)));
    EXPECT_TRUE(rules.isHooked(placeOf(305)));
    EXPECT_TRUE(rules.isHooked(placeOf(102)));
    EXPECT_EQ(rules.settingHookCard({}), 0);
    EXPECT_FALSE(rules.isHooked(placeOf(305)));
}

TEST_F(CardListRulesTest, DeckEditorHostAddsUpToCapacityAndEnablesSaveEvenWhenRefused) {
    RecordingHost editor(Role::DeckEditor, 1);
    // The editor starts with one card and the capacity is 2, so this hook fills the deck and the
    // next one is refused. The save button call comes before the capacity check, which is why a
    // refusal still records it.
    auto outcome = rules.hook(placeOf(101), &editor, 2);
    EXPECT_EQ(outcome.kind, Kind::Hooked);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"enableSaveButton", "groupAddCard 101 1"}));

    editor.calls.clear();
    outcome = rules.hook(placeOf(205), &editor, 2);
    EXPECT_EQ(outcome.kind, Kind::Refused);
    EXPECT_EQ(outcome.refusal, "当前卡组卡牌数量已达到上限");
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"enableSaveButton"}));
    EXPECT_FALSE(rules.isHooked(placeOf(205)));

    // Unhooking compares ids by value and, in the deck view, rebuilds the list.
    rules.deckView = true;
    editor.calls.clear();
    outcome = rules.hook(placeOf(101), &editor, 2);
    EXPECT_EQ(outcome.kind, Kind::Unhooked);
    EXPECT_TRUE(outcome.rebuild);
    EXPECT_TRUE(rules.hookedIds().empty());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"enableSaveButton", "groupAddCard 101 0"}));
}

TEST_F(CardListRulesTest, WorldBossHoldsThreeCards) {
    RecordingHost boss(Role::WorldBoss, 2);
    // The capacity argument is 0 and the hook still succeeds, so the limit of three does not come
    // from it. The host starts at two cards and groupAddCard raises that to three.
    EXPECT_EQ(rules.hook(placeOf(101), &boss, 0).kind, Kind::Hooked);
    const auto outcome = rules.hook(placeOf(205), &boss, 0);
    EXPECT_EQ(outcome.kind, Kind::Refused);
    EXPECT_EQ(outcome.refusal, "编组卡牌达到上限,最多只能三张卡牌出战");
    EXPECT_EQ(boss.calls, (std::vector<std::string>{"groupAddCard 101 1"}));
    EXPECT_EQ(rules.hookedIds(), (std::vector<int>{101}));
}

TEST_F(CardListRulesTest, SingleChoiceHostsMoveTheChoice) {
    // The Deer Terrace prices the experience still needed below level 10 (level 3 of star 1
    // needs 40, the card has 4; level 7 needs 80).
    RecordingHost deer(Role::DeerTerrace, 0);
    EXPECT_EQ(rules.hook(placeOf(101), &deer, 0).kind, Kind::Hooked);
    // Hooking another card releases the first one and reports its place in unhooked. The host gets
    // a single call, with the new card's price, and none for the released card.
    const auto moved = rules.hook(placeOf(205), &deer, 0);
    EXPECT_EQ(moved.kind, Kind::Hooked);
    EXPECT_EQ(moved.unhooked, (std::vector<std::size_t>{placeOf(101)}));
    EXPECT_EQ(rules.hookedIds(), (std::vector<int>{205}));
    rules.hook(placeOf(402), &deer, 0);  // level 12: no price
    rules.hook(placeOf(402), &deer, 0);  // unhooked: no price
    EXPECT_EQ(deer.calls, (std::vector<std::string>{"copperNumSetStr 36", "copperNumSetStr 80", "copperNumSetStr -1",
                                                    "copperNumSetStr -1"}));

    RecordingHost alchemy(Role::AlchemyRoom, 0);
    rules.settingHookCard({});
    rules.hook(placeOf(101), &alchemy, 0);
    rules.hook(placeOf(101), &alchemy, 0);
    EXPECT_EQ(alchemy.calls, (std::vector<std::string>{"selectNumAdd 1", "selectNumAdd 0"}));
}

TEST_F(CardListRulesTest, UpgradeHostKeepsItsCard) {
    RecordingHost upgrade(Role::UpgradeScreen, 0);
    rules.hook(placeOf(305), &upgrade, 0);
    // Choosing the same card again does not release it, unlike with the hosts above. Only another
    // card takes its place, and this host is not called in either case.
    EXPECT_EQ(rules.hook(placeOf(305), &upgrade, 0).kind, Kind::Kept);
    EXPECT_TRUE(rules.isHooked(placeOf(305)));
    EXPECT_EQ(rules.hook(placeOf(101), &upgrade, 0).kind, Kind::Hooked);
    EXPECT_FALSE(rules.isHooked(placeOf(305)));
    EXPECT_EQ(rules.hookedIds(), (std::vector<int>{101}));
    EXPECT_TRUE(upgrade.calls.empty());
}

TEST_F(CardListRulesTest, CardsWithoutBaseIdAreLeftOut) {
    givePlayer(R"([{"level": 3}, {"baseId": 101, "level": 1}, "junk"])");
    const CardListRules fromBad = CardListRules::fromPlayer(*player());
    ASSERT_EQ(fromBad.cards().size(), 1u);
    EXPECT_EQ(fromBad.cards()[0].baseId, 101);
    EXPECT_TRUE(logged("without baseId"));
}
