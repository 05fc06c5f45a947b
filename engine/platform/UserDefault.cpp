/*
 * Adds typed access on top of a StringStoreFile, which holds nothing but text. Setters format a
 * value as text and getters parse it back, so the type is not stored and a key can be read as
 * another type than it was written.
 */
#include "engine/platform/UserDefault.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
// Enough digits that a float or double reads back to the same value.
std::string exactText(double value, int digits) {
    char buffer[64];
    // Nine significant digits identify a float and 17 a double: 0.1f is written as "0.100000001"
    // and parses back to the same float.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}
}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return file_.get(key, defaultValue);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* value = file_.find(key);
    // The default applies only to an absent key. Text that starts with a number gives that number,
    // so "12abc" reads as 12, and text without one reads as 0. The float and double getters behave
    // alike.
    return value ? std::atoi(value->c_str()) : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* value = file_.find(key);
    if (!value) return defaultValue;
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    // Unlike the numeric getters, text that is not recognised gives the default; the comparison is
    // case-sensitive, so "TRUE" ends up here.
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* value = file_.find(key);
    return value ? std::strtof(value->c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* value = file_.find(key);
    return value ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { file_.set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { file_.set(key, std::to_string(value)); }
void UserDefault::setBoolForKey(const std::string& key, bool value) { file_.set(key, value ? "true" : "false"); }
void UserDefault::setFloatForKey(const std::string& key, float value) { file_.set(key, exactText(value, 9)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { file_.set(key, exactText(value, 17)); }

}  // namespace eng
