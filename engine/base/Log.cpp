#include "engine/base/Log.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {
std::mutex& sinkMutex() { static std::mutex m; return m; }
std::function<void(const std::string&)>& sink() { static std::function<void(const std::string&)> s; return s; }

const std::vector<std::string>& secretKeys() {
    static const std::vector<std::string> keys = {"password", "newpassword", "oldpassword", "key",
                                                  "token", "sign", "receipt", "cookies", "cookie",
                                                  "secret", "privatekey"};
    return keys;
}

bool isSecretKey(std::string key) {
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& k : secretKeys())
        if (key == k) return true;
    return false;
}

bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

void log(const char* format, ...) {
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    if (needed >= 0 && static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else if (needed >= 0) {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(copy);
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) sink()(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(std::function<void(const std::string&)> s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
}

std::string maskSecrets(const std::string& text) {
    // Walk the text, find key tokens followed by a separator (=, :, ":"), mask the value.
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!isKeyChar(text[i]) || (i > 0 && isKeyChar(text[i - 1]))) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isKeyChar(text[end])) ++end;
        const std::string key = text.substr(i, end - i);
        out.append(text, i, end - i);
        i = end;
        if (!isSecretKey(key)) continue;
        // Separator: optional closing quote, spaces, '=' or ':', spaces, optional opening quote.
        size_t j = i;
        bool quotedKey = j < text.size() && text[j] == '"';
        if (quotedKey) ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j >= text.size() || (text[j] != '=' && text[j] != ':')) continue;
        ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        const bool quotedValue = j < text.size() && text[j] == '"';
        if (quotedValue) ++j;
        out.append(text, i, j - i);
        size_t v = j;
        if (quotedValue) {
            while (v < text.size() && text[v] != '"') {
                if (text[v] == '\\' && v + 1 < text.size()) ++v;
                ++v;
            }
        } else {
            while (v < text.size() && text[v] != '&' && text[v] != ',' && text[v] != ';' &&
                   text[v] != '\n' && text[v] != '\r' && text[v] != '}' && text[v] != ' ')
                ++v;
        }
        if (v > j) out += "***";
        i = v;
    }
    return out;
}

}  // namespace eng
