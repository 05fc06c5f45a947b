#pragma once
// What one second of the global tick does to the player's clocks and vigour, and which timed
// requests it asks for. Pure arithmetic on a copy of the state; the listener applies the
// outcome (requests, god farewell, HUD refresh).
#include <cstdint>

#include "Frame/ServerClock.h"

struct TickState {
    std::int64_t serverTime = 0;    // UTC+8 seconds
    std::int64_t nextBeatTime = 0;  // seconds
    std::int64_t godSeconds = -1;   // -1: no timer
    int god = 0;                    // attached GodId, 0 none
    int vigour = 0;
    int vigourCap = 0;
    int vigourPeriod = 15;          // minutes per point
    int sceneCode = 0;
    int mallTime = 300;             // seconds to the periodic news request
};

struct TickOutcome {
    ServerClock::TimeOfDay time;
    bool godLeaves = false;          // the timed god's seconds ran out this tick
    bool sendUserInfo = false;       // midnight
    bool sendNewInfoAtEight = false; // 08:00
    bool vigourAdded = false;
    bool sendPeriodicNewInfo = false;
    bool refreshCountdown = false;   // vigour still below its cap
};

class GlobalTickRules {
public:
    static constexpr int kDefaultPeriod = 15;
    static constexpr int kMallInterval = 300;
    // While on the login road (story, role creation, login after logout) nothing is sent.

    static TickOutcome step(TickState& state);

private:
    static bool addsVigourAt(const TickState& state, const ServerClock::TimeOfDay& time);
};
