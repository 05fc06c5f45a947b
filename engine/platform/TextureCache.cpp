#include "engine/platform/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageHeader.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    // This finds placeholders as well, so a file that appears later is picked up only after its
    // entry has been removed.
    if (Texture2D* known = textureForKey(name)) return known;
    const FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(name);
    std::string bytes;
    Size size;
    if (fullPath.empty() || !FileUtils::readFile(fullPath, bytes) || !image::readPixelSize(bytes, size))
        return makePlaceholder(name);
    RefPtr<Texture2D> texture(new Texture2D(name, fullPath, size, false));
    texture->release();  // the RefPtr holds the only reference
    textures_[name] = texture;
    return texture.get();
}

Texture2D* TextureCache::makePlaceholder(const std::string& name) {
    // With 32x48 registered for a name, its placeholder is 32x48; otherwise the default size
    // applies. Registering a size later does not change a placeholder already stored.
    auto sized = placeholderSizes_.find(name);
    const Size size = sized != placeholderSizes_.end() ? sized->second : defaultPlaceholder_;
    // Screens run without their art; one line per name keeps the log readable.
    if (reportedMissing_.insert(name).second)
        log("texture: %s missing or unreadable, placeholder %gx%g", name.c_str(), size.width, size.height);
    RefPtr<Texture2D> texture(new Texture2D(name, std::string(), size, true));
    texture->release();
    textures_[name] = texture;
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::setPlaceholderSize(const std::string& name, Size size) { placeholderSizes_[name] = size; }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const bool onlyCacheHolds = it->second->refCount() == 1;
        // Sprite frames hold references to their textures, so unused frames have to leave
        // SpriteFrameCache before their texture can be freed here.
        if (onlyCacheHolds && !isPinned(it->first)) it = textures_.erase(it);
        else ++it;
    }
}

// Pins are not consulted here or in removeAllTextures(); they only hold back
// removeUnusedTextures(). The pin itself remains for a later load of the name.
void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::pin(const std::string& name) { pinned_.insert(name); }

void TextureCache::unpin(const std::string& name) { pinned_.erase(name); }

void TextureCache::reset() {
    textures_.clear();
    placeholderSizes_.clear();
    pinned_.clear();
    reportedMissing_.clear();
    defaultPlaceholder_ = Size(64, 64);
}

}  // namespace eng
