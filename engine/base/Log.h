#pragma once
// The engine's log. Outside text always goes through a fixed format ("%s"), never as the format.
#include <functional>
#include <string>

namespace eng {

// Info: what happened, a line each. Detail: whole request and reply texts, costly to build,
// so callers make them only when a sink takes them (logTakes).
enum class LogLevel { Info = 0, Detail = 1 };

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Whether the sink in place (or stderr) takes lines of that level.
bool logTakes(LogLevel level);
// Logs `prefix` followed by `text` with its secrets masked; masks nothing when no sink takes
// the level.
void logMasked(LogLevel level, const char* prefix, const std::string& text);

// Replaces the values of secret keys (password, newPassword, key, token, sign, receipt, cookies,
// in form bodies "k=v&..", JSON "k":"v" and header "k: v" shapes) by "***" before anything is logged.
std::string maskSecrets(const std::string& text);

// The level a sink takes when none is given, and stderr's at start: Info, or Detail when the
// environment sets SAGA_LOG_REPLIES (to anything but 0), which opts a test run into whole
// requests and replies.
LogLevel defaultLogLevel();
// The level stderr takes while no sink is set (the host's --log-replies sets Detail).
void setStderrLogLevel(LogLevel upTo);

// Tests and tools may capture the log lines, up to the default level or the level given; an
// empty sink restores stderr at its own level (with a level given, at that level).
void setLogSink(std::function<void(const std::string&)> sink);
void setLogSink(std::function<void(const std::string&)> sink, LogLevel upTo);

}  // namespace eng
