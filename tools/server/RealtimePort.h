#pragma once
// The loopback real-time port of the server stand-in: plays a real-time script
// (engine/services/RealtimeScript.h) to the desktop host's real-time link. One line of JSON a
// message. The host sends each call the game made on its real-time client,
//   {"kind": "room", "cmd": "game.bReady", "room": 42, "params": {...}};
// the port answers with the script's state when a link opens, {"state": {...}}, and with the
// events of the rule each send fires (its state first), {"after": 0.5, "type": ..., "param":
// {...}}: the host waits "after" seconds on the game's clock before it delivers one. Each
// send's answer ends with {"answered": true}, so the host knows when nothing more is on its
// way (its clock must not run ahead of the port in fast mode). Every
// send is printed as "realtime <kind> <command> room=<id> fields=<keys> rule=<fired|none>".
#include <atomic>
#include <string>

#include "engine/services/RealtimeScript.h"

class RealtimePort {
public:
    explicit RealtimePort(eng::RealtimeScript script) : script_(std::move(script)) {}
    ~RealtimePort();

    // Binds 127.0.0.1 (port 0: any free port). The bound port, or -1.
    int bind(int port);
    int port() const { return port_; }
    // Serves one link after the other until stop(); runs on its own thread.
    void run();
    void stop();

private:
    void serve(int link);
    void answer(int link, const std::string& line);
    static bool writeLine(int link, const std::string& text);

    eng::RealtimeScript script_;
    int listener_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
};
