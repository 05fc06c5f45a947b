/*
 * Walks a relative path one component at a time through folder descriptors, so each step starts
 * from the folder really opened and not from a path looked up again. Both public calls get the
 * last folder's descriptor and the leaf name from openParent(), work on the leaf through that
 * descriptor and close it themselves.
 */
#include "Frame/LinkSafePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr mode_t kFolderMode = S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

// Empty and "." parts are dropped: "a//./b/" gives "a" and "b".
std::vector<std::string> componentsOf(const std::string& relative) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start <= relative.size()) {
        const std::string::size_type slash = relative.find('/', start);
        const std::string::size_type stop = slash == std::string::npos ? relative.size() : slash;
        const std::string part = relative.substr(start, stop - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

int LinkSafePath::openParent(const std::string& root, const std::string& relative, std::string& leaf) {
    const std::vector<std::string> parts = componentsOf(relative);
    if (parts.empty()) return -1;
    int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Stops before the leaf: for "a/b/c" it opens "a", then "b" inside it. A failed step makes
    // folder -1, which ends the loop and is the result.
    for (std::size_t i = 0; folder >= 0 && i + 1 < parts.size(); ++i) {
        const int next = openFolderAt(folder, parts[i]);
        ::close(folder);
        folder = next;
    }
    leaf = parts.back();
    return folder;
}

bool LinkSafePath::makeFolder(const std::string& root, const std::string& relative) {
    std::string leaf;
    const int parent = openParent(root, relative, leaf);
    if (parent < 0) return false;
    bool ok = ::mkdirat(parent, leaf.c_str(), kFolderMode) == 0;
    // EEXIST also comes back for a file or a link, so opening the name tells whether a real folder
    // stands there.
    if (!ok && errno == EEXIST) {
        const int existing = openFolderAt(parent, leaf);  // refuses a link standing there
        ok = existing >= 0;
        if (ok) ::close(existing);
    }
    ::close(parent);
    return ok;
}

int LinkSafePath::createFile(const std::string& root, const std::string& relative) {
    std::string leaf;
    const int parent = openParent(root, relative, leaf);
    if (parent < 0) return -1;
    struct stat existing;
    int fd = -1;
    const bool present = ::fstatat(parent, leaf.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // A folder at the name is left alone and gives -1. O_EXCL makes the open fail if the name is
    // taken again after the removal.
    if (!present || (!S_ISDIR(existing.st_mode) && ::unlinkat(parent, leaf.c_str(), 0) == 0))
        fd = ::openat(parent, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    ::close(parent);
    return fd;
}
