// The simulator's fixed battles against the golden logs it wrote: any change of a number, a
// draw or the order of the records shows here. After an intended change, write them anew with
// `battle-sim --golden tests/battle_skills/golden` and review the difference.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BattleSimulator.h"
#include "SimCardSet.h"
#include "Transcript.h"

namespace {
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first differing line, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string left, right;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, left));
        const bool moreB = static_cast<bool>(std::getline(b, right));
        if (!moreA && !moreB) return "none";
        if (left != right || moreA != moreB)
            return "line " + std::to_string(line) + "\n golden: " + (moreA ? left : "<end>") + "\n now:    " + (moreB ? right : "<end>");
    }
}
}  // namespace

TEST(GoldenLogs, TheFixedBattlesFightAsTheyDidWhenTheLogsWereWritten) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    battlesim::BattleSimulator simulator(tables);
    for (const battlesim::SimCase& simCase : battlesim::BattleSimulator::goldenCases()) {
        const std::string golden = readFile(std::string(BATTLE_GOLDEN_DIR) + "/" + simCase.name + ".txt");
        ASSERT_FALSE(golden.empty()) << "no golden log for " << simCase.name;
        battlesim::Transcript transcript;
        simulator.watch(simCase, transcript);
        EXPECT_TRUE(transcript.text() == golden) << simCase.name << ": " << firstDifference(golden, transcript.text());
    }
}
