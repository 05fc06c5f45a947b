// The moments at which the round cycle hands over to the skill hook, and the flags that the
// next round start clears or keeps.
#include <tuple>

#include "BattleFixture.h"
#include "SkillHook.h"

using battle::Battle;
using battletest::deckOf;
using battletest::plainSetup;
using battletest::plainTables;
using battletest::ScriptedClock;

namespace {

// Every callback only writes down its arguments and leaves the battle alone, so the rounds run
// without skill effects and a test can compare the exact order of the calls.
class RecordingHook : public battle::SkillHook {
public:
    void cardSkill(Battle&, int skillId, int kind, bool isUser, int box) override {
        calls.emplace_back(skillId, kind, isUser, box);
    }
    void formations(Battle&, bool isUser) override { formationSides.push_back(isUser); }
    void elementCounters(Battle&, int box) override { counterBoxes.push_back(box); }
    std::vector<std::tuple<int, int, bool, int>> calls;
    std::vector<bool> formationSides;
    std::vector<int> counterBoxes;
};

class SkillSeam : public ::testing::Test {
protected:
    void SetUp() override {
        // 160 carries a befall skill (kind 0) and a magic one (kind 11); 161 a battle skill.
        tables.addCard({160, "befall", 100, 900, 1, 10, 0, 150, 0, 0});
        tables.addCard({161, "mage", 100, 900, 1, 20, 0, 330, 0, 0});
        // Each skill belongs to one card only, 150 to card 160 and 330 to card 161, so a recorded
        // skill id also tells which card fired.
        tables.addSkill({150, "befall", 0});
        tables.addSkill({330, "magic", 11});
    }
    void begin(std::vector<battle::StackEntry> own, std::vector<battle::StackEntry> opp) {
        fight = std::make_unique<Battle>(plainSetup(std::move(own), std::move(opp)), tables, clock);
        // The hook is attached before start, so a call made during the start would be recorded
        // too.
        fight->setSkillHook(&hook);
        fight->start();
    }
    // Takes the front card, so the hand must not be empty, and returns the instance id that card()
    // expects, not the card type.
    int placeFirst(bool isUser, int box) {
        const int id = fight->side(isUser).hand.front();
        EXPECT_TRUE(fight->place(isUser, id, box));
        return id;
    }
    void round() {
        fight->fight();
        fight->playbackDone();
    }
    battle::BattleTables tables = plainTables();
    ScriptedClock clock;
    RecordingHook hook;
    // Declared last and so destroyed first, while the hook, clock and tables it was given still
    // exist.
    std::unique_ptr<Battle> fight;
};

}  // namespace

TEST_F(SkillSeam, BefallSkillsFireOnlyInTheRoundTheCardIsPlaced) {
    begin(deckOf({160}), deckOf({161}));
    placeFirst(true, 3);
    placeFirst(false, 3);
    round();
    using Call = std::tuple<int, int, bool, int>;
    // Magic phase: the opponent's card first, then the own; befall before it for the new card.
    EXPECT_EQ(hook.calls, (std::vector<Call>{{150, 0, true, 3}, {330, 11, false, 3}}));
    EXPECT_EQ(hook.formationSides, (std::vector<bool>{false, true}));
    // Both cards stand in box 3, yet the box is reported once, not once for each side.
    EXPECT_EQ(hook.counterBoxes, std::vector<int>{3});
    // Emptied so that the next comparison sees round two alone, where 150 is gone and 330 fires
    // again.
    hook.calls.clear();
    round();
    EXPECT_EQ(hook.calls, (std::vector<Call>{{330, 11, false, 3}}));
}

TEST_F(SkillSeam, ASealedCardReadsAsHavingNoSkills) {
    begin(deckOf({161}), deckOf({101}));
    const int mage = placeFirst(true, 3);
    fight->card(mage)->sealed = true;
    round();
    EXPECT_TRUE(hook.calls.empty());
}

TEST_F(SkillSeam, TheNextRoundUnsealsTheOpponentButNotTheOwnSide) {
    begin(deckOf({103}), deckOf({107}));
    const int own = placeFirst(true, 3);
    const int opp = placeFirst(false, 3);
    // The two halves of round() are called apart so that the flags can be set between them: too
    // late for this round's strikes, but in time for the next round's start, which playbackDone
    // brings.
    fight->fight();
    fight->card(own)->sealed = fight->card(opp)->sealed = true;
    fight->card(own)->locked = fight->card(opp)->charmed = true;
    fight->card(own)->halveNextRound = true;
    fight->playbackDone();
    EXPECT_TRUE(fight->card(own)->sealed);
    EXPECT_FALSE(fight->card(opp)->sealed);
    EXPECT_FALSE(fight->card(own)->locked);
    EXPECT_FALSE(fight->card(opp)->charmed);
    // Halved base values round up: 110 - 55, 500 - 250.
    EXPECT_EQ(fight->card(own)->baseAttack, 55);
    EXPECT_EQ(fight->card(own)->attack, 55);
    EXPECT_EQ(fight->card(own)->hp, 250);
}

TEST_F(SkillSeam, ALockedCardDoesNotStrike) {
    begin(deckOf({104}), deckOf({101}));
    const int own = placeFirst(true, 3);
    fight->card(own)->locked = true;
    fight->fight();
    // The opponent has placed nothing, so it is the hero's hp that must stay untouched.
    EXPECT_EQ(fight->side(false).hp, 2000);
}
