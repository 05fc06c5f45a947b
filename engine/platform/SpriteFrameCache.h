#pragma once
// Sprite frames by name, loaded from plist sprite sheets (standard frame dictionaries: "frame",
// "offset", "rotated", "sourceSize", or the older x/y/width/height form) or added by code.
#include <map>
#include <string>

#include "engine/platform/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // The sheet's texture is the plist's "metadata"/"textureFileName", else the plist name with .png.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when unknown
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeUnusedSpriteFrames();
    void removeAll();
    bool hasLoadedFile(const std::string& plist) const { return loadedFiles_.count(plist) != 0; }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> loadedFiles_;
};

}  // namespace eng
