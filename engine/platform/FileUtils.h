#pragma once
// Files of the application: the resource root (the app package, a folder), the writable folder,
// and the ordered search paths through which every resource name is looked up.
//
// Search paths: a relative path is taken below the resource root, an absolute one as it is; every
// path is kept as a folder ending in "/". The resource root itself is always searched last, so a
// list that does not name it still finds the packaged files. Full paths found are cached by name
// until the search paths change or purgeCachedEntries() runs.
//
// Names starting with "/" are absolute and pass through unchanged. Paths given to the writing side
// (writeToFile, removeFile, createDirectory, isDirectoryExist) are absolute or below the writable
// folder.
//
// Search paths and the lookup cache are guarded by a mutex, so worker threads may read files;
// changing the search paths stays a main-thread job.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    void setResourceRoot(const std::string& folder);
    std::string resourceRoot() const;
    void setWritablePath(const std::string& folder);
    // Always ends in "/".
    std::string writablePath() const;

    void setSearchPaths(const std::vector<std::string>& paths);
    // The folders searched, in order, as full paths ending in "/" (the resource root last).
    std::vector<std::string> searchPaths() const;
    // Adds a folder at the end, or in front of all others; a folder already listed moves there.
    void addSearchPath(const std::string& path, bool front = false);

    // The full path of the first search-path folder holding the name; "" when none does.
    std::string fullPathForFilename(const std::string& name) const;
    void purgeCachedEntries();
    bool isFileExist(const std::string& name) const;

    // The whole file found for the name; empty when it cannot be read.
    std::string getFileData(const std::string& name) const;
    // Same, telling a missing or unreadable file apart from an empty one. `spareCapacity`
    // bytes of room stay after the data (a parser's padding).
    bool getFileData(const std::string& name, std::string& out, std::size_t spareCapacity = 0) const;
    // The whole file at a path already found (fullPathForFilename's answer), read as it stands:
    // a relative path is not looked up in the search folders a second time.
    static bool readFile(const std::string& fullPath, std::string& out, std::size_t spareCapacity = 0);

    // Writes the whole file (parent folders created), through a temporary file and a rename so a
    // reader never sees half a file. The mode applies to a newly created file.
    bool writeToFile(const std::string& data, const std::string& path, unsigned mode = 0644) const;
    bool removeFile(const std::string& path) const;
    // Creates the folder and its missing parents.
    bool createDirectory(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // Back to the initial state: no root, default writable folder, no search paths, empty cache.
    void reset();

private:
    FileUtils();
    std::string folderFor(const std::string& path) const;  // caller holds mutex_
    std::string writableFullPath(const std::string& path) const;
    std::vector<std::string> searchFoldersLocked() const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;  // full folder paths, ending in "/"
    mutable std::map<std::string, std::string> fullPathCache_;
};

}  // namespace eng
