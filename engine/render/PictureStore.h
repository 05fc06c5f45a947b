#pragma once
// Decoded image files by full path, so a picture shown many times is decoded once. An entry is
// decoded again when its file changes (file, size or modification time), so rewritten files show.
// The store holds at most kMaxBytes of pixels; past that it starts again empty, so a long
// session through many screens does not keep every picture it ever showed.
#include <map>
#include <string>

#include "engine/render/Picture.h"

namespace eng {

class PictureStore {
public:
    static constexpr std::size_t kMaxBytes = 128u << 20;

    static PictureStore& instance();
    // Empty when the file cannot be read or decoded (the caller draws a placeholder).
    Picture load(const std::string& fullPath);
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t count() const { return entries_.size(); }

private:
    struct Stamp {
        unsigned long long inode = 0;
        long long size = -1;
        long long modifiedNs = -1;
        bool operator==(const Stamp& o) const {
            return inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
        }
    };
    struct Entry {
        Stamp stamp;
        Picture picture;
        std::size_t bytes = 0;
    };
    static Stamp stampOf(const std::string& fullPath);

    std::map<std::string, Entry> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace eng
