#pragma once
// A small settings file of "key = value" lines ('#' starts a comment line). The desktop host
// configures the platform stand-ins with it.
#include <map>
#include <string>
#include <vector>

namespace eng {

class KeyValueConfig {
public:
    static KeyValueConfig fromText(const std::string& text);
    // False when the file cannot be read.
    static bool fromFile(const std::string& path, KeyValueConfig* out);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string get(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    // Comma-separated items, trimmed, empty ones dropped.
    std::vector<std::string> getList(const std::string& key) const;
    // Keys starting with `prefix`, with the prefix cut off.
    std::vector<std::string> keysWithPrefix(const std::string& prefix) const;
    void set(const std::string& key, const std::string& value) { values_[key] = value; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng
