// saga-server: the local stand-in of the account and game servers.
//
//   saga-server --port N [--fixtures DIR] [--scenario NAME] [--packages DIR] [--port-file FILE]
//
// Binds 127.0.0.1 on port N (0: any free port, written to FILE when given) and prints one line
// per request: "request <tag> <server> fields=<keys> fixture=<file>", "download <package>",
// "missing ..." or "refused ...". SIGINT or SIGTERM stop it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "StandInServer.h"

namespace {
struct ServerOptions {
    int port = -1;
    std::string portFile;
    StandInServer::Options stand;
};

bool parseOptions(int argc, char** argv, ServerOptions* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* flag = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(flag, "--port")) options->port = std::atoi(value);
        else if (!std::strcmp(flag, "--fixtures")) options->stand.fixtures = value;
        else if (!std::strcmp(flag, "--scenario")) options->stand.scenario = value;
        else if (!std::strcmp(flag, "--packages")) options->stand.packages = value;
        else if (!std::strcmp(flag, "--port-file")) options->portFile = value;
        else return false;
    }
    return argc % 2 == 1 && options->port >= 0 && options->port <= 65535;
}
}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    options.stand.fixtures = SAGA_DEFAULT_FIXTURES;
    options.stand.packages = SAGA_DEFAULT_PACKAGES;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: %s --port N [--fixtures DIR] [--scenario NAME] [--packages DIR] [--port-file FILE]\n",
                     argv[0]);
        return 2;
    }
    // The stop signals are taken by one waiting thread, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    StandInServer server(options.stand);
    const int port = server.bind(options.port);
    if (port < 0) {
        std::fprintf(stderr, "saga-server: cannot bind 127.0.0.1:%d\n", options.port);
        return 1;
    }
    if (!options.portFile.empty()) {
        std::ofstream(options.portFile) << port << "\n";
    }
    std::printf("listening 127.0.0.1:%d fixtures=%s scenario=%s\n", port, options.stand.fixtures.c_str(),
                options.stand.scenario.empty() ? "-" : options.stand.scenario.c_str());
    std::fflush(stdout);

    std::thread waiter([&server, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool served = server.run();
    if (!served) {
        // Not stopped by a signal: wake the waiter so it can end.
        kill(getpid(), SIGTERM);
    }
    waiter.join();
    std::printf("stopped\n");
    return served ? 0 : 1;
}
