// Manual, auto and skip play fight the same battle; and whatever the seed, a battle keeps its
// cards, bounds and limits and ends exactly once.
#include <set>

#include "BattleFixture.h"

using battle::Battle;
using battletest::CountingObserver;
using battletest::FirstFitPolicy;
using battletest::ScriptedClock;

namespace {

// What one battle left behind, gathered so that whole battles can be compared with a single ==.
struct Outcome {
    std::vector<std::vector<int>> decisions;
    std::vector<battle::StackEntry> ownStack;
    std::string hpLog;
    int round = 0;
    bool won = false;
    int ownHp = 0;
    int oppHp = 0;
    int ends = 0;

    bool operator==(const Outcome& other) const {
        const auto sameStack = [](const std::vector<battle::StackEntry>& a, const std::vector<battle::StackEntry>& b) {
            if (a.size() != b.size()) return false;
            // Stacks must match in order and card type; level and the other fields of an entry are
            // not compared.
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].baseId != b[i].baseId) return false;
            return true;
        };
        return decisions == other.decisions && sameStack(ownStack, other.ownStack) && hpLog == other.hpLog &&
               round == other.round && won == other.won && ownHp == other.ownHp && oppHp == other.oppHp &&
               ends == other.ends;
    }
};

// A deck of eight to fifteen cards of the plain types, drawn from a seed of its own.
std::vector<battle::StackEntry> randomDeck(battle::Rand48& random) {
    std::vector<battle::StackEntry> deck;
    const int size = 8 + random.roll(8);
    // Types 101 to 109, so the flyer can be drawn too, with levels 0 to 10. The braces fix the
    // order of the three rolls from left to right, which keeps a deck repeatable for its seed.
    for (int i = 0; i < size; ++i) deck.push_back({101 + random.roll(9), random.roll(11), random.roll(3), 0});
    return deck;
}

// Derives decks, hit points and the battle's seed from one number. Maximum HP lies between 1500
// and 3499 on either side, and the opponent may start up to 499 below its maximum.
battle::BattleSetup randomSetup(long seed) {
    battle::Rand48 random;
    random.seed(seed);
    battle::BattleSetup setup = battletest::plainSetup(randomDeck(random), randomDeck(random));
    setup.own.hpMax = 1500 + random.roll(2000);
    setup.opponent.hpMax = 1500 + random.roll(2000);
    setup.opponent.startHp = setup.opponent.hpMax - random.roll(500);
    setup.seed = seed;
    return setup;
}

// Fights one battle from start to end. Mode 0 is manual, 1 is auto and 2 is skip; the setup itself
// knows only 0 and 1, so skip starts as a manual battle and is then run by skip().
Outcome play(const battle::BattleSetup& setup, int mode, long long clockStart) {
    const battle::BattleTables tables = battletest::plainTables();
    ScriptedClock clock(clockStart);
    FirstFitPolicy policy;
    CountingObserver observer;
    battle::BattleSetup modeSetup = setup;
    modeSetup.mode = mode == 1 ? 1 : 0;
    Battle fight(modeSetup, tables, clock);
    // The battle gets the same policy object that playToEnd uses for the player, so both kinds of
    // plan land in one list of decisions. Policy and observer are passed by pointer and are
    // declared before the battle, so they outlive it.
    fight.setPlacementPolicy(&policy);
    fight.setObserver(&observer);
    fight.start();
    if (mode == 2)
        fight.skip();
    else
        battletest::playToEnd(fight, policy);
    EXPECT_TRUE(fight.over());
    return {policy.decisions, fight.side(true).stack, fight.hpLogText(), fight.round(), fight.won(),
            fight.side(true).hp, fight.side(false).hp, observer.ends};
}

// Checks the state between two steps. ASSERT macros need a void function and return only from this
// one, so after a failure here the calling test goes on.
void checkInvariants(const Battle& fight, std::size_t ownCards, std::size_t oppCards) {
    for (bool isUser : {true, false}) {
        const battle::BattleSide& side = fight.side(isUser);
        // A card is always in exactly one of these four places; a lost or doubled card changes the
        // sum.
        const std::size_t cards = side.stack.size() + side.hand.size() + side.field.size() + side.grave.size();
        ASSERT_EQ(cards, isUser ? ownCards : oppCards) << (isUser ? "own" : "opponent") << " round " << fight.round();
        ASSERT_LE(side.hand.size(), 5u);
        ASSERT_GE(side.hp, 0);
        // Healing may not pass the maximum, but a side that starts above its maximum may keep that
        // HP.
        ASSERT_LE(side.hp, std::max(side.hpMax, side.startHp));
        ASSERT_GE(side.mp, -20);  // a plan may overspend; the next round refills
        ASSERT_LE(side.mp, side.mpMax);
        std::set<int> boxes;
        for (int id : side.field) {
            const int tag = fight.card(id)->tag;
            if (tag > 16) continue;  // placed, waiting to be shown
            ASSERT_TRUE(boxes.insert(tag).second) << "two cards in box " << tag;
            // Own boxes have tags below 10 and the opponent's lie above, so box 3 faces box 13.
            ASSERT_EQ(tag < 10, isUser);
        }
        for (int id : side.grave) ASSERT_GT(fight.card(id)->tag, 50);
    }
    ASSERT_LE(fight.round(), 31);
}

}  // namespace

TEST(BattleModes, ManualAutoAndSkipMakeTheSameDecisions) {
    for (long seed = 1; seed <= 40; ++seed) {
        const battle::BattleSetup setup = randomSetup(seed);
        // All three runs get the same clock start, since the times read influence the battle; a
        // different start could change the decisions by itself.
        const Outcome manual = play(setup, 0, 1'700'000'000'000LL + seed);
        const Outcome automatic = play(setup, 1, 1'700'000'000'000LL + seed);
        const Outcome skipped = play(setup, 2, 1'700'000'000'000LL + seed);
        EXPECT_TRUE(manual == automatic) << "seed " << seed;
        // Skip play stops at the first fall; watched play fights that round to its end, so its
        // HP log goes on from where the skipped one stops.
        EXPECT_EQ(manual.decisions, skipped.decisions) << "seed " << seed;
        EXPECT_EQ(manual.round, skipped.round) << "seed " << seed;
        EXPECT_EQ(manual.won, skipped.won) << "seed " << seed;
        // Compares only as many characters as the skipped log has, so that log must be the
        // beginning of the manual one.
        EXPECT_EQ(manual.hpLog.compare(0, skipped.hpLog.size(), skipped.hpLog), 0) << "seed " << seed;
        EXPECT_EQ(manual.ends, skipped.ends) << "seed " << seed;
        EXPECT_EQ(manual.ends, 1);
        EXPECT_FALSE(manual.decisions.empty());
    }
}

TEST(BattleModes, TheSameClockReplaysABattleAndAnotherClockChangesIt) {
    const battle::BattleSetup setup = randomSetup(7);
    const Outcome first = play(setup, 2, 1'000'000);
    const Outcome again = play(setup, 2, 1'000'000);
    EXPECT_TRUE(first == again);
    int differing = 0;
    // Twenty starts are tried and one differing battle is enough, as a single other start might
    // happen to give the same outcome. The setup and its seed stay fixed, so the clock is the only
    // cause.
    for (long long start = 2'000'000; start < 2'000'020; ++start)
        if (!(play(setup, 2, start) == first)) ++differing;
    EXPECT_GT(differing, 0);
}

TEST(BattleInvariants, HoldOverManySeeds) {
    const battle::BattleTables tables = battletest::plainTables();
    int wins = 0;
    for (long seed = 1; seed <= 300; ++seed) {
        const battle::BattleSetup setup = randomSetup(seed * 31);
        ScriptedClock clock(static_cast<long long>(seed) * 1'000'003);
        FirstFitPolicy policy;
        CountingObserver observer;
        Battle fight(setup, tables, clock);
        fight.setPlacementPolicy(&policy);
        fight.setObserver(&observer);
        fight.start();
        const std::size_t ownCards = setup.own.deck.size();
        const std::size_t oppCards = setup.opponent.deck.size();
        // The step limit turns a battle that never ends into a failed assertion below instead of a
        // hanging test.
        for (int step = 0; step < 200 && !fight.over(); ++step) {
            checkInvariants(fight, ownCards, oppCards);
            if (fight.phase() == Battle::Phase::Placing) policy.plan(fight, true);
            // The phase is read again after the plan; whatever is not Playback is moved on by
            // fight(), including a battle that is ready without a plan.
            if (fight.phase() == Battle::Phase::Playback)
                fight.playbackDone();
            else
                fight.fight();
        }
        // The loop checks before each step, so the state after the last one still has to be
        // checked here.
        checkInvariants(fight, ownCards, oppCards);
        ASSERT_TRUE(fight.over()) << "seed " << seed;
        ASSERT_EQ(observer.ends, 1) << "seed " << seed;
        // A battle may end only for one of these reasons: a hero at 0 HP, round 31 reached, or a
        // side with no card on the field.
        ASSERT_TRUE(fight.side(true).hp == 0 || fight.side(false).hp == 0 || fight.round() == 31 ||
                    fight.side(true).field.empty() || fight.side(false).field.empty())
            << "seed " << seed;
        if (fight.won()) ++wins;
    }
    // Random decks win some and lose some.
    EXPECT_GT(wins, 0);
    // With the check above, this rules out a result that is the same for all 300 seeds.
    EXPECT_LT(wins, 300);
}
