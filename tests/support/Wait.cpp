/*
 * Polls in real time: each round runs the main queue's work on the calling thread, then tests the
 * predicate.
 */
#include "Wait.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace testkit {

bool waitUntil(const std::function<bool()>& predicate, double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (;;) {
        eng::MainThreadQueue::instance().drain();
        if (predicate()) return true;
        // Checked after the predicate, so even a wait of 0 seconds tests it once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void drainMainQueue() { eng::MainThreadQueue::instance().drain(); }

void seedRandom(long seed) { srand48(seed); }

}  // namespace testkit
