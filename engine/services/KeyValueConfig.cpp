/*
 * Parses "key = value" lines into a sorted map of strings and converts them when they are read.
 * Nothing is validated while parsing: lines without '=' are skipped, and each typed getter
 * interprets the stored text on every call. Later set calls overwrite parsed entries.
 */
#include "engine/services/KeyValueConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {
namespace {
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
}  // namespace

KeyValueConfig KeyValueConfig::fromText(const std::string& text) {
    KeyValueConfig config;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string item = trim(line);
        // Only a leading '#' marks a comment; one further along stays part of the value.
        if (item.empty() || item[0] == '#') continue;
        const auto equals = item.find('=');
        if (equals == std::string::npos) continue;
        // Splitting at the first '=' keeps later ones: "a = b=c" stores "b=c" under "a". A
        // repeated key keeps its last value.
        config.values_[trim(item.substr(0, equals))] = trim(item.substr(equals + 1));
    }
    return config;
}

bool KeyValueConfig::fromFile(const std::string& path, KeyValueConfig* out) {
    std::ifstream file(path);
    // The output is left unchanged when the file does not open.
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    *out = fromText(text.str());
    return true;
}

std::string KeyValueConfig::get(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

int KeyValueConfig::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    // A key with an empty value counts as unset here and in getBool, whereas get returns the empty
    // text.
    if (found == values_.end() || found->second.empty()) return fallback;
    // Reads leading digits only: "12px" gives 12, and "abc" gives 0 rather than the fallback.
    return std::atoi(found->second.c_str());
}

bool KeyValueConfig::getBool(const std::string& key, bool fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end() || found->second.empty()) return fallback;
    const std::string& v = found->second;
    // Everything but these four exact spellings is true.
    return !(v == "0" || v == "false" || v == "no" || v == "off");
}

std::vector<std::string> KeyValueConfig::getList(const std::string& key) const {
    std::vector<std::string> items;
    std::istringstream parts(get(key));
    std::string part;
    while (std::getline(parts, part, ',')) {
        part = trim(part);
        if (!part.empty()) items.push_back(part);
    }
    return items;
}

std::vector<std::string> KeyValueConfig::keysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    // Results come in key order, and a key equal to the prefix yields an empty string.
    for (const auto& entry : values_)
        if (entry.first.compare(0, prefix.size(), prefix) == 0) keys.push_back(entry.first.substr(prefix.size()));
    return keys;
}

}  // namespace eng
