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

// Formats and writes one line to a sink.
void writeLogLine(RulesLog& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes one line when a sink is connected; does nothing at all otherwise.
template <typename... Args>
inline void writeLog(RulesLog* sink, const char* format, Args... args) {
    if (sink) writeLogLine(*sink, format, args...);
}

}  // namespace battle
