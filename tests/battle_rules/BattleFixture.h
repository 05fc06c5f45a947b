#pragma once
// Set-ups, tables, a scripted clock and a simple placement policy for the battle rules' tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Battle.h"
#include "BattleClock.h"
#include "BattleObserver.h"
#include "PlacementPolicy.h"

namespace battletest {

// Every reading moves the time on by a fixed step, so a battle that reads the clock the same
// number of times sees the same times.
class ScriptedClock : public battle::BattleClock {
public:
    explicit ScriptedClock(long long start = 1'700'000'000'000LL, long long step = 7919) : now_(start), step_(step) {}
    long long nowMillis() override {
        const long long now = now_;
        now_ += step_;
        ++readings;
        return now;
    }
    int readings = 0;

private:
    long long now_;
    long long step_;
};

// Places the hand in an order shuffled by the battle's generator into the first open empty
// boxes it can pay for; only flying cards use the cloud deck.
class FirstFitPolicy : public battle::PlacementPolicy {
public:
    void plan(battle::Battle& fight, bool isUser) override;
    std::vector<std::vector<int>> decisions;  // per plan: instance, box, instance, box, ...
};

class CountingObserver : public battle::BattleObserver {
public:
    void fightStarted(const battle::Battle&) override { ++fights; }
    void battleOver(const battle::Battle&, bool win) override {
        ++ends;
        won = win;
    }
    int fights = 0;
    int ends = 0;
    bool won = false;
};

// Card types 101-108 with no skills, 109 a flyer; attack and HP grow by a tenth per level.
battle::BattleTables plainTables();
std::vector<battle::StackEntry> deckOf(std::initializer_list<int> baseIds, int level = 0);
battle::BattleSetup plainSetup(std::vector<battle::StackEntry> own, std::vector<battle::StackEntry> opponent);

// Drives a battle to its end as a screen would in manual or auto play: the test places with
// the policy in manual play, every placement and playback "shows" at once.
void playToEnd(battle::Battle& fight, FirstFitPolicy& policy, int maxSteps = 1000);

}  // namespace battletest
