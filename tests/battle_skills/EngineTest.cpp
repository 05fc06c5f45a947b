// The skill engine's entry and table, unknown skills, and whole battles over many seeds:
// invariants that hold whatever the skills do, and the same battle in every mode.
#include <set>

#include "BattleSimulator.h"
#include "ScriptedPlacement.h"
#include "SimCardSet.h"
#include "SimClock.h"
#include "SkillBench.h"
#include "SkillId.h"
#include "SkillRule.h"
#include "Transcript.h"

using battle::SkillKind;
using skilltest::SkillBench;
using skilltest::type;

namespace {
class Engine : public SkillBench {};
}  // namespace

TEST(SkillTable, HoldsEverySkillOnceWithItsChainAndBehaviour) {
    std::set<int> ids;
    // Indexed by chain number, the largest being 11, hence twelve places.
    int perChain[12] = {};
    for (const battle::SkillRule& rule : battle::skillRules()) {
        EXPECT_TRUE(ids.insert(rule.id).second) << rule.id;
        EXPECT_NE(rule.release, nullptr) << rule.name;
        // This must be an ASSERT: the chain is the index into perChain on the next line, and a
        // value outside the table would write past the array.
        ASSERT_TRUE(rule.chain == 0 || rule.chain == 3 || rule.chain == 5 || rule.chain == 11) << rule.name;
        ++perChain[rule.chain];
        // Comparing addresses shows that the lookup returns the table's own entry and that no
        // earlier rule hides it.
        EXPECT_EQ(battle::findSkillRule(rule.chain, rule.id), &rule);
    }
    EXPECT_EQ(perChain[SkillKind::befall], 5);
    EXPECT_EQ(perChain[SkillKind::autoSkill], 11);
    EXPECT_EQ(perChain[SkillKind::battleSkill], 8);
    EXPECT_EQ(perChain[SkillKind::magic], 26);
    // An id is found only through a chain that holds it. Skill 40 lets a card take the cloud deck
    // and 460 turns YaoShu back, yet neither has a rule to release in the chain asked here.
    EXPECT_EQ(battle::findSkillRule(SkillKind::magic, 40), nullptr);
    EXPECT_EQ(battle::findSkillRule(SkillKind::autoSkill, 460), nullptr);
    EXPECT_EQ(battle::findSkillRule(SkillKind::magic, 525), nullptr);
}

TEST_F(Engine, NothingIsReleasedOnceAHeroHasFallenOrThroughAnotherChain) {
    begin({type(1, 100, 500, 1, 10, 0, 260)}, {1}, {});
    put(true, 1, 3);
    const int mpMax = fight->side(true).mpMax;
    // Skill 260 belongs to the befall chain. Two other valid chains, a number that is no chain and
    // an empty box must each leave the maximum as it was.
    release(260, SkillKind::autoSkill, true, 3);
    release(260, SkillKind::magic, true, 3);
    release(260, 7, true, 3);
    release(260, SkillKind::befall, true, 5);  // no caster in box 5
    EXPECT_EQ(fight->side(true).mpMax, mpMax);
    // It is the opposing hero that falls, while the caster's own still stands: either hero at 0 hp
    // is meant to stop releases, and this is the less obvious half.
    fight->side(false).hp = 0;
    release(260, SkillKind::befall, true, 3);
    EXPECT_EQ(fight->side(true).mpMax, mpMax);
    // With the hero back above zero the same call works. This proves that the fallen hero, and no
    // fault in the setup, held the release back.
    fight->side(false).hp = 10;
    release(260, SkillKind::befall, true, 3);
    EXPECT_EQ(fight->side(true).mpMax, mpMax + 1);
}

TEST_F(Engine, ASkillTheSkillTableDoesNotHoldIsLoggedOnceAndLeftOut) {
    begin({type(1, 100, 500, 1, 10, 0, 777, 20), type(2, 100, 500, 1, 10, 0, 777)}, {1, 2}, {1});
    for (int id : {inHand(true, 1), inHand(true, 2), inHand(false, 1)}) {
        // The slot is zeroed in place and the later ones do not move up, so skill 20 is still
        // found at index 1 below.
        EXPECT_EQ(cardOf(id).skills[0], 0);
        EXPECT_NE(cardOf(id).skillKinds[0], SkillKind::befall);
    }
    EXPECT_EQ(cardOf(inHand(true, 1)).skills[1], 20) << "its other skills stay";
    // Three cards of two types carry 777, but the log has one line, naming the first type. The
    // report is made once for the skill, not once for each card or type.
    EXPECT_EQ(log.count("skill 777 of card 1 is not in the skill table; the card fights without it"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

namespace {
// Every card of a side is in exactly one zone, the boxes hold one card each, and heroes and MP
// stay within their bounds.
void checkInvariants(const battle::Battle& fight, const std::size_t units[2], long seed) {
    // A failed ASSERT leaves just this helper, not the test that called it, so the battle loop
    // goes on after a failure.
    for (bool isUser : {true, false}) {
        const battle::BattleSide& side = fight.side(isUser);
        std::set<int> seen;
        for (const std::vector<int>* zone : {&side.hand, &side.field, &side.grave})
            for (int id : *zone) ASSERT_TRUE(seen.insert(id).second) << "seed " << seed << " card " << id << " twice";
        // The stack is counted but not searched for ids. Stack, hand, field and grave must add up
        // to the deck the side started with; units is indexed by isUser, so 0 is the opponent and
        // 1 the own side.
        ASSERT_EQ(side.stack.size() + seen.size(), units[isUser]) << "seed " << seed << " round " << fight.round();
        ASSERT_LE(side.field.size(), 6u);
        ASSERT_LE(side.hand.size(), 5u);
        std::set<int> boxes;
        for (int id : side.field) {
            const int tag = fight.card(id)->tag;
            ASSERT_TRUE(isUser ? (tag >= 1 && tag <= 6) : (tag >= 11 && tag <= 16)) << "seed " << seed << " tag " << tag;
            ASSERT_TRUE(boxes.insert(tag).second) << "seed " << seed << " two cards in " << tag;
        }
        for (int id : side.grave) ASSERT_GT(fight.card(id)->tag, 50);
        ASSERT_GE(side.hp, 0);
        ASSERT_LE(side.hp, side.hpMax);
        ASSERT_GE(side.mp, 0);
        ASSERT_LE(side.mp, side.mpMax);
    }
}
}  // namespace

TEST(ManySeeds, BattlesKeepTheirCardsAndBoundsAndEndWithinThirtyRounds) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    battle::SkillEngine engine;
    for (long seed = 1; seed <= 400; ++seed) {
        const battlesim::SimCase simCase = battlesim::BattleSimulator::randomCase(seed);
        battlesim::SimClock clock(simCase.clockStart);
        battlesim::ScriptedPlacement placement;
        battle::BattleSetup setup = simCase.setup;
        // The mode is forced on a copy of the setup, so the battle stops for playback after each
        // fight and can be checked there.
        setup.mode = 1;
        battle::Battle fight(setup, tables, clock);
        fight.setSkillHook(&engine);
        fight.setPlacementPolicy(&placement);
        fight.start();
        const std::size_t units[2] = {setup.opponent.deck.size(), setup.own.deck.size()};
        // Checked after each fight: placed cards take their box tags only when it starts.
        for (int guard = 0; guard < 100 && !fight.over(); ++guard) {
            if (fight.phase() == battle::Battle::Phase::ReadyToFight) {
                fight.fight();
                checkInvariants(fight, units, seed);
            } else {
                fight.playbackDone();
            }
        }
        ASSERT_TRUE(fight.over()) << "seed " << seed;
        // The counter reaches 31 when the thirtieth round is over, so 31 here still means thirty
        // rounds fought.
        EXPECT_LE(fight.round(), 31);
        EXPECT_TRUE(fight.round() == 31 || fight.side(true).hp == 0 || fight.side(false).hp == 0 ||
                    fight.side(true).field.empty() || fight.side(false).field.empty())
            << "seed " << seed;
    }
}

TEST(ManySeeds, SkipModeFightsTheBattleThePlayerWouldHaveWatched) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    battlesim::BattleSimulator simulator(tables);
    int won = 0;
    for (long seed = 1; seed <= 200; ++seed) {
        const battlesim::SimCase simCase = battlesim::BattleSimulator::randomCase(seed);
        battlesim::Transcript transcript;
        const battlesim::SimOutcome watched = simulator.watch(simCase, transcript);
        const battlesim::SimOutcome skipped = simulator.skip(simCase);
        // Skip play stops at the first fall; watched play fights that round to its end, so
        // its HP log goes on from where the skipped one stops. The outcome is the same.
        EXPECT_EQ(watched.rounds, skipped.rounds) << "seed " << seed;
        EXPECT_EQ(watched.won, skipped.won) << "seed " << seed;
        // A prefix test: as many characters of the watched log as the skipped log has must equal
        // it, and whatever follows in the watched log is allowed.
        EXPECT_EQ(watched.hpLog.compare(0, skipped.hpLog.size(), skipped.hpLog), 0) << "seed " << seed;
        // After a fall the winner's remaining hp may differ between the modes, so only the loser's
        // hero is compared, at 0. Without a fall both modes played the same rounds, and the whole
        // outcomes must match.
        if (skipped.ownHp == 0 || skipped.oppHp == 0)
            EXPECT_EQ(skipped.won ? watched.oppHp : watched.ownHp, 0) << "seed " << seed;
        else
            EXPECT_TRUE(watched == skipped) << "seed " << seed;
        // The same simulator runs the case again, which would reveal anything left over from the
        // earlier runs.
        EXPECT_TRUE(skipped == simulator.skip(simCase)) << "seed " << seed << " again";
        won += skipped.won ? 1 : 0;
    }
    // The fixed card set gives both sides their chances.
    EXPECT_GT(won, 20);
    EXPECT_LT(won, 180);
}

TEST(ManySeeds, TheWorstCaseGoesTheWholeThirtyRounds) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    battlesim::BattleSimulator simulator(tables);
    const battlesim::SimOutcome outcome = simulator.skip(battlesim::BattleSimulator::worstCase());
    EXPECT_EQ(outcome.rounds, 31);
    // Both heroes are alive at the end, so running out of rounds does not count as a win for the
    // own side here.
    EXPECT_FALSE(outcome.won);
    EXPECT_GT(outcome.ownHp, 0);
    EXPECT_GT(outcome.oppHp, 0);
}
