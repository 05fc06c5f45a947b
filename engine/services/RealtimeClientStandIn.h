#pragma once
// Stand-in for the Java real-time client: the static calls the system makes on
// "org/larchfield/saga/SFSClient" are recorded by a recording Java bridge, look-ups answer
// scripted values, and events are injected into the real-time entry point as the Java client
// would deliver them.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RecordingJavaBridge.h"

namespace eng {

class RealtimeClientStandIn {
public:
    static constexpr const char* kClassName = "org/larchfield/saga/SFSClient";

    explicit RealtimeClientStandIn(std::shared_ptr<RecordingJavaBridge> bridge) : bridge_(std::move(bridge)) {}

    // Calls into the client, in order, optionally of one method only.
    std::vector<JavaCall> calls(const std::string& method = "") const { return bridge_->callsTo(kClassName, method); }
    // The text arguments of the last call of a method ("" when it was never called).
    std::string lastTextArgument(const std::string& method, std::size_t index) const;
    void clearCalls() { bridge_->clearCalls(); }

    // Makes a method look absent, as in a client build that lacks it.
    void hide(const std::string& method) { bridge_->hideMethod(kClassName, method); }
    void answer(const std::string& method, JavaValue value) { bridge_->setAnswer(kClassName, method, std::move(value)); }

    // Delivers one event on the calling thread; false when no listener took the entry yet.
    bool inject(const std::string& type, const std::string& jsonText) const;

    RecordingJavaBridge& bridge() const { return *bridge_; }

private:
    std::shared_ptr<RecordingJavaBridge> bridge_;
};

}  // namespace eng
