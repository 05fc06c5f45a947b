#pragma once
// A fresh resource root and writable folder under a unique temporary folder, with the file
// utilities pointed at them and the stores and caches emptied; all removed again at the end.
#include <string>

namespace testkit {

class TempDirs {
public:
    TempDirs();
    ~TempDirs();
    TempDirs(const TempDirs&) = delete;
    TempDirs& operator=(const TempDirs&) = delete;

    // Both end in "/".
    const std::string& base() const { return base_; }
    const std::string& resourceRoot() const { return resourceRoot_; }
    const std::string& writablePath() const { return writablePath_; }

    // Writes a file below the resource root (folders created); returns its full path.
    std::string writeResource(const std::string& name, const std::string& content) const;
    // Writes a file below the writable folder; returns its full path.
    std::string writeWritable(const std::string& name, const std::string& content) const;

private:
    std::string base_;
    std::string resourceRoot_;
    std::string writablePath_;
};

// Writes the file with its parent folders; false on failure.
bool writeFile(const std::string& path, const std::string& content);
// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace testkit
