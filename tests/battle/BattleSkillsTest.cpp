// The game's skill engine writes the rules' log lines into the engine's log, and reports a
// skill the skill table lacks once for the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/BattleSkills.h"
#include "Battle/Rules/Battle.h"
#include "Battle/Rules/BattleClock.h"
#include "engine/base/Log.h"

namespace {
// A constant time keeps the fight independent of the machine's clock.
class FixedClock : public battle::BattleClock {
public:
    long long nowMillis() override { return 1; }
};

// Each call builds a new battle, so what is remembered between two calls must live outside it. The
// hook is set before start() so that the fight starts with the skill engine in place.
void fightOnce(const battle::BattleTables& tables) {
    FixedClock clock;
    battle::BattleSetup setup;
    setup.own.hpMax = setup.opponent.hpMax = setup.opponent.startHp = 1000;
    setup.own.deck = {{7001, 10, 0, 0}};
    setup.opponent.deck = {{7001, 10, 0, 0}};
    battle::Battle fight(setup, tables, clock);
    fight.setSkillHook(&BattleSkills::engine());
    fight.start();
}
}  // namespace

TEST(BattleSkills, AnUnknownSkillIsLoggedOnceThroughTheEngineLog) {
    battle::BattleTables tables;
    // The card names skill 7770, but no skill row is added.
    tables.addCard({7001, "card", 100, 300, 1, 10, 0, 7770, 0, 0});
    std::vector<std::string> logged;
    eng::setLogSink([&](const std::string& line) { logged.push_back(line); });
    fightOnce(tables);
    fightOnce(tables);
    // The sink holds a reference to the local vector, so it is removed before that vector goes
    // away.
    eng::setLogSink(nullptr);
    const std::string line = "skill 7770 of card 7001 is not in the skill table; the card fights without it";
    // Two fights with two such cards each must still give one matching line.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; }), 1);
}
