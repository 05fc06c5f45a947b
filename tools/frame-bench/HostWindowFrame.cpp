// One frame of the desktop host's window on the board map, as saga-host --window runs it: the
// director's frame, the window's events, then present(): the scene's fingerprint, and the paint
// and the show when it changed. And a still frame, where only the fingerprint is taken. The
// window is one of SDL's offscreen driver at the design size, so no display is needed.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "BoardFrameStage.h"
#include "HostWindow.h"

namespace {

// Opens the window for one benchmark run; skips the run with the reason when it cannot.
bool openOffscreen(HostWindow& window, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (window.open("saga-bench-frame", &error, HostWindow::Fit::Design)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_HostWindowFrame(benchmark::State& state) {
    HostWindow window;
    if (!openOffscreen(window, state)) return;
    window.present();
    const unsigned long long paintsBefore = window.paintCount();
    for (auto _ : state) {
        BoardFrameStage::runFrame();
        window.handleEvents();
        window.present();
    }
    char label[64];
    std::snprintf(label, sizeof label, "painted %llu of %lld frames", window.paintCount() - paintsBefore,
                  static_cast<long long>(state.iterations()));
    state.SetLabel(label);
}
BENCHMARK(BM_HostWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_HostWindowStillFrame(benchmark::State& state) {
    HostWindow window;
    if (!openOffscreen(window, state)) return;
    window.present();
    for (auto _ : state) {
        window.handleEvents();
        window.present();
    }
}
BENCHMARK(BM_HostWindowStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
