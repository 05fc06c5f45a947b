#pragma once
// The desktop host's real-time client: stands in for the Java client on the recording bridge
// and forwards the game's calls to the local server's real-time port (tools/server/
// RealtimePort.h). "connect" opens the link to the host and port the game asks for (a refused
// link is reported as a failed "connection" event); every later send goes out as one line.
// What the port answers arrives on a reader thread and is handed to the main loop: announced
// state is merged into the look-up answers, and each event is delivered on the main thread
// once its delay has passed on the game's clock. The link's end is reported as "disconnect".
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Object.h"
#include "engine/services/RealtimeScript.h"
#include "engine/services/RecordingJavaBridge.h"

class HostRealtimeLink {
public:
    HostRealtimeLink();
    ~HostRealtimeLink();
    HostRealtimeLink(const HostRealtimeLink&) = delete;
    HostRealtimeLink& operator=(const HostRealtimeLink&) = delete;

    // Takes the real-time client's calls on the bridge.
    void install(eng::RecordingJavaBridge& bridge);
    bool connected() const { return link_ >= 0; }
    // Sends whose answer has not arrived yet: the host's fast loop waits for them.
    int awaitingAnswers() const { return awaiting_; }
    // Events received and waiting for their delay on the game's clock.
    int pendingEvents() const { return pending_; }
    const eng::RealtimePeerState& state() const { return state_; }

private:
    void onSend(const eng::RealtimeSend& send);
    void open(const std::string& host, int port);
    void close();
    void readLines(int link, unsigned generation);
    void take(const std::string& line, unsigned generation);
    void deliverLater(const std::string& type, const std::string& param, double after);

    eng::RealtimePeerState state_;
    int link_ = -1;
    unsigned generation_ = 0;  // a reader's lines are dropped once its link was replaced
    std::thread reader_;
    int pending_ = 0;
    int awaiting_ = 0;
    unsigned nextTimer_ = 0;
    eng::RefPtr<eng::Object> timers_;
    // Cleared when the link goes, so queued work of a dead link does nothing.
    std::shared_ptr<HostRealtimeLink*> self_;
};
