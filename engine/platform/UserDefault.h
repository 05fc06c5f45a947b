#pragma once
// The user-default store: small settings by key, persisted as "UserDefault.xml" in the writable
// folder. Values live in memory until flush() writes the file; the file is read on first access.
#include <string>

#include "engine/platform/StringStoreFile.h"

namespace eng {

class UserDefault {
public:
    static UserDefault& instance();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    // Stored as "true"/"false"; "1" and "0" read too.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    bool hasKey(const std::string& key) { return file_.has(key); }

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void removeValueForKey(const std::string& key) { file_.remove(key); }

    bool flush() { return file_.flush(); }
    std::string filePath() const { return file_.path(); }

    // Drops unflushed values and reads the file again, as a new process would.
    void reloadForTests() { file_.unload(); }
    // Forgets the values; the next access reads the file of the current writable folder.
    void reset() { file_.unload(); }

private:
    UserDefault() : file_("UserDefault.xml", 0644) {}
    StringStoreFile file_;
};

}  // namespace eng
