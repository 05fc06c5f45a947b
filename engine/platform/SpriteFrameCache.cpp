/*
 * Turns plist sprite sheets into named SpriteFrame objects and keeps them for lookup. Loading a
 * sheet reads its dictionary, picks a texture through TextureCache and converts the frame entries
 * to a FrameGeometry according to the sheet's format number. Two maps have to stay in step:
 * frames_ holds the frames by name, and loadedFiles_ holds the names that each loaded sheet
 * supplied. Because a recorded sheet is not read again, the methods that take out single frames or
 * groups of them finish with forgetIncompleteFiles().
 */
#include "engine/platform/SpriteFrameCache.h"

#include <cstdlib>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/TextureCache.h"

namespace eng {
namespace {
// The numbers of a brace text such as "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        // When no number starts at p, strtof leaves end equal to p and the scan steps over one
        // character. For "{5,6}" it skips the brace, reads 5, skips the comma, reads 6 and skips
        // the last brace, giving 5 and 6.
        const float value = std::strtof(p, &end);
        if (end != p) {
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Vec2 pointIn(const Dictionary& d, const std::string& key) {
    const auto n = numbersIn(d.stringForKey(key));
    // A missing or short text gives the default value instead of a half-filled one; sizeIn and
    // rectIn follow the same rule, and rectIn needs four numbers.
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeIn(const Dictionary& d, const std::string& key) {
    const auto n = numbersIn(d.stringForKey(key));
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

Rect rectIn(const Dictionary& d, const std::string& key) {
    const auto n = numbersIn(d.stringForKey(key));
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

float floatIn(const Dictionary& d, const std::string& key) { return static_cast<float>(d.doubleForKey(key)); }

// Common result of the format readers, so that addFramesOfSheet can build frames without knowing
// the format. Rotated stays false unless a reader sets it.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

FrameGeometry geometryOfFormat0(const Dictionary& f) {
    FrameGeometry g;
    g.rect = Rect(floatIn(f, "x"), floatIn(f, "y"), floatIn(f, "width"), floatIn(f, "height"));
    g.offset = Vec2(floatIn(f, "offsetX"), floatIn(f, "offsetY"));
    // Some packers write the untrimmed size negated; only its magnitude means anything.
    g.originalSize = Size(std::fabs(floatIn(f, "originalWidth")), std::fabs(floatIn(f, "originalHeight")));
    return g;
}

FrameGeometry geometryOfFormat1Or2(const Dictionary& f, int format) {
    FrameGeometry g;
    g.rect = rectIn(f, "frame");
    // A "rotated" entry counts in format 2 only; in a format 1 sheet it is ignored.
    g.rotated = format == 2 && readBool(f.objectForKey("rotated"));
    g.offset = pointIn(f, "offset");
    g.originalSize = sizeIn(f, "sourceSize");
    return g;
}

FrameGeometry geometryOfFormat3(const Dictionary& f) {
    FrameGeometry g;
    g.rect = rectIn(f, "textureRect");
    // When present, "spriteSize" replaces the size read from "textureRect", while the origin is
    // kept.
    if (f.hasKey("spriteSize")) g.rect.size = sizeIn(f, "spriteSize");
    g.rotated = readBool(f.objectForKey("textureRotated"));
    g.offset = pointIn(f, "spriteOffset");
    g.originalSize = sizeIn(f, "spriteSourceSize");
    return g;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // The slash stays on the folder so that a file name can be appended directly; a path without a
    // slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string defaultTextureName(const std::string& plist) {
    const auto dot = plist.rfind('.');
    // A dot counts as the start of an extension only if no slash follows it. "ui/hero.plist"
    // becomes "ui/hero.png", but "ui.v2/hero" has its last dot in the folder name and becomes
    // "ui.v2/hero.png".
    const bool hasExtension = dot != std::string::npos && plist.find('/', dot) == std::string::npos;
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

std::string textureNameOfSheet(const std::string& plist, const Dictionary& sheet) {
    const auto* metadata = sheet.get<Dictionary>("metadata");
    std::string named;
    if (metadata) named = metadata->stringForKey("realTextureFileName");
    if (named.empty() && metadata) named = metadata->stringForKey("textureFileName");
    if (named.empty()) return defaultTextureName(plist);
    // Sheets name their texture beside themselves; a name that already carries the folder also works.
    const std::string beside = folderOf(plist) + named;
    const FileUtils& files = FileUtils::instance();
    // For "ui/hero.plist" naming "ui/hero.png", the path beside the sheet would be
    // "ui/ui/hero.png"; if that is absent and "ui/hero.png" exists, the name is used as it stands.
    // When neither exists, the path beside the sheet is returned and addImage makes a placeholder
    // for it.
    if (!files.isFileExist(beside) && files.isFileExist(named)) return named;
    return beside;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (hasLoadedFile(plist)) return;
    Dictionary* sheet = plist::readDictionary(plist);
    if (!sheet) {
        log("sprite frames: cannot load sheet %s", plist.c_str());
        return;
    }
    addFramesOfSheet(plist, *sheet, TextureCache::instance().addImage(textureNameOfSheet(plist, *sheet)));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // The check looks at the plist alone: a sheet already recorded keeps its present texture, even
    // if textureFile names another one.
    if (hasLoadedFile(plist)) return;
    Dictionary* sheet = plist::readDictionary(plist);
    if (!sheet) {
        log("sprite frames: cannot load sheet %s", plist.c_str());
        return;
    }
    addFramesOfSheet(plist, *sheet, TextureCache::instance().addImage(textureFile));
}

void SpriteFrameCache::addFramesOfSheet(const std::string& plist, const Dictionary& sheet, Texture2D* texture) {
    const auto* metadata = sheet.get<Dictionary>("metadata");
    // A sheet without metadata is read as format 0.
    const int format = metadata ? metadata->intForKey("format") : 0;
    const auto* frames = sheet.get<Dictionary>("frames");
    if (!frames || format < 0 || format > 3) {
        log("sprite frames: sheet %s has no frames of a known format (%d)", plist.c_str(), format);
        return;
    }
    // The record is made only after the format check, so a rejected sheet can be tried again. Both
    // callers return early for a recorded sheet, so the list starts empty here.
    std::vector<std::string>& names = loadedFiles_[plist];
    for (const auto& entry : *frames) {
        const auto* f = dynamic_cast<const Dictionary*>(entry.second.get());
        if (!f) continue;
        const FrameGeometry g = format == 0   ? geometryOfFormat0(*f)
                                : format == 3 ? geometryOfFormat3(*f)
                                              : geometryOfFormat1Or2(*f, format);
        // An alias gets a SpriteFrame of its own with the same geometry and texture, so aliases
        // can be looked up and removed independently.
        std::vector<std::string> frameNames{entry.first};
        if (const auto* aliases = f->get<Array>("aliases"))
            for (const auto& alias : *aliases) frameNames.push_back(readString(alias.get()));
        for (const auto& name : frameNames) {
            // A frame already stored under this name is replaced. The map's RefPtr keeps the new
            // frame alive, since create() hands it over autoreleased.
            frames_[name] = SpriteFrame::create(name, texture, g.rect, g.rotated, g.offset, g.originalSize);
            names.push_back(name);
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto file = loadedFiles_.find(plist);
    if (file == loadedFiles_.end()) return;
    for (const auto& name : file->second) frames_.erase(name);
    loadedFiles_.erase(file);
    // Another sheet may have listed some of the erased names; its record must go too, or
    // hasLoadedFile() would stop it from being loaded again.
    forgetIncompleteFiles();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    forgetIncompleteFiles();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that only this map holds the frame. Raw pointers obtained from
        // spriteFrameByName() are not counted, so a caller that keeps a frame must hold a
        // reference.
        if (it->second->refCount() == 1) it = frames_.erase(it);
        else ++it;
    }
    forgetIncompleteFiles();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    loadedFiles_.clear();
}

void SpriteFrameCache::forgetIncompleteFiles() {
    for (auto it = loadedFiles_.begin(); it != loadedFiles_.end();) {
        bool complete = true;
        // If a sheet supplied "a" and "b" and "b" is gone, its record is dropped while "a" stays
        // usable; loading the sheet again then replaces "a" and restores "b". A sheet that
        // supplied no names counts as complete.
        for (const auto& name : it->second) complete = complete && frames_.count(name) != 0;
        if (complete) ++it;
        else it = loadedFiles_.erase(it);
    }
}

}  // namespace eng
