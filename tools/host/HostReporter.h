#pragma once
// What the desktop host prints on standard output while the game runs, one line each:
//   [  12.35] scene LoginLayer                    the running scene changed (its screens)
//   [  12.40] request servers!showServers         a request was handed to the HTTP client
//   [  12.52] reply servers!showServers res=-     its reply arrived ("res", or - without one)
//   [  12.52] reply gu!shakeDice failed: ...      the transfer failed
// It also remembers which request tags had replies, for the script's checks.
#include <map>
#include <string>

#include "engine/base/Object.h"

namespace eng {
class HttpRequest;
class HttpResponse;
class Scene;
}  // namespace eng

class HostReporter {
public:
    // Prints the traffic from now on.
    void watchTraffic();
    void stopWatchingTraffic();
    // Called after every frame: prints a scene change.
    void checkScene();

    int repliesFor(const std::string& tag) const;
    // A line with the game clock in front.
    static void say(const std::string& line);
    // The class names of the scene's own children: the screens it shows.
    static std::string sceneName(const eng::Scene* scene);

private:
    // Once, when the first requests all fail: what to start so that the game has a server.
    void hintAtMissingServer(const eng::HttpRequest& request, const eng::HttpResponse& response);
    void onTraffic(const eng::HttpRequest& request, const eng::HttpResponse* response);

    eng::WeakRef<eng::Scene> shown_;
    const eng::Scene* shownAddress_ = nullptr;
    std::string shownName_;
    std::map<std::string, int> replies_;
    bool anyAnswered_ = false;  // some request reached a server
    bool hinted_ = false;
};
