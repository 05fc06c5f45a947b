#include "engine/render/PictureStore.h"

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

PictureStore& PictureStore::instance() {
    static PictureStore store;
    return store;
}

PictureStore::Stamp PictureStore::stampOf(const std::string& fullPath) {
    struct stat info;
    Stamp stamp;
    if (::stat(fullPath.c_str(), &info) != 0) return stamp;
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

Picture PictureStore::load(const std::string& fullPath) {
    if (fullPath.empty()) return Picture();
    const Stamp stamp = stampOf(fullPath);
    auto known = entries_.find(fullPath);
    if (known != entries_.end() && known->second.stamp == stamp) return known->second.picture;
    std::string bytes;
    Picture picture;
    if (FileUtils::instance().getFileData(fullPath, bytes)) picture = PictureDecoder::decode(bytes);
    if (picture.empty()) log("renderer: cannot decode %s, drawn as a placeholder", fullPath.c_str());
    const std::size_t size = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4;
    if (known != entries_.end()) {
        bytes_ -= known->second.bytes;
        entries_.erase(known);
    }
    if (bytes_ + size > kMaxBytes) clear();
    entries_[fullPath] = Entry{stamp, picture, size};
    bytes_ += size;
    return picture;
}

}  // namespace eng
