#pragma once
// Where each extension reply of the real-time server goes, by its command name. Rows of one
// command are tried in table order; a row is taken only while its screen is registered.
#include <string>
#include <vector>

#include "Frame/DuelSlot.h"

struct RealtimeRoute {
    enum class Gets { Params, Event };
    const char* cmd;
    DuelSlot slot;
    RealtimeHandler handler;
    Gets gets;
    // Once this row delivered, the later rows of its command are not tried.
    bool endsChain;
};

class RealtimeRouteTable {
public:
    static const std::vector<RealtimeRoute>& rows();
    // The rows of one command, in order; empty for commands that go nowhere ("System.notice").
    static std::vector<RealtimeRoute> routesFor(const std::string& cmd);
};
