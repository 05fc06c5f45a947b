#pragma once
// The scripted replies of the server stand-in: one file per request tag, "<tag>.json", holding
// the reply body as the game server would send it. A scenario folder ("<fixtures>/<scenario>/")
// overrides single tags; everything else comes from the shared folder. "@PORT@" in a reply is
// replaced by the stand-in's own port, so a server list can point back at it, and
// "@REALTIME_PORT@" by its real-time port (0 without one). A scenario may
// script a tag's replies one by one: "<tag>.<n>.json" answers its n-th request (counted from
// 1), the plain file every request without a numbered one; where no plain file exists, in the
// scenario or the shared folder, the last numbered reply answers every later request.
#include <map>
#include <mutex>
#include <string>

class FixtureStore {
public:
    FixtureStore(std::string folder, std::string scenario, int port, int realtimePort = 0);

    // False when no fixture exists for the tag (or the tag is not a plain file name).
    bool replyFor(const std::string& tag, std::string* body, std::string* source) const;

    // A tag names a file directly: letters, digits, "!", "_", "-" and "." only, no "..".
    static bool isPlainTag(const std::string& tag);

private:
    bool readFixture(const std::string& path, std::string* body) const;

    std::string folder_;
    std::string scenario_;
    std::string port_;
    std::string realtimePort_;
    mutable std::mutex countMutex_;
    mutable std::map<std::string, int> requestCounts_;
};
