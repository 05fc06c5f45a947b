/*
 * Reads the command line through one table, from which the help text is made too, so a new option
 * needs just a row here and a field in ServerOptions. The shared parser walks the arguments; the
 * rows store the values, and the one rule about a missing option is checked after it.
 */
#include "ServerOptions.h"

namespace {

using commandline::fail;
using Row = commandline::Option<ServerOptions>;

// Shared by both port rows, so the flag is passed in to name the culprit: 70000 gives "--port: not
// a port number (0 to 65535): 70000". On failure the port keeps its earlier value.
bool readPort(const char* flag, const char* text, int* port, std::string* error) {
    long value = 0;
    if (!commandline::readInteger(text, 0, 65535, &value))
        return fail(error, std::string(flag) + ": not a port number (0 to 65535): " + text);
    *port = static_cast<int>(value);
    return true;
}

// The text rows copy their value into a string and accept whatever it is; whether a file or folder
// exists is not checked here. The two port rows can refuse theirs. The lambdas capture nothing and
// work on the options they are handed.
const Row kOptions[] = {
    {"--port", true, "N  the loopback port to listen on (0: any free port); required",
     [](const char* v, ServerOptions* o, std::string* e) { return readPort("--port", v, &o->port, e); }},
    {"--port-file", true, "FILE  write the bound port to this file",
     [](const char* v, ServerOptions* o, std::string*) { o->portFile = v; return true; }},
    {"--fixtures", true, "DIR  the reply files, one a request tag (default: tools/server/fixtures)",
     [](const char* v, ServerOptions* o, std::string*) { o->fixtures = v; return true; }},
    {"--scenario", true, "NAME  a subfolder of the fixtures whose replies win, and its real-time script",
     [](const char* v, ServerOptions* o, std::string*) { o->scenario = v; return true; }},
    {"--packages", true, "DIR  the resource packages served to the loading screen",
     [](const char* v, ServerOptions* o, std::string*) { o->packages = v; return true; }},
    {"--realtime-script", true, "FILE  play this real-time script on a loopback port of its own",
     [](const char* v, ServerOptions* o, std::string*) { o->realtimeScript = v; return true; }},
    {"--realtime-port", true, "N  the real-time port (default 0: any free port)",
     [](const char* v, ServerOptions* o, std::string* e) { return readPort("--realtime-port", v, &o->realtimePort, e); }},
    {"--realtime-port-file", true, "FILE  write the bound real-time port to this file",
     [](const char* v, ServerOptions* o, std::string*) { o->realtimePortFile = v; return true; }},
};

}  // namespace

commandline::Outcome parseServerOptions(int argc, const char* const* argv, ServerOptions* options,
                                        std::string* error) {
    const commandline::Outcome outcome = commandline::parse(kOptions, argc, argv, options, error);
    // The field starts at -1, and 0 is a valid request for any free port, so only a negative
    // number means that the option was absent. Other outcomes pass through untouched, which keeps
    // the error the parser wrote.
    if (outcome == commandline::Outcome::Run && options->port < 0) {
        fail(error, "--port is required");
        return commandline::Outcome::Wrong;
    }
    return outcome;
}

std::string serverUsage(const std::string& program) {
    return commandline::usage(kOptions, program + " --port N [OPTION]...",
                              "The loopback stand-in of the account and game servers; SIGINT or SIGTERM stop it.");
}
