#pragma once
// Loads image headers (PNG/JPEG size) through the file utilities; a missing or undecodable image
// gives a placeholder texture whose size comes from an optional size table, logged once.
#include <map>
#include <set>
#include <string>

#include "engine/platform/Texture2D.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();
    // Never null: a placeholder stands in for a missing file.
    Texture2D* addImage(const std::string& name);
    Texture2D* textureForKey(const std::string& name) const;  // null when not loaded
    // Sizes to give placeholders of missing images, by name (e.g. from a size table file).
    void setPlaceholderSize(const std::string& name, Size size);
    void setDefaultPlaceholderSize(Size size) { defaultPlaceholder_ = size; }
    // Frees textures only the cache holds, except pinned ones.
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    void pin(const std::string& name);
    void unpin(const std::string& name);
    bool isPinned(const std::string& name) const { return pinned_.count(name) != 0; }
    std::size_t count() const { return textures_.size(); }
    // Empties the cache and forgets sizes, pins and which names were reported missing (tests).
    void reset();

private:
    Texture2D* makePlaceholder(const std::string& name);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, Size> placeholderSizes_;
    std::set<std::string> pinned_;
    std::set<std::string> reportedMissing_;
    Size defaultPlaceholder_{64, 64};
};

}  // namespace eng
