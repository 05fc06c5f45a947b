#pragma once
// Decoded image files by full path, so a picture shown many times is decoded once. An entry is
// decoded again when its file changes (size or modification time), so rewritten files show.
#include <map>
#include <string>

#include "engine/render/Picture.h"

namespace eng {

class PictureStore {
public:
    static PictureStore& instance();
    // Empty when the file cannot be read or decoded (the caller draws a placeholder).
    Picture load(const std::string& fullPath);
    void clear() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }

private:
    struct Stamp {
        long long size = -1;
        long long modifiedNs = -1;
        bool operator==(const Stamp& o) const { return size == o.size && modifiedNs == o.modifiedNs; }
    };
    struct Entry {
        Stamp stamp;
        Picture picture;
    };
    static Stamp stampOf(const std::string& fullPath);

    std::map<std::string, Entry> entries_;
};

}  // namespace eng
