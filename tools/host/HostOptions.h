#pragma once
// The desktop host's command line: its table of options, apart from main so that a test reads
// the same table the programs read.
#include <string>

#include "CommandLineValues.h"

struct HostOptions {
    std::string resources;
    std::string writable;
    std::string standIns;
    std::string script;
    std::string screenshot;
    std::string screenshots;
    double seconds = 0.5;
    bool fast = false;
    bool window = false;
    bool logReplies = false;
    bool dump = false;
};

// Fills the options from argv (argv[0] is the program); on Wrong, error says what is wrong.
commandline::Outcome parseHostOptions(int argc, const char* const* argv, HostOptions* options, std::string* error);

// The help text: every option with what it does.
std::string hostUsage(const std::string& program);
