/*
 * Resolves resource names to full paths and does the reading and writing of whole files. A read
 * goes from name to cached or searched path, then through an existence check into one buffer; a
 * write goes to a neighbouring temporary file that is renamed over the target. Search folders are
 * stored already joined to the resource root, so the root has to be set before relative search
 * paths are. One non-recursive mutex guards the root, the writable folder, the search list and the
 * cache, and helpers that expect it held must not call the public getters.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {
// An empty folder becomes "/", the filesystem root, so callers for whom empty means "none" test
// for that first.
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string defaultWritablePath() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // The user id keeps the default folders of different users apart in a shared temporary
    // directory.
    return withSlash((base / ("saga-writable-" + std::to_string(::getuid()))).string());
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data, so the loop continues from the bytes already done.
        // A signal's interruption is retried, and a zero result counts as failure so the loop
        // can't spin. Empty data succeeds without a write.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() { writablePath_ = defaultWritablePath(); }

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_.clear();
    writablePath_ = defaultWritablePath();
    searchPaths_.clear();
    fullPathCache_.clear();
}

void FileUtils::setResourceRoot(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty root stays empty rather than turning into "/"; names are then tried relative to the
    // working directory.
    resourceRoot_ = folder.empty() ? std::string() : withSlash(folder);
    fullPathCache_.clear();
}

std::string FileUtils::resourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withSlash(folder);
}

std::string FileUtils::writablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

// With root "/app/", "img" gives "/app/img/", "/dl" gives "/dl/" and an empty path gives the root
// itself.
std::string FileUtils::folderFor(const std::string& path) const {
    if (isAbsolute(path)) return withSlash(path);
    if (path.empty()) return resourceRoot_;
    return withSlash(resourceRoot_ + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths) {
        const std::string folder = folderFor(p);
        // A repeated folder keeps its first, highest-ranking position.
        if (std::find(searchPaths_.begin(), searchPaths_.end(), folder) == searchPaths_.end())
            searchPaths_.push_back(folder);
    }
    fullPathCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string folder = folderFor(path);
    // Taking the folder out first makes this a move instead of a duplicate: adding B in front of
    // A, B gives B, A.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), folder), searchPaths_.end());
    if (front) searchPaths_.insert(searchPaths_.begin(), folder);
    else searchPaths_.push_back(folder);
    fullPathCache_.clear();
}

std::vector<std::string> FileUtils::searchFoldersLocked() const {
    std::vector<std::string> folders = searchPaths_;
    // The root is appended only when the list lacks it, so a root listed explicitly keeps its
    // chosen rank. Root "/app/" with the single path "/dl/" gives "/dl/", "/app/".
    if (std::find(folders.begin(), folders.end(), resourceRoot_) == folders.end()) folders.push_back(resourceRoot_);
    return folders;
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchFoldersLocked();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) return name;
    std::lock_guard<std::mutex> lock(mutex_);
    // A cached path is returned without checking the disk again, so after files are added to or
    // deleted from a folder, purgeCachedEntries makes the search start afresh.
    auto cached = fullPathCache_.find(name);
    if (cached != fullPathCache_.end()) return cached->second;
    for (const auto& folder : searchFoldersLocked()) {
        const std::string candidate = folder + name;
        if (isRegularFile(candidate)) {
            fullPathCache_[name] = candidate;  // only hits: a later download may still fill a miss
            return candidate;
        }
    }
    return {};
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(mutex_);
    fullPathCache_.clear();
}

bool FileUtils::isFileExist(const std::string& name) const {
    const std::string full = fullPathForFilename(name);
    // The second check matters for absolute names and cached hits, which fullPathForFilename
    // returns without looking at the disk.
    return !full.empty() && isRegularFile(full);
}

bool FileUtils::getFileData(const std::string& name, std::string& out, std::size_t spareCapacity) const {
    out.clear();
    const std::string full = fullPathForFilename(name);
    return !full.empty() && readFile(full, out, spareCapacity);
}

bool FileUtils::readFile(const std::string& full, std::string& out, std::size_t spareCapacity) {
    out.clear();
    // Folders and devices are turned away before open.
    if (full.empty() || !isRegularFile(full)) return false;
    // Read straight into `out`: tables reach a megabyte, and a stream buffer would copy them twice.
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // One byte beyond the size, so the end shows as an empty read without growing the text.
    if (ok) {
        out.reserve(static_cast<std::size_t>(info.st_size) + 1 + spareCapacity);
        // A 10-byte file gets an 11-byte buffer: the first read fills 10 and the second returns 0
        // in the spare byte, ending the loop. The extra byte also keeps the buffer non-empty for
        // an empty file, so doubling below has something to work on.
        out.resize(static_cast<std::size_t>(info.st_size) + 1);
    }
    std::size_t done = 0;
    while (ok) {
        if (done == out.size()) out.resize(out.size() * 2);  // the file grew meanwhile
        const ssize_t got = ::read(fd, &out[done], out.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero is the end of the file; a negative result is a real error, since interruptions
            // were retried above.
            ok = got == 0;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // Cuts off the unused probe byte, or empties the text after an error so no partial data is
    // handed out.
    out.resize(ok ? done : 0);
    return ok;
}

std::string FileUtils::getFileData(const std::string& name) const {
    std::string data;
    getFileData(name, data);
    return data;
}

std::string FileUtils::writableFullPath(const std::string& path) const {
    if (isAbsolute(path)) return path;
    // writablePath() takes the mutex, so this must not be called while it is held.
    return writablePath() + path;
}

bool FileUtils::writeToFile(const std::string& data, const std::string& path, unsigned mode) const {
    const fs::path target = writableFullPath(path);
    if (target.has_parent_path() && !createDirectory(target.parent_path().string())) return false;
    // The temporary file sits beside the target because rename replaces a file atomically only
    // within one filesystem.
    const std::string temp = target.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    // The umask may have widened or narrowed the bits; the caller's mode is what counts.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, data);
    // close comes first in the expression so the descriptor is released even after a failed write,
    // and its own error, which may report a delayed write failure, also stops the rename.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    // The old target is left untouched on failure; only the temporary file is removed.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(writableFullPath(path).c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    const fs::path folder = writableFullPath(path);
    fs::create_directories(folder, ec);
    // The result rests on whether the folder is there now, not on the creation call, so an
    // existing folder counts as success.
    return fs::is_directory(folder, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(writableFullPath(path), ec);
}

}  // namespace eng
