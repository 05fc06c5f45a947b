/*
 * Checks command line values strictly and turns the outcome of a parse into output and an exit
 * status. The parse template asks asksForHelp about an argument before looking it up, and reports
 * through fail, which sets the error and returns false in one expression. The readers write their
 * result only on success, so a default already stored survives a bad value.
 */
#include "CommandLineValues.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace commandline {

bool asksForHelp(const char* argument) { return !std::strcmp(argument, "--help") || !std::strcmp(argument, "-h"); }

// errno is cleared first because strtol reports overflow through it and leaves it alone on
// success. A rest after the digits, as in "12x", is refused.
bool readInteger(const char* text, long low, long high, long* value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || read < low || read > high) return false;
    *value = read;
    return true;
}

bool readSeconds(const char* flag, const char* text, double* seconds, std::string* error) {
    char* end = nullptr;
    const double read = *text ? std::strtod(text, &end) : -1;
    if (!end || *end != '\0' || !std::isfinite(read) || read < 0)
        return fail(error, std::string(flag) + ": not a number of seconds (0 or more): " + text);
    *seconds = read;
    return true;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int answerWithoutRunning(Outcome outcome, const std::string& program, const std::string& usage,
                         const std::string& error) {
    if (outcome == Outcome::Help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (outcome == Outcome::Wrong) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        const std::string name = program.substr(program.rfind('/') + 1);
        std::fprintf(stderr, "%s: %s (see %s --help)\n", name.c_str(), error.c_str(), program.c_str());
        return 2;
    }
    return -1;
}

bool fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

std::string helpLine(const std::string& flag, const std::string& help) {
    const std::size_t split = help.find("  ");
    const std::string left = split == std::string::npos ? flag : flag + " " + help.substr(0, split);
    const std::string words = split == std::string::npos ? help : help.substr(split + 2);
    constexpr std::size_t kColumn = 30;
    // A left part of 26 characters still fits, with a gap of 2; at 27 the words move to the next
    // line.
    const std::string gap = left.size() + 4 <= kColumn ? std::string(kColumn - 2 - left.size(), ' ')
                                                       : "\n" + std::string(kColumn, ' ');
    return "  " + left + gap + words + "\n";
}

}  // namespace commandline
