// A battle's set-up: both heroes, both stacks and the first hands.
#include <set>

#include "ActionCode.h"
#include "BattleFixture.h"

using battle::Battle;
using battletest::deckOf;
using battletest::plainSetup;
using battletest::plainTables;
using battletest::ScriptedClock;

// Starts battles from small decks and checks the state before anything is placed: hero values,
// hand sizes, card costs, levels and skills. Each test builds the tables, the clock and a setup,
// and must finish changing the tables and the setup before it creates the battle and calls
// start(), which deals the hands. Dealt cards are then reached by the ids in a side's hand. Some
// set-up values bend the ordinary deal: an attached god changes attack, a tutorial step fixes the
// first cards, and a certain skill brings an opponent card to the front.
TEST(BattleSetUp, HeroesStartFromTheSetUpAndTheHandsHoldFive) {
    const battle::BattleTables tables = plainTables();
    ScriptedClock clock;
    battle::BattleSetup setup = plainSetup(deckOf({101, 102, 103, 104, 105, 106, 107}), deckOf({101, 102, 103}));
    setup.opponent.startHp = 2500;  // taken as it stands, above the maximum too
    Battle fight(setup, tables, clock);
    fight.start();

    const battle::BattleSide& own = fight.side(true);
    const battle::BattleSide& opp = fight.side(false);
    EXPECT_EQ(own.hp, 2000);
    EXPECT_EQ(own.mp, 6);
    EXPECT_EQ(opp.hp, 2500);
    EXPECT_EQ(opp.startHp, 2500);
    EXPECT_EQ(own.hand.size(), 5u);
    EXPECT_EQ(own.stack.size(), 2u);
    EXPECT_EQ(opp.hand.size(), 3u);
    EXPECT_TRUE(opp.stack.empty());
    EXPECT_EQ(fight.round(), 1);
    EXPECT_EQ(fight.phase(), Battle::Phase::Placing);

    // Hand places 21-25 and 31-33; the cost rises with the place: star + 1, 1, 2, 2, 3.
    const int extra[] = {1, 1, 2, 2, 3};
    // With a star of 1 the five own cards would cost 2, 2, 3, 3 and 4, so the place in the hand
    // matters as much as the card.
    for (std::size_t i = 0; i < own.hand.size(); ++i) {
        const battle::BattleCard* card = fight.card(own.hand[i]);
        EXPECT_EQ(card->tag, 21 + static_cast<int>(i));
        EXPECT_EQ(card->cost, card->star + extra[i]);
    }
    for (std::size_t i = 0; i < opp.hand.size(); ++i) EXPECT_EQ(fight.card(opp.hand[i])->tag, 31 + static_cast<int>(i));
}

// The hands refer to cards by instance id, so three copies on one side and two on the other must
// give five different ids although all share card id 101.
TEST(BattleSetUp, TwoCardsOfOneTypeAreTwoInstances) {
    const battle::BattleTables tables = plainTables();
    ScriptedClock clock;
    Battle fight(plainSetup(deckOf({101, 101, 101}), deckOf({101, 101})), tables, clock);
    fight.start();
    std::set<int> instances;
    for (bool isUser : {true, false})
        for (int id : fight.side(isUser).hand) {
            EXPECT_EQ(fight.card(id)->cardId, 101);
            instances.insert(id);
        }
    EXPECT_EQ(instances.size(), 5u);
    // The seen list keeps the newest of a type for the card details.
    EXPECT_EQ(fight.side(true).seen.at(101), fight.side(true).hand.back());
}

// A level adds a tenth of the table value: 100 becomes 150 at level 5 and 200 at level 10. The
// second skill is active from level 5 and the third from level 10, so the own card lacks skill 270
// while the opponent's has it.
TEST(BattleSetUp, CardValuesComeFromTheTablesAtTheirLevel) {
    battle::BattleTables tables = plainTables();
    battle::CardRow skilled;
    skilled.id = 140;
    skilled.attack = 100;
    skilled.hp = 100;
    skilled.star = 3;
    skilled.zeroSkill = 60;
    skilled.fiveSkill = 190;
    skilled.tenSkill = 270;
    tables.addCard(skilled);
    tables.addSkill({190, "ZuanDi", 5});
    ScriptedClock clock;
    battle::BattleSetup setup = plainSetup({{140, 5, 1, 0}}, {{140, 10, 0, 0}});
    Battle fight(setup, tables, clock);
    fight.start();
    const battle::BattleCard& own = *fight.card(fight.side(true).hand[0]);
    const battle::BattleCard& opp = *fight.card(fight.side(false).hand[0]);
    EXPECT_EQ(own.attack, 150);
    EXPECT_EQ(own.initialAttack, 150);
    EXPECT_EQ(own.baseHp, 150);
    EXPECT_EQ(own.skills[1], 190);
    EXPECT_EQ(own.skills[2], 0);  // the ten skill waits for level 10
    EXPECT_EQ(own.skillKinds[1], 5);
    // Skill 60 has no row in the skill table and so no kind, yet the card still has the skill and
    // the flag that goes with it.
    EXPECT_EQ(own.skillKinds[0], battle::BattleTables::kNoKind);
    EXPECT_TRUE(own.hasChuanCi);
    EXPECT_TRUE(own.hasZuanDi);
    EXPECT_FALSE(own.hasHuiGuang);
    EXPECT_TRUE(opp.hasHuiGuang);
    EXPECT_EQ(opp.attack, 200);
}

// God 60 adds 100 to the attack, 70 adds 200, and 100 halves it. The attack of 7 is odd so that
// the rounding shows: the half comes out as 4, not the 3 of plain integer division. HP and the
// opponent's card stay as the table has them.
TEST(BattleSetUp, CityAttackGodsChangeOwnAttackOnly) {
    battle::BattleTables tables = plainTables();
    tables.addCard({150, "seven", 7, 50, 1, 10, 0, 0, 0, 0});
    const struct {
        int god;
        int attack;
    } cases[] = {{0, 7}, {60, 107}, {70, 207}, {100, 4}};
    for (const auto& c : cases) {
        ScriptedClock clock;
        battle::BattleSetup setup = plainSetup({{150, 0, 0, 0}}, {{150, 0, 0, 0}});
        setup.sceneCode = 7;
        setup.attachedGod = c.god;
        Battle fight(setup, tables, clock);
        fight.start();
        const battle::BattleCard& own = *fight.card(fight.side(true).hand[0]);
        EXPECT_EQ(own.attack, c.attack) << "god " << c.god;
        EXPECT_EQ(own.initialAttack, c.attack);
        EXPECT_EQ(own.hp, 50);
        EXPECT_EQ(fight.card(fight.side(false).hand[0])->attack, 7);
    }
}

// Two cards in the opponent's stack hold skill 220, at positions 1 and 3 counted from 0. The later
// one, 131, must be dealt first, ahead of the ordinary cards that stand behind it.
TEST(BattleSetUp, TheWangZheNearestTheEndOfTheOpponentStackComesFirst) {
    battle::BattleTables tables = plainTables();
    tables.addCard({130, "king", 100, 100, 3, 10, 0, 220, 0, 0});
    tables.addCard({131, "king", 100, 100, 3, 10, 0, 220, 0, 0});
    ScriptedClock clock;
    Battle fight(plainSetup(deckOf({101}), deckOf({101, 130, 102, 131, 103, 104, 105})), tables, clock);
    fight.start();
    EXPECT_EQ(fight.card(fight.side(false).hand[0])->cardId, 131);
}

// Step 129 fixes the first four cards as 103, 101, 102, 104, whatever the clock gives as a seed.
// The fifth is left unchecked.
TEST(BattleSetUp, TheTutorialDealsAKnownHand) {
    const battle::BattleTables tables = plainTables();
    ScriptedClock clock;
    battle::BattleSetup setup = plainSetup(deckOf({101, 102, 103, 104, 105, 106}), deckOf({101}));
    setup.tutorialStep = 129;
    Battle fight(setup, tables, clock);
    fight.start();
    std::vector<int> drawn;
    for (int id : fight.side(true).hand) drawn.push_back(fight.card(id)->cardId);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0], 103);
    EXPECT_EQ(drawn[1], 101);
    EXPECT_EQ(drawn[2], 102);
    EXPECT_EQ(drawn[3], 104);
}
