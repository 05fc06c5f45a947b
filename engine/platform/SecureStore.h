#pragma once
// The protected store for secrets (the account password and the like): its own file
// "SecureStore.plist" in the writable folder, readable by the owner only (mode 0600), never
// mixed into the user-default file. Values live in memory until flush() writes the file.
#include <string>

#include "engine/platform/StringStoreFile.h"

namespace eng {

class SecureStore {
public:
    static SecureStore& instance();

    std::string getString(const std::string& key, const std::string& defaultValue = "") {
        return file_.get(key, defaultValue);
    }
    void setString(const std::string& key, const std::string& value) { file_.set(key, value); }
    void remove(const std::string& key) { file_.remove(key); }
    bool hasKey(const std::string& key) { return file_.has(key); }

    bool flush() { return file_.flush(); }
    std::string filePath() const { return file_.path(); }

    void reloadForTests() { file_.unload(); }
    void reset() { file_.unload(); }

private:
    SecureStore() : file_("SecureStore.plist", 0600) {}
    StringStoreFile file_;
};

}  // namespace eng
