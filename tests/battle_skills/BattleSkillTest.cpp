// Battle skills, LongXi's splash, the after-strike hook and the strike exchange with skills.
#include "SkillBench.h"
#include "SkillId.h"

using battle::SkillKind;
using skilltest::SkillBench;
using skilltest::type;

namespace {
constexpr int kBattle = SkillKind::battleSkill;
using Codes = std::vector<std::string>;
class BattleSkill : public SkillBench {};

// One skill release and the values expected after it. Current and base values are listed apart
// because a gain that lasts for the round only must leave the base alone.
struct GainCase {
    int skillId;
    int attack;
    int hierarchy;
    int attackAfter;
    int baseAttackAfter;
    int hpAfter;
    int baseHpAfter;
};
class Gain : public SkillBench, public ::testing::WithParamInterface<GainCase> {};
}  // namespace

TEST_P(Gain, RaisesByItsFormula) {
    const GainCase& c = GetParam();
    begin({type(1, c.attack, 500, 1, 10, 0, c.skillId)}, {1}, {}, c.hierarchy);
    const int card = put(true, 1, 3);
    release(c.skillId, kBattle, true, 3);
    EXPECT_EQ(cardOf(card).attack, c.attackAfter);
    EXPECT_EQ(cardOf(card).baseAttack, c.baseAttackAfter);
    EXPECT_EQ(cardOf(card).hp, c.hpAfter);
    EXPECT_EQ(cardOf(card).baseHp, c.baseHpAfter);
}
// TuXi adds four fifths of the attack and drops the fraction: 101 gives 80, so 181. XiXue puts the
// ShiXue amount on hp instead, so grade 3 turns 500 into 500 + 60 + 90 = 650.
INSTANTIATE_TEST_SUITE_P(Formulas, Gain,
                         ::testing::Values(GainCase{20, 999, 0, 1798, 999, 500, 500},   // TuXi: + 799, this round only
                                           GainCase{20, 101, 0, 181, 101, 500, 500},
                                           GainCase{440, 200, 3, 350, 350, 500, 500},  // ShiXue: 60 + 30 a grade
                                           GainCase{440, 200, 0, 260, 260, 500, 500},
                                           GainCase{80, 200, 3, 200, 200, 650, 650},   // XiXue
                                           GainCase{80, 200, 0, 200, 200, 560, 560}));

TEST_F(BattleSkill, ShiXueAndXiXueNeedTheCasterAlive) {
    begin({type(1, 200, 500, 1, 10, 0, 440, 80)}, {1}, {});
    const int card = put(true, 1, 3);
    // Set by hand after placing, so the card still stands in its box and only its hp can stop the
    // two skills.
    cardOf(card).hp = 0;
    mark();
    release(440, kBattle, true, 3);
    release(80, kBattle, true, 3);
    EXPECT_EQ(cardOf(card).attack, 200);
    EXPECT_TRUE(codes().empty());
}

TEST_F(BattleSkill, XiaoHunLowersTheFacingBaseHpOnly) {
    begin({type(1, 300, 500, 1, 10, 0, 470), type(2, 100, 800)}, {1}, {2});
    put(true, 1, 3);
    const int facing = put(false, 2, 3);
    release(470, kBattle, true, 3);
    // The base falls by 300, as much as the caster's attack, while the current hp keeps its 800.
    EXPECT_EQ(cardOf(facing).baseHp, 500);
    EXPECT_EQ(cardOf(facing).hp, 800);
}

TEST_F(BattleSkill, ZuanDiStrikesTheFirstWeakestCardOutsideTheCloudDeck) {
    // The card with 50 hp goes to box 1, so the lowest hp must be passed over. The two with 120
    // make a tie, which the lower box wins.
    begin({type(1, 200, 500, 1, 10, 0, 190), type(2, 100, 300), type(3, 100, 120), type(4, 100, 50)}, {1}, {2, 3, 3, 4});
    put(true, 1, 3);
    const int strong = put(false, 2, 2);
    const int first = put(false, 3, 3);
    const int second = put(false, 3, 5);
    put(false, 4, 1);
    mark();
    release(190, kBattle, true, 3);
    EXPECT_EQ(cardOf(strong).hp, 300);
    EXPECT_EQ(cardOf(second).hp, 120);
    EXPECT_EQ(fight->side(false).grave, std::vector<int>{first}) << "120 - 200: dead at once";
    // The chosen target is forgotten once the strike is done.
    EXPECT_EQ(fight->zuanDiIdx, battle::Battle::kNoZuanDi);
    EXPECT_EQ(codes()[0], "101,142,154");
    EXPECT_EQ(codes()[2], "101,151");
    EXPECT_EQ(codes()[3], "102,108");
}

TEST_F(BattleSkill, ZuanDiAgainstOnlyACloudDeckCardShowsAndSetsItsFlag) {
    begin({type(1, 200, 500, 1, 10, 0, 190), type(4, 100, 50)}, {1}, {4});
    const int caster = put(true, 1, 3);
    const int cloud = put(false, 4, 1);
    // Cleared by hand, so that finding it set afterwards proves the release did it, even with no
    // card to strike.
    cardOf(caster).hasZuanDi = false;
    mark();
    release(190, kBattle, true, 3);
    EXPECT_TRUE(cardOf(caster).hasZuanDi);
    EXPECT_EQ(cardOf(cloud).hp, 50);
    EXPECT_EQ(codes(), (Codes{"101,142,154", "102"}));
}

TEST_F(BattleSkill, ASealedCardThatOnceDugStillStrikesWithZuanDi) {
    begin({type(1, 200, 500, 1, 10, 0, 190), type(2, 100, 900), type(3, 100, 100)}, {1}, {2, 3});
    const int caster = put(true, 1, 3);
    const int facing = put(false, 2, 3);
    const int weak = put(false, 3, 5);
    // Sealed only after it was placed. Its strike still passes over the facing card and kills the
    // one with 100 hp in box 5.
    cardOf(caster).sealed = true;
    fight->checkAttack(3, true);
    EXPECT_EQ(cardOf(facing).hp, 900) << "the sealed card dug below the facing card";
    EXPECT_EQ(fight->side(false).grave, std::vector<int>{weak});
}

TEST_F(BattleSkill, ChuanCiDealsTheStoredOverflowOnlyAfterAKill) {
    for (const bool killed : {true, false}) {
        // Both cases share one test, so the bench is set up again and the tables emptied before
        // begin adds the card types a second time.
        SetUp();
        tables = {};
        begin({type(1, 500, 500, 1, 10, 0, 60), type(2, 100, 300)}, {1}, {2});
        const int attacker = put(true, 1, 3);
        const int target = put(false, 2, 3);
        // Chosen to differ from the target's -200, which shows that the stored number reaches the
        // hero: 5000 - 77.
        cardOf(attacker).overflow = 77;
        cardOf(target).hp = killed ? -200 : 10;
        engine.afterStrike(*fight, 3, 13, true);
        EXPECT_EQ(fight->side(false).hp, killed ? 5000 - 77 : 5000);
        if (killed) {
            EXPECT_EQ(fight->hpLog().back().causeId, 60);
        }
    }
}

TEST_F(BattleSkill, AfterStrikeDoesNothingForAFallenAttacker) {
    // The attacker carries all three skills that could act after a strike, so an empty step list
    // covers each of them.
    begin({type(1, 500, 500, 1, 10, 0, 440, 80, 60), type(2, 100, 300)}, {1}, {2});
    const int attacker = put(true, 1, 3);
    put(false, 2, 3);
    cardOf(attacker).hp = 0;
    mark();
    engine.afterStrike(*fight, 3, 13, true);
    EXPECT_TRUE(codes().empty());
}

struct SplashCase {
    int box;
    std::vector<int> splashed;  // boxes of the other side that lose HP
};
class Splash : public SkillBench, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(Splash, HitsTheNeighboursOfTheStruckCardButNeverTheCloudDeck) {
    const SplashCase& c = GetParam();
    begin({type(1, 301, 500, 1, 10, 0, 480), type(2, 100, 1000)}, {1}, {2, 2, 2, 2, 2, 2});
    put(true, 1, c.box);
    for (int box = 1; box <= 6; ++box) put(false, 2, box);
    // Indexed by box, so element 0 stays unused. The values are read back once all the cards
    // stand, because placing can change them.
    int before[7] = {};
    for (int box = 1; box <= 6; ++box) before[box] = at(false, box).hp;
    const int half = at(true, c.box).attack / 2;  // 150, or 165 from box 2's raised attack
    battle::PlaybackStep marks;
    // The splash takes two calls: stage 1 collects one mark for each splashed card, stage 2 deals
    // the damage.
    engine.specialSkill(*fight, battle::SkillId::longXi, true, c.box, marks, 1);
    battle::PlaybackStep damage;
    engine.specialSkill(*fight, battle::SkillId::longXi, true, c.box, damage, 2);
    EXPECT_EQ(marks.size(), c.splashed.size());
    for (int box = 1; box <= 6; ++box) {
        const bool hit = std::find(c.splashed.begin(), c.splashed.end(), box) != c.splashed.end();
        EXPECT_EQ(at(false, box).hp, hit ? before[box] - half : before[box]) << "box " << box;
    }
}
// From box 2 only 3 is hit, as its other neighbour is the cloud deck, and from box 6 only 5, as
// there is no box 7.
INSTANTIATE_TEST_SUITE_P(Boxes, Splash,
                         ::testing::Values(SplashCase{2, {3}}, SplashCase{3, {2, 4}}, SplashCase{6, {5}}, SplashCase{1, {2}}));

TEST_F(BattleSkill, ASplashKillQueuesTheDeathStepsBeforeTheSplashStep) {
    begin({type(1, 301, 500, 1, 10, 0, 480), type(2, 100, 1000), type(3, 100, 100, 1, 10, 0, 110)}, {1}, {2, 3});
    put(true, 1, 3);
    put(false, 2, 3);
    const int neighbour = put(false, 3, 4);
    // Fixes the dice so that the roll FuHuo needs succeeds and the killed neighbour returns to the
    // hand.
    steer([](battle::Rand48& r) { return r.roll(100) <= 69; });
    mark();
    battle::PlaybackStep step;
    engine.specialSkill(*fight, battle::SkillId::longXi, true, 3, step, 2);
    // Queued only now, after specialSkill has queued the death steps itself, which puts the splash
    // last.
    fight->queueStep(step);
    const std::vector<std::string> list = codes();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.front(), "106,143,154") << "FuHuo's show";
    EXPECT_EQ(list.back(), "108,133");
    EXPECT_EQ(fight->side(false).hand.back(), neighbour);
}

TEST_F(BattleSkill, TheSecondStrikerDoesNotAnswerWhenLockedOrFallen) {
    for (const bool locked : {true, false}) {
        SetUp();
        tables = {};
        // Struck for 300, the locked card survives with 600 and the other falls to -50, which is
        // not raised to 0. Neither strikes back, so the first card keeps its 500.
        begin({type(1, 300, 500), type(2, 200, locked ? 900 : 250)}, {1}, {2});
        const int first = put(true, 1, 3);
        const int second = put(false, 2, 3);
        cardOf(second).locked = locked;
        fight->checkAttack(3, true);
        EXPECT_EQ(cardOf(first).hp, 500);
        EXPECT_EQ(cardOf(second).hp, locked ? 600 : -50);
    }
}

TEST_F(BattleSkill, ACharmedFirstStrikerHitsItsOwnHeroAndIsStruckUnanswered) {
    begin({type(1, 300, 500), type(2, 200, 900)}, {1}, {2});
    const int first = put(true, 1, 3);
    const int second = put(false, 2, 3);
    cardOf(first).charmed = true;
    fight->checkAttack(3, true);
    EXPECT_EQ(fight->side(true).hp, 5000 - 300);
    // Only the other card's 200 is taken off. The second card stays at 900 because the charmed
    // strike went to the hero instead.
    EXPECT_EQ(cardOf(first).hp, 300);
    EXPECT_EQ(cardOf(second).hp, 900);
}
