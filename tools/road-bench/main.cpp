// saga-bench-road: runs the road benchmarks and prints, after Google Benchmark's own report, each
// road's median time as a ratio to its anchor's median measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "RoadBenchmarks.h"

namespace {

// Keeps the real times per benchmark beside the console report: every repetition, and the
// median Google Benchmark reports when it shows aggregates only.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    MedianCollector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) times_[name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median") medians_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median real time, or a negative number when the benchmark did not run.
    double median(const std::string& name) const {
        const auto reported = medians_.find(name);
        if (reported != medians_.end()) return reported->second;
        const auto found = times_.find(name);
        if (found == times_.end() || found->second.empty()) return -1;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

void printRatios(const MedianCollector& collector) {
    std::printf("\n%-48s %8s %8s\n", "road / anchor (medians)", "ratio", "goal");
    for (const auto& ratio : roadbench::ratios()) {
        const double road = collector.median(ratio.road), anchor = collector.median(ratio.anchor);
        if (road < 0 || anchor <= 0) continue;  // filtered out
        std::printf("%-48s %8.2f %7.1fx %s\n", ratio.title, road / anchor, ratio.goal,
                    road / anchor <= ratio.goal ? "" : "(above the goal)");
    }
}

// Start-up is read in milliseconds, beside the least a process start costs on this machine.
void printStart(const MedianCollector& collector) {
    const double host = collector.median("BM_Start_HostToLogin"), bare = collector.median("BM_Start_True");
    if (host < 0 || bare < 0) return;
    std::printf("\n%-48s %8.1f ms (the start of /bin/true: %.1f ms)\n", "saga-host, start to the login scene (median)",
                host, bare);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printRatios(collector);
    printStart(collector);
    roadbench::tearDown();
    benchmark::Shutdown();
    return 0;
}
