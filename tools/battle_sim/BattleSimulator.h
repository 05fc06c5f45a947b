#pragma once
// Fights whole battles headless: a case is a set-up, the clock's first reading and the scripts
// of both sides' placements. A case fights the same way on every run and in every mode.
#include <string>
#include <vector>

#include "BattleSetup.h"
#include "BattleTables.h"
#include "PlacementAi.h"
#include "ScriptedPlacement.h"
#include "SkillEngine.h"

namespace battlesim {

class Transcript;

struct SimScript {
    bool isUser = true;
    int round = 1;
    std::vector<ScriptedMove> moves;
};

struct SimCase {
    std::string name;
    battle::BattleSetup setup;
    long long clockStart = 1'700'000'000'000LL;
    std::vector<SimScript> scripts;
};

struct SimOutcome {
    int rounds = 0;
    bool won = false;
    int ownHp = 0;
    int oppHp = 0;
    int zhaoCai = 0;
    std::string hpLog;

    bool operator==(const SimOutcome& other) const {
        return rounds == other.rounds && won == other.won && ownHp == other.ownHp && oppHp == other.oppHp &&
               zhaoCai == other.zhaoCai && hpLog == other.hpLog;
    }
};

class BattleSimulator {
public:
    explicit BattleSimulator(const battle::BattleTables& tables, battle::RulesLog* log = nullptr)
        : tables_(tables), engine_(log), ai_(log) {}

    // Who places both sides in skip mode: the case's scripts, or the placement AI.
    enum class Placer { Script, Ai };

    // Skip mode: nothing shown, fought to the end in one call.
    SimOutcome skip(const SimCase& simCase, Placer placer = Placer::Script);
    // Auto mode: every round's placements and playback go into the transcript.
    SimOutcome watch(const SimCase& simCase, Transcript& transcript);

    // Cases drawn from the seeds 1 … count over the simulator's card set.
    static std::vector<SimCase> fixedCases(int count);
    // Two sides whose heroes cannot fall and whose decks do not run out: the battle goes the
    // whole thirty rounds.
    static SimCase worstCase();
    static SimCase randomCase(long seed);
    // The cases whose transcripts are kept as golden logs.
    static std::vector<SimCase> goldenCases();

private:
    const battle::BattleTables& tables_;
    battle::SkillEngine engine_;
    battle::PlacementAi ai_;

    static SimOutcome outcomeOf(const class battle::Battle& battle);
};

}  // namespace battlesim
