#pragma once
// Plays the Java real-time client on a recording Java bridge for a scripted peer: every send
// the game makes on "org/larchfield/saga/SFSClient" is turned into a RealtimeSend and handed
// to the peer, and the synchronous look-ups (own user id, seats, groups, user and rival
// variables, room check) answer from the peer's state. The test kit's peer and the desktop
// host's link to the local server stand on it.
#include <functional>
#include <memory>

#include "engine/services/RealtimeScript.h"
#include "engine/services/RecordingJavaBridge.h"

namespace eng {

class RealtimePeerBridge {
public:
    using SendSink = std::function<void(const RealtimeSend&)>;

    // Installs the handlers on the bridge; `state` must outlive it.
    static void install(RecordingJavaBridge& bridge, const RealtimePeerState* state, SendSink onSend);
};

}  // namespace eng
