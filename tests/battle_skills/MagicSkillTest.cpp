// Magic skills, each from a small board where its effect shows.
#include "SkillBench.h"
#include "SkillId.h"

using battle::SkillKind;
using skilltest::SkillBench;
using skilltest::type;

namespace {
constexpr int kMagic = SkillKind::magic;
using Codes = std::vector<std::string>;
class Magic : public SkillBench {};

// One row of the damage table: the caster's type and make, the box it casts from and the HP the
// target must lose. Rows with the same skill and a different box show what the adviser box (6)
// adds, such as FeiJu's 200 from box 3 and 300 from box 6. Keep roll below rollSpan, or steer
// finds no seed and the row fails.
struct DamageCase {
    const char* what;
    int skillId;
    int star;
    int hierarchy;
    int level;
    int casterBox;
    int roll;      // the first roll the skill draws after its target, -1 for none
    int rollSpan;  // the span of that roll
    int damage;
};
class MagicDamage : public SkillBench, public ::testing::WithParamInterface<DamageCase> {};
}  // namespace

// One target in the other side's box 1 (LanJie's) or box 3 (the others'), nothing else there.
TEST_P(MagicDamage, DealsItsFormula) {
    const DamageCase& c = GetParam();
    // Both sides get the row's grade and level, but only the caster carries the skill. The
    // target's 5000 HP outlasts the largest row, 1200, so the loss read below is the full damage
    // and not one cut short by a death.
    begin({type(1, 100, 5000, c.star, 10, 0, c.skillId), type(2, 100, 5000)}, {1}, {2}, c.hierarchy, c.level);
    put(true, 1, c.casterBox);
    const int target = put(false, 2, c.skillId == 50 ? 1 : 3);
    const bool picks = c.skillId != 50;  // LanJie's target is the cloud deck card, not a pick
    // The probe must draw in the same order as the skill. roll(1) gives 0 for any seed, yet it has
    // to be drawn to move the generator on before the damage roll; for LanJie the || stops early
    // and leaves that draw out.
    if (c.roll >= 0)
        steer([&](battle::Rand48& r) { return (!picks || r.roll(1) == 0) && r.roll(c.rollSpan) == c.roll; });
    else
        steer([](battle::Rand48&) { return true; });
    const int hp = cardOf(target).hp;
    release(c.skillId, kMagic, true, c.casterBox);
    // ShanDian's row at level 10, for example, rolls 321 and must take 421: the 100 it deals at
    // level 0 plus the roll.
    EXPECT_EQ(hp - cardOf(target).hp, c.damage) << c.what;
}
// The random target pick of a one-card list draws first (roll mod 1), then the damage roll.
INSTANTIATE_TEST_SUITE_P(
    Formulas, MagicDamage,
    ::testing::Values(DamageCase{"LanJie star 3 grade 2, r 60", 50, 3, 2, 10, 3, 10, 50, 360},
                      DamageCase{"LanJie from the adviser box, r 75", 50, 1, 0, 10, 6, 0, 75, 75},
                      DamageCase{"ShanDian level 0", 170, 1, 0, 0, 3, -1, 0, 100},
                      DamageCase{"ShanDian level 0 adviser", 170, 1, 0, 0, 6, -1, 0, 150},
                      DamageCase{"ShanDian level 10, r 321", 170, 1, 0, 10, 3, 321, 500, 421},
                      DamageCase{"FeiJu grade 2", 30, 1, 2, 10, 3, -1, 0, 200},
                      DamageCase{"FeiJu grade 2 adviser", 30, 1, 2, 10, 6, -1, 0, 300},
                      DamageCase{"LiuDu grade 1", 430, 2, 1, 10, 3, -1, 0, 90},
                      DamageCase{"LiuDu grade 1 adviser", 430, 2, 1, 10, 6, -1, 0, 150},
                      DamageCase{"YeHuo grade 1 adviser", 180, 1, 1, 10, 6, -1, 0, 300},
                      DamageCase{"MShengHuo grade 2 adviser", 510, 1, 2, 10, 6, -1, 0, 1200}));

// The heal is 350 from box 3 and 455 from the adviser box, so 1000 becomes 1350 or 1455. Starting
// far below the 5000 maximum keeps the cap out of the result.
TEST_F(Magic, ZhiYuHealsAndIsNotReleasedOnAFullHero) {
    for (const int box : {3, 6}) {
        SetUp();
        // begin adds its card types and skills to the tables again on each pass, so they are
        // emptied first; the battle itself is replaced inside begin.
        tables = {};
        begin({type(1, 100, 500, 1, 10, 0, 70)}, {1}, {}, 0, 0);
        put(true, 1, box);
        fight->side(true).hp = 1000;
        release(70, kMagic, true, box);
        EXPECT_EQ(fight->side(true).hp, box == 6 ? 1455 : 1350);
    }
    // The battle of the last pass goes on here, with the caster still in box 6. The mark leaves
    // out the steps of the heal above, so an empty list means that the second release queued
    // nothing.
    mark();
    fight->side(true).hp = fight->side(true).hpMax;
    release(70, kMagic, true, 6);
    EXPECT_TRUE(codes().empty());
}

// The caster stands in box 2 and four cards fill boxes 3 to 6, which leaves only box 1, the cloud
// deck. FengShen does not count that as a free box: the card goes to the stack and box 1 stays
// empty.
TEST_F(Magic, FengShenWithFiveFieldCardsAndOnlyTheCloudDeckFreeSendsTheGraveCardToTheStack) {
    begin({type(1, 100, 500, 1, 10, 0, 90), type(2, 100, 500)}, {1, 2, 2, 2, 2, 2}, {});
    put(true, 1, 2);
    for (int box = 3; box <= 6; ++box) put(true, 2, box);
    // The fifth card of type 2 is still in the hand. It is moved to the grave by hand, without
    // passing over the field, so the test sets the list and the card's tag itself.
    const int dead = inHand(true, 2);
    fight->side(true).hand.clear();
    fight->side(true).grave.push_back(dead);
    cardOf(dead).tag = 53;
    release(90, kMagic, true, 2);
    EXPECT_TRUE(fight->side(true).grave.empty());
    EXPECT_EQ(fight->side(true).stack.size(), 1u);
    EXPECT_EQ(fight->cardInBox(true, 1), nullptr);
}

// Box 2 holds the caster, so box 3, just vacated by the dead card, is the first free one. The card
// returns there with its full 500 HP. The log's "1 box" fits box 3 when box 2 is counted as 0.
TEST_F(Magic, FengShenBringsAGraveCardIntoTheFirstFreeBoxFromTwo) {
    begin({type(1, 100, 500, 1, 10, 0, 90), type(2, 100, 500)}, {1, 2}, {});
    put(true, 1, 2);
    const int dead = put(true, 2, 3);
    fight->sentToGrave(dead, true);
    release(90, kMagic, true, 2);
    EXPECT_EQ(cardOf(dead).tag, 3);
    EXPECT_EQ(cardOf(dead).hp, 500);
    EXPECT_TRUE(log.has("the 1 box is empty,take the card on it"));
}

TEST_F(Magic, HuiHunSendsAGraveCardToTheStack) {
    begin({type(1, 100, 500, 1, 10, 0, 100), type(2, 100, 500)}, {1, 2}, {});
    put(true, 1, 3);
    fight->sentToGrave(put(true, 2, 5), true);
    release(100, kMagic, true, 3);
    EXPECT_TRUE(fight->side(true).grave.empty());
    EXPECT_EQ(fight->side(true).stack.size(), 1u);
    // The first release emptied the grave, so this one has nothing to send and only its log line
    // is checked.
    release(100, kMagic, true, 3);
    EXPECT_TRUE(log.has("the graveyard is empty!!!"));
}

// A roll of 99 is the highest of the span and would fail from another box, so a charm here proves
// that the adviser box does not depend on the roll. The second release meets a target that is
// already charmed and must queue no step.
TEST_F(Magic, MeiHuoAlwaysSucceedsFromTheAdviserBoxAndShowsNothingOnACharmedTarget) {
    begin({type(1, 100, 500, 1, 10, 0, 130), type(2, 100, 500)}, {1}, {2});
    put(true, 1, 6);
    const int target = put(false, 2, 3);
    steer([](battle::Rand48& r) { return r.roll(100) == 99; });
    release(130, kMagic, true, 6);
    EXPECT_TRUE(cardOf(target).charmed);
    mark();
    release(130, kMagic, true, 6);
    EXPECT_TRUE(codes().empty());
}

// The success roll is MeiHuo's first draw, with no roll(1) before it as in the damage cases. Rolls
// 0 to 69 succeed and 70 to 99 fail, so the two seeds sit on either side of the limit.
TEST_F(Magic, MeiHuoFailsThreeTimesInTenOutsideTheAdviserBoxAndGangYiCharmsTheCaster) {
    begin({type(1, 100, 500, 1, 10, 0, 130), type(2, 100, 500, 1, 10, 0, 460)}, {1}, {2});
    const int caster = put(true, 1, 3);
    const int target = put(false, 2, 3);
    steer([](battle::Rand48& r) { return r.roll(100) == 70; });
    mark();
    release(130, kMagic, true, 3);
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(log.has("release false!!"));
    steer([](battle::Rand48& r) { return r.roll(100) == 69; });
    // The roll succeeds this time, but the target carries GangYi (460): the charm lands on the
    // caster instead of the target.
    release(130, kMagic, true, 3);
    EXPECT_FALSE(cardOf(target).charmed);
    EXPECT_TRUE(cardOf(caster).charmed);
}

// Skill 270 reflects without protecting: the target is charmed and so is the caster, whereas with
// 460 only the caster is. Casting from box 6 makes the success certain, so no steering is needed.
TEST_F(Magic, MeiHuoOnAHuiGuangCardCharmsBoth) {
    begin({type(1, 100, 500, 1, 10, 0, 130), type(2, 100, 500, 1, 10, 0, 270)}, {1}, {2});
    const int caster = put(true, 1, 6);
    const int target = put(false, 2, 3);
    release(130, kMagic, true, 6);
    EXPECT_TRUE(cardOf(target).charmed);
    EXPECT_TRUE(cardOf(caster).charmed);
}

// Two releases in one battle. The first, on a roll of 64, takes the plain card off the field. That
// leaves the GangYi card as the only target for the second, where the caster is the one sent back.
TEST_F(Magic, WeiWuSendsItsTargetBackUnlessGuardedAndGangYiSendsTheCasterBack) {
    begin({type(1, 100, 500, 1, 10, 0, 140), type(2, 100, 500), type(3, 100, 500, 1, 10, 0, 460)}, {1, 1}, {2, 3});
    put(true, 1, 3);
    const int target = put(false, 2, 3);
    steer([](battle::Rand48& r) { return r.roll(100) == 64; });
    release(140, kMagic, true, 3);
    EXPECT_EQ(cardOf(target).tag, 83);
    EXPECT_TRUE(queuedName("WeiFeng"));

    const int second = put(true, 1, 5);
    put(false, 3, 5);
    steer([](battle::Rand48& r) { return r.roll(100) == 0; });
    release(140, kMagic, true, 5);
    EXPECT_EQ(cardOf(second).tag, 75);
    // The one card left is the GangYi card, which kept its place; the first target had already
    // gone.
    EXPECT_EQ(fight->side(false).field.size(), 1u);
}

// At level 0 ShanDian deals a fixed 100 without a damage roll, so the numbers hold for any seed.
// The guard is set and cleared by hand to run the same cast with and without it.
TEST_F(Magic, ShanDianIsStoppedByTheJinGangGuardAndReflectedByHuiGuang) {
    begin({type(1, 100, 150, 1, 10, 0, 170), type(2, 100, 500, 1, 10, 0, 270)}, {1}, {2}, 0, 0);
    const int caster = put(true, 1, 3);
    const int target = put(false, 2, 3);
    cardOf(target).jinGang = true;
    release(170, kMagic, true, 3);
    EXPECT_EQ(cardOf(target).hp, 500);
    cardOf(target).jinGang = false;
    release(170, kMagic, true, 3);
    EXPECT_EQ(cardOf(target).hp, 400);
    EXPECT_EQ(cardOf(target).baseHp, 500) << "HP only";
    // The reflection is as large as the hit: the caster falls from 150 to 50, and the next 100
    // sends it to the grave.
    EXPECT_EQ(cardOf(caster).hp, 50);
    release(170, kMagic, true, 3);
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{caster}) << "150 - 100 reflected, twice";
}

// The other side has no cards, so the hero is hit directly. With three stars the loss is 450 from
// box 3 and 480 from box 6, leaving 4550 and then 4070. The HP log must name the skill as the
// cause.
TEST_F(Magic, ShiHunHitsTheOtherHeroByStar) {
    begin({type(1, 100, 500, 3, 10, 0, 210)}, {1, 1}, {});
    put(true, 1, 3);
    put(true, 1, 6);
    release(210, kMagic, true, 3);
    EXPECT_EQ(fight->side(false).hp, 5000 - 450);
    release(210, kMagic, true, 6);
    EXPECT_EQ(fight->side(false).hp, 5000 - 450 - 480);
    EXPECT_EQ(fight->hpLog().back().causeId, 210);
}

// Five stars would allow five targets, but there are only two. Each is hit once for 60 and ends at
// 440; a repeated pick would show as a lower value. Unlike ShanDian, the poison lowers the base HP
// too.
TEST_F(Magic, LiuDuPoisonsStarManyDistinctCandidates) {
    begin({type(1, 100, 500, 5, 10, 0, 430), type(2, 100, 500)}, {1}, {2, 2});
    put(true, 1, 3);
    const int a = put(false, 2, 3);
    const int b = put(false, 2, 5);
    release(430, kMagic, true, 3);
    EXPECT_EQ(cardOf(a).hp, 440);
    EXPECT_EQ(cardOf(b).hp, 440);
    EXPECT_EQ(cardOf(a).baseHp, 440);
}

// The only enemy card stands in box 1, so a skill that leaves out the cloud deck has no target at
// all. LanJie (50) is not in the list because that card is its regular target.
TEST_F(Magic, FeiJuMayHitTheCloudDeckCardAndTheOthersNeverDo) {
    for (const int skillId : {30, 430, 170, 240, 130, 140, 180, 510}) {
        SetUp();
        tables = {};
        log.lines.clear();
        begin({type(1, 100, 500, 1, 10, 0, skillId), type(2, 100, 500)}, {1}, {2});
        put(true, 1, 6);
        const int cloud = put(false, 2, 1);
        release(skillId, kMagic, true, 6);
        const battle::BattleCard& card = cardOf(cloud);
        // Any trace of an effect counts: lost HP, a charm, a lock or a move. The other side's
        // boxes are numbered from 11, so tag 11 means that the card is still in its box 1.
        const bool touched = card.hp != 500 || card.charmed || card.locked || card.tag != 11;
        EXPECT_EQ(touched, skillId == 30) << skillId;
    }
}

// YeHuo strikes more than one card in a single cast. The guarded card keeps its 900, the mirror
// card falls by 200 to 700, and the 200 thrown back is more than the caster's 150 HP. The caster
// holds 110 as its second skill, yet no FuHuo picture may follow this death.
TEST_F(Magic, YeHuoSparesAGuardedCardAndAReflectionKillsTheCasterWithoutFuHuo) {
    begin({type(1, 100, 150, 1, 10, 0, 180, 110), type(2, 100, 900), type(3, 100, 900, 1, 10, 0, 270)}, {1}, {2, 3});
    const int caster = put(true, 1, 6);
    const int guarded = put(false, 2, 3);
    const int mirror = put(false, 3, 5);
    cardOf(guarded).jinGang = true;
    mark();
    release(180, kMagic, true, 6);
    EXPECT_EQ(cardOf(guarded).hp, 900);
    EXPECT_EQ(cardOf(mirror).hp, 700);
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{caster});
    EXPECT_FALSE(queuedName("FuHuo"));
    EXPECT_EQ(codes()[0], "101,141,154,161,152");
}

// Locked cards are no candidates. With all three locked the cast has no target and must queue
// nothing, not even its opening step.
TEST_F(Magic, JiaSuoAgainstOnlyLockedCandidatesDoesNothing) {
    begin({type(1, 100, 500, 1, 10, 0, 240), type(2, 100, 500)}, {1}, {2, 2, 2});
    put(true, 1, 3);
    for (int box : {3, 5, 6}) cardOf(put(false, 2, box)).locked = true;
    mark();
    release(240, kMagic, true, 3);
    EXPECT_TRUE(codes().empty());
}

TEST_F(Magic, JiaSuoLocksAndHuiGuangLocksTheCasterToo) {
    begin({type(1, 100, 500, 1, 10, 0, 240), type(2, 100, 500, 1, 10, 0, 270)}, {1}, {2});
    const int caster = put(true, 1, 3);
    const int target = put(false, 2, 3);
    release(240, kMagic, true, 3);
    EXPECT_TRUE(cardOf(target).locked);
    EXPECT_TRUE(cardOf(caster).locked);
}

// The rise is 500 in attack and in HP. The twin in box 5 is another instance with the same type id
// and stays at 100, so the exclusion goes by type and not just by the caster itself.
TEST_F(Magic, DaoFaRaisesTheOtherOwnCardsButNotThoseOfItsType) {
    begin({type(1, 100, 500, 1, 10, 0, 520), type(2, 100, 500)}, {1, 1, 2}, {});
    const int caster = put(true, 1, 3);
    const int twin = put(true, 1, 5);
    const int other = put(true, 2, 6);
    release(520, kMagic, true, 3);
    EXPECT_EQ(cardOf(caster).attack, 100);
    EXPECT_EQ(cardOf(twin).attack, 100);
    EXPECT_EQ(cardOf(other).attack, 600);
    EXPECT_EQ(cardOf(other).hp, 1000);
}

// The rate depends on how long the caster has been on the field, the amount on the stars of the
// card that gains. Three stars give 500 + 3 x 80 = 740 in the first round and 500 + 3 x 30 = 590
// later; five stars give 900 and 650.
TEST_F(Magic, ShengHuoGivesEightyAStarFromACardPlacedThisRoundElseThirty) {
    for (const int rounds : {0, 1}) {
        SetUp();
        tables = {};
        begin({type(1, 100, 500, 1, 10, 0, 340), type(2, 100, 500, 3, 40), type(3, 100, 500, 5, 40)}, {1, 2, 3}, {});
        cardOf(put(true, 1, 3)).roundsOnField = rounds;
        const int three = put(true, 2, 5);
        const int five = put(true, 3, 6);
        release(340, kMagic, true, 3);
        EXPECT_EQ(cardOf(three).hp, rounds == 0 ? 740 : 590);
        EXPECT_EQ(cardOf(five).hp, rounds == 0 ? 900 : 650);
        EXPECT_EQ(cardOf(five).baseHp, cardOf(five).hp);
    }
}

// The caster is the only own card and is itself of element 50, so it raises its own attack by 60.
// The base attack must rise with it.
TEST_F(Magic, QiangTuRaisesTheAttackOfEarthCards) {
    begin({type(1, 100, 500, 2, 50, 0, 400)}, {1}, {});
    const int caster = put(true, 1, 3);
    cardOf(caster).roundsOnField = 2;
    release(400, kMagic, true, 3);
    EXPECT_EQ(cardOf(caster).attack, 160);
    EXPECT_EQ(cardOf(caster).baseAttack, 160);
}

// Boxes 1, 2, 4 and 5 are empty, and the hand holds two cards of the caster's element 20 and one
// of 30. The two go to boxes 2 and 4 in that order; box 5 stays empty because the card left over
// has the wrong element, and box 1 is not filled.
TEST_F(Magic, WangZheFillsTheEmptyBoxesInOrderWithSameElementHandCards) {
    begin({type(1, 100, 500, 1, 20, 0, 220), type(2, 100, 500, 1, 20), type(3, 100, 500, 1, 30)}, {1, 2, 2, 3, 3}, {});
    put(true, 1, 3);
    put(true, 3, 6);
    const int twoA = inHand(true, 2);
    release(220, kMagic, true, 3);
    ASSERT_NE(fight->cardInBox(true, 2), nullptr);
    ASSERT_NE(fight->cardInBox(true, 4), nullptr);
    EXPECT_EQ(fight->cardInBox(true, 2)->element, 20);
    EXPECT_EQ(fight->cardInBox(true, 4)->element, 20);
    EXPECT_EQ(fight->cardInBox(true, 5), nullptr);
    EXPECT_EQ(log.count("the camp is empty!!!"), 1);
    EXPECT_EQ(fight->cardInBox(true, 1), nullptr);
    (void)twoA;
}

TEST_F(Magic, DeDaoMakesTheNextHandCheaperAndShowsItOnTheOwnHand) {
    begin({type(1, 100, 500, 1, 10, 0, 250), type(2, 100, 500)}, {1, 2, 2}, {});
    put(true, 1, 3);
    mark();
    release(250, kMagic, true, 3);
    EXPECT_EQ(fight->side(true).costDiscount, 1);
    // Two cards are left in the hand once the caster is placed, which matches the two equal
    // records in each of the middle steps.
    EXPECT_EQ(codes(), (Codes{"101,141,154", "160,160", "145,145", "102"}));
}
