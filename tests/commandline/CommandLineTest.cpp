// The desktop programs' command lines, as the programs read them: each option stored, bad values
// refused with a reason that names the option, and a help text that describes every option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"
#include "ServerOptions.h"

namespace {

using commandline::Outcome;

// Puts the program name at index 0, as `main` receives it, so {"--seconds", "0"} becomes three
// entries. The pointers are borrowed, so the strings must outlive the vector, and no null pointer
// follows the last entry; callers pass the size as the count.
std::vector<const char*> argvOf(const char* program, const std::vector<const char*>& arguments) {
    std::vector<const char*> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

// One row of a table: the arguments without the program name, and what parsing them must return.
struct Case {
    std::vector<const char*> arguments;
    Outcome outcome;
    const char* errorHas;  // a part of the error for Wrong
};

// First a table checks outcomes and reasons, then one full command line checks that the values
// land in their fields.
TEST(HostCommandLine, ReadsEveryOptionAndRefusesBadValues) {
    // The rows mark the borders: 0 seconds is accepted and -1 refused, "3x" fails although it
    // starts with a number, and a resources folder has to exist. Help wins even after another
    // valid option. Script and window are each valid but refused together.
    const Case cases[] = {
        {{}, Outcome::Run, ""},
        {{"--fast", "--dump", "--log-replies", "--seconds", "2.5", "--resources", "."}, Outcome::Run, ""},
        {{"--seconds", "0"}, Outcome::Run, ""},
        {{"--help"}, Outcome::Help, ""},
        {{"--fast", "-h"}, Outcome::Help, ""},
        {{"--seconds", "abc"}, Outcome::Wrong, "--seconds"},
        {{"--seconds", "-1"}, Outcome::Wrong, "--seconds"},
        {{"--seconds", "3x"}, Outcome::Wrong, "--seconds"},
        {{"--seconds", ""}, Outcome::Wrong, "--seconds"},
        {{"--seconds"}, Outcome::Wrong, "needs a value"},
        {{"--resources", "/no/such/folder"}, Outcome::Wrong, "--resources"},
        {{"--script", "steps.txt", "--window"}, Outcome::Wrong, "exclude"},
        {{"--colour"}, Outcome::Wrong, "unknown option --colour"},
    };
    for (const Case& c : cases) {
        // Fresh options and a fresh error for each row, so nothing stored by one row can help or
        // hide the next.
        HostOptions options;
        std::string error;
        const std::vector<const char*> argv = argvOf("saga-host", c.arguments);
        EXPECT_EQ(parseHostOptions(static_cast<int>(argv.size()), argv.data(), &options, &error), c.outcome)
            << (c.arguments.empty() ? "(none)" : c.arguments.front());
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
    HostOptions options;
    std::string error;
    const std::vector<const char*> argv =
        argvOf("saga-host", {"--seconds", "2.5", "--writable", "w/", "--screenshots", "shots", "--dump"});
    // Stops the test on failure, since the fields below mean nothing after a refused command line.
    ASSERT_EQ(parseHostOptions(static_cast<int>(argv.size()), argv.data(), &options, &error), Outcome::Run);
    EXPECT_DOUBLE_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.writable, "w/");
    EXPECT_EQ(options.screenshots, "shots");
    EXPECT_TRUE(options.dump);
    // An option that was not given stays off, even when others are on.
    EXPECT_FALSE(options.window);
}

TEST(ServerCommandLine, ReadsEveryOptionAndRefusesBadValues) {
    // Ports run from 0 to 65535, so 65536 is the first refused. The port is required, yet help
    // works without it. The unknown option follows a valid port, so the missing port cannot be the
    // reason given.
    const Case cases[] = {
        {{"--port", "0"}, Outcome::Run, ""},
        {{"--port", "65535", "--realtime-port", "0", "--fixtures", "."}, Outcome::Run, ""},
        {{"--help"}, Outcome::Help, ""},
        {{}, Outcome::Wrong, "--port is required"},
        {{"--port", "abc"}, Outcome::Wrong, "--port: not a port"},
        {{"--port", "8080x"}, Outcome::Wrong, "--port"},
        {{"--port", "65536"}, Outcome::Wrong, "--port"},
        {{"--port", "-1"}, Outcome::Wrong, "--port"},
        {{"--port", "0", "--realtime-port", "x"}, Outcome::Wrong, "--realtime-port"},
        {{"--port"}, Outcome::Wrong, "needs a value"},
        {{"--port", "0", "--verbose", "1"}, Outcome::Wrong, "unknown option --verbose"},
    };
    for (const Case& c : cases) {
        ServerOptions options;
        std::string error;
        const std::vector<const char*> argv = argvOf("saga-server", c.arguments);
        EXPECT_EQ(parseServerOptions(static_cast<int>(argv.size()), argv.data(), &options, &error), c.outcome)
            << (c.arguments.empty() ? "(none)" : c.arguments.front());
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
    ServerOptions options;
    std::string error;
    const std::vector<const char*> argv = argvOf("saga-server", {"--port", "4100", "--scenario", "arena"});
    ASSERT_EQ(parseServerOptions(static_cast<int>(argv.size()), argv.data(), &options, &error), Outcome::Run);
    EXPECT_EQ(options.port, 4100);
    EXPECT_EQ(options.scenario, "arena");
}

// A new option needs its flag added to these lists by hand; the line length check further down
// finds its lines by itself.
TEST(CommandLineHelp, DescribesEveryOption) {
    const std::string host = hostUsage("saga-host");
    // The two spaces put in front tie the flag to its own indented line. A mention inside another
    // option's description, after a single space, does not count.
    for (const char* flag : {"--resources DIR", "--writable DIR", "--stand-ins FILE", "--seconds S", "--script FILE",
                             "--window", "--fast", "--screenshot PNG", "--screenshots DIR", "--log-replies", "--dump",
                             "--help"})
        EXPECT_NE(host.find(std::string("  ") + flag), std::string::npos) << flag;
    const std::string server = serverUsage("saga-server");
    for (const char* flag : {"--port N", "--port-file FILE", "--fixtures DIR", "--scenario NAME", "--packages DIR",
                             "--realtime-script FILE", "--realtime-port N", "--realtime-port-file FILE", "--help"})
        EXPECT_NE(server.find(std::string("  ") + flag), std::string::npos) << flag;
    // Every option line says what it does, not only its name.
    for (const std::string& text : {host, server}) {
        // Looks for a line break followed by the indent, so the first line of the text is never
        // taken for an option.
        std::size_t start = text.find("\n  ");
        while (start != std::string::npos) {
            // If the last line has no line break, `end` is `npos`; the length computed from it is
            // then far too large, and `substr` cuts it at the end of the text.
            const std::size_t end = text.find('\n', start + 1);
            // Skips the line break itself: with start 10 and end 60 the line is the 49 characters
            // from 11 to 59.
            const std::string line = text.substr(start + 1, end - start - 1);
            // A bare flag stays below the limit: the longest server flag, "--realtime-port-file
            // FILE", makes 27 characters with its indent.
            EXPECT_GT(line.size(), 32u) << line;
            start = text.find("\n  ", start + 1);
        }
    }
}

}  // namespace
