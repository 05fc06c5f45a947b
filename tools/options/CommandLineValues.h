#pragma once
// What the desktop programs' command lines share: one table of options a program (flag, whether
// it takes a value, its help, how it is stored and checked), read by one parser and one help
// printer; numbers read strictly (a value that is not wholly a number is an error, not a zero).
#include <cstring>
#include <string>

namespace commandline {

enum class Outcome { Run, Help, Wrong };

template <class Options>
struct Option {
    const char* flag;
    bool takesValue;
    // "VALUE  what it does" for an option with a value, "what it does" for a switch.
    const char* help;
    // Stores the option; false (with the reason in error) when its value is not acceptable.
    bool (*store)(const char* value, Options* options, std::string* error);
};

bool asksForHelp(const char* argument);

// The whole text as a whole number in [low, high].
bool readInteger(const char* text, long low, long high, long* value);

// A number of seconds, 0 or more; on failure error names the option.
bool readSeconds(const char* flag, const char* text, double* seconds, std::string* error);

bool isFolder(const std::string& path);

// Sets the error and returns false, for one-line checks.
bool fail(std::string* error, const std::string& why);

// What a program does with a command line that is not to be run: prints the help (status 0)
// or the error with a hint (status 2). -1 for a command line to run.
int answerWithoutRunning(Outcome outcome, const std::string& program, const std::string& usage,
                         const std::string& error);

// "  --flag VALUE  what it does\n", the words in a column.
std::string helpLine(const std::string& flag, const std::string& help);

template <class Options, std::size_t N>
Outcome parse(const Option<Options> (&table)[N], int argc, const char* const* argv, Options* options,
              std::string* error) {
    for (int i = 1; i < argc; ++i) {
        if (asksForHelp(argv[i])) return Outcome::Help;
        const Option<Options>* option = nullptr;
        for (const Option<Options>& row : table)
            if (!std::strcmp(row.flag, argv[i])) option = &row;
        if (!option) {
            fail(error, std::string("unknown option ") + argv[i]);
            return Outcome::Wrong;
        }
        const char* value = nullptr;
        if (option->takesValue) {
            if (i + 1 >= argc) {
                fail(error, std::string(option->flag) + " needs a value");
                return Outcome::Wrong;
            }
            value = argv[++i];
        }
        if (!option->store(value, options, error)) return Outcome::Wrong;
    }
    return Outcome::Run;
}

template <class Options, std::size_t N>
std::string usage(const Option<Options> (&table)[N], const std::string& synopsis, const std::string& about) {
    std::string text = "usage: " + synopsis + "\n" + about + "\n\n";
    for (const Option<Options>& row : table) text += helpLine(row.flag, row.help);
    return text + helpLine("--help", "show this help and exit");
}

}  // namespace commandline
