// saga-bench-frame: one director frame of the board map with the player on it, as a share of
// the 16.7 ms a frame has at 60 frames a second: the board alone, the board with the HUD over
// it, and the board with the HUD while the piece walks; and, for comparison, painting the first
// two with the software renderer (what a screenshot costs, not part of a frame on the phone).
// The desktop host's window frame on the same board is beside them (HostWindowFrame.cpp).
//
//   saga-bench-frame [--resources DIR] [benchmark flags]
//
// Prints one line a benchmark: "<name>: <median> [<min>..<max>] % of a 16.7 ms frame" over its
// repetitions (7, unless the flags say otherwise), with the benchmark's own note
// in brackets when it has one. Only ratios are printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BoardFrameStage.h"
#include "Spread.h"

namespace {
constexpr double kFrameBudgetNs = 1e9 / 60;
constexpr int kRepetitions = 7;

std::string resources = SAGA_DEFAULT_RESOURCES;
std::unique_ptr<BoardFrameStage> stage;

// The stage with this content, made anew when the previous benchmark used another.
BoardFrameStage* stageWith(BoardFrameStage::Content content) {
    if (!stage || stage->content() != content) {
        stage.reset();
        stage = std::make_unique<BoardFrameStage>(resources, content);
    }
    return stage.get();
}

void BM_BoardMapFrame(benchmark::State& state) {
    stageWith(BoardFrameStage::Content::Board);
    for (auto _ : state) BoardFrameStage::runFrame();
}
BENCHMARK(BM_BoardMapFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardMapPaint(benchmark::State& state) {
    stageWith(BoardFrameStage::Content::Board);
    for (auto _ : state) BoardFrameStage::paintFrame();
}
BENCHMARK(BM_BoardMapPaint)->Unit(benchmark::kMillisecond);

void BM_BoardWithHudFrame(benchmark::State& state) {
    stageWith(BoardFrameStage::Content::BoardAndHud);
    for (auto _ : state) BoardFrameStage::runFrame();
}
BENCHMARK(BM_BoardWithHudFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardWithHudPaint(benchmark::State& state) {
    stageWith(BoardFrameStage::Content::BoardAndHud);
    for (auto _ : state) BoardFrameStage::paintFrame();
}
BENCHMARK(BM_BoardWithHudPaint)->Unit(benchmark::kMillisecond);

// A frame while the piece walks: the move and its frames, the view following, the step label
// counting down. A walk that ends is started again outside the measured time.
void BM_WalkInProgressFrame(benchmark::State& state) {
    BoardFrameStage* walk = stageWith(BoardFrameStage::Content::BoardAndHud);
    if (!walk->startWalk()) {
        state.SkipWithError("the piece did not start walking");
        return;
    }
    for (auto _ : state) {
        if (!BoardFrameStage::walking()) {
            state.PauseTiming();
            walk->startWalk();
            state.ResumeTiming();
        }
        BoardFrameStage::runFrame();
    }
}
BENCHMARK(BM_WalkInProgressFrame)->Unit(benchmark::kMicrosecond);

// Each benchmark's time per iteration as a share of a frame, one value a repetition.
void printShares(const benchspread::RunCollector& runs) {
    for (const std::string& name : runs.names()) {
        const benchspread::Spread share = runs.spread(name, [](const benchspread::RunCollector::Run& run) {
            return 100.0 * benchspread::realSeconds(run) * 1e9 / kFrameBudgetNs;
        });
        const std::string& note = runs.runsOf(name).front().report_label;
        std::printf("%s: %s %% of a 16.7 ms frame%s\n", name.c_str(), benchspread::text(share, 3).c_str(),
                    note.empty() ? "" : (" (" + note + ")").c_str());
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) resources = argv[++i];
        else rest.push_back(argv[i]);
    }
    // Not interleaved: each benchmark keeps its stage for all its repetitions.
    rest = benchspread::withRepetitions(rest, kRepetitions, false);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (!stageWith(BoardFrameStage::Content::Board)->map()) {
        std::fprintf(stderr, "saga-bench-frame: the board map did not open on %s\n", resources.c_str());
        return 1;
    }
    benchspread::RunCollector runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    printShares(runs);
    stage.reset();
    benchmark::Shutdown();
    return 0;
}
