// The player's placements by hand, in the rules: which box a hand card may enter, the
// tutorial's limits, taking a card back and the order of the hand's places.
#include <memory>

#include "BattleFixture.h"
#include "HandPlacement.h"

using battle::Battle;
using battle::HandPlacement;
using Refusal = battle::HandPlacement::Refusal;
using TakeBack = battle::HandPlacement::TakeBack;

namespace {

// Opens a battle at a chosen round and finds hand cards by what they are, since the tests do not
// rely on which card was dealt where. The finders return 0 when no card fits.
class HandFixture : public ::testing::Test {
protected:
    // The own deck: a flyer (109) first, then plain cards.
    void open(int round, int mode = 0) {
        battle::BattleSetup setup = battletest::plainSetup(battletest::deckOf({109, 101, 102, 103, 104, 105, 106, 107}),
                                                           battletest::deckOf({101, 102, 103, 104, 105, 106}));
        setup.mode = mode;
        fight = std::make_unique<Battle>(setup, tables, clock);
        // Earlier rounds are fought without placing an own card, so the field has none when the
        // wanted round opens. The loop also ends if the battle leaves the Placing phase.
        fight->start();
        while (fight->round() < round && fight->phase() == Battle::Phase::Placing) fight->fight();
        // Far more than a card should need, so cost refuses a placement only where a test lowers
        // the points itself.
        fight->side(true).mp = 50;
    }
    // Looks a card up by its present tag, which is its place while it is in the hand (21 is the
    // first) and its box once it is placed.
    int atPlace(int handTag) const {
        for (int id : fight->side(true).hand)
            if (fight->card(id)->tag == handTag) return id;
        return 0;
    }
    int walker() const {
        for (int id : fight->side(true).hand)
            if (!fight->card(id)->flying) return id;
        return 0;
    }
    int flyer() const {
        for (int id : fight->side(true).hand)
            if (fight->card(id)->flying) return id;
        return 0;
    }

    battle::BattleTables tables = battletest::plainTables();
    battletest::ScriptedClock clock;
    std::unique_ptr<Battle> fight;
};

}  // namespace

TEST_F(HandFixture, ABoxTakesACardOnlyWhenOpenEmptyAndPaidFor) {
    open(1);
    ASSERT_NE(flyer(), 0);
    const int card = walker();
    // In round 1 box 2 is still closed while box 3 is open; the tests that need box 2 open round
    // 2.
    EXPECT_EQ(HandPlacement::check(*fight, card, 2), Refusal::Closed);
    EXPECT_EQ(HandPlacement::check(*fight, card, 1), Refusal::CannotFly);
    EXPECT_EQ(HandPlacement::check(*fight, flyer(), 1), Refusal::None);
    // One point short of the cost, the nearest value that must still be refused.
    fight->side(true).mp = fight->card(card)->cost - 1;
    EXPECT_EQ(HandPlacement::check(*fight, card, 3), Refusal::TooDear);
    fight->side(true).mp = 50;
    ASSERT_EQ(HandPlacement::place(*fight, card, 3), Refusal::None);
    EXPECT_EQ(fight->card(card)->tag, 3);
    EXPECT_EQ(fight->side(true).mp, 50 - fight->card(card)->cost);
    // The first card has left the hand, so walker() finds another one here, and box 3 is refused
    // because it is held. The next check asks about the placed card itself, which is refused for
    // not being in the hand.
    EXPECT_EQ(HandPlacement::check(*fight, walker(), 3), Refusal::Occupied);
    EXPECT_EQ(HandPlacement::check(*fight, card, 3), Refusal::NotInHand);
    // A box taken by hand is taken for the computer's planning of the own side too.
    EXPECT_FALSE(fight->place(true, walker(), 3));

    open(1, 1);  // auto play: the own side is not the player's to place
    EXPECT_EQ(HandPlacement::check(*fight, walker(), 3), Refusal::NotNow);
}

TEST(HandPlacementTutorial, LimitsDragsAndBoxesByStep) {
    const struct {
        int step;
        // Indexed by the box number itself, so entries 0 and 1 are only filler. Step 138, for
        // example, leaves box 4 alone open, and step 136 leaves boxes 2 and 6.
        bool refused[7];  // by box 2-6
    } rows[] = {
        {0, {false, false, false, false, false, false, false}},
        {133, {false, false, false, false, true, true, false}},
        {136, {false, false, false, true, true, true, false}},
        {138, {false, false, true, true, false, true, true}},
        {139, {false, false, true, true, false, true, false}},
    };
    for (const auto& row : rows)
        for (int box = 2; box <= 6; ++box)
            EXPECT_EQ(HandPlacement::tutorialRefuses(row.step, box), row.refused[box]) << row.step << " box " << box;

    // The second argument is a place in the hand. Step 0 sets no limit here, steps 133, 136 and
    // 139 allow the first place but not the second, and step 138 turns that round.
    EXPECT_TRUE(HandPlacement::dragAllowed(0, 24));
    for (int step : {133, 136, 139}) {
        EXPECT_TRUE(HandPlacement::dragAllowed(step, 21)) << step;
        EXPECT_FALSE(HandPlacement::dragAllowed(step, 22)) << step;
    }
    EXPECT_TRUE(HandPlacement::dragAllowed(138, 22));
    EXPECT_FALSE(HandPlacement::dragAllowed(138, 21));
    EXPECT_FALSE(HandPlacement::dragAllowed(134, 21));
}

TEST_F(HandFixture, ATakeBackRestoresTheCardAndRefundsItsCost) {
    open(2);
    const int card = walker();
    // A copy, because placing and taking back change the card itself and the old values are needed
    // for comparison.
    const battle::BattleCard before = *fight->card(card);
    ASSERT_EQ(HandPlacement::place(*fight, card, 2), Refusal::None);
    // Box 2 adds a tenth to the attack, cut to a whole number: 120 becomes 132.
    EXPECT_EQ(fight->card(card)->attack, static_cast<int>(before.attack + before.attack * 0.1));
    ASSERT_EQ(HandPlacement::takeBack(*fight, card), TakeBack::Done);
    const battle::BattleCard& back = *fight->card(card);
    EXPECT_EQ(back.tag, before.tag);
    // The attack goes back to the card's base value rather than being divided down from the raised
    // one, so no rounding is left behind.
    EXPECT_EQ(back.attack, before.baseAttack);
    EXPECT_EQ(back.shownAttack, before.baseAttack);
    EXPECT_EQ(back.hp, before.baseHp);
    // The refund stops at the side's maximum. The 50 points set by open come back as mpMax when
    // that is lower.
    EXPECT_EQ(fight->side(true).mp, 50 > fight->side(true).mpMax ? fight->side(true).mpMax : 50);
    EXPECT_TRUE(fight->side(true).field.empty());
    EXPECT_EQ(fight->side(true).hand.back(), card);
    EXPECT_EQ(HandPlacement::takeBack(*fight, card), TakeBack::NotOnField);

    // Another card on its place: nothing happens.
    ASSERT_EQ(HandPlacement::place(*fight, card, 2), Refusal::None);
    const int other = walker();
    const int otherTag = fight->card(other)->tag;
    // Gives another hand card the tag that the placed one would return to, which stages the
    // conflict; the real tag is put back below.
    fight->card(other)->tag = before.tag;
    const int mp = fight->side(true).mp;
    EXPECT_EQ(HandPlacement::takeBack(*fight, card), TakeBack::PlaceTaken);
    EXPECT_EQ(fight->card(card)->tag, 2);
    EXPECT_EQ(fight->side(true).mp, mp);
    fight->card(other)->tag = otherTag;

    // A card that has fought stays.
    fight->card(card)->roundsOnField = 1;
    EXPECT_EQ(HandPlacement::takeBack(*fight, card), TakeBack::HasFought);
}

TEST_F(HandFixture, TheHandClosesUpAndIsReorderedByPlace) {
    open(2);
    // The ids are read before anything is placed, because placing replaces a card's tag with its
    // box number.
    const int first = atPlace(21);
    const int third = atPlace(23);
    const int second = atPlace(22), fourth = atPlace(24), fifth = atPlace(25);
    ASSERT_EQ(HandPlacement::place(*fight, first, 3), Refusal::None);
    fight->side(true).mp = 50;
    // The card at place 23 may be the flyer or a plain card. A plain one would be refused in box
    // 1, so the box follows its kind.
    ASSERT_EQ(HandPlacement::place(*fight, third, fight->card(third)->flying ? 1 : 2), Refusal::None);
    HandPlacement::closeHandGaps(*fight, true);
    // Places 21 and 23 are now empty, so the cards at 22, 24 and 25 move up to 21, 22 and 23 in
    // their old order.
    EXPECT_EQ(fight->card(second)->tag, 21);
    EXPECT_EQ(fight->card(fourth)->tag, 22);
    EXPECT_EQ(fight->card(fifth)->tag, 23);
    EXPECT_EQ(fight->card(fourth)->handTag, 24);  // the place it was dealt to stays

    // The list is put out of order while the tags stay 23, 21 and 22; sorting by tag must bring
    // back second, fourth, fifth.
    fight->side(true).hand = {fifth, second, fourth};
    HandPlacement::resetCardPosInCamp(*fight);
    EXPECT_EQ(fight->side(true).hand, (std::vector<int>{second, fourth, fifth}));
}
