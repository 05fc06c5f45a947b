#pragma once
// The road benchmarks and the ratios they are read as.
#include <vector>

namespace roadbench {

struct Ratio {
    const char* title;
    const char* road;    // benchmark measured
    const char* anchor;  // the library alone doing the same work
    double goal;         // the ratio aimed at
};

const std::vector<Ratio>& ratios();
// Stops the HTTP client and the loopback server.
void tearDown();

}  // namespace roadbench
