// The word filter over a 100 KB chat text, with a hostile list of 0.5 MB against a list of one
// word: near misses that a word-by-word search compares almost to their end at every place of
// the text, and thousands of words that never occur. Read once through the list's automaton,
// the text costs about the same whatever the list holds; the automaton is built once, as the
// filter builds it, outside the measured loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Frame/WordMask.h"

namespace roadbench {
namespace {

constexpr std::size_t kTextBytes = 100 * 1024;
constexpr std::size_t kListBytes = 512 * 1024;

// Chat lines: runs of one letter, Chinese phrases and now and then a listed word.
const std::string& chatText() {
    static const std::string text = [] {
        const char* const pieces[] = {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa ", "今天的骰子真不错，", "坏蛋", "一起去西岐吧！",
                                      "aaaaaaaaaaaaaaaaaaaaab ", "商人在陈塘关等你。"};
        std::string out;
        for (std::size_t i = 0; out.size() < kTextBytes; ++i) out += pieces[i % 6];
        out.resize(kTextBytes);
        return out;
    }();
    return text;
}

const std::vector<std::string>& hostileList() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        std::size_t bytes = 0;
        // Near misses: a long run of the text's letter ended by another one.
        for (std::size_t run = 2; bytes < kListBytes / 2; ++run) {
            out.push_back(std::string(run % 300 + 2, 'a') + static_cast<char>('c' + run % 20));
            bytes += out.back().size();
        }
        // Words of the text's script that never occur in it.
        const char* const syllables[] = {"龙", "虎", "凤", "龟", "麟", "蛇", "鹤", "鹿"};
        for (unsigned n = 0; bytes < kListBytes; ++n) {
            std::string word;
            for (unsigned k = n; word.size() < 12; k /= 8) word += syllables[k % 8];
            out.push_back(word + "魔");
            bytes += out.back().size();
        }
        out.push_back("坏蛋");
        return out;
    }();
    return words;
}

void filter(benchmark::State& state, const std::vector<std::string>& words) {
    const WordMask mask(words);
    const std::string& text = chatText();
    for (auto _ : state) benchmark::DoNotOptimize(mask.apply(text, "***"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WordFilter_OneWord_100KB(benchmark::State& state) { filter(state, {"坏蛋"}); }
void BM_WordFilter_HostileList_100KB(benchmark::State& state) { filter(state, hostileList()); }

}  // namespace

BENCHMARK(BM_WordFilter_OneWord_100KB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WordFilter_HostileList_100KB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace roadbench
