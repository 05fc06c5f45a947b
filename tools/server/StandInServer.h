#pragma once
// The loopback stand-in of the account server and the game servers. A request path is
// "/<tag>" (the account server) or "/<extension>/<tag>" (a game server from the server list);
// its reply is the tag's fixture. The session-opening login sets a cookie, and every other
// game-server tag is answered with the central "res" 10 (back to login) without it, as the
// real game server recognises its players. "/downloadrs?filename=<folder>/<file>.zip" serves a
// resource package from the package folder. Each request is printed on standard output.
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class FixtureStore;

class StandInServer {
public:
    struct Options {
        std::string fixtures;  // the fixture folder
        std::string scenario;  // a subfolder whose fixtures win; may be empty
        std::string packages;  // the folder "downloadrs" serves from
        int realtimePort = 0;  // what "@REALTIME_PORT@" in a fixture becomes
    };

    explicit StandInServer(Options options);
    ~StandInServer();

    // Binds 127.0.0.1 (port 0: any free port). The bound port, or -1.
    int bind(int port);
    // Serves until stop(); false when it could not serve.
    bool run();
    void stop();

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void serveFixture(const std::string& extension, const std::string& tag, const httplib::Request& request,
                      httplib::Response& response);
    void servePackage(const httplib::Request& request, httplib::Response& response);
    bool hasSession(const httplib::Request& request);
    std::string openSession();

    Options options_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<FixtureStore> fixtures_;
    std::mutex mutex_;  // sessions and the output
    std::set<std::string> sessions_;
    unsigned long sessionCount_ = 0;
};
