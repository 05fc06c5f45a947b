// Whole battles fought in skip mode, as the skip button fights them: placements by script, every
// skill, counter and formation computed, nothing shown. "vs_goal" is the rate over the goal of
// 50 000 battles a second.
#include <benchmark/benchmark.h>

#include "BattleSimulator.h"
#include "SimCardSet.h"

namespace {
constexpr double kGoal = 50'000;
constexpr int kFixedCases = 64;

void reportRate(benchmark::State& state, long battles) {
    state.SetItemsProcessed(battles);
    state.counters["battles_per_s"] = benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
    state.counters["vs_goal"] =
        benchmark::Counter(static_cast<double>(battles) / kGoal, benchmark::Counter::kIsRate);
}

void fixedBattles(benchmark::State& state) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    battlesim::BattleSimulator simulator(tables);
    const std::vector<battlesim::SimCase> cases = battlesim::BattleSimulator::fixedCases(kFixedCases);
    long battles = 0;
    long rounds = 0;
    for (auto _ : state) {
        const battlesim::SimOutcome outcome = simulator.skip(cases[static_cast<std::size_t>(battles % kFixedCases)]);
        benchmark::DoNotOptimize(outcome.ownHp);
        rounds += outcome.rounds;
        ++battles;
    }
    reportRate(state, battles);
    state.counters["rounds_per_battle"] = static_cast<double>(rounds) / static_cast<double>(battles ? battles : 1);
}
BENCHMARK(fixedBattles);

void thirtyRoundBattle(benchmark::State& state) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    battlesim::BattleSimulator simulator(tables);
    const battlesim::SimCase worst = battlesim::BattleSimulator::worstCase();
    long battles = 0;
    for (auto _ : state) {
        const battlesim::SimOutcome outcome = simulator.skip(worst);
        benchmark::DoNotOptimize(outcome.rounds);
        ++battles;
    }
    reportRate(state, battles);
}
BENCHMARK(thirtyRoundBattle);
}  // namespace

BENCHMARK_MAIN();
