// battle-sim: fights the simulator's fixed cases headless; see CMakeLists.txt for the uses.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "BattleSimulator.h"
#include "SimCardSet.h"
#include "Transcript.h"

namespace {
using battlesim::BattleSimulator;

// Gives every case a fresh transcript and a file named after it. The folder must exist already, as
// opening a file does not create it. The first failure ends the run with 1, and files written
// before it stay.
int writeGolden(battlesim::BattleSimulator& simulator, const std::string& folder) {
    for (const battlesim::SimCase& simCase : BattleSimulator::goldenCases()) {
        battlesim::Transcript transcript;
        simulator.watch(simCase, transcript);
        const std::string path = folder + "/" + simCase.name + ".txt";
        // Binary keeps the line ends as "\n" on every platform, so the files do not differ by
        // where they were written.
        std::ofstream out(path, std::ios::binary);
        out << transcript.text();
        // Catches a failed open too, since the stream then stays in its failed state through the
        // write.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const battle::BattleTables tables = battlesim::SimCardSet::tables();
    // The simulator keeps a reference to the tables, so they must be declared first and outlive
    // it.
    battlesim::BattleSimulator simulator(tables);
    if (argc == 3 && std::strcmp(argv[1], "--golden") == 0) return writeGolden(simulator, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        for (const battlesim::SimCase& simCase : BattleSimulator::goldenCases())
            if (simCase.name == argv[2]) {
                battlesim::Transcript transcript;
                simulator.watch(simCase, transcript);
                std::fputs(transcript.text().c_str(), stdout);
                return 0;
            }
        std::fprintf(stderr, "no case %s\n", argv[2]);
        return 1;
    }
    // Reached also by an option without its value, such as a lone --case. Exit code 2 means wrong
    // usage, 1 a case not found or a file not written.
    if (argc != 1) {
        std::fprintf(stderr, "usage: battle-sim [--golden DIR | --case NAME]\n");
        return 2;
    }
    for (const battlesim::SimCase& simCase : BattleSimulator::goldenCases()) {
        // Skip mode here, as only the outcome is printed and no transcript is needed.
        const battlesim::SimOutcome outcome = simulator.skip(simCase);
        std::printf("%-14s round %2d %s own %d opp %d\n", simCase.name.c_str(), outcome.rounds, outcome.won ? "won " : "lost",
                    outcome.ownHp, outcome.oppHp);
    }
    return 0;
}
