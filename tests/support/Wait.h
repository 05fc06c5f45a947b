#pragma once
// Real-time waiting for work that arrives from other threads (HTTP replies, SDK reports).
// The engine's clocks do not move while waiting.
#include <functional>

namespace testkit {

// Drains eng::MainThreadQueue about every millisecond until `predicate` holds; false when
// `realSeconds` pass first.
bool waitUntil(const std::function<bool()>& predicate, double realSeconds = 5);

// Runs what is on the main queue now, as one frame would.
void drainMainQueue();

// Seeds the system's 48-bit generator (srand48), so lrand48/drand48 repeat.
void seedRandom(long seed);

}  // namespace testkit
