// The placement AI against hands, costs and boards: which combination it picks, how it rates
// its candidates against the facing cards and which box each placed card takes.
#include <memory>
#include <string>

#include "BattleFixture.h"
#include "PlacementAi.h"
#include "PlacementProjects.h"
#include "PlacementRating.h"
#include "RulesLog.h"

using battle::Battle;
using battle::PlacementAi;
using battle::PlacementProjects;
using battle::PlacementRating;

namespace {

// A card as a case shapes it.
struct Shape {
    int attack = 100;
    int hp = 100;
    int cost = 1;
    int skills[3] = {0, 0, 0};
};

// The last three arguments fill the skill slots in order, so card(50, 50, 1, 70) holds skill 70 in
// slot 0 and card(80, 100, 2, 0, 40) holds skill 40 in slot 1.
Shape card(int attack, int hp, int cost = 1, int zero = 0, int five = 0, int ten = 0) {
    Shape shape;
    shape.attack = attack;
    shape.hp = hp;
    shape.cost = cost;
    shape.skills[0] = zero;
    shape.skills[1] = five;
    shape.skills[2] = ten;
    return shape;
}

// The box is 1-6 on either side; stand() adds the 10 that marks the opponent's boxes.
struct Standing {
    int box;
    Shape shape;
};

// Collects what the AI logs while it plans, so that a case can check which decision was taken as
// well as where the cards went. has() compares whole lines, so an expected text must match to the
// last character.
class LinesLog : public battle::RulesLog {
public:
    void line(const std::string& text) override { lines.push_back(text); }
    bool has(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
    std::vector<std::string> lines;
};

// A battle opened at a round with nobody placing, whose hands and boxes a case then shapes.
// The cards standing in boxes are spares taken from the hand of the side that does not plan.
class Board {
public:
    // The deck of 30 cycles through card types 101-108 and leaves the hands well supplied. With
    // both fields empty a fight() leads straight to the next round, so the loop stops in the
    // placing phase of the asked round. That round decides the open boxes: 1 and 3 in round 1, all
    // six by round 3.
    explicit Board(int round, bool plannerIsUser = true) : plannerIsUser_(plannerIsUser) {
        std::vector<battle::StackEntry> deck;
        for (int i = 0; i < 30; ++i) deck.push_back({101 + i % 8, 0, 0, 0});
        fight = std::make_unique<Battle>(battletest::plainSetup(deck, deck), tables, clock);
        fight->start();
        while (fight->round() < round) fight->fight();
    }

    // The side's hand becomes these cards, in this order.
    std::vector<int> hand(bool isUser, const std::vector<Shape>& shapes) {
        auto& held = fight->side(isUser).hand;
        // Cards are reshaped, not created, so a case can't ask for more cards than the side was
        // dealt.
        EXPECT_LE(shapes.size(), held.size());
        // The surplus cards lose their hand tag before the resize, because their ids can't be
        // reached through the hand afterwards.
        for (std::size_t i = shapes.size(); i < held.size(); ++i) fight->card(held[i])->tag = 0;
        held.resize(shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) shape(*fight->card(held[i]), shapes[i]);
        // The ids are returned by value, so they keep the hand's original positions for
        // placedBoxes() whatever plan() later does to the hand.
        return held;
    }

    // A card of the side's hand stands in box 1-6 as if it had been placed in an earlier round.
    int stand(bool isUser, const Standing& standing) {
        // The card joins the field of the side named by isUser, but comes from the hand of the
        // side that does not plan. For an enemy these are the same side; for one of the planner's
        // own cards it changes sides, which leaves the planner's hand whole for the case.
        battle::BattleSide& side = fight->side(isUser);
        auto& spares = fight->side(!plannerIsUser_).hand;
        // The case with five occupied boxes uses up five spares. EXPECT does not leave the
        // function, hence the separate return of 0 before back() would touch an empty vector.
        EXPECT_FALSE(spares.empty());
        if (spares.empty()) return 0;
        const int id = spares.back();
        spares.pop_back();
        battle::BattleCard& placed = *fight->card(id);
        shape(placed, standing.shape);
        // Box 3 becomes tag 3 on the own side and tag 13 on the opponent's. The tag and the field
        // list below have to agree, so both are set here.
        fight->retag(placed, isUser, isUser ? standing.box : standing.box + 10);
        placed.roundsOnField = 1;
        side.field.push_back(id);
        return id;
    }

    void setMp(bool isUser, int mp) { fight->side(isUser).mp = mp; }

    // Box of each hand position the side's placements name, -1 for a card not placed.
    std::vector<int> placedBoxes(bool isUser, const std::vector<int>& handIds) const {
        // Starting from -1 means that a card without a record reads as not placed. A record is
        // matched by instance id, since two cards of one type share their card id.
        std::vector<int> boxes(handIds.size(), -1);
        for (const battle::PlacementRecord& record : fight->placements()) {
            // Records of the other side, and those that belong to neither side, are passed over.
            if (record.player != (isUser ? battle::PlacementRecord::kOwn : battle::PlacementRecord::kOpponent)) continue;
            for (std::size_t i = 0; i < handIds.size(); ++i)
                if (handIds[i] == record.instance) boxes[i] = isUser ? record.cardTag : record.cardTag - 10;
        }
        return boxes;
    }

    // The tables and the clock stand before the battle so that they are built before the
    // constructor body hands them to it, and are destroyed after it.
    battle::BattleTables tables = battletest::plainTables();
    battletest::ScriptedClock clock;
    std::unique_ptr<Battle> fight;

private:
    bool plannerIsUser_;

    // All four copies of attack and of HP get the same value, so that a bonus or reset worked out
    // from the base or initial value still starts from the case's numbers.
    static void shape(battle::BattleCard& target, const Shape& shape) {
        target.attack = target.shownAttack = target.baseAttack = target.initialAttack = shape.attack;
        target.hp = target.shownHp = target.baseHp = target.initialHp = shape.hp;
        target.cost = shape.cost;
        for (int slot = 0; slot < 3; ++slot) target.skills[slot] = shape.skills[slot];
        // This follows the loop over the slots because holds(40) has to see the new skills. Skill
        // 40 is what makes a card a flyer in these cases.
        target.flying = target.holds(40);
    }
};

// One row of the table: the round fixes the open boxes, mp is what the planner may spend, and
// boxes runs parallel to hand. The enemies stand opposite the planner, the own cards on its side.
struct AiCase {
    const char* name;
    int round;
    int mp;
    std::vector<Shape> hand;
    std::vector<Standing> enemies;
    std::vector<Standing> own;
    std::vector<int> boxes;  // per hand position: the box it goes to, -1 for none
    const char* logLine;     // a line the decision logs, or null
};

// In the second row MP 2 pays for two of the cards costing 1. The pairs come as {1,2}, {0,2},
// {0,1} with attack sums 200, 300, 300, so {0,2} is met first among the best and its cards go to
// boxes 2 and 4. With the order of enumeration changed, {0,1} could win and the row would fail.
// The table is built at the first call and shared afterwards.
const std::vector<AiCase>& cases() {
    static const std::vector<AiCase> table = {
        {"with MP 3 and costs 2, 2, 3 only single cards are affordable: the strongest goes forward", 3, 3,
         {card(100, 100, 2), card(300, 100, 2), card(200, 100, 3)}, {}, {}, {-1, 2, -1}, "In attack modern!"},
        {"on equal attack sums the set found first wins (larger sets, higher positions first)", 3, 2,
         {card(200, 100), card(100, 100), card(100, 400), card(50, 50, 9)}, {}, {}, {2, -1, 4, -1}, nullptr},
        {"the answer is the candidate rated best, not the hand card at its position", 1, 4,
         {card(300, 150, 5), card(200, 50), card(250, 200)}, {{3, card(100, 300)}}, {}, {-1, -1, 3}, "have best project!"},
        {"a card that kills in one blow and survives is best", 1, 1,
         {card(300, 150)}, {{3, card(100, 300)}}, {}, {3}, "have best project!"},
        {"both die in one blow: the card with the smaller skill sum is good, chosen over a bad one", 1, 2,
         {card(150, 150, 1, 500), card(150, 150)}, {{3, card(200, 100, 1, 10)}}, {}, {-1, 3}, "have good project!"},
        {"both die in one blow and only a larger skill sum is at hand: bad, still chosen", 1, 1,
         {card(150, 150, 1, 500)}, {{3, card(200, 100, 1, 10)}}, {}, {3}, "have bad project!"},
        {"no tier reached: the facing box stays for the later rules", 3, 1,
         {card(50, 50)}, {{5, card(300, 900)}}, {}, {2}, "have worse project!"},
        {"an attack of 0 on either side divides nothing: no tier, the forward rule places", 3, 1,
         {card(0, 500)}, {{5, card(0, 900)}}, {}, {2}, nullptr},
        {"the cloud deck takes the first flyer; a non-flyer takes box 3", 1, 2,
         {card(100, 100), card(80, 100, 1, 40)}, {}, {}, {3, 1}, "have one card can fly!"},
        {"an enemy on the cloud deck rated against a non-flyer: the flyer still gets the deck", 1, 2,
         {card(300, 300), card(50, 50, 1, 40)}, {{1, card(100, 100)}}, {}, {3, 1}, "the card can't fly!"},
        {"forward the strongest, mid the toughest, adviser and ZuanDi cards to their boxes", 3, 4,
         {card(300, 100), card(100, 900), card(50, 50, 1, 70), card(60, 60, 1, 190)}, {}, {}, {2, 4, 6, 5}, nullptr},
        {"in round 1 only the cloud deck and box 3 are open: a second card stays in hand", 1, 2,
         {card(100, 100), card(200, 100)}, {}, {}, {3, -1}, nullptr},
        {"five boxes taken and the cloud deck empty: fly mode places a flyer there", 3, 9,
         {card(500, 500), card(80, 100, 2, 0, 40)},
         {},
         {{2, card(1, 1)}, {3, card(1, 1)}, {4, card(1, 1)}, {5, card(1, 1)}, {6, card(1, 1)}},
         {-1, 1}, "In fly modern!"},
        {"nothing affordable: nothing placed", 3, 0, {card(100, 100, 1), card(100, 100, 2)}, {}, {}, {-1, -1}, nullptr},
        {"an empty hand places nothing", 3, 9, {}, {}, {}, {}, "not cards in camp!"},
    };
    return table;
}

}  // namespace

// Runs each row on a fresh board. The standing cards, the hand and the MP must all be in place
// before plan(), which decides from the state it finds; the result is then read from the placement
// records.
TEST(PlacementAi, PlacesHandsAgainstBoards) {
    for (const AiCase& c : cases()) {
        SCOPED_TRACE(c.name);
        Board board(c.round);
        for (const Standing& enemy : c.enemies) board.stand(false, enemy);
        for (const Standing& mine : c.own) board.stand(true, mine);
        // The ids are kept before planning because the expected boxes are listed by hand position.
        const std::vector<int> hand = board.hand(true, c.hand);
        board.setMp(true, c.mp);
        LinesLog log;
        PlacementAi ai(&log);
        ai.plan(*board.fight, true);
        EXPECT_EQ(board.placedBoxes(true, hand), c.boxes);
        // A null logLine means that the row checks the boxes alone.
        if (c.logLine) {
            EXPECT_TRUE(log.has(c.logLine)) << c.logLine;
        }
        EXPECT_FALSE(log.has("IT IS WRONG!!!"));
        // Planning may spend the MP down to 0 but must not overdraw it.
        EXPECT_GE(board.fight->side(true).mp, 0);
    }
}

TEST(PlacementAi, TheComputerAnswersTheOwnCardsAndWritesItsRecords) {
    // With false the opponent's side plans, so the card standing in own box 3 is a spare from the
    // own hand and the computer's hand stays complete.
    Board board(1, false);
    board.stand(true, {3, card(100, 300)});
    // The 300/150 card kills the 100/300 card facing it in one blow and survives the 100 it takes,
    // so it is the one chosen for box 3. The 50/50 card can't fly, which leaves it no box in round
    // 1.
    const std::vector<int> hand = board.hand(false, {card(50, 50), card(300, 150)});
    board.setMp(false, 5);
    PlacementAi ai;
    ai.plan(*board.fight, false);
    EXPECT_EQ(board.placedBoxes(false, hand), (std::vector<int>{-1, 13 - 10}));
    ASSERT_EQ(board.fight->placements().size(), 1u);
    EXPECT_EQ(board.fight->placements()[0].player, battle::PlacementRecord::kOpponent);
    EXPECT_EQ(board.fight->placements()[0].cardTag, 13);
    // The chosen card costs 1, so 5 MP become 4 at planning time, before the card has reached its
    // box.
    EXPECT_EQ(board.fight->side(false).mp, 4);
    // The record is the placement; the card takes its box when the placements have played.
    EXPECT_GT(board.fight->card(hand[1])->tag, 30);
}

// The forward box adds a tenth to attack: 255 * 1.1 = 280.5, kept as 280. The mid box adds fifteen
// hundredths to HP: 333 * 1.15 = 382.95, kept as 382. Both values are picked so that a result
// rounded up would show.
TEST(PlacementAi, PlacingForwardAndMidRaisesAttackAndHp) {
    Board board(3);
    const std::vector<int> hand = board.hand(true, {card(255, 100), card(100, 333)});
    board.setMp(true, 2);
    PlacementAi ai;
    ai.plan(*board.fight, true);
    ASSERT_EQ(board.placedBoxes(true, hand), (std::vector<int>{2, 4}));
    EXPECT_EQ(board.fight->card(hand[0])->attack, 280);
    EXPECT_EQ(board.fight->card(hand[1])->hp, 382);
}

// The count takes both occupied and closed boxes away from six, side by side: in round 1 the side
// with a card in box 3 has 6 - 1 - 4 = 1 left and the other side 6 - 0 - 4 = 2. By round 3 nothing
// is closed.
TEST(PlacementAi, CountsEmptyBoxesByTheOpenFlags) {
    Board first(1);
    first.stand(true, {3, card(1, 1)});
    PlacementAi ai;
    EXPECT_EQ(ai.countEmptyBox(*first.fight, true), 1);  // 6 - 1 - four closed boxes
    EXPECT_EQ(ai.countEmptyBox(*first.fight, false), 2);
    Board third(3);
    EXPECT_EQ(ai.countEmptyBox(*third.fight, true), 6);
}

TEST(PlacementProjects, EnumeratesLargerSetsAndHigherPositionsFirst) {
    PlacementProjects projects;
    // The arguments are the card costs, the size of the sets and the MP limit. A limit of 9 rules
    // out no pair, so this shows the pure order, which matters because the first of equal sets
    // wins.
    projects.combine({1, 1, 1}, 2, 9);
    ASSERT_EQ(projects.count(), 3);
    const int expected[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(projects[i].positions[0], expected[i][0]);
        EXPECT_EQ(projects[i].positions[1], expected[i][1]);
        // Positions beyond the set's size hold kNone, so a reader can tell them from position 0.
        EXPECT_EQ(projects[i].positions[2], battle::PlacementProject::kNone);
    }
    // combine() appends to what is there, so the three pairs have to be cleared before the next
    // count.
    projects.clear();
    projects.combine({2, 2, 3}, 2, 3);
    EXPECT_EQ(projects.count(), 0);  // every pair costs more than 3
}

// Five free cards give 1 + 5 + 10 + 10 + 5 = 31 sets from size 5 down to size 1, and the table
// must hold exactly that many. A larger hand would need a larger kCapacity.
TEST(PlacementProjects, AFullAffordableHandFillsTheTableToItsLastEntryAndNoFurther) {
    PlacementProjects projects;
    for (int size = 5; size >= 1; --size) projects.combine({0, 0, 0, 0, 0}, size, 0);
    ASSERT_EQ(projects.count(), PlacementProjects::kCapacity);
    const battle::PlacementProject& last = projects[PlacementProjects::kCapacity - 1];
    EXPECT_EQ(last.count, 1);
    EXPECT_EQ(last.positions[0], 0);  // the single card at position 0 still has its room
    // A full table refuses the entry by returning false and keeps its count.
    EXPECT_FALSE(projects.add(last));
    EXPECT_EQ(projects.count(), PlacementProjects::kCapacity);
}

// The tier compares how many blows each card needs to fell the other; on a tie the skill sums
// decide. For 150/150 against 200/100 both fall at once, so a sum of 0 against 10 is Good, 10
// against 10 General and 500 against 10 Bad. A 50/50 card would need 18 blows against 300/900 and
// falls to the first, which reaches no tier.
TEST(PlacementRating, TiersByBlowsAndSkillSums) {
    const auto shaped = [](int attack, int hp, int skill) {
        battle::BattleCard c;
        c.attack = attack;
        c.hp = hp;
        c.skills[0] = skill;
        return c;
    };
    using Tier = PlacementRating::Tier;
    const struct {
        battle::BattleCard mine, enemy;
        Tier tier;
    } rows[] = {
        {shaped(300, 150, 0), shaped(100, 300, 0), Tier::Best},      // survives, kills at once
        {shaped(100, 500, 0), shaped(100, 300, 0), Tier::Best},      // 3 blows against 5
        {shaped(150, 150, 0), shaped(200, 100, 10), Tier::Good},     // both die at once
        {shaped(150, 150, 10), shaped(200, 100, 10), Tier::General},
        {shaped(150, 150, 500), shaped(200, 100, 10), Tier::Bad},
        {shaped(100, 200, 0), shaped(100, 200, 10), Tier::Good},     // 2 blows each
        {shaped(50, 50, 0), shaped(300, 900, 0), Tier::None},
        {shaped(0, 500, 0), shaped(0, 900, 0), Tier::None},          // no divisor above 0
        {shaped(0, 500, 0), shaped(100, 900, 0), Tier::None},
        {shaped(100, 500, 0), shaped(0, 900, 0), Tier::None},
    };
    for (const auto& row : rows) EXPECT_EQ(PlacementRating::rate(row.mine, row.enemy), row.tier);
}

// With the AI on both sides a battle plays to its end: every placement is paid for and lands
// in an open box.
TEST(PlacementAi, PlaysWholeBattlesOnBothSides) {
    // The seed shifts both the clock and the card types, so the three runs differ in their decks
    // too.
    for (long seed : {3L, 17L, 99L}) {
        SCOPED_TRACE(seed);
        const battle::BattleTables tables = battletest::plainTables();
        battletest::ScriptedClock clock(1'700'000'000'000LL + seed);
        std::vector<battle::StackEntry> own, opp;
        for (int i = 0; i < 12; ++i) {
            // Steps of 5 and 7 share no factor with 9, so the twelve entries run through all nine
            // types 101-109. The second number is the level, 0-10, which brings cards with and
            // without their later skills into play.
            own.push_back({101 + (i * 5 + static_cast<int>(seed)) % 9, i % 11, 0, 0});
            opp.push_back({101 + (i * 7 + static_cast<int>(seed)) % 9, (i + 3) % 11, 0, 0});
        }
        battle::BattleSetup setup = battletest::plainSetup(own, opp);
        setup.mode = 1;
        Battle fight(setup, tables, clock);
        PlacementAi ai;
        // One AI serves both sides, and it is attached before start() so that the first round has
        // it as well.
        fight.setPlacementPolicy(&ai);
        fight.start();
        int placed = 0;
        // The limit turns a battle that stalls into a failed check on over() instead of an endless
        // loop. A round takes at most two steps, a fight and its playback, and round 31 ends the
        // battle, so 200 is ample.
        for (int step = 0; step < 200 && !fight.over(); ++step) {
            for (const battle::PlacementRecord& record : fight.placements()) {
                if (record.player == battle::PlacementRecord::kDrawn) continue;
                ++placed;
                // The last digit is the box on both sides: tags 3 and 13 both mean box 3.
                EXPECT_TRUE(fight.boxOpen(record.cardTag % 10)) << record.cardTag;
            }
            EXPECT_GE(fight.side(true).mp, 0);
            EXPECT_GE(fight.side(false).mp, 0);
            if (fight.phase() == Battle::Phase::Playback)
                fight.playbackDone();
            else
                fight.fight();
        }
        EXPECT_TRUE(fight.over());
        EXPECT_GT(placed, 0);
    }
}
