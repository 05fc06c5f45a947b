// Befall and auto skills, each from a small board where its effect shows.
#include "SkillBench.h"
#include "SkillId.h"

using battle::SkillKind;
using skilltest::SkillBench;
using skilltest::type;

namespace {
constexpr int kBefall = SkillKind::befall;
constexpr int kAuto = SkillKind::autoSkill;
using Codes = std::vector<std::string>;

class Befall : public SkillBench {};
class AutoSkill : public SkillBench {};
}  // namespace

// The side's MP is read after the card is placed and before the release, so the checks hold for
// whatever amount begin hands out. codes() gives one string for each step queued since mark(), and
// calling mark() after put keeps the placing of the card out of that list.
TEST_F(Befall, XiuXianRaisesTheOwnMpAndItsMaximumBetweenItsShowSteps) {
    begin({type(1, 100, 500, 1, 10, 0, 260)}, {1}, {});
    put(true, 1, 3);
    const int mp = fight->side(true).mp;
    const int mpMax = fight->side(true).mpMax;
    mark();
    release(260, kBefall, true, 3);
    EXPECT_EQ(fight->side(true).mp, mp + 1);
    EXPECT_EQ(fight->side(true).mpMax, mpMax + 1);
    EXPECT_EQ(codes(), (Codes{"101,141,154", "0", "102"}));
    EXPECT_TRUE(queuedName("XiuXian"));
}

TEST_F(Befall, ZhuShuaiTakesTheCloudDeckOnlyWithAFlyingCard) {
    const std::vector<skilltest::Type> types = {type(1, 100, 500, 1, 10, 0, 230), type(2, 100, 500), type(3, 100, 500),
                                                type(4, 100, 500, 1, 10, 0, 40)};
    // Five of the six cards fill boxes 2 to 6, so box 1 is the one free box and the type 3 card
    // stays in the hand. It lacks skill 40, which is all that sets it apart from the type 4 card
    // of the second battle.
    begin(types, {1, 2, 2, 2, 2, 3}, {});
    put(true, 1, 2);
    for (int box = 3; box <= 6; ++box) put(true, 2, box);
    mark();
    release(230, kBefall, true, 2);
    EXPECT_EQ(fight->cardInBox(true, 1), nullptr) << "box 2 is taken, so nothing is placed";
    EXPECT_TRUE(codes().empty());
    EXPECT_TRUE(log.has("the 1 box is empty,take the card on it"));

    // A second battle in one test body needs a fresh bench: SetUp is called by hand, and the
    // tables are emptied so that no type of the first battle is left in them.
    SetUp();
    tables = {};
    begin(types, {1, 2, 2, 2, 2, 4}, {});
    put(true, 1, 2);
    for (int box = 3; box <= 6; ++box) put(true, 2, box);
    // The instance is noted while the card is still in the hand. Comparing it after the release
    // shows that this very card moved to box 1.
    const int flyer = inHand(true, 4);
    mark();
    release(230, kBefall, true, 2);
    ASSERT_NE(fight->cardInBox(true, 1), nullptr);
    EXPECT_EQ(fight->cardInBox(true, 1)->instance, flyer);
    EXPECT_EQ(codes(), (Codes{"101,141,154", "102", "1"}));
}

TEST_F(Befall, ChiTuiSendsUpToThreeCardsBackAndWastesDrawsOnAnEmptyList) {
    begin({type(1, 100, 500, 1, 10, 0, 150), type(2, 100, 500), type(3, 100, 500)}, {1}, {2, 2, 3});
    put(true, 1, 3);
    put(false, 2, 3);
    put(false, 2, 5);
    put(false, 3, 1);  // the cloud deck is out of its reach
    // The stack is measured after the placing, so the rise of two below counts just the cards that
    // ChiTui returns.
    const std::size_t stack = fight->side(false).stack.size();
    release(150, kBefall, true, 3);
    EXPECT_EQ(fight->side(false).stack.size(), stack + 2);
    ASSERT_EQ(fight->side(false).field.size(), 1u);
    EXPECT_EQ(fight->cardInBox(false, 1)->cardId, 3);
    // Three draws meet two cards within reach, in boxes 3 and 5. The first two draws empty the
    // list and the third logs this line, hence exactly one entry.
    EXPECT_EQ(log.count("PC battle layer is empty!!!"), 1);
}

TEST_F(Befall, ChiTuiOnAHuiGuangCardSendsTheCasterBackTooAndAJinGangCardStays) {
    begin({type(1, 100, 500, 1, 10, 0, 150), type(2, 100, 500, 1, 10, 0, 270), type(3, 100, 500)}, {1}, {2, 3});
    put(true, 1, 3);
    put(false, 2, 3);
    const int guarded = put(false, 3, 5);
    cardOf(guarded).jinGang2 = true;  // either guard holds ChiTui off
    mark();
    release(150, kBefall, true, 3);
    EXPECT_TRUE(fight->side(true).field.empty()) << "the caster went back to its stack";
    // The own deck held a single card, which had left the stack for the hand and then the field. A
    // stack of one therefore means that the caster itself is back.
    EXPECT_EQ(fight->side(true).stack.size(), 1u);
    // The HuiGuang card has left the field as well: it takes the caster with it but does not save
    // itself. The guarded card is the one that remains.
    ASSERT_EQ(fight->side(false).field.size(), 1u);
    EXPECT_EQ(fight->side(false).field[0], guarded);
    EXPECT_TRUE(queuedName("HuiGuang"));
}

TEST_F(Befall, YaoShuKillsWithoutFuHuoAndIsTurnedBackByGangYi) {
    begin({type(1, 100, 500, 1, 10, 0, 160), type(2, 100, 500, 1, 10, 0, 110)}, {1}, {2});
    put(true, 1, 3);
    const int target = put(false, 2, 3);
    // The predicate repeats the draws in the order the release would make them: first the pick
    // from a list of one target, then the value FuHuo would compare. Without the roll(1) the
    // second condition would be tested on the wrong draw.
    steer([](battle::Rand48& r) { return r.roll(1) == 0 && r.roll(100) < 70; });  // FuHuo would revive
    release(160, kBefall, true, 3);
    EXPECT_EQ(fight->side(false).grave, std::vector<int>{target});
    EXPECT_FALSE(queuedName("FuHuo"));

    SetUp();
    tables = {};
    begin({type(1, 100, 500, 1, 10, 0, 160), type(2, 100, 500, 1, 10, 0, 460)}, {1}, {2});
    const int caster = put(true, 1, 3);
    put(false, 2, 3);
    release(160, kBefall, true, 3);
    // The whole grave is compared, so the caster must be in it and nothing else. The target
    // survives on its field, which shows that the kill is turned round and does not take both
    // cards.
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{caster});
    EXPECT_EQ(fight->side(false).field.size(), 1u);
    EXPECT_TRUE(queuedName("GangYi"));
}

TEST_F(Befall, HunYuanLowersTheOtherMpByTwoButNotBelowZero) {
    begin({type(1, 100, 500, 1, 10, 0, 290)}, {1}, {});
    put(true, 1, 3);
    // An MP of 1 makes the lower bound show: 1 - 2 would be -1 and is held at 0, while the maximum
    // still falls by the full two, from 5 to 3.
    fight->side(false).mp = 1;
    fight->side(false).mpMax = 5;
    mark();
    release(290, kBefall, true, 3);
    EXPECT_EQ(fight->side(false).mp, 0);
    EXPECT_EQ(fight->side(false).mpMax, 3);
    // The order inside a step counts in this comparison: 154 comes before 141 here, the other way
    // round from XiuXian.
    EXPECT_EQ(codes(), (Codes{"101,154,141", "0", "102"}));
}

TEST_F(AutoSkill, ZhaoCaiCountsEachOwnCardTypeOnceAndNeverForTheOpponent) {
    begin({type(5, 100, 500, 1, 10, 0, 280), type(6, 100, 500, 1, 10, 0, 280)}, {5, 5, 6}, {5});
    put(true, 5, 3);
    put(true, 5, 5);
    put(true, 6, 6);
    put(false, 5, 3);
    // Six own releases come from three cards of two types. Counting releases would give 6 and
    // counting cards 3; the expected 2 holds only if a type is remembered across both boxes and
    // rounds.
    for (int round = 0; round < 2; ++round)
        for (int box : {3, 5, 6}) release(280, kAuto, true, box);
    release(280, kAuto, false, 3);
    EXPECT_EQ(fight->zhaoCaiCount, 2);
    EXPECT_TRUE(log.has("PC can't release auto skill:\tZhaoCai"));
}

TEST_F(AutoSkill, FuHuoSendsTheDeadCardToTheHandSevenTimesInTenElseToTheGrave) {
    for (const bool revives : {true, false}) {
        SetUp();
        tables = {};
        begin({type(1, 100, 500, 1, 10, 0, 110)}, {1}, {});
        const int dead = put(true, 1, 3);
        cardOf(dead).hp = 0;
        // Rolls of 0 to 69 revive, which is 70 values in 100. Comparing the condition with revives
        // lets one predicate serve both passes: the second one needs a roll of 70 or more.
        steer([&](battle::Rand48& r) { return (r.roll(100) <= 69) == revives; });
        // 13 is the opposing side's tag for box 3, the place of the killer, and 3 is the dead
        // card's own box. Nothing stands on the opposing side here, so FuHuo does not depend on a
        // killer being present.
        fight->checkDeathSkill(13, 3, true, false);
        EXPECT_TRUE(fight->side(true).field.empty());
        if (revives) {
            EXPECT_EQ(fight->side(true).hand.back(), dead);
            EXPECT_EQ(cardOf(dead).hp, cardOf(dead).initialHp);
            EXPECT_TRUE(queuedName("FuHuo"));
        } else {
            EXPECT_EQ(fight->side(true).grave, std::vector<int>{dead});
        }
    }
}

TEST_F(AutoSkill, WuXiangTakesBackTheFacingCardsCounterGain) {
    begin({type(1, 301, 900, 1, 40), type(2, 100, 900, 1, 10, 0, 120)}, {1}, {2});
    put(true, 1, 3);
    put(false, 2, 3);
    // The counter has to run first, since it writes the roundAttackBonus that WuXiang takes back.
    // Element 40 counters 10, and half of 301 in whole numbers is 150, so the attack becomes 451.
    engine.elementCounters(*fight, 3);
    ASSERT_EQ(at(true, 3).attack, 451);
    mark();
    release(120, kAuto, false, 3);
    EXPECT_EQ(at(true, 3).attack, 301);
    EXPECT_EQ(at(true, 3).roundAttackBonus, 150) << "the bonus itself keeps its value";
    EXPECT_EQ(codes(), (Codes{"106,143,155", "133", "107"}));
    // The step carries the amount as a positive 150 although the attack falls by it.
    EXPECT_EQ(queued()[1][0].attackAdd, 150);

    mark();
    at(true, 3).roundAttackBonus = 0;
    release(120, kAuto, false, 3);
    EXPECT_TRUE(codes().empty()) << "facing a card without a gain WuXiang shows nothing";
}

TEST_F(AutoSkill, LianGongGivesFiftyAStarForEveryPartnerOfItsElement) {
    begin({type(1, 100, 500, 4, 20, 0, 410), type(2, 100, 500, 1, 20), type(3, 100, 500, 1, 30)}, {1, 2, 2, 3}, {});
    put(true, 1, 3);
    put(true, 2, 5);
    put(true, 2, 6);
    put(true, 3, 1);
    release(410, kAuto, true, 3);
    // Each partner gives 50 * 4 stars = 200. The two type 2 cards share element 20 and the type 3
    // card does not, so attack goes from 100 to 500 and hp from 500 to 900. The logged count of 3
    // includes the caster beside its two partners.
    EXPECT_EQ(at(true, 3).attack, 500);
    EXPECT_EQ(at(true, 3).hp, 900);
    EXPECT_TRUE(log.has("add count = 3"));
}

TEST_F(AutoSkill, SiDouDoublesTheAttack) {
    begin({type(1, 170, 500, 1, 10, 0, 420)}, {1}, {});
    put(true, 1, 3);
    mark();
    release(420, kAuto, true, 3);
    EXPECT_EQ(at(true, 3).attack, 340);
    EXPECT_EQ(codes(), (Codes{"101,154,143", "132", "102"}));
}

// One draw of roll(15) and the hp it costs a card with a base of 1000. The share is 20 + roll
// hundredths: roll 7 gives 27 hundredths, a loss of 270.
struct YuanLingCase {
    int roll;
    int loss;
};
class YuanLing : public SkillBench, public ::testing::WithParamInterface<YuanLingCase> {};

TEST_P(YuanLing, TakesTwentyToThirtyFourHundredthsOfTheBaseHp) {
    begin({type(1, 100, 500, 1, 10, 0, 500), type(2, 100, 1000), type(3, 100, 200)}, {1}, {2, 3});
    const int caster = put(true, 1, 3);
    // The caster is already dead when it releases, as YuanLing acts on its death. A base of 1000
    // for the target makes each hundredth worth 10 hp, so neighbouring rolls give different
    // results.
    cardOf(caster).hp = 0;
    const int target = put(false, 2, 3);
    const int guarded = put(false, 3, 5);
    cardOf(guarded).jinGang = true;
    const int wanted = GetParam().roll;
    steer([&](battle::Rand48& r) { return r.roll(15) == wanted; });
    release(500, kAuto, true, 3);
    EXPECT_EQ(cardOf(target).hp, 1000 - GetParam().loss);
    EXPECT_EQ(cardOf(guarded).hp, 200);
}
// Both ends of the roll and its middle: an error in the range or in the offset of 20 would show at
// 0 or at 14.
INSTANTIATE_TEST_SUITE_P(Rolls, YuanLing, ::testing::Values(YuanLingCase{0, 200}, YuanLingCase{14, 340}, YuanLingCase{7, 270}));

TEST_F(AutoSkill, YuanLingKillsWithoutDeathSkills) {
    begin({type(1, 100, 500, 1, 10, 0, 500), type(2, 100, 100, 1, 10, 0, 300)}, {1}, {2});
    const int caster = put(true, 1, 3);
    cardOf(caster).hp = 0;
    const int target = put(false, 2, 3);
    // The loss is taken from the base of 100, not from the hp left. Even the lowest roll takes 20,
    // so the card dies on any roll and the test needs no steer.
    cardOf(target).hp = 20;  // hurt in this round already
    const int hp = fight->side(true).hp;
    release(500, kAuto, true, 3);
    EXPECT_EQ(fight->side(false).grave, std::vector<int>{target});
    EXPECT_EQ(fight->side(true).hp, hp) << "SiShi of the killed card does not fire";
}

TEST_F(AutoSkill, SiShiOnDeathHitsTheOtherHeroWithTwiceItsAttack) {
    begin({type(1, 200, 500, 1, 10, 0, 300)}, {1}, {});
    const int dead = put(true, 1, 3);
    cardOf(dead).hp = 0;
    fight->checkDeathSkill(13, 3, true, false);
    // The attack of 200 counts twice, so the hero drops from 5000 to 4600. The HP log names the
    // skill as the cause and the card's type, not its instance, as the source.
    EXPECT_EQ(fight->side(false).hp, 5000 - 400);
    ASSERT_FALSE(fight->hpLog().empty());
    EXPECT_EQ(fight->hpLog().back().causeId, 300);
    EXPECT_EQ(fight->hpLog().back().sourceCardId, 1);
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{dead});
}

TEST_F(AutoSkill, SiZhouCursesAStandingKillerOnly) {
    for (const bool killerStands : {true, false}) {
        SetUp();
        tables = {};
        begin({type(1, 100, 500, 1, 10, 0, 490), type(2, 200, 500)}, {1}, {2});
        const int dead = put(true, 1, 3);
        cardOf(dead).hp = 0;
        const int killer = put(false, 2, 3);
        // The killer stays in its box with 0 hp, so the curse depends on its hp and not merely on
        // a card being there.
        if (!killerStands) cardOf(killer).hp = 0;
        mark();
        fight->checkDeathSkill(13, 3, true, false);
        EXPECT_EQ(cardOf(killer).halveNextRound, killerStands);
        EXPECT_EQ(queuedName("SiZhou"), killerStands);
    }
}

TEST_F(AutoSkill, JinGangAndHuiGuangSetTheirFlags) {
    begin({type(1, 100, 500, 1, 10, 0, 200, 270)}, {1}, {});
    const int card = put(true, 1, 3);
    // These two flags are cleared so that finding them set afterwards is the work of the two
    // releases.
    cardOf(card).jinGang = cardOf(card).hasHuiGuang = false;
    mark();
    release(200, kAuto, true, 3);
    release(270, kAuto, true, 3);
    EXPECT_TRUE(cardOf(card).jinGang);
    EXPECT_TRUE(cardOf(card).jinGang2);
    EXPECT_TRUE(cardOf(card).hasHuiGuang);
    EXPECT_TRUE(codes().empty());
}

TEST_F(AutoSkill, LingDongDodgesSixTimesInTenAndOtherwiseTakesTheFacingStrike) {
    for (const bool dodges : {true, false}) {
        SetUp();
        tables = {};
        begin({type(1, 100, 500, 1, 10, 0, 450), type(2, 300, 500)}, {1}, {2});
        const int struck = put(true, 1, 3);
        const int striker = put(false, 2, 3);
        // Rolls of 40 to 99 dodge, 60 values in 100. Any lower roll lets the facing card's attack
        // of 300 through, leaving 500 - 300 = 200 hp and no overflow.
        steer([&](battle::Rand48& r) { return (r.roll(100) >= 40) == dodges; });
        mark();
        release(450, kAuto, true, 3);
        EXPECT_EQ(cardOf(struck).hp, dodges ? 500 : 200);
        EXPECT_EQ(cardOf(striker).overflow, 0);
        if (dodges) {
            EXPECT_EQ(codes(), (Codes{"157,143"}));
        }
    }
}

// The decision on ZuanDi: the hit is the ZuanDi striker's alone, whatever stands in the
// struck card's box on the striker's side.
TEST_F(AutoSkill, LingDongHitAfterZuanDiIsTheZuanDiStrikersWithoutTheFacingCardsSkills) {
    // The numbers tell the two possible strikers apart: the ZuanDi card's 150 leaves the struck
    // card 250 of its 400 hp, while the facing card's 900 would kill it.
    begin({type(1, 100, 400, 1, 10, 0, 450), type(2, 100, 900), type(3, 150, 800, 1, 10, 0, 190), type(4, 900, 500, 1, 10, 0, 470, 480)},
          {1, 2, 2}, {3, 4});
    const int struck = put(true, 1, 3);
    const int left = put(true, 2, 2);
    const int right = put(true, 2, 5);
    put(false, 3, 5);
    const int facing = put(false, 4, 3);
    const int leftHp = cardOf(left).hp;
    steer([](battle::Rand48& r) { return r.roll(100) < 40; });
    mark();
    release(190, SkillKind::battleSkill, false, 5);
    EXPECT_EQ(cardOf(struck).hp, 400 - 150);
    EXPECT_EQ(cardOf(struck).baseHp, 400) << "the facing card's XiaoHun does not act";
    EXPECT_EQ(cardOf(facing).overflow, 0);
    EXPECT_EQ(cardOf(left).hp, leftHp) << "nor does its LongXi splash";
    EXPECT_EQ(cardOf(right).hp, 900);
    EXPECT_FALSE(queuedName("XiaoHun"));
    // The index is back at its empty value once the release returns, so the ZuanDi striker is not
    // carried over into a later hit.
    EXPECT_EQ(fight->zuanDiIdx, battle::Battle::kNoZuanDi);
}

TEST_F(AutoSkill, ALingDongHitThroughZuanDiKeepsTheStrikersOverflow) {
    begin({type(1, 100, 100, 1, 10, 0, 450), type(2, 100, 900), type(3, 380, 800, 1, 10, 0, 190)}, {1, 2}, {3});
    const int struck = put(true, 1, 3);
    put(true, 2, 5);
    const int striker = put(false, 3, 5);
    steer([](battle::Rand48& r) { return r.roll(100) < 40; });
    mark();
    release(190, SkillKind::battleSkill, false, 5);
    EXPECT_LE(cardOf(struck).hp, 0);
    // The strike of 380 meets 100 hp, and the remaining 280 is credited to the ZuanDi card in box
    // 5, although the struck card stands in box 3.
    EXPECT_EQ(cardOf(striker).overflow, 380 - 100);
}

TEST_F(AutoSkill, AnOwnCardKilledThroughZuanDiInItsLingDongBranchDiesAtOnce) {
    begin({type(1, 100, 100, 1, 10, 0, 450), type(3, 150, 800, 1, 10, 0, 190)}, {1}, {3});
    const int struck = put(true, 1, 3);
    put(false, 3, 5);
    steer([](battle::Rand48& r) { return r.roll(100) < 40; });
    release(190, SkillKind::battleSkill, false, 5);
    // The test makes no death check of its own: a strike of 150 on 100 hp must have put the card
    // in the grave by the time the release returns.
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{struck});
}
