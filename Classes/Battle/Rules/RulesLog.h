#pragma once
// Where the rules write their log lines. The rules know no engine: the edge connects a sink
// that forwards to the game's log; without one nothing is formatted at all, so a battle fought
// in a benchmark or a test pays nothing for its log.
#include <string>

namespace battle {

class RulesLog {
public:
    virtual ~RulesLog() = default;
    virtual void line(const std::string& text) = 0;
};

}  // namespace battle

namespace battle {

// Formats and writes one line when a sink is connected; does nothing at all otherwise.
void writeLog(RulesLog* sink, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace battle
