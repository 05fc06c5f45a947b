#pragma once
// Receiver of the real-time server's events, as the bridge to the Java client delivers them.
namespace eng {
class Dictionary;
}

class IMySFSListener {
public:
    virtual ~IMySFSListener() = default;
    // A RealtimeEvent: {"type": string, "param": dictionary}.
    virtual void onSFSResponse(eng::Dictionary* event) = 0;
};
