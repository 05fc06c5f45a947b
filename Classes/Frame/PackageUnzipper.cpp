/*
 * Unpacks a zip archive below one folder, entry by entry in archive order. Each name must pass
 * PackageEntryName before LinkSafePath creates the folder or file, and file contents are then
 * copied block by block. The first failure or a cancel ends the run with false, and what was
 * written until then stays on disk. Every way out closes the archive.
 */
#include "Frame/PackageUnzipper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <vector>

#include "Frame/LinkSafePath.h"
#include "Frame/PackageEntryName.h"
#include "engine/base/Log.h"

namespace {

// write may take fewer bytes than asked, so the loop moves on by what was taken. A call
// interrupted by a signal is repeated; another error gives up.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// The cancel flag is borrowed, not owned, so it must live as long as this object uses it. Being
// atomic, it can be set from another thread during unpack.
PackageUnzipper::PackageUnzipper(std::string archivePath, std::string folder, const std::atomic<bool>* cancelled)
    : archivePath_(std::move(archivePath)), folder_(std::move(folder)), cancelled_(cancelled) {}

bool PackageUnzipper::createDirectory(const std::string& path) {
    // Owner-writable only: files here are found before the app package's own. The process
    // umask is left alone, as this runs on the download worker beside the main thread.
    const int result = ::mkdir(path.c_str(), S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
    if (result == 0) return true;
    struct stat existing;
    // An existing path counts as success only if it is a directory. lstat does not follow links,
    // so a link to a directory is refused. errno is tested first, before lstat can overwrite it.
    return errno == EEXIST && ::lstat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode);
}

bool PackageUnzipper::unpack() {
    unzFile archive = unzOpen(archivePath_.c_str());
    if (!archive) {
        eng::log("can not open downloaded zip file %s", archivePath_.c_str());
        return false;
    }
    unz_global_info globalInfo;
    if (unzGetGlobalInfo(archive, &globalInfo) != UNZ_OK) {
        eng::log("can not read file global info of %s", archivePath_.c_str());
        unzClose(archive);
        return false;
    }
    for (uLong i = 0; i < globalInfo.number_entry; ++i) {
        // Checked before each entry here and before each block in copyCurrentEntry, so a cancel
        // also takes effect within a large file.
        if (isCancelled()) {
            unzClose(archive);
            return false;
        }
        // The extra byte leaves room for the terminating zero after a name of full length.
        char name[kMaxNameLength + 1] = {0};
        unz_file_info info;
        if (unzGetCurrentFileInfo(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            eng::log("can not read file info");
            unzClose(archive);
            return false;
        }
        // A longer name would be cut to a different one: refused like any unsafe name.
        const std::string entryName = info.size_filename <= kMaxNameLength ? std::string(name) : std::string();
        // A name that was too long arrives here as an empty string, which isAcceptable refuses.
        if (!PackageEntryName::isAcceptable(entryName)) {
            eng::log("refused entry name in package: %s", name);
            unzClose(archive);
            return false;
        }
        // Used for log messages; the writing below passes the folder and the entry name
        // separately, so LinkSafePath knows where the base folder ends.
        const std::string destination = folder_ + entryName;
        if (PackageEntryName::isFolder(entryName)) {
            if (!LinkSafePath::makeFolder(folder_, entryName)) {
                eng::log("can not create directory %s", destination.c_str());
                unzClose(archive);
                return false;
            }
        } else if (!copyCurrentEntry(archive, entryName, destination)) {
            unzClose(archive);
            return false;
        }
        // No move after the last entry, because minizip reports the end of the list as an error.
        // With 3 entries it moves after 0 and 1, but not after 2.
        if (i + 1 < globalInfo.number_entry && unzGoToNextFile(archive) != UNZ_OK) {
            eng::log("can not read next file");
            unzClose(archive);
            return false;
        }
    }
    eng::log("end uncompressing");
    unzClose(archive);
    return true;
}

// Copies the entry the archive now stands on; unpack moves the position. Once both sides are open,
// failures leave the loop by break, not return, so the file and the entry are closed in one place
// below.
bool PackageUnzipper::copyCurrentEntry(void* archive, const std::string& entryName, const std::string& destination) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        eng::log("can not open file %s", entryName.c_str());
        return false;
    }
    const int fd = LinkSafePath::createFile(folder_, entryName);
    if (fd < 0) {
        eng::log("can not open destination file %s", destination.c_str());
        // The entry is already open here, so it must be closed before leaving.
        unzCloseCurrentFile(archive);
        return false;
    }
    std::vector<char> buffer(kBufferSize);
    bool ok = true;
    for (;;) {
        if (isCancelled()) {
            ok = false;
            break;
        }
        // Gives the number of bytes read, 0 at the end of the entry, or a negative error code.
        const int read = unzReadCurrentFile(archive, buffer.data(), kBufferSize);
        if (read < 0) {
            eng::log("can not read zip file %s, error code is %d", entryName.c_str(), read);
            ok = false;
            break;
        }
        if (read == 0) break;
        if (!writeAll(fd, buffer.data(), static_cast<std::size_t>(read))) {
            eng::log("can not write destination file %s", destination.c_str());
            ok = false;
            break;
        }
    }
    ::close(fd);
    // A CRC mismatch of a damaged entry shows up only when it is closed.
    if (unzCloseCurrentFile(archive) != UNZ_OK && ok) {
        // Closing comes first in the condition, so the entry is closed even after a failed copy.
        // The ok test then keeps an earlier failure from being logged twice.
        eng::log("can not read zip file %s, error code is %d", entryName.c_str(), UNZ_CRCERROR);
        ok = false;
    }
    return ok;
}
