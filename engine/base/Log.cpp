/*
 * Formats each message into a string and passes it, under one mutex, to the installed sink or to
 * stderr when there is none. A level is tested before any formatting or masking, against an atomic
 * that mirrors whichever output is in place, so a refused line costs one load. The setters change
 * the sink and both levels under the same mutex that emit holds. maskSecrets works apart from this
 * state, on its argument alone.
 */
#include "engine/base/Log.h"

#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace eng {
namespace {
// Statics inside functions are built on first use, so a log call from another file's static
// initialiser finds them ready.
std::mutex& sinkMutex() { static std::mutex m; return m; }
std::function<void(const std::string&)>& sink() { static std::function<void(const std::string&)> s; return s; }
std::atomic<int>& stderrUpTo() {
    static std::atomic<int> level{static_cast<int>(defaultLogLevel())};
    return level;
}
// The level of the sink in place, or stderr's; read without the lock on every call of logTakes.
std::atomic<int>& takenUpTo() {
    static std::atomic<int> level{stderrUpTo().load()};
    return level;
}

struct SecretKey {
    const char* name;
    std::size_t length;
};
// Each length must equal that of its name, since it is compared first and then bounds the
// comparison. Case is ignored, so newPassword matches the second entry.
constexpr SecretKey kSecretKeys[] = {
    {"password", 8}, {"newpassword", 11}, {"oldpassword", 11}, {"key", 3},       {"token", 5}, {"sign", 4},
    {"receipt", 7},  {"cookies", 7},      {"cookie", 6},       {"secret", 6}, {"privatekey", 10}};

// Only a whole word matches: "monkey" has six characters and is not taken for "key".
bool isSecretKey(const char* key, std::size_t length) {
    for (const auto& k : kSecretKeys)
        if (k.length == length && ::strncasecmp(key, k.name, length) == 0) return true;
    return false;
}

// The cast matters because isalnum is undefined for negative values, which bytes of UTF-8 text can
// be where char is signed.
bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A quote ends the value too: an unquoted value may stand inside a quoted text
// ("package": "Sign=WXPay"), whose closing quote is not part of it.
bool endsUnquotedValue(char c) {
    return c == '&' || c == ',' || c == ';' || c == '\n' || c == '\r' || c == '}' || c == ' ' || c == '"';
}

void emit(std::string line) {
    // The lock is held while the sink runs, which keeps lines whole and in order. A sink must
    // therefore not log or replace the sink itself, as the mutex is not recursive.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) sink()(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

std::string format(const char* format, va_list args) {
    char stackBuffer[1024];
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand.
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    std::string line;
    // The count leaves out the terminating zero: 1023 characters still fit the buffer, 1024 take
    // the second pass. A negative count, a formatting error, gives an empty line.
    if (needed >= 0 && static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else if (needed >= 0) {
        // One byte more for the zero that vsnprintf writes, cut off again afterwards.
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(copy);
    return line;
}
}  // namespace

void log(const char* formatText, ...) {
    va_list args;
    va_start(args, formatText);
    std::string line = format(formatText, args);
    va_end(args);
    emit(std::move(line));
}

void logAt(LogLevel level, const char* formatText, ...) {
    if (!logTakes(level)) return;
    va_list args;
    va_start(args, formatText);
    std::string line = format(formatText, args);
    va_end(args);
    emit(std::move(line));
}

bool logTakes(LogLevel level) { return static_cast<int>(level) <= takenUpTo().load(std::memory_order_relaxed); }

void logMasked(LogLevel level, const char* prefix, const std::string& text) {
    // Tested first because masking copies the whole text. The prefix is logged as given, unmasked.
    if (!logTakes(level)) return;
    emit(prefix + maskSecrets(text));
}

LogLevel defaultLogLevel() {
    const char* replies = std::getenv("SAGA_LOG_REPLIES");
    // Unset, empty and exactly "0" give Info.
    return replies && *replies && std::strcmp(replies, "0") != 0 ? LogLevel::Detail : LogLevel::Info;
}

void setStderrLogLevel(LogLevel upTo) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    stderrUpTo() = static_cast<int>(upTo);
    // With a sink installed the new level is only remembered, and applies once the sink is
    // removed.
    if (!sink()) takenUpTo() = static_cast<int>(upTo);
}

void setLogSink(std::function<void(const std::string&)> s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
    // Tests the sink just stored, so an empty function brings back the level remembered for
    // stderr.
    takenUpTo() = sink() ? static_cast<int>(defaultLogLevel()) : stderrUpTo().load();
}

void setLogSink(std::function<void(const std::string&)> s, LogLevel upTo) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
    if (!sink()) stderrUpTo() = static_cast<int>(upTo);
    takenUpTo() = static_cast<int>(upTo);
}

// For example, token=abc&x=1 has its key at 0 to 5 and its value at 6 to 9. The walk appends
// "token=", then "***", and the final append adds "&x=1".
std::string maskSecrets(const std::string& text) {
    // One walk over the text: spans without a secret key are copied whole; after a secret key
    // and its separator (=, :, ":") the value becomes "***".
    std::string out;
    out.reserve(text.size());
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t copied = 0;  // text before this offset is in `out`
    std::size_t i = 0;
    while (i < size) {
        if (!isKeyChar(data[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < size && isKeyChar(data[end])) ++end;
        const bool secret = isSecretKey(data + i, end - i);
        // Moves past the word before any test, so each way round the loop makes progress.
        i = end;
        if (!secret) continue;
        // Separator: optional closing quote, blanks, '=' or ':', blanks, optional opening quote.
        // Printed JSON puts a tab after the colon.
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        std::size_t j = i;
        if (j < size && data[j] == '"') ++j;
        while (j < size && blank(data[j])) ++j;
        // A secret word without a separator is ordinary text. The scan goes on right behind the
        // word, and nothing needs undoing because copied has not moved.
        if (j >= size || (data[j] != '=' && data[j] != ':')) continue;
        ++j;
        while (j < size && blank(data[j])) ++j;
        const bool quotedValue = j < size && data[j] == '"';
        if (quotedValue) ++j;
        std::size_t v = j;
        if (quotedValue) {
            while (v < size && data[v] != '"') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the value early and leave its tail in the log.
                if (data[v] == '\\' && v + 1 < size) ++v;
                ++v;
            }
        } else {
            while (v < size && !endsUnquotedValue(data[v])) ++v;
        }
        // An empty value stays as it is, without stars.
        if (v > j) {
            out.append(data + copied, j - copied);
            out += "***";
            copied = v;
        }
        // Resumes behind the value, so words inside a secret are not examined as keys.
        i = v;
    }
    out.append(data + copied, size - copied);
    return out;
}

}  // namespace eng
