/*
 * Collects entries in memory and turns them into an archive on demand. Writing leaves the entries
 * unchanged, so one builder can write several times; bytes() uses write() on a temporary file and
 * reads that back.
 */
#include "ZipBuilder.h"

#include <minizip/zip.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testkit {

ZipBuilder& ZipBuilder::folder(std::string name) {
    // write() recognises a folder by this final slash alone.
    if (name.empty() || name.back() != '/') name += '/';
    entries_.emplace_back(std::move(name), std::string());
    return *this;
}

ZipBuilder& ZipBuilder::file(std::string name, std::string bytes) {
    entries_.emplace_back(std::move(name), std::move(bytes));
    return *this;
}

bool ZipBuilder::write(const std::string& path) const {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& entry : entries_) {
        zip_fileinfo info{};
        const bool isFolder = entry.first.back() == '/';
        // Folders hold no data, so they are stored with method 0 instead of being deflated.
        if (zipOpenNewFileInZip64(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  isFolder ? 0 : Z_DEFLATED, isFolder ? 0 : Z_DEFAULT_COMPRESSION, 0) != ZIP_OK) {
            ok = false;
            break;
        }
        if (!entry.second.empty() &&
            zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())) != ZIP_OK)
            ok = false;
        if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
        if (!ok) break;
    }
    // Reached after a failed entry too, since it frees the handle. It also writes the central
    // directory, so its own failure counts.
    if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
    return ok;
}

std::string ZipBuilder::bytes() const {
    char name[] = "/tmp/testkit-zip-XXXXXX";
    // mkstemp() creates the file to reserve a unique name; write() then opens it again by that
    // name.
    const int fd = mkstemp(name);
    if (fd < 0) return {};
    ::close(fd);
    std::string data;
    if (write(name)) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        data = all.str();
    }
    std::remove(name);
    return data;
}

}  // namespace testkit
