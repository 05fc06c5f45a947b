#pragma once
// The engine's log. Outside text always goes through a fixed format ("%s"), never as the format.
#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the values of secret keys (password, newPassword, key, token, sign, receipt, cookies,
// in form bodies "k=v&..", JSON "k":"v" and header "k: v" shapes) by "***" before anything is logged.
std::string maskSecrets(const std::string& text);

// Tests and tools may capture the log lines; an empty sink restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
