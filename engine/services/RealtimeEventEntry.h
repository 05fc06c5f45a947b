#pragma once
// The system's real-time entry point: the Java real-time client delivers every event as a
// type and a JSON object text. The JNI entry and the tests' stand-in both come through here;
// the real-time listener registers the sink that turns the texts into events.
#include <functional>
#include <string>

namespace eng {

class RealtimeEventEntry {
public:
    using Sink = std::function<void(const std::string& type, const std::string& jsonText)>;

    static void setSink(Sink sink);
    // Hands one event to the sink on the calling (main) thread; false when none is set.
    static bool deliver(const std::string& type, const std::string& jsonText);
};

}  // namespace eng
