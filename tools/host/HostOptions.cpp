/*
 * Reads the host's command line through one table of rows that the parser and the help text share,
 * so a row added to it shows up in both. parseHostOptions hands the table to the shared parser
 * with the caller's HostOptions, which the rows' setters fill in, and then applies the one rule
 * that no single row can check. Texts are stored as given, except that the resources folder must
 * exist and the seconds must be readable.
 */
#include "HostOptions.h"

namespace {

using commandline::fail;
using Row = commandline::Option<HostOptions>;

// The field is written only after the check, so a folder that does not exist leaves the default in
// place and the message names the flag it was given to.
bool storeFolder(const char* flag, const char* value, std::string* field, std::string* error) {
    if (!commandline::isFolder(value)) return fail(error, std::string(flag) + ": no folder " + value);
    *field = value;
    return true;
}

// A row holds the flag, whether a value follows it, its help text and its setter. A setter that
// can fail repeats the flag for its message, so both spellings must change together.
const Row kOptions[] = {
    {"--resources", true, "DIR  the game's content (default: the built sample content)",
     [](const char* v, HostOptions* o, std::string* e) { return storeFolder("--resources", v, &o->resources, e); }},
    {"--writable", true, "DIR  the app's writable folder (made when missing)",
     [](const char* v, HostOptions* o, std::string*) { o->writable = v; return true; }},
    {"--stand-ins", true, "FILE  key=value settings of the channel SDK, share kit and device stand-ins",
     [](const char* v, HostOptions* o, std::string*) { o->standIns = v; return true; }},
    {"--seconds", true, "S  without a script, run S seconds (default 0.5), then stop",
     [](const char* v, HostOptions* o, std::string* e) { return commandline::readSeconds("--seconds", v, &o->seconds, e); }},
    {"--script", true, "FILE  play this touch script; exit 0 when every step passes, 1 at the first that fails",
     [](const char* v, HostOptions* o, std::string*) { o->script = v; return true; }},
    {"--window", false, "show the game in a desktop window until it is closed (mouse = finger, Escape = back key)",
     [](const char*, HostOptions* o, std::string*) { o->window = true; return true; }},
    {"--fast", false, "run a script without pacing it to the wall clock",
     [](const char*, HostOptions* o, std::string*) { o->fast = true; return true; }},
    {"--screenshot", true, "PNG  save the screen as this picture at the end",
     [](const char* v, HostOptions* o, std::string*) { o->screenshot = v; return true; }},
    {"--screenshots", true, "DIR  the folder of a script's screenshot steps (default: the writable folder)",
     [](const char* v, HostOptions* o, std::string*) { o->screenshots = v; return true; }},
    {"--log-replies", false, "log every request's and reply's whole text, masked (as SAGA_LOG_REPLIES=1)",
     [](const char*, HostOptions* o, std::string*) { o->logReplies = true; return true; }},
    {"--dump", false, "without a script, print the scene tree at the end",
     [](const char*, HostOptions* o, std::string*) { o->dump = true; return true; }},
};

}  // namespace

commandline::Outcome parseHostOptions(int argc, const char* const* argv, HostOptions* options, std::string* error) {
    const commandline::Outcome outcome = commandline::parse(kOptions, argc, argv, options, error);
    // Checked after the whole line is read, so the order of the two flags does not matter. An
    // outcome other than Run passes through unchanged with its own message.
    if (outcome == commandline::Outcome::Run && options->window && !options->script.empty()) {
        fail(error, "--script and --window exclude each other");
        return commandline::Outcome::Wrong;
    }
    return outcome;
}

std::string hostUsage(const std::string& program) {
    return commandline::usage(kOptions, program + " [OPTION]...",
                              "Starts the game as the phone's activity does (at 640 x 960) and runs it.");
}
