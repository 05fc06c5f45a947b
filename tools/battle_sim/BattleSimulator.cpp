/*
 * Fights whole battles without a screen and builds the cases they are fought from. A case is
 * copied into a fresh battle with its own clock and scripted placement, then either skipped to the
 * end in one call or stepped round by round while a transcript is written; both ways end in the
 * same outcome record. The skill engine, the AI and the tables belong to the simulator and are
 * shared by its battles.
 */
#include "BattleSimulator.h"

#include <algorithm>
#include <utility>

#include "Battle.h"
#include "SimCardSet.h"
#include "SimClock.h"
#include "Transcript.h"

namespace battlesim {
namespace {
// Hero HP and MP by level, as the game's rule table grows them.
int heroHp(int level) { return 1000 + 50 * level; }
// Grows by one every ten levels up to 10: level 25 gives 5, and from level 70 on it stays at 10.
int heroMp(int level) { return std::min(3 + level / 10, 10); }

ScriptedPlacement placementsOf(const SimCase& simCase) {
    ScriptedPlacement placement;
    for (const SimScript& script : simCase.scripts) placement.script(script.isUser, script.round, script.moves);
    return placement;
}
}  // namespace

SimOutcome BattleSimulator::outcomeOf(const battle::Battle& battle) {
    return {battle.round(), battle.won(), battle.side(true).hp, battle.side(false).hp, battle.zhaoCaiCount,
            battle.hpLogText()};
}

// The setup is copied because the battle takes it over by move, while the case must stay reusable.
// Clock and placement are declared before the battle, so they outlive it.
SimOutcome BattleSimulator::skip(const SimCase& simCase, Placer placer) {
    SimClock clock(simCase.clockStart);
    ScriptedPlacement placement = placementsOf(simCase);
    battle::BattleSetup setup = simCase.setup;
    setup.mode = 0;
    battle::Battle battle(std::move(setup), tables_, clock);
    battle.setSkillHook(&engine_);
    if (placer == Placer::Ai) battle.setPlacementPolicy(&ai_);
    else battle.setPlacementPolicy(&placement);
    battle.start();
    battle.skip();
    return outcomeOf(battle);
}

SimOutcome BattleSimulator::watch(const SimCase& simCase, Transcript& transcript) {
    SimClock clock(simCase.clockStart);
    ScriptedPlacement placement = placementsOf(simCase);
    battle::BattleSetup setup = simCase.setup;
    setup.mode = 1;
    battle::Battle battle(std::move(setup), tables_, clock);
    battle.setSkillHook(&engine_);
    battle.setPlacementPolicy(&placement);
    battle.start();
    // Each round is fought, written down and "shown" at once.
    for (int guard = 0; guard < 200 && !battle.over(); ++guard) {
        // The round is written down before the fight changes the board, and the fight after it.
        // Any phase other than these two ends the loop, and the guard stops a battle that never
        // finishes.
        if (battle.phase() == battle::Battle::Phase::ReadyToFight) {
            transcript.round(battle);
            battle.fight();
            transcript.fight(battle);
        } else if (battle.phase() == battle::Battle::Phase::Playback) {
            battle.playbackDone();
        } else {
            break;
        }
    }
    transcript.end(battle);
    return outcomeOf(battle);
}

// One generator feeds every draw, so the order of the rolls is part of the case: adding or moving
// one changes what later draws give for the same seed.
SimCase BattleSimulator::randomCase(long seed) {
    battle::Rand48 random;
    random.seed(seed);
    SimCase simCase;
    simCase.name = "seed" + std::to_string(seed);
    battle::BattleSetup& setup = simCase.setup;
    setup.own.level = 10 + random.roll(40);
    setup.opponent.level = 10 + random.roll(40);
    setup.own.deck = SimCardSet::randomDeck(random, 10 + random.roll(11));
    setup.opponent.deck = SimCardSet::randomDeck(random, 10 + random.roll(11));
    for (battle::SideSetup* side : {&setup.own, &setup.opponent}) {
        side->hpMax = heroHp(side->level);
        side->mpMax = heroMp(side->level);
    }
    // Needs the hpMax set in the loop above; the opponent may start below full HP.
    setup.opponent.startHp = setup.opponent.hpMax - random.roll(300);
    setup.sceneCode = 12;
    setup.seed = seed;
    simCase.clockStart = 1'700'000'000'000LL + seed * 104'729LL;
    return simCase;
}

std::vector<SimCase> BattleSimulator::fixedCases(int count) {
    std::vector<SimCase> cases;
    for (long seed = 1; seed <= count; ++seed) cases.push_back(randomCase(seed));
    return cases;
}

std::vector<SimCase> BattleSimulator::goldenCases() {
    std::vector<SimCase> cases = fixedCases(12);
    cases.push_back(worstCase());
    return cases;
}

SimCase BattleSimulator::worstCase() {
    SimCase simCase;
    simCase.name = "thirty_rounds";
    battle::BattleSetup& setup = simCase.setup;
    battle::Rand48 random;
    random.seed(30);
    for (battle::SideSetup* side : {&setup.own, &setup.opponent}) {
        side->level = 60;
        // Set by hand instead of by the level formulas, which would give only 4000 HP and 9 MP at
        // level 60, so that the battle runs long.
        side->hpMax = side->startHp = 100'000'000;
        side->mpMax = 10;
        side->deck = SimCardSet::randomDeck(random, 150);
        for (battle::StackEntry& entry : side->deck) entry.level = 10;
    }
    setup.sceneCode = 12;
    setup.seed = 30;
    return simCase;
}

}  // namespace battlesim
