#pragma once
// Unpacks a downloaded resource package (a zip archive) into a folder, entry by entry in archive
// order, streaming each file through one 8192-byte buffer. Folders are their own entries and
// come before the files in them. An entry whose name could leave the folder fails the whole
// package; only plain folders and regular files are ever created (never a symbolic link), and
// a link met on the way to an entry fails the package instead of being followed.
// Runs on the update worker; touches nothing of the engine but the log.
#include <atomic>
#include <string>

class PackageUnzipper {
public:
    static constexpr int kBufferSize = 8192;
    static constexpr unsigned kMaxNameLength = 512;

    // `folder` ends in "/". `cancelled`, when given, stops the work between two reads.
    PackageUnzipper(std::string archivePath, std::string folder, const std::atomic<bool>* cancelled = nullptr);

    // True when every entry was written. What was written before a failing entry stays.
    bool unpack();

    // The folder with all permission bits; true when it was created or already is a folder.
    static bool createDirectory(const std::string& path);

private:
    bool copyCurrentEntry(void* archive, const std::string& entryName, const std::string& destination);
    bool isCancelled() const { return cancelled_ && cancelled_->load(); }

    std::string archivePath_;
    std::string folder_;
    const std::atomic<bool>* cancelled_;
};
