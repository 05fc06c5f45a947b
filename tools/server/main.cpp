// saga-server: the local stand-in of the account and game servers.
//
//   saga-server --port N [--fixtures DIR] [--scenario NAME] [--packages DIR] [--port-file FILE]
//               [--realtime-script FILE] [--realtime-port N] [--realtime-port-file FILE] [--help]
//
// (ServerOptions.cpp holds the table of options with their help and checks.)
// Binds 127.0.0.1 on port N (0: any free port, written to FILE when given) and prints one line
// per request: "request <tag> <server> fields=<keys> fixture=<file>", "download <package>",
// "missing ..." or "refused ...". SIGINT or SIGTERM stop it.
// With a real-time script (--realtime-script, or tools/server/realtime/<scenario>.json when it
// exists) it also opens a loopback real-time port (RealtimePort.h; any free port unless
// --realtime-port is given, written to the file of --realtime-port-file) that plays the script
// to the desktop host's real-time link and prints one "realtime ..." line per send.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "RealtimePort.h"
#include "ServerOptions.h"
#include "StandInServer.h"

namespace {
// The scenario's own script when no other is named.
std::string realtimeScriptPath(const ServerOptions& options) {
    if (!options.realtimeScript.empty() || options.scenario.empty()) return options.realtimeScript;
    const std::string path = std::string(SAGA_DEFAULT_REALTIME) + "/" + options.scenario + ".json";
    return std::ifstream(path).good() ? path : "";
}

// The real-time port of the script, or null (with a message when the script is broken).
std::unique_ptr<RealtimePort> openRealtimePort(const ServerOptions& options, bool* failed) {
    const std::string path = realtimeScriptPath(options);
    if (path.empty()) return nullptr;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    eng::RealtimeScript script;
    std::string error;
    if (!in || !eng::RealtimeScript::parse(text.str(), &script, &error)) {
        std::fprintf(stderr, "saga-server: real-time script %s: %s\n", path.c_str(), in ? error.c_str() : "unreadable");
        *failed = true;
        return nullptr;
    }
    auto port = std::make_unique<RealtimePort>(std::move(script));
    const int bound = port->bind(options.realtimePort);
    if (bound < 0) {
        std::fprintf(stderr, "saga-server: cannot bind the real-time port 127.0.0.1:%d\n", options.realtimePort);
        *failed = true;
        return nullptr;
    }
    if (!options.realtimePortFile.empty()) std::ofstream(options.realtimePortFile) << bound << "\n";
    std::printf("realtime listening 127.0.0.1:%d script=%s\n", bound, path.c_str());
    std::fflush(stdout);
    return port;
}
}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    options.fixtures = SAGA_DEFAULT_FIXTURES;
    options.packages = SAGA_DEFAULT_PACKAGES;
    std::string error;
    const commandline::Outcome outcome = parseServerOptions(argc, argv, &options, &error);
    const int answered = commandline::answerWithoutRunning(outcome, argv[0], serverUsage(argv[0]), error);
    if (answered >= 0) return answered;
    // The stop signals are taken by one waiting thread, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The real-time port first: the fixtures may name it.
    bool realtimeFailed = false;
    std::unique_ptr<RealtimePort> realtime = openRealtimePort(options, &realtimeFailed);
    if (realtimeFailed) return 1;
    StandInServer::Options stand;
    stand.fixtures = options.fixtures;
    stand.scenario = options.scenario;
    stand.packages = options.packages;
    if (realtime) stand.realtimePort = realtime->port();
    StandInServer server(stand);
    const int port = server.bind(options.port);
    if (port < 0) {
        std::fprintf(stderr, "saga-server: cannot bind 127.0.0.1:%d\n", options.port);
        return 1;
    }
    if (!options.portFile.empty()) {
        std::ofstream(options.portFile) << port << "\n";
    }
    std::printf("listening 127.0.0.1:%d fixtures=%s scenario=%s\n", port, options.fixtures.c_str(),
                options.scenario.empty() ? "-" : options.scenario.c_str());
    std::fflush(stdout);

    std::thread realtimeThread;
    if (realtime) realtimeThread = std::thread([&realtime] { realtime->run(); });

    std::thread waiter([&server, &stopSignals, &realtime] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
        if (realtime) realtime->stop();
    });
    const bool served = server.run();
    if (!served) {
        // Not stopped by a signal: wake the waiter so it can end.
        kill(getpid(), SIGTERM);
    }
    waiter.join();
    if (realtimeThread.joinable()) realtimeThread.join();
    std::printf("stopped\n");
    return served ? 0 : 1;
}
