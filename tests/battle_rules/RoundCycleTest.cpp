// Rounds of plain fights, placed by hand: strikes, duels, deaths and the next round's start.
#include "ActionCode.h"
#include "BattleFixture.h"
#include "BattleResult.h"

using battle::Battle;
using battletest::CountingObserver;
using battletest::deckOf;
using battletest::plainSetup;
using battletest::plainTables;
using battletest::ScriptedClock;

namespace {

// Plays short battles with hand-placed cards and checks what a round leaves behind: HP, tags,
// graves, the HP log and the playback records. A test first adds any special cards to the shared
// tables, then calls begin(), places cards by type and calls fight(). A round in which something
// stood on the field stops in the playback phase, and playbackDone() has to be called before the
// next round starts; a round with empty fields moves on by itself. The observer counts fights and
// endings across the battle, which is how the tests see that an end is reported once.
class RoundCycle : public ::testing::Test {
protected:
    battle::BattleTables tables = plainTables();
    ScriptedClock clock;
    CountingObserver observer;
    std::unique_ptr<Battle> fight;

    // The observer is attached before start() so that it misses nothing from the first round. A
    // second call in the same test replaces the battle but keeps the observer's counts.
    void begin(std::vector<battle::StackEntry> own, std::vector<battle::StackEntry> opp, int oppHp = 2000) {
        battle::BattleSetup setup = plainSetup(std::move(own), std::move(opp));
        setup.opponent.startHp = oppHp;
        fight = std::make_unique<Battle>(setup, tables, clock);
        fight->setObserver(&observer);
        fight->start();
    }
    // Returns the first match in hand order, so with two cards of one type the earlier one is
    // taken. 0 stands for no such card.
    int handCard(bool isUser, int cardId) const {
        for (int id : fight->side(isUser).hand)
            if (fight->card(id)->cardId == cardId) return id;
        return 0;
    }
    // A refused placement fails the test but does not stop it, and the id is returned all the
    // same. The id stays valid for later checks after the card has left the hand.
    int placeType(bool isUser, int cardId, int box) {
        const int id = handCard(isUser, cardId);
        EXPECT_TRUE(fight->place(isUser, id, box)) << cardId << " into " << box;
        return id;
    }
    // One round: fight, "show" it, start the next.
    void playRound() {
        fight->fight();
        if (fight->phase() == Battle::Phase::Playback) fight->playbackDone();
    }
    // Searches all steps of the current playback, which shows whether a card took part in the
    // round at all.
    bool namesInstance(int instance) const {
        for (const battle::PlaybackStep& step : fight->playback())
            for (const battle::PlaybackRecord& record : step)
                if (record.instance == instance) return true;
        return false;
    }
};

}  // namespace

// One fight() is enough to reach round 2 here, with no playback to finish. The maximum MP goes
// from 6 to 7 and the MP is filled up to it; boxes 2 and 4 open, while box 5 stays closed for now.
TEST_F(RoundCycle, ARoundWithEmptyFieldsEndsAtOnceAndRaisesTheMp) {
    begin(deckOf({101, 102}), deckOf({103, 104}));
    fight->fight();
    EXPECT_EQ(fight->round(), 2);
    EXPECT_EQ(fight->side(true).mpMax, 7);
    EXPECT_EQ(fight->side(true).mp, 7);
    EXPECT_EQ(fight->side(false).mpMax, 7);
    EXPECT_TRUE(fight->boxOpen(2));
    EXPECT_TRUE(fight->boxOpen(4));
    EXPECT_FALSE(fight->boxOpen(5));
    EXPECT_EQ(observer.fights, 0);  // no fight was fought
}

// With no card facing it, the striker's attack of 300 goes to the hero: 2000 - 300 = 1700, shown
// as 85 percent. The playback tells it in three steps that must keep their order: the swing with
// its hit, the shake, then the new HP.
TEST_F(RoundCycle, ALoneCardStrikesTheOtherHero) {
    begin(deckOf({104}), deckOf({107}));
    const int striker = placeType(true, 104, 3);
    EXPECT_EQ(fight->side(true).mp, 6 - fight->card(striker)->cost);
    fight->fight();
    EXPECT_EQ(fight->card(striker)->tag, 3);
    EXPECT_EQ(fight->side(false).hp, 1700);
    EXPECT_EQ(fight->hpLogText(), "104,0,-300!");
    // An ASSERT, because the lines below index the steps directly.
    ASSERT_EQ(fight->playback().size(), 3u);
    const battle::PlaybackStep& swing = fight->playback()[0];
    EXPECT_EQ(swing[0].actionTag, battle::ActionCode::ownStrike);
    EXPECT_EQ(swing[0].instance, striker);
    EXPECT_EQ(swing[1].cardTag, battle::RecordTag::oppHero);
    EXPECT_EQ(swing[1].actionTag, battle::ActionCode::attacked);
    EXPECT_EQ(fight->playback()[1][0].actionTag, battle::ActionCode::oppShake);
    const battle::PlaybackRecord& blood = fight->playback()[2][0];
    EXPECT_EQ(blood.kind, battle::PlaybackRecord::Kind::Blood);
    EXPECT_EQ(blood.bloodStr, "1700/2000");
    EXPECT_EQ(blood.hpValue, -300);
    EXPECT_FLOAT_EQ(blood.toPercent, 85.0f);
    EXPECT_EQ(fight->phase(), Battle::Phase::Playback);
}

// In round 1 the own card takes 60 of its 500 HP and the other takes 80 of its 700. Having both
// survived, each gains 30 base attack per round, so after three rounds 80 has become 170 and 60
// has become 150.
TEST_F(RoundCycle, CardsThatBothSurviveHitThirtyHarderEachRound) {
    begin(deckOf({103}), deckOf({107}));
    const int own = placeType(true, 103, 3);
    const int opp = placeType(false, 107, 3);
    fight->fight();
    EXPECT_EQ(fight->card(own)->hp, 440);
    EXPECT_EQ(fight->card(opp)->hp, 620);
    ASSERT_GE(fight->playback().size(), 4u);
    EXPECT_EQ(fight->playback()[0].size(), 4u);  // both swing together
    fight->playbackDone();
    fight->fight();
    fight->playbackDone();
    fight->fight();
    fight->playbackDone();
    EXPECT_EQ(fight->card(own)->baseAttack, 80 + 90);
    EXPECT_EQ(fight->card(opp)->baseAttack, 60 + 90);
    EXPECT_EQ(fight->card(own)->attack, 170);
    EXPECT_EQ(fight->card(own)->hp, 500);  // HP comes back to its base at every round start
    // The count is 3 because each of the three finished rounds adds one while the card stands.
    EXPECT_EQ(fight->card(own)->roundsOnField, 3);
}

// A dead card keeps its box in the last digit of its tag: 53 for the own box 3 and 63 for the
// opponent's. Tag 3 is then free, so cardAt(3) finds nothing while cardAt(53) still finds the dead
// card. It has to leave the field list as well as enter the grave list.
TEST_F(RoundCycle, CardsThatKillEachOtherGoToTheirGraves) {
    begin(deckOf({108, 101}), deckOf({104, 102}));
    const int own = placeType(true, 108, 3);
    const int opp = placeType(false, 104, 3);
    fight->fight();
    EXPECT_EQ(fight->card(own)->tag, 53);
    EXPECT_EQ(fight->card(opp)->tag, 63);
    EXPECT_EQ(fight->card(own)->hp, 0);
    EXPECT_EQ(fight->side(true).grave, std::vector<int>{own});
    EXPECT_EQ(fight->side(false).grave, std::vector<int>{opp});
    EXPECT_TRUE(fight->side(true).field.empty());
    EXPECT_EQ(fight->cardAt(53), fight->card(own));
    EXPECT_EQ(fight->cardAt(3), nullptr);
    const battle::PlaybackStep& last = fight->playback().back();
    EXPECT_EQ(last[0].actionTag, battle::ActionCode::oppToGrave);
}

TEST_F(RoundCycle, TheForwardBoxAddsATenthAtEveryRoundStart) {
    // Added before begin(), since the battle deals its first hand from the tables at the start.
    tables.addCard({120, "forward", 105, 1000, 1, 10, 0, 0, 0, 0});
    begin(deckOf({120}), deckOf({101, 102}));
    fight->fight();  // round 1: nobody places
    // Box 2 opens in round 2, which is why a round is played without placements first. Placing
    // adds a tenth of 105, kept as 10, giving 115.
    const int forward = placeType(true, 120, 2);
    EXPECT_EQ(fight->card(forward)->attack, 115);
    playRound();
    // The bonus is worked out from the unchanged base at each round start. Taken from the current
    // attack it would pile up, 115 becoming 126.
    EXPECT_EQ(fight->card(forward)->baseAttack, 105);
    EXPECT_EQ(fight->card(forward)->attack, 115);
}

// The check for a side without cards comes with the next round's start, so each battle here still
// needs one fight() before it is over. The own side is the loser when neither has cards.
TEST_F(RoundCycle, AnEmptySideLosesAtTheNextRoundStart) {
    begin({}, deckOf({101}));
    fight->fight();
    EXPECT_TRUE(fight->over());
    EXPECT_FALSE(fight->won());
    EXPECT_EQ(observer.ends, 1);

    begin(deckOf({101}), {});
    // The counts from the first battle are wiped; the object itself stays the same, so the pointer
    // the battle holds remains good.
    observer = CountingObserver();
    fight->setObserver(&observer);
    fight->fight();
    EXPECT_TRUE(fight->over());
    EXPECT_TRUE(fight->won());

    begin({}, {});
    fight->fight();
    EXPECT_FALSE(fight->won());  // both empty: the own side loses
}

// Nobody places, so each fight() moves one round on and the thirtieth reaches round 31, which ends
// the battle as a defeat. Further calls must leave the round and the number of reported endings as
// they are.
TEST_F(RoundCycle, RoundThirtyOneIsLost) {
    begin(deckOf({101}), deckOf({102}));
    for (int round = 1; round <= 30; ++round) {
        ASSERT_FALSE(fight->over()) << round;
        fight->fight();
    }
    EXPECT_TRUE(fight->over());
    EXPECT_FALSE(fight->won());
    EXPECT_EQ(fight->round(), 31);
    EXPECT_EQ(observer.ends, 1);
    fight->fight();
    fight->playbackDone();
    EXPECT_EQ(fight->round(), 31);
    EXPECT_EQ(observer.ends, 1);
}

// Own cards in boxes 3, 5 and 6, an opponent card in box 5 that dies in its duel, and box 3
// strikes the opponent hero down. Watched (manual and auto), the round is fought to its end:
// box 6 still strikes (logged as a change of 0) and the dead card reaches the opponent grave,
// and the playback then ends the battle. Skipped, the first fall ends it at once.
TEST_F(RoundCycle, AWatchedRoundIsFoughtToItsEndAndASkippedOneStopsAtTheFall) {
    struct Case {
        const char* name;
        int mode;  // 0 manual, 1 auto, 2 skip (pressed in manual play)
        const char* hpLog;
        bool deadCardInGrave;
        const char* resultText;
    };
    const Case cases[] = {
        {"manual", 0, "101,0,-100!108,0,0!", true, "1;10,100;104!4!0!0;;0"},
        {"auto", 1, "101,0,-100!108,0,0!", true, "1;10,100;104!4!0!0;;0"},
        {"skip", 2, "101,0,-100!", false, "1;10,100;;;0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle::BattleSetup setup = plainSetup(deckOf({101, 105, 108}), deckOf({104}));
        // Exactly the attack of card 101, so the strike from box 3 brings the hero to 0 while
        // boxes 5 and 6 have still to act.
        setup.opponent.startHp = 100;
        // Three cards are paid for in one round, more than the usual 6 MP is meant to cover.
        setup.own.mpMax = 20;
        // The skipping case starts in manual mode, because there the skip comes from the call to
        // skip() and not from the set-up.
        setup.mode = c.mode == 1 ? 1 : 0;
        CountingObserver ends;
        fight = std::make_unique<Battle>(setup, tables, clock);
        fight->setObserver(&ends);
        fight->start();
        placeType(true, 101, 3);
        placeType(true, 105, 5);
        const int late = placeType(true, 108, 6);
        const int dying = placeType(false, 104, 5);
        // skip() takes the place of fight() here: it plays the battle out without a playback
        // phase, so no playbackDone() follows.
        if (c.mode == 2)
            fight->skip();
        else
            fight->fight();
        EXPECT_EQ(fight->hpLogText(), c.hpLog);
        EXPECT_EQ(fight->side(false).hp, 0);
        EXPECT_EQ(fight->side(false).grave == std::vector<int>{dying}, c.deadCardInGrave);
        // Card 108 in box 6 acts after the fall, so its presence in the playback tells whether the
        // round went on.
        EXPECT_EQ(namesInstance(late), c.mode != 2);
        if (c.mode != 2) {
            // Decided, but ended only once the round has been shown.
            EXPECT_FALSE(fight->over());
            EXPECT_TRUE(fight->heroFell());
            EXPECT_EQ(fight->phase(), Battle::Phase::Playback);
            EXPECT_EQ(ends.ends, 0);
            fight->playbackDone();
        }
        EXPECT_TRUE(fight->over());
        EXPECT_TRUE(fight->won());
        EXPECT_EQ(fight->round(), 1);
        EXPECT_EQ(ends.ends, 1);
        // The result text has to agree with the grave: the entry beginning with 104 appears when
        // the dead card got there and is empty when the round was cut short.
        EXPECT_EQ(battle::BattleResult::text(*fight, fight->won()), c.resultText);
        // Nothing later changes the outcome or reports it again.
        fight->bloodUpdate(true, -5000, 0, 0);
        fight->playbackDone();
        EXPECT_TRUE(fight->won());
        EXPECT_EQ(ends.ends, 1);
    }
}

// The playback ends the battle at the first hero it shows falling.
TEST_F(RoundCycle, ThePlaybackEndsTheBattleAtTheFallItShows) {
    // The opponent starts with 300 HP, just what card 104 takes off in one strike.
    begin(deckOf({104}), deckOf({108}), 300);
    placeType(true, 104, 3);
    fight->fight();
    ASSERT_EQ(fight->phase(), Battle::Phase::Playback);
    // The argument names the side whose hero is shown falling, false for the opponent. The battle
    // is over at this call, without waiting for playbackDone().
    fight->heroFellInPlayback(false);
    EXPECT_TRUE(fight->over());
    EXPECT_TRUE(fight->won());
    EXPECT_EQ(observer.ends, 1);
}

// The change is cut to what the hero can gain or lose before it is logged: +100 on a full hero
// becomes 0 and -2500 on 2000 HP becomes -2000. A change of 0 still gets its log entry and its
// playback step.
TEST_F(RoundCycle, HeroHpChangesAreLimitedAndLogged) {
    begin(deckOf({101}), deckOf({101}));
    const std::size_t steps = fight->playback().size();
    fight->bloodUpdate(false, 100, 0, 350);  // a gain on a full hero changes nothing
    EXPECT_EQ(fight->side(false).hp, 2000);
    EXPECT_EQ(fight->playback().size(), steps + 1);
    fight->bloodUpdate(false, -2500, 101, 0);  // more than is left: only what was left is logged
    EXPECT_EQ(fight->side(false).hp, 0);
    EXPECT_EQ(fight->hpLogText(), "0,350,0!101,0,-2000!");
    // Watched play: the fall decides the battle, which its playback then ends.
    EXPECT_TRUE(fight->heroFell());
    EXPECT_FALSE(fight->ownHeroFellFirst());
    EXPECT_FALSE(fight->over());
}

// The current MP and its maximum move together, 6 - 2 = 4 for both, and stop at 0. The playback
// record keeps the change that was asked for, -10, though just 4 could be taken.
TEST_F(RoundCycle, PowerChangesTakeEffectAtOnce) {
    begin(deckOf({101}), deckOf({101}));
    fight->powerAction(true, -2);
    EXPECT_EQ(fight->side(true).mp, 4);
    EXPECT_EQ(fight->side(true).mpMax, 4);
    fight->powerAction(true, -10);
    EXPECT_EQ(fight->side(true).mp, 0);
    EXPECT_EQ(fight->side(true).mpMax, 0);
    EXPECT_FLOAT_EQ(fight->side(true).mpPercent, 0.0f);  // a maximum of 0 shows 0
    const battle::PlaybackRecord& power = fight->playback().back()[0];
    EXPECT_EQ(power.kind, battle::PlaybackRecord::Kind::Power);
    EXPECT_EQ(power.cardTag, 111);
    EXPECT_EQ(power.changeValue, -10);
}

// Follows cards out of the field by each route. The card sent back to the stack gets tag 73 and is
// there again as a stack entry under its type, while the second call to sentToGrave() for it must
// do nothing, since it would otherwise exist in two places.
TEST_F(RoundCycle, ZoneMovesKeepEveryCardAccountedFor) {
    tables.addCard({424, "ghost", 50, 50, 1, 10, 0, 0, 0, 0});
    begin({{101, 0, 0, 0}, {1001, 0, 0, 424}}, deckOf({104, 1001}));
    const int own = placeType(true, 101, 3);
    const int summoned = placeType(true, 1001, 1);
    fight->fight();  // nobody on the other side: both strike the hero
    fight->sentToStack(own, true);
    EXPECT_EQ(fight->card(own)->tag, 73);
    ASSERT_EQ(fight->side(true).stack.size(), 1u);
    EXPECT_EQ(fight->side(true).stack[0].baseId, 101);
    fight->sentToGrave(summoned, true);  // an own card made in the battle leaves no trace
    EXPECT_TRUE(fight->side(true).grave.empty());
    EXPECT_TRUE(fight->side(true).field.empty());
    fight->sentToGrave(own, true);  // not on the field any more: nothing happens
    EXPECT_TRUE(fight->side(true).grave.empty());
}

// The card lost 60 HP in its duel before it is taken back, so the reset to the initial HP is
// visible. It gets the first hand place, 21, because the hand was empty, and the last playback
// step carries that same tag as its action.
TEST_F(RoundCycle, ACardBackInTheHandStartsOver) {
    begin(deckOf({103}), deckOf({107}));
    const int own = placeType(true, 103, 3);
    placeType(false, 107, 3);
    fight->fight();
    fight->sentToHand(own, true);
    const battle::BattleCard& back = *fight->card(own);
    EXPECT_EQ(back.tag, 21);
    EXPECT_EQ(back.roundsOnField, 0);
    EXPECT_EQ(back.hp, back.initialHp);
    EXPECT_EQ(fight->side(true).hand, std::vector<int>{own});
    EXPECT_EQ(fight->playback().back()[0].actionTag, 21);
}

// Two pairs kill each other in box 3 in successive rounds, so both dead own cards carry tag 53.
// cardAt() must answer with the later one, while the grave keeps both in order of death.
TEST_F(RoundCycle, TheLatestDeathInABoxIsTheOneItsDeadTagNames) {
    begin(deckOf({108, 108}), deckOf({104, 104}));
    const int first = placeType(true, 108, 3);
    placeType(false, 104, 3);
    fight->fight();
    fight->playbackDone();
    // The first card has left the hand, so the same type now finds the second instance.
    const int second = placeType(true, 108, 3);
    placeType(false, 104, 3);
    fight->fight();
    EXPECT_EQ(fight->card(first)->tag, 53);
    EXPECT_EQ(fight->card(second)->tag, 53);
    EXPECT_EQ(fight->cardAt(53), fight->card(second));
    EXPECT_EQ(fight->side(true).grave, (std::vector<int>{first, second}));
}
