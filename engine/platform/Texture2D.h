#pragma once
// An image known to the texture cache: its key (the name it was loaded by), where it was found,
// its pixel size and whether it is a placeholder for a missing or undecodable file. Pixels are
// read only by the renderer.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class Texture2D : public Object {
public:
    Texture2D(std::string key, std::string fullPath, Size pixelSize, bool placeholder)
        : key_(std::move(key)), fullPath_(std::move(fullPath)), size_(pixelSize), placeholder_(placeholder) {}
    // The name it was asked for (cache key).
    const std::string& key() const { return key_; }
    // Where the file was found; empty for placeholders.
    const std::string& fullPath() const { return fullPath_; }
    Size contentSize() const { return size_; }
    bool isPlaceholder() const { return placeholder_; }

private:
    std::string key_;
    std::string fullPath_;
    Size size_;
    bool placeholder_;
};

}  // namespace eng
