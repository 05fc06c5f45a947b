// Whole battles fought in skip mode, as the skip button fights them: every skill, counter and
// formation computed, nothing shown. The fixed cases are placed by script, then by the
// placement AI on both sides; the thirty-round battle is the worst case. Beside them a
// calibration loop, plain integer work timed in the same run: a figure taken on a loaded
// machine is read against it ("battles a calibration loop" moves far less with the load than
// the rate does).
//
//   battle-bench [benchmark flags]     9 repetitions, interleaved, unless the flags say otherwise
//
// Prints, after the repetitions, each figure's median [min..max] over them, in processor time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BattleSimulator.h"
#include "SimCardSet.h"
#include "Spread.h"

namespace {
constexpr int kFixedCases = 64;
constexpr int kRepetitions = 9;
using battlesim::BattleSimulator;

void fixedBattles(benchmark::State& state, BattleSimulator::Placer placer) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    BattleSimulator simulator(tables);
    const std::vector<battlesim::SimCase> cases = BattleSimulator::fixedCases(kFixedCases);
    long battles = 0;
    for (auto _ : state) {
        const battlesim::SimOutcome outcome = simulator.skip(cases[static_cast<std::size_t>(battles % kFixedCases)], placer);
        benchmark::DoNotOptimize(outcome.ownHp);
        ++battles;
    }
}

void fixedBattlesByScript(benchmark::State& state) { fixedBattles(state, BattleSimulator::Placer::Script); }
BENCHMARK(fixedBattlesByScript);

void fixedBattlesByAi(benchmark::State& state) { fixedBattles(state, BattleSimulator::Placer::Ai); }
BENCHMARK(fixedBattlesByAi);

void thirtyRoundBattle(benchmark::State& state) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    BattleSimulator simulator(tables);
    const battlesim::SimCase worst = BattleSimulator::worstCase();
    for (auto _ : state) {
        const battlesim::SimOutcome outcome = simulator.skip(worst);
        benchmark::DoNotOptimize(outcome.rounds);
    }
}
BENCHMARK(thirtyRoundBattle);

// Branches and table reads over 32 kB, about what a battle's cards and tables take: a 48-bit
// generator picking entries of the table to order, a fixed number of steps.
void calibrationLoop(benchmark::State& state) {
    constexpr int kEntries = 8192;
    std::vector<int> table(kEntries);
    for (auto _ : state) {
        std::uint64_t seed = 0x1234ABCD330EULL;
        for (int i = 0; i < kEntries; ++i) table[static_cast<std::size_t>(i)] = i;
        long sum = 0;
        for (int step = 0; step < 200'000; ++step) {
            seed = (seed * 0x5DEECE66DULL + 0xB) & ((1ULL << 48) - 1);
            const std::size_t a = (seed >> 17) & (kEntries - 1), b = (seed >> 30) & (kEntries - 1);
            if (table[a] > table[b]) std::swap(table[a], table[b]);
            sum += table[a];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(calibrationLoop)->Unit(benchmark::kMillisecond);

struct Figure {
    const char* name;
    const char* title;
    double goal;  // battles a second; 0 for none
};
const Figure kFigures[] = {
    {"fixedBattlesByScript", "fixed battles, placed by script", 100'000},
    {"fixedBattlesByAi", "fixed battles, the AI placing both sides", 60'000},
    {"thirtyRoundBattle", "thirty-round battle", 0},
};

void printFigures(const benchspread::RunCollector& runs) {
    const benchspread::Spread loop = runs.spread("calibrationLoop", benchspread::cpuSeconds);
    std::printf("%-42s %28s %9s %7s %s\n", "battles a second (processor time)", "median [min..max]", "goal", "median",
                loop.count ? "  battles a calibration loop" : "");
    for (const Figure& figure : kFigures) {
        const benchspread::Spread rate =
            runs.spread(figure.name, [](const benchspread::RunCollector::Run& run) { return 1 / benchspread::cpuSeconds(run); });
        if (!rate.count) continue;
        char goal[32] = "", share[32] = "", perLoop[32] = "";
        if (figure.goal > 0) {
            std::snprintf(goal, sizeof goal, "%.0f", figure.goal);
            std::snprintf(share, sizeof share, "%.2f", rate.median / figure.goal);
        }
        if (loop.count) std::snprintf(perLoop, sizeof perLoop, "  %.0f", rate.median * loop.median);
        std::printf("%-42s %28s %9s %7s %s\n", figure.title, benchspread::text(rate).c_str(), goal, share, perLoop);
    }
    if (loop.count)
        std::printf("%-42s %28s\n", "calibration loop, ms", benchspread::text(
            benchspread::spreadOf([&] {
                std::vector<double> ms;
                for (const auto& run : runs.runsOf("calibrationLoop")) ms.push_back(1000 * benchspread::cpuSeconds(run));
                return ms;
            }()), 2).c_str());
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments = benchspread::withRepetitions(std::vector<char*>(argv, argv + argc), kRepetitions);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    benchspread::RunCollector runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    printFigures(runs);
    benchmark::Shutdown();
    return 0;
}
