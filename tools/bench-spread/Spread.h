#pragma once
// A benchmark figure as "median [min..max]" over its repetitions, so a reader sees how far
// single runs spread on a shared machine, and the reporter that keeps every repetition.
// Repetitions (and, for some, random interleaving) are on unless the command line sets them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchspread {

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
    std::size_t count = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    Spread spread;
    spread.count = values.size();
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    spread.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

// "1234 [1100..1300]" with the digits after the point asked for.
inline std::string text(const Spread& spread, int decimals = 0) {
    char line[96];
    std::snprintf(line, sizeof line, "%.*f [%.*f..%.*f]", decimals, spread.median, decimals, spread.min, decimals,
                  spread.max);
    return line;
}

// Keeps each repetition's run by benchmark, in the order the benchmarks first ran; prints
// nothing itself.
class RunCollector : public benchmark::BenchmarkReporter {
public:
    using Runs = std::vector<Run>;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string& name = run.run_name.function_name;
            if (!runs_.count(name)) order_.push_back(name);
            runs_[name].push_back(run);
        }
    }

    const std::vector<std::string>& names() const { return order_; }
    const Runs& runsOf(const std::string& name) const {
        static const Runs none;
        const auto found = runs_.find(name);
        return found == runs_.end() ? none : found->second;
    }
    // One value a repetition, read from its run.
    template <typename Read>
    Spread spread(const std::string& name, Read read) const {
        std::vector<double> values;
        for (const Run& run : runsOf(name)) values.push_back(read(run));
        return spreadOf(values);
    }

private:
    std::map<std::string, Runs> runs_;
    std::vector<std::string> order_;
};

// Seconds of processor time and of the wall clock per iteration of a run.
inline double cpuSeconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.cpu_accumulated_time / static_cast<double>(run.iterations);
}
inline double realSeconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.real_accumulated_time / static_cast<double>(run.iterations);
}

// The command line with the repetitions (`repetitions` of them) and, when asked, random
// interleaving added unless it already names them. Without interleaving the benchmarks report
// in the order they were registered.
inline std::vector<char*> withRepetitions(std::vector<char*> arguments, int repetitions, bool interleaved = true) {
    static std::string repeat, interleave = "--benchmark_enable_random_interleaving=true";
    repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    const auto names = [&arguments](const char* flag) {
        return std::any_of(arguments.begin() + 1, arguments.end(),
                           [flag](const char* a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
    };
    if (!names("--benchmark_repetitions")) arguments.push_back(&repeat[0]);
    if (interleaved && !names("--benchmark_enable_random_interleaving")) arguments.push_back(&interleave[0]);
    return arguments;
}

}  // namespace benchspread
