// Element counters and formations, each from a small board where its effect shows.
#include "ElementCounter.h"
#include "SkillBench.h"

using skilltest::SkillBench;
using skilltest::type;

namespace {
struct CounterCase {
    int ownElement;
    int oppElement;
    // Given to both cards, so whichever would win the pair is locked.
    bool winnerLocked;
    int ownAttack;  // after, from 301 each
    int oppAttack;
    // An empty text means that no step at all is expected, not a step without a banner.
    const char* banner;
};
class Counter : public SkillBench, public ::testing::WithParamInterface<CounterCase> {};

class Formation : public SkillBench {
protected:
    // n own cards of the group in boxes 2.. and the given opponent cards in boxes 3..
    void board(int group, int n, int oppCards = 2, int star = 2) {
        begin({type(1, 200, 600, star, 10, group), type(2, 300, 800)}, std::vector<int>(static_cast<std::size_t>(n), 1),
              std::vector<int>(static_cast<std::size_t>(oppCards), 2));
        // The first card goes to box 6 and the next ones to 2, 3, 4 and 5. Box 1 stays free for up
        // to five cards, and tests can read box 6 whatever n is.
        for (int i = 0; i < n; ++i) put(true, 1, i + 1 == 1 ? 6 : i + 1);
        for (int i = 0; i < oppCards; ++i) put(false, 2, 3 + i);
    }
    void fire() { engine.formations(*fight, true); }
};
}  // namespace

TEST_P(Counter, TheCounteringCardGainsHalfItsAttackAndTheBannerStandsOverTheOwnCard) {
    const CounterCase& c = GetParam();
    begin({type(1, 301, 900, 1, c.ownElement), type(2, 301, 900, 1, c.oppElement)}, {1}, {2});
    const int own = put(true, 1, 3);
    const int opp = put(false, 2, 3);
    cardOf(own).locked = cardOf(opp).locked = c.winnerLocked;
    mark();
    engine.elementCounters(*fight, 3);
    EXPECT_EQ(cardOf(own).attack, c.ownAttack);
    EXPECT_EQ(cardOf(opp).attack, c.oppAttack);
    const std::vector<battle::PlaybackStep> steps = queued();
    // A pair without a counter queues nothing, so the test has to leave before it indexes steps.
    if (*c.banner == '\0') {
        EXPECT_TRUE(steps.empty());
        return;
    }
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0][0].nameStr, c.banner);
    // The banner belongs to the own card even in the row where the opponent gains the attack; only
    // the bonus follows the winner.
    EXPECT_EQ(steps[0][0].instance, own);
    EXPECT_EQ(steps[1][0].attackAdd, 150);
    EXPECT_EQ(cardOf(c.ownAttack > 301 ? own : opp).roundAttackBonus, 150);
}
// The elements form a ring in which each counters the next: 40, 10, 20, 50, 30 and back to 40. The
// second row swaps the sides of the first. The last three show equal elements, two that are not
// neighbours in the ring, and a counter stopped by the lock.
INSTANTIATE_TEST_SUITE_P(Pairs, Counter,
                         ::testing::Values(CounterCase{40, 10, false, 451, 301, "battle/skillName/HuoKeJin.png"},
                                           CounterCase{10, 40, false, 301, 451, "battle/skillName/HuoKeJin.png"},
                                           CounterCase{10, 20, false, 451, 301, "battle/skillName/JinKeMu.png"},
                                           CounterCase{20, 50, false, 451, 301, "battle/skillName/MuKeTu.png"},
                                           CounterCase{50, 30, false, 451, 301, "battle/skillName/TuKeShui.png"},
                                           CounterCase{30, 40, false, 451, 301, "battle/skillName/ShuiKeHuo.png"},
                                           CounterCase{30, 30, false, 301, 301, ""},
                                           CounterCase{10, 30, false, 301, 301, ""},
                                           CounterCase{40, 10, true, 301, 301, ""}));

TEST(ElementMarker, ShowsWhetherTheDraggedCardWouldCounterOrBeCountered) {
    using battle::ElementCounter;
    // The dragged card's element comes first: 30 counters 40, so swapping the two turns the answer
    // round.
    EXPECT_EQ(ElementCounter::marker(30, 40), ElementCounter::Marker::Counters);
    EXPECT_EQ(ElementCounter::marker(40, 30), ElementCounter::Marker::Countered);
    EXPECT_EQ(ElementCounter::marker(40, 40), ElementCounter::Marker::None);
    EXPECT_EQ(ElementCounter::marker(20, 30), ElementCounter::Marker::None);
}

TEST(ElementIndex, TheFirstLargestAndSmallestWin) {
    EXPECT_EQ(battle::ElementCounter::getMin({300, 120, 120}), 1);
    EXPECT_EQ(battle::ElementCounter::getMax({5, 9, 9, 1}), 1);
    // An empty list gives 0, the same as a win by the first place, so a caller that may pass no
    // values has to tell the two apart itself.
    EXPECT_EQ(battle::ElementCounter::getMax({}), 0);
    EXPECT_EQ(battle::ElementCounter::getMin({7}), 0);
}

TEST_F(Formation, ShiJueZhenHitsTheOtherHeroByTheStarsOfItsCardsInEveryRound) {
    board(10, 2, 0, 3);
    fire();
    // Two cards of 3 stars make 6 stars, and 900 for them is 150 a star. Firing again takes the
    // same amount, so the formation is not used up by its first round.
    EXPECT_EQ(fight->side(false).hp, 5000 - 900);
    fire();
    EXPECT_EQ(fight->side(false).hp, 5000 - 1800);
    EXPECT_EQ(fight->hpLog().back().causeId, 10);
}

TEST_F(Formation, HuangJiaJunRaisesItsCardsAttack) {
    board(20, 2);
    fire();
    // The card in box 2 already has a tenth more attack, 220, before the formation adds 300 to
    // make 520. In box 6 it is the plain 200 + 300, and the base stays at 200.
    EXPECT_EQ(at(true, 2).attack, static_cast<int>(200 + 200 * 0.1) + 300);
    EXPECT_EQ(at(true, 6).attack, 500);
    EXPECT_EQ(at(true, 6).baseAttack, 200);
}

TEST_F(Formation, TianLunZhenRaisesEveryFieldCardOfTheSide) {
    begin({type(1, 200, 600, 1, 10, 30), type(3, 100, 100)}, {1, 1, 3}, {});
    put(true, 1, 3);
    put(true, 1, 5);
    // This card has no group, yet it gains 100 attack and 100 hp like the two that form the
    // formation.
    const int other = put(true, 3, 6);
    mark();
    fire();
    EXPECT_EQ(cardOf(other).attack, 200);
    EXPECT_EQ(cardOf(other).hp, 200);
    const std::vector<battle::PlaybackStep> steps = queued();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].size(), 2u) << "only the formation's cards lunge";
    EXPECT_EQ(steps[1][0].nameStr, "battle/skillName/TianLunZhen.png");
    EXPECT_EQ(steps[1][0].cardTag, 121);
    // Three cards with two changed values each, attack and hp, make six entries.
    EXPECT_EQ(steps[2].size(), 6u);
}

TEST_F(Formation, JiuQuHuangHeZhenAndDaJiSanJieMeiNeedExactlyThree) {
    for (const int n : {3, 4}) {
        SetUp();
        tables = {};
        board(40, n);
        // The hero is hurt first so that the refill to 5000 shows; with four cards it has to stay
        // at 1000.
        fight->side(true).hp = 1000;
        fire();
        EXPECT_EQ(fight->side(true).hp, n == 3 ? 5000 : 1000) << n;
    }
    for (const int n : {3, 4}) {
        SetUp();
        tables = {};
        board(50, n);
        fire();
        EXPECT_EQ(at(false, 3).sealed, n == 3) << n;
    }
}

TEST_F(Formation, SiDaTianWangTakesThreeHundredWithFourCardsElseOneHundredFifty) {
    for (const int n : {3, 4, 5}) {
        SetUp();
        tables = {};
        board(60, n, 2);
        const int hp = at(false, 3).hp;
        fire();
        const int loss = n == 4 ? 300 : 150;
        EXPECT_EQ(at(false, 3).hp, hp - loss) << n;
        // The base falls with the hp, so the loss is a lasting one. With four cards the attack
        // base of 300 goes down to exactly 0.
        EXPECT_EQ(at(false, 3).baseAttack, 300 - loss);
    }
}

TEST_F(Formation, SiDaTianWangKillsTheCardsItLeavesBelowOneHp) {
    begin({type(1, 200, 600, 1, 10, 60), type(2, 100, 150)}, {1, 1, 1}, {2, 2});
    for (int box : {3, 5, 6}) put(true, 1, box);
    put(false, 2, 3);
    put(false, 2, 5);
    fire();
    // Three cards take 150 from cards with 150 hp. That leaves exactly 0, which already counts as
    // dead.
    EXPECT_TRUE(fight->side(false).field.empty());
    EXPECT_EQ(fight->side(false).grave.size(), 2u);
}

TEST_F(Formation, HengHaErJiangHalvesTheStrongestOpposingCardTheFirstOnATie) {
    // Attack and hp together decide: 301 + 801 and 302 + 800 are both 1102, so the card in the
    // lower box is taken. The odd values also show that the halves are cut to whole numbers, 400
    // and 150.
    begin({type(1, 200, 600, 1, 10, 70), type(2, 301, 801), type(3, 302, 800)}, {1, 1}, {2, 3, 2});
    put(true, 1, 3);
    put(true, 1, 5);
    const int first = put(false, 2, 3);
    const int tie = put(false, 3, 5);
    fire();
    EXPECT_EQ(cardOf(first).hp, 801 - 400);
    EXPECT_EQ(cardOf(first).attack, 301 - 150);
    EXPECT_EQ(cardOf(first).baseHp, 801 - 400);
    EXPECT_EQ(cardOf(tie).hp, 800);
}

TEST_F(Formation, QianLiShunFengTakesOneMpFromTheOtherSideWithExactlyTwoCards) {
    for (const int n : {2, 3}) {
        SetUp();
        tables = {};
        board(80, n);
        const int mpMax = fight->side(false).mpMax;
        fire();
        EXPECT_EQ(fight->side(false).mpMax, n == 2 ? mpMax - 1 : mpMax) << n;
    }
}

TEST_F(Formation, MeiShanQiGuaiGivesAHundredAPartner) {
    board(100, 3);
    fire();
    // Three cards mean two partners for each, so attack rises from 200 to 400 and hp from 600 to
    // 800. Box 6 is read because box 2 adds its own tenth to the attack.
    EXPECT_EQ(at(true, 6).attack, 400);
    EXPECT_EQ(at(true, 6).hp, 800);
}

TEST_F(Formation, ZuoYouMenShenWithThreeCardsFiresForTheOpponentOnly) {
    // Both sides get the same type in the same boxes, so the side alone can explain why one gains
    // 150 hp and the other nothing.
    begin({type(1, 200, 600, 1, 10, 110)}, {1, 1, 1}, {1, 1, 1});
    for (int box : {3, 5, 6}) {
        put(true, 1, box);
        put(false, 1, box);
    }
    engine.formations(*fight, true);
    engine.formations(*fight, false);
    EXPECT_EQ(at(true, 3).hp, 600);
    EXPECT_EQ(at(false, 3).hp, 750);
}

TEST_F(Formation, JiuLongDaoFillsTheOtherFreeBoxWhenTheCloudDeckIsTaken) {
    // After five placings one type 2 card is left in the hand and box 6 is the only gap, which
    // leaves the formation a single possible move.
    begin({type(1, 200, 600, 1, 10, 90), type(2, 100, 500), type(3, 100, 500, 1, 10, 0, 40)}, {1, 1, 3, 2, 2, 2}, {});
    put(true, 3, 1);
    put(true, 1, 2);
    put(true, 1, 3);
    put(true, 2, 4);
    put(true, 2, 5);
    fire();
    ASSERT_NE(fight->cardInBox(true, 6), nullptr);
    EXPECT_EQ(fight->cardInBox(true, 6)->cardId, 2);
}

TEST_F(Formation, JiuLongDaoPutsAFlyerOnTheFreeCloudDeckOfAFullSide) {
    // Boxes 2 to 6 are all taken here, and the card left in the hand has skill 40, so box 1 can be
    // filled.
    begin({type(1, 200, 600, 1, 10, 90), type(2, 100, 500), type(3, 100, 500, 1, 10, 0, 40)}, {1, 1, 2, 2, 2, 2, 3}, {});
    put(true, 1, 2);
    put(true, 1, 3);
    for (int box : {4, 5, 6}) put(true, 2, box);
    fire();
    ASSERT_NE(fight->cardInBox(true, 1), nullptr);
    EXPECT_EQ(fight->cardInBox(true, 1)->cardId, 3);
}

TEST_F(Formation, JiuLongDaoPlacesOneCardWithTwoDragonsAndFillsEveryBoxWithThree) {
    for (const int dragons : {2, 3}) {
        SetUp();
        tables = {};
        std::vector<int> own(static_cast<std::size_t>(dragons), 1);
        own.insert(own.end(), {2, 2, 2});
        begin({type(1, 200, 600, 1, 10, 90), type(2, 100, 500)}, own, {});
        for (int i = 0; i < dragons; ++i) put(true, 1, 2 + i);
        fire();
        // Two dragons bring one card, 2 + 1 = 3. Three dragons fill the two boxes left of 2 to 6,
        // which makes 5, and one of the three spare cards stays behind because it cannot take box
        // 1.
        EXPECT_EQ(fight->side(true).field.size(), static_cast<std::size_t>(dragons == 2 ? 3 : 5)) << dragons;
        EXPECT_EQ(fight->cardInBox(true, 1), nullptr) << "no flyer for the cloud deck";
    }
}
