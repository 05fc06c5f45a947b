#pragma once
// saga-server's command line: its table of options, apart from main so that a test reads the
// same table the program reads.
#include <string>

#include "CommandLineValues.h"

struct ServerOptions {
    int port = -1;
    std::string portFile;
    std::string fixtures;
    std::string scenario;
    std::string packages;
    std::string realtimeScript;
    int realtimePort = 0;
    std::string realtimePortFile;
};

// Fills the options from argv (argv[0] is the program); on Wrong, error says what is wrong.
commandline::Outcome parseServerOptions(int argc, const char* const* argv, ServerOptions* options,
                                        std::string* error);

// The help text: every option with what it does.
std::string serverUsage(const std::string& program);
