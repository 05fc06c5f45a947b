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

// Tests and tools may capture the log lines up to a level; an empty sink restores stderr,
// which takes them up to the level set last for it (every level at first).
void setLogSink(std::function<void(const std::string&)> sink, LogLevel upTo = LogLevel::Detail);

}  // namespace eng
