#pragma once
// A file of text values by key, kept as a property-list dictionary of strings. Shared by the
// user-default store and the protected store, which differ only in file name and mode.
#include <map>
#include <string>

namespace eng {

class StringStoreFile {
public:
    StringStoreFile(std::string fileName, unsigned mode) : fileName_(std::move(fileName)), mode_(mode) {}

    // Full path of the file in the current writable folder.
    std::string path() const;
    // Reads the file when it was not read yet (a missing or broken file gives an empty store).
    void ensureLoaded();
    bool flush() const;
    // Forgets the values; the next access reads the file again.
    void unload();

    bool has(const std::string& key);
    // Null when absent.
    const std::string* find(const std::string& key);
    // The stored text, or `fallback` when absent.
    std::string get(const std::string& key, const std::string& fallback);
    void set(const std::string& key, const std::string& value);
    void remove(const std::string& key);

private:
    std::string fileName_;
    unsigned mode_;
    bool loaded_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
