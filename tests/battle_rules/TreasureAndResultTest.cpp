// The result text, the extra goal, the treasures' use rules and every treasure's effect on
// the battle state, fought on plain battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BattleFixture.h"
#include "BattleGoal.h"
#include "BattleResult.h"
#include "TreasureEffects.h"
#include "TreasureRules.h"

using battle::Battle;
using battle::BattleCard;
using battle::TreasureEffects;
using battle::TreasureOutcome;
using battle::TreasureRules;
using battletest::ScriptedClock;

namespace {

// Each test gets a started battle with five own cards in hand, and then calls the effects directly
// instead of playing whole rounds.
class TreasureBattle : public ::testing::Test {
protected:
    void SetUp() override {
        // Filled before the Battle is built, because the constructor receives these tables.
        tables = battletest::plainTables();
        fight = std::make_unique<Battle>(
            battletest::plainSetup(battletest::deckOf({101, 102, 103, 104, 105, 106, 107, 108, 109}),
                                   battletest::deckOf({101, 102, 103, 104, 105, 106, 107, 108})),
            tables, clock);
        fight->start();
        fight->setTreasureHook(&effects);
    }
    // The first hand card of the side, put into the box at once.
    BattleCard& fielded(bool isUser, int box) {
        // Goes through sentToBattle rather than place, so no test has to raise mp first. The hand
        // must not be empty, and a second call fields the next card. The returned reference is to
        // the live card, so tests see later changes through it.
        const int id = fight->side(isUser).hand.front();
        fight->sentToBattle(id, box, isUser);
        return *fight->card(id);
    }
    battle::BattleTables tables;
    ScriptedClock clock;
    std::unique_ptr<Battle> fight;
    TreasureEffects effects;
};

}  // namespace

// ---- The result text ----

TEST_F(TreasureBattle, ResultTextOfABattleWithoutGraveOrTreasures) {
    battle::BattleSide& opp = fight->side(false);
    opp.level = 5;
    opp.startHp = 800;
    // The hp left is not part of the text. The 800 comes from startHp, and the empty grave and
    // treasure list still keep their places between the semicolons.
    opp.hp = 0;
    EXPECT_EQ(battle::BattleResult::text(*fight, true), "1;5,800;;;0");
}

TEST_F(TreasureBattle, ResultTextListsTheGraveAndLowersSpentMarks) {
    battle::BattleSide& opp = fight->side(false);
    opp.level = 12;
    opp.startHp = 1000;
    opp.hp = 0;
    BattleCard& first = *fight->card(opp.hand[0]);
    BattleCard& second = *fight->card(opp.hand[1]);
    // In the text a grave card reads cardId!star!level!hierarchy, so this one becomes 305!3!12!0.
    first.cardId = 305, first.star = 3, first.level = 12, first.hierarchy = 0;
    second.cardId = 101, second.star = 2, second.level = 5, second.hierarchy = 1;
    // The grave holds instance ids, and the text looks up the card values through them. Their
    // order here is the order in the text.
    opp.grave = {first.instance, second.instance};
    fight->usedTreasures() = {5210};
    // The third argument is appended as a last field of its own; the call further down leaves it
    // out, and its text ends with the zhaoCaiCount value.
    EXPECT_EQ(battle::BattleResult::text(*fight, true, 1), "1;12,1000;305!3!12!0,101!2!5!1;210!1;0;1");
    // Writing the text also changes the battle: the mark 5210 is replaced by 210 in the stored
    // list, not just in the output.
    EXPECT_EQ(fight->usedTreasures(), std::vector<int>{210});
    fight->zhaoCaiCount = 2;
    // A treasure used twice is listed twice, as 350!1,350!1, and not added up to one entry.
    fight->usedTreasures() = {350, 350};
    EXPECT_EQ(battle::BattleResult::text(*fight, false), "0;12,1000;305!3!12!0,101!2!5!1;350!1,350!1;2");
}

TEST_F(TreasureBattle, NotLostFlags) {
    battle::BattleSide& own = fight->side(true);
    own.hp = own.hpMax;
    EXPECT_TRUE(battle::BattleResult::notLostCard(*fight));
    EXPECT_TRUE(battle::BattleResult::notLostBlood(*fight));
    // A single missing point is enough to lose the blood flag, while the card flag depends on the
    // own grave.
    own.hp = own.hpMax - 1;
    EXPECT_FALSE(battle::BattleResult::notLostBlood(*fight));
    own.grave.push_back(own.hand.front());
    EXPECT_FALSE(battle::BattleResult::notLostCard(*fight));
}

// ---- The extra goal ----

TEST(BattleGoal, EachGoalAndTheSceneCheck) {
    battle::BattleTables tables = battletest::plainTables();
    ScriptedClock clock;
    battletest::FirstFitPolicy policy;
    Battle fight(battletest::plainSetup(battletest::deckOf({101, 102, 103}), battletest::deckOf({104, 105})), tables,
                 clock);
    fight.start();
    const int full = fight.side(true).hpMax;
    // Goal 1 compares the hp passed as the second argument with the own maximum, so one point less
    // already fails.
    EXPECT_EQ(battle::BattleGoal(12, 1).checkCompleteTarget(fight, full), 1);
    EXPECT_EQ(battle::BattleGoal(12, 1).checkCompleteTarget(fight, full - 1), 0);
    EXPECT_EQ(battle::BattleGoal(12, 2).checkCompleteTarget(fight, 0), 1);  // round 1
    EXPECT_EQ(battle::BattleGoal(12, 3).checkCompleteTarget(fight, 0), 0);  // cards in hand
    EXPECT_EQ(battle::BattleGoal(12, 4).checkCompleteTarget(fight, 0), 1);
    // This goal object has observed no placement, so goal 5 still counts as met.
    EXPECT_EQ(battle::BattleGoal(12, 5).checkCompleteTarget(fight, 0), 1);
    // An unknown goal number gives 0 even at full hp, and so does a known goal when the first
    // constructor argument is 7 instead of 12.
    EXPECT_EQ(battle::BattleGoal(12, 9).checkCompleteTarget(fight, full), 0);
    EXPECT_EQ(battle::BattleGoal(7, 1).checkCompleteTarget(fight, full), 0);
    // Goal 3 failed above while the opponent held cards. Hand and stack are both emptied here, and
    // as nobody has placed a card, the field is empty as well.
    fight.side(false).hand.clear();
    fight.side(false).stack.clear();
    EXPECT_EQ(battle::BattleGoal(12, 3).checkCompleteTarget(fight, 0), 1);
    fight.side(true).grave = {1, 2, 3};
    EXPECT_EQ(battle::BattleGoal(12, 4).checkCompleteTarget(fight, 0), 0);
}

TEST(BattleGoal, RoundSixMeetsGoalTwoAndRoundSevenDoesNot) {
    // The two values lie on either side of the limit: round 6 is the last that meets goal 2.
    for (int rounds : {6, 7}) {
        battle::BattleTables tables = battletest::plainTables();
        ScriptedClock clock;
        // Nobody places: each fight starts the next round at once.
        Battle fight(battletest::plainSetup(battletest::deckOf({101}), battletest::deckOf({102})), tables, clock);
        fight.start();
        while (fight.round() < rounds) fight.fight();
        EXPECT_EQ(battle::BattleGoal(12, 2).checkCompleteTarget(fight, 0), rounds == 6 ? 1 : 0) << rounds;
    }
}

TEST(BattleGoal, GoalFiveBreaksOnAnOwnCardInRoundsOneAndTwoOnly) {
    for (int firstRound : {1, 2, 3}) {
        battle::BattleTables tables = battletest::plainTables();
        ScriptedClock clock;
        Battle fight(battletest::plainSetup(battletest::deckOf({101, 102, 103, 104, 105}), battletest::deckOf({106})),
                     tables, clock);
        battle::BattleGoal goal(12, 5);
        // Goal 5 learns of placements as an observer, so it has to be attached before the card is
        // placed.
        fight.setObserver(&goal);
        fight.start();
        while (fight.round() < firstRound) fight.fight();
        const int id = fight.side(true).hand.front();
        // Enough mp for whatever card is at the front of the hand, so the placement cannot fail on
        // its cost.
        fight.side(true).mp = 99;
        // Has to stop the test on failure, because with no card placed the goal would look met for
        // the wrong reason.
        ASSERT_TRUE(fight.place(true, id, 3));
        fight.fight();
        EXPECT_EQ(goal.checkCompleteTarget(fight, 0), firstRound == 3 ? 1 : 0) << firstRound;
    }
}

// ---- Use rules ----

TEST(TreasureRules, UsesPerBattleAndMessages) {
    struct Row {
        int id, uses;
        const char* message;
    };
    const Row rows[] = {{370, 5, "该法宝在一场战斗中只能使用五次！"}, {350, 3, "该法宝在一场战斗中只能使用三次！"},
                        {360, 3, "该法宝在一场战斗中只能使用三次！"}, {400, 3, "该法宝在一场战斗中只能使用三次！"},
                        {480, 3, "该法宝在一场战斗中只能使用三次！"}, {210, 1, "该法宝在一场战斗中只能使用一次！"},
                        {490, 1, "该法宝在一场战斗中只能使用一次！"}};
    for (const Row& row : rows) {
        std::vector<int> used;
        for (int i = 0; i < row.uses; ++i) {
            EXPECT_TRUE(TreasureRules::usable(used, row.id)) << row.id << " use " << i;
            // usable only reads the count, so the test records each use itself. For 370 the list
            // grows to five entries, and the sixth question is refused.
            used.push_back(row.id);
        }
        EXPECT_FALSE(TreasureRules::usable(used, row.id)) << row.id;
        EXPECT_EQ(TreasureRules::limitMessage(row.id), row.message);
    }
    // With nothing used yet, a refusal here comes from the id itself and not from a spent limit.
    std::vector<int> none;
    EXPECT_FALSE(TreasureRules::usable(none, 500));
    EXPECT_FALSE(TreasureRules::usable(none, 215));
}

TEST(TreasureRules, TheSpentMarkCountsAsAUseAndIsRewrittenToThePlainId) {
    std::vector<int> used = {350, 5220, 370};
    // The mark is the id plus 5000, so 5220 counts as one use of 220. The list is changed in
    // place: the entry keeps its position and its neighbours stay as they are.
    EXPECT_EQ(TreasureRules::usesIn(used, 220), 1);
    EXPECT_EQ(used, (std::vector<int>{350, 220, 370}));
    // Rewriting the mark does not give the use back, since the plain 220 still fills its limit of
    // one.
    EXPECT_FALSE(TreasureRules::usable(used, 220));
    // Another treasure's count leaves the mark alone.
    used = {5220};
    EXPECT_EQ(TreasureRules::usesIn(used, 350), 0);
    EXPECT_EQ(used, std::vector<int>{5220});
}

TEST(TreasureRules, QuickTargetsImmunityAndFightTypes) {
    // These ids need a target card and go through applyTarget. An id outside this group counts as
    // quick, even an unknown one such as 999.
    for (int id : {210, 240, 250, 260, 270, 290, 310, 340, 390, 410, 430, 450, 470, 480, 490})
        EXPECT_FALSE(TreasureRules::isQuick(id)) << id;
    for (int id : {220, 230, 280, 300, 320, 330, 350, 360, 370, 380, 400, 420, 440, 460, 999})
        EXPECT_TRUE(TreasureRules::isQuick(id)) << id;
    for (int type : {126, 226, 325, 425, 525}) EXPECT_TRUE(TreasureRules::immune(type));
    EXPECT_FALSE(TreasureRules::immune(424));
    EXPECT_EQ(TreasureRules::fightType(12, false), "10");
    EXPECT_EQ(TreasureRules::fightType(7, false), "20");
    // The second argument matters for type 7, where it turns "20" into "30". A type without a
    // mapping, such as 13, gives an empty string.
    EXPECT_EQ(TreasureRules::fightType(7, true), "30");
    EXPECT_EQ(TreasureRules::fightType(14, false), "40");
    EXPECT_EQ(TreasureRules::fightType(16, false), "50");
    EXPECT_EQ(TreasureRules::fightType(13, false), "");
}

// ---- Effects ----

TEST_F(TreasureBattle, OwnCardBuffsRaiseEveryFormOfTheirValues) {
    // The two numbers are the expected gains. The flag check is empty for treasures that are
    // tested by their gains alone.
    struct Row {
        int id, attack, hp;
        std::function<bool(const BattleCard&)> flag;
    };
    const Row rows[] = {
        {250, 500, 500, nullptr}, {270, 380, 380, nullptr},
        {290, 500, 0, [](const BattleCard& c) { return c.hasShiXue; }},
        {310, 400, 0, [](const BattleCard& c) { return c.hasZuanDi; }},
        {340, 250, 250, [](const BattleCard& c) { return c.hasChuanCi; }},
        {390, 200, 200, nullptr}, {410, 100, 100, nullptr}, {430, 0, 500, nullptr},
        {470, 0, 0, [](const BattleCard& c) { return c.hasWuXiang; }},
    };
    // One card takes all the treasures in turn, so the gains pile up from row to row.
    BattleCard& card = fielded(true, 3);
    for (const Row& row : rows) {
        // Has to be a copy: a reference would follow the live card, and each row would compare the
        // new values with themselves.
        const BattleCard before = card;
        // The target is a tag. An own field card is named by its box, 3, an opponent's by 10 more,
        // 13, and own hand cards count from 21.
        const TreasureOutcome outcome = effects.applyTarget(*fight, row.id, 3);
        EXPECT_TRUE(outcome.applied) << row.id;
        EXPECT_EQ(outcome.attackGain, row.attack) << row.id;
        EXPECT_EQ(outcome.hpGain, row.hp) << row.id;
        EXPECT_EQ(card.attack, before.attack + row.attack) << row.id;
        EXPECT_EQ(card.initialAttack, before.initialAttack + row.attack) << row.id;
        EXPECT_EQ(card.baseAttack, before.baseAttack + row.attack) << row.id;
        EXPECT_EQ(card.shownHp, before.shownHp + row.hp) << row.id;
        EXPECT_EQ(card.initialHp, before.initialHp + row.hp) << row.id;
        if (row.flag) {
            EXPECT_TRUE(row.flag(card)) << row.id;
        }
    }
    // An own-card treasure aimed at an opponent card does nothing.
    fielded(false, 3);
    EXPECT_FALSE(effects.applyTarget(*fight, 250, 13).applied);
    // The picked own hand card is aimed at by its hand tag; an opponent hand tag is no target.
    BattleCard& held = *fight->card(fight->side(true).hand.front());
    const int attack = held.attack;
    EXPECT_TRUE(effects.applyTarget(*fight, 410, held.tag).applied);
    EXPECT_EQ(held.attack, attack + 100);
    EXPECT_FALSE(effects.applyTarget(*fight, 410, 31).applied);
}

TEST_F(TreasureBattle, OpponentCardTreasures) {
    BattleCard& card = fielded(false, 3);
    EXPECT_TRUE(effects.applyTarget(*fight, 240, 13).applied);
    EXPECT_TRUE(card.charmed);
    EXPECT_TRUE(effects.applyTarget(*fight, 260, 13).applied);
    EXPECT_TRUE(card.locked && card.lastingLock);
    EXPECT_TRUE(effects.applyTarget(*fight, 490, 13).applied);
    EXPECT_TRUE(card.poisoned);
    // Read after the first three treasures and before the damage, so the difference belongs to 480
    // alone.
    const int hp = card.hp, base = card.baseHp;
    effects.applyTarget(*fight, 480, 13);
    EXPECT_EQ(card.hp, hp - 150);
    // The base value drops with the current one, unlike with 440, which lowers hp and leaves
    // baseHp as it was.
    EXPECT_EQ(card.baseHp, base - 150);
    // Measured just before the kill, because 210 must send the card to the grave without adding a
    // playback step. It comes last since the other treasures need the card on the field.
    const std::size_t queued = fight->playback().size();
    const TreasureOutcome killed = effects.applyTarget(*fight, 210, 13);
    EXPECT_EQ(killed.killed, std::vector<int>{card.instance});
    EXPECT_EQ(card.hp, 0);
    EXPECT_EQ(card.tag, 63);
    EXPECT_TRUE(fight->side(false).field.empty());
    EXPECT_EQ(fight->side(false).grave.back(), card.instance);
    EXPECT_EQ(fight->playback().size(), queued);
}

TEST_F(TreasureBattle, HuoLongBiaoKillsACardWithLittleHp) {
    BattleCard& card = fielded(false, 5);
    // Less than the 150 that 480 deals. The outcome still reports the full 150, not the 120 the
    // card had left.
    card.hp = card.shownHp = 120;
    const TreasureOutcome outcome = effects.applyTarget(*fight, 480, 15);
    EXPECT_EQ(outcome.losses.front().second, 150);
    EXPECT_EQ(outcome.killed, std::vector<int>{card.instance});
    EXPECT_TRUE(fight->side(false).field.empty());
}

TEST_F(TreasureBattle, ChaiHuCaoCures) {
    BattleCard& card = fielded(true, 3);
    card.sealed = card.locked = card.charmed = card.halveNextRound = true;
    // The cure lifts a card to its initial hp but does not pull it down. From 40 below it returns
    // to initialHp, and in the second pass, from 40 above, it keeps the surplus.
    card.hp = card.shownHp = card.baseHp = card.initialHp - 40;
    effects.applyTarget(*fight, 450, 3);
    EXPECT_FALSE(card.sealed || card.locked || card.charmed || card.halveNextRound);
    EXPECT_EQ(card.shownHp, card.initialHp);
    card.hp = card.shownHp = card.initialHp + 40;
    effects.applyTarget(*fight, 450, 3);
    EXPECT_EQ(card.shownHp, card.initialHp + 40);
}

TEST_F(TreasureBattle, HeroTreasures) {
    battle::BattleSide& opp = fight->side(false);
    opp.hp = 300;
    TreasureOutcome arrow = effects.applyQuick(*fight, 360);
    // The outcome carries the arrow's full 500, while the log entry below carries the 300 the hero
    // really had. The source card is 0 because no card struck.
    EXPECT_EQ(arrow.heroChange, -500);
    EXPECT_EQ(arrow.message, "震天箭使用成功！");
    EXPECT_EQ(fight->hpLog().back().change, -300);
    EXPECT_EQ(fight->hpLog().back().sourceCardId, 0);
    EXPECT_EQ(fight->hpLogText(), "0,0,-300!");
    // The battle is decided as soon as the hero falls, without another call to fight().
    EXPECT_TRUE(fight->over());
    EXPECT_TRUE(fight->won());
}

TEST_F(TreasureBattle, QianKunGongDrawsItsDamageAndHongHuLuStopsAtTheMaximum) {
    battle::BattleSide& opp = fight->side(false);
    // More than the highest draw of 799, so the hero survives and the loss is not cut short. The
    // draw is random, hence a range instead of one value.
    opp.hp = 2000;
    const TreasureOutcome bow = effects.applyQuick(*fight, 350);
    EXPECT_GE(-bow.heroChange, 450);
    EXPECT_LE(-bow.heroChange, 799);
    EXPECT_EQ(opp.hp, 2000 + bow.heroChange);
    battle::BattleSide& own = fight->side(true);
    // Only 100 can be regained. The outcome still says 600, hp stops at the maximum, and the
    // healing adds nothing to the log.
    own.hp = own.hpMax - 100;
    const std::size_t logged = fight->hpLog().size();
    EXPECT_EQ(effects.applyQuick(*fight, 370).heroChange, 600);
    EXPECT_EQ(own.hp, own.hpMax);
    EXPECT_EQ(fight->hpLog().size(), logged);
}

TEST_F(TreasureBattle, SideTreasuresTouchFieldAndHand) {
    BattleCard& onField = fielded(true, 3);
    BattleCard& inHand = *fight->card(fight->side(true).hand.front());
    // Saved as plain numbers, since both references show the cards as they are after each
    // treasure.
    const int fieldHp = onField.hp, handHp = inHand.hp;
    effects.applyQuick(*fight, 330);
    EXPECT_EQ(onField.hp, fieldHp + 100);
    EXPECT_EQ(inHand.baseHp, handHp + 100);
    effects.applyQuick(*fight, 320);
    EXPECT_TRUE(onField.flying && inHand.flying);
    effects.applyQuick(*fight, 380);
    EXPECT_TRUE(onField.jinGang && inHand.jinGang);
    effects.applyQuick(*fight, 420);
    EXPECT_TRUE(onField.jinGang2 && inHand.jinGang2);
}

TEST_F(TreasureBattle, HunYuanJinDouLowersHandCostsNotBelowZero) {
    battle::BattleSide& own = fight->side(true);
    // Lowering by one is tested at the floor and above it: 0 stays 0, 1 becomes 0 and 3 becomes 2.
    // The side also remembers the discount.
    const int costs[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) fight->card(own.hand[static_cast<std::size_t>(i)])->cost = costs[i];
    effects.applyQuick(*fight, 400);
    EXPECT_EQ(fight->card(own.hand[0])->cost, 0);
    EXPECT_EQ(fight->card(own.hand[1])->cost, 0);
    EXPECT_EQ(fight->card(own.hand[2])->cost, 2);
    EXPECT_EQ(own.costDiscount, 1);
}

TEST_F(TreasureBattle, Treasure440HurtsEveryOpponentFieldCard) {
    BattleCard& weak = fielded(false, 3);
    BattleCard& strong = fielded(false, 5);
    // Below the smallest draw of 150, so this card dies whatever is rolled, while 5000 hp outlasts
    // the largest draw of 499. Only that makes the outcome certain.
    weak.hp = weak.shownHp = 100;
    strong.hp = strong.shownHp = strong.baseHp = 5000;
    const TreasureOutcome outcome = effects.applyQuick(*fight, 440);
    // Must hold before losses[1] is read. The losses follow the boxes here, so index 1 is the
    // strong card in box 5.
    ASSERT_EQ(outcome.losses.size(), 2u);
    EXPECT_EQ(outcome.killed, std::vector<int>{weak.instance});
    EXPECT_EQ(strong.hp, 5000 - outcome.losses[1].second);
    EXPECT_EQ(strong.baseHp, 5000);
    EXPECT_GE(outcome.losses[1].second, 150);
    EXPECT_LE(outcome.losses[1].second, 499);
    EXPECT_EQ(outcome.message, "");
}

TEST_F(TreasureBattle, RevivalTakesAGraveCardToTheFirstBoxThatFits) {
    BattleCard& dead = fielded(true, 3);
    // Box 3 is free again after this, yet the revival searches from the lowest box upward and ends
    // in box 2.
    fight->sentToGrave(dead.instance, true);
    EXPECT_TRUE(TreasureEffects::revivalPossible(*fight));
    const TreasureOutcome outcome = effects.applyQuick(*fight, 230);
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.revived, dead.instance);
    EXPECT_EQ(dead.tag, 2);  // cannot fly: box 1 is not for it
    EXPECT_EQ(outcome.message, "阴阳镜使用成功！");
}

TEST_F(TreasureBattle, RevivalOfACardThatFitsNoBoxFailsButKeepsTheUse) {
    // The grave is still empty here, and that has a refusal text of its own, different from the
    // one for a full field.
    EXPECT_EQ(TreasureEffects::revivalRefusal(*fight), "阴阳镜使用失败，墓地没有卡牌可以拉回战场");
    BattleCard& dead = fielded(true, 3);
    fight->sentToGrave(dead.instance, true);
    // Uses up the remaining four hand cards, so the card for box 3 has to be summoned. A summon
    // returns 0 when it fails.
    for (int box : {2, 4, 5, 6}) fielded(true, box);
    ASSERT_NE(fight->summon(true, 101, 3), 0);
    // Only the cloud deck is free, and the dead card cannot fly: asked for, drawn, not revived.
    EXPECT_TRUE(TreasureEffects::revivalPossible(*fight));
    EXPECT_EQ(TreasureEffects::revivalRefusal(*fight), "");
    const TreasureOutcome outcome = effects.applyQuick(*fight, 230);
    // refused and applied are separate answers: here the attempt was let through and then failed,
    // so both are false and the dead card stays in the grave.
    EXPECT_FALSE(outcome.refused);
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.revived, 0);
    EXPECT_EQ(outcome.message, "战场没有空余位置，阴阳镜使用失败！");
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{dead.instance});
    // A full field is refused before anything is drawn.
    ASSERT_NE(fight->summon(true, 101, 1), 0);
    EXPECT_EQ(TreasureEffects::revivalRefusal(*fight), "战场没有空余位置，阴阳镜使用失败！");
    EXPECT_TRUE(effects.applyQuick(*fight, 230).refused);
}

TEST_F(TreasureBattle, RedrawBringsAFullHandBack) {
    battle::BattleSide& own = fight->side(true);
    // With an empty stack the redraw can only deal out the cards that were in the hand, which
    // makes the result predictable.
    own.stack.clear();
    std::vector<int> types;
    for (int id : own.hand) types.push_back(fight->card(id)->cardId);
    effects.applyQuick(*fight, 460);
    ASSERT_EQ(own.hand.size(), 5u);
    EXPECT_TRUE(own.stack.empty());
    std::vector<int> after;
    for (std::size_t i = 0; i < own.hand.size(); ++i) {
        const BattleCard& held = *fight->card(own.hand[i]);
        after.push_back(held.cardId);
        // The hand tags are numbered afresh from 21, so the five cards carry 21 to 25 in hand
        // order.
        EXPECT_EQ(held.tag, 21 + static_cast<int>(i));
    }
    // The order after the redraw is open, so both lists are sorted and only their content is
    // compared.
    std::sort(types.begin(), types.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, types);
}

TEST_F(TreasureBattle, FightStartTreasures) {
    BattleCard& opp = fielded(false, 3);
    BattleCard& weakest = fielded(false, 5);
    // The lowest hp on the opponent's field, so this card takes the fight start damage: 260 - 250
    // leaves 10. A second start finishes it.
    weakest.hp = weakest.shownHp = 260;
    opp.hp = opp.shownHp = 900;
    fight->usedTreasures() = {220, 280, 300};
    effects.atFightStart(*fight);
    EXPECT_TRUE(opp.sealed && weakest.sealed);
    // Only 220 gets the spent mark. The other two keep their plain ids and stay in the list for
    // later fight starts.
    EXPECT_EQ(fight->usedTreasures(), (std::vector<int>{5220, 280, 300}));
    EXPECT_EQ(weakest.hp, 10);
    const BattleCard* summoned = fight->cardInBox(true, 2);
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->cardId, 1000 + fight->round());
    EXPECT_EQ(summoned->valuesFrom, 424);
    // 220 acted once: a newcomer stays unsealed at the next fight start.
    opp.sealed = weakest.sealed = false;
    effects.atFightStart(*fight);
    EXPECT_FALSE(opp.sealed);
    EXPECT_TRUE(fight->side(false).grave.back() == weakest.instance);
}

TEST_F(TreasureBattle, PoisonHurtsOneCardAFightStart) {
    BattleCard& weak = fielded(false, 3);
    BattleCard& strong = fielded(false, 5);
    // Less than the 100 the poison takes, so the first start kills this card and leaves the other
    // at 250. The second start then brings that one to 150, in hp and baseHp alike.
    weak.hp = 80;
    weak.poisoned = true;
    strong.hp = strong.baseHp = 250;
    strong.poisoned = true;
    fight->usedTreasures() = {490};
    effects.atFightStart(*fight);
    EXPECT_EQ(fight->side(false).grave.back(), weak.instance);
    EXPECT_EQ(strong.hp, 250);
    effects.atFightStart(*fight);
    EXPECT_EQ(strong.hp, 150);
    EXPECT_EQ(strong.baseHp, 150);
}
