#pragma once
// Sprite frames by name, loaded from plist sprite sheets or added by code. A sheet's "frames"
// dictionary holds one dictionary per frame, in the form named by "metadata"/"format":
//   0     "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"
//   1, 2  "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "sourceSize" "{w,h}", and in 2 "rotated"
//   3     "textureRect", "spriteSize", "spriteOffset", "spriteSourceSize", "textureRotated",
//         "aliases" (more names of the same frame)
#include <map>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "engine/platform/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // The sheet's texture is the plist's "metadata"/"realTextureFileName" or "textureFileName"
    // (relative to the plist's folder), else the plist name with .png. A sheet loaded before is
    // not read again while all its frames are still here.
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
    void addFramesOfSheet(const std::string& plist, const Dictionary& sheet, Texture2D* texture);
    // Drops the loaded-file records of sheets that lost a frame, so they load again when asked.
    void forgetIncompleteFiles();

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> loadedFiles_;
};

}  // namespace eng
