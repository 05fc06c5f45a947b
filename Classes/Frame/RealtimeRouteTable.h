#pragma once
// Where each extension reply of the real-time server goes, by its command name. Rows of one
// command are tried in table order; a row is taken only while its screen is registered. Each
// row carries its step (VIA, or LATER while its screen is not in the build), like the route
// table of the HTTP replies.
#include <string>
#include <vector>

#include "Frame/RouteStep.h"

struct ScreenRegistry;

struct RealtimeRoute {
    enum class Gets { Params, Event };
    const char* cmd;
    RouteStep step;
    Gets gets;
    // Once this row delivered, the later rows of its command are not tried.
    bool endsChain;
};

class RealtimeRouteTable {
public:
    // The rows, their steps reading the slots of `s`.
    static std::vector<RealtimeRoute> rows(const ScreenRegistry& s);
    // The duel screen's step that takes each stored round.
    static RouteStep battleData(const ScreenRegistry& s);
    // The rows of one command, in order; empty for commands that go nowhere ("System.notice").
    static std::vector<RealtimeRoute> routesFor(const std::vector<RealtimeRoute>& rows, const std::string& cmd);
};
