#pragma once
// Decoded image files by full path, so a picture shown many times is decoded once. An entry is
// decoded again when its file changes (file, size or modification time), so rewritten files show.
// The store keeps at most a budget of decoded pixels (kDefaultBudget, or SAGA_PICTURE_BUDGET_MB
// from the environment): past it the least recently used pictures leave, except those the
// running scene shows within the window, which would only be decoded again at the next paint. A phone holds a
// few screens' pictures at a time, not every picture a long session ever showed.
//
// A frame of a sheet is decoded on its own, as the part of the sheet under it: a sprite that
// shows one pose of a large sheet holds that pose's pixels, not the whole sheet's.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Picture.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

class SpriteFrame;
class Texture2D;

class PictureStore {
public:
    static constexpr std::size_t kDefaultBudget = 8u << 20;
    // The full paths of the pictures that must stay (with every part of them held).
    using Pinned = std::function<std::unordered_set<std::string>()>;

    static PictureStore& instance();
    // Empty when the file cannot be read or decoded (the caller draws a placeholder).
    Picture load(const std::string& fullPath);

    // Pixels of a texture's file and the box of the file they cover.
    struct Part {
        Picture picture;
        PixelBox box;
    };
    // What a frame is cut from: the whole picture when the frame covers it (or the whole is held
    // already), else the part of the sheet under the frame. The parts of a file the running
    // scene shows stay together, so an animation's frames are decoded once, not once a turn.
    Part loadFrame(const Texture2D& texture, const SpriteFrame& frame);
    void clear();

    std::size_t count() const { return entries_.size(); }
    bool holds(const std::string& fullPath) const { return entries_.count(fullPath) != 0; }
    // Bytes of decoded pixels held.
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }
    // Takes effect at the next load.
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    // Who names the pictures that stay past the budget: the running scene's by default.
    void setPinned(Pinned pinned) { pinned_ = std::move(pinned); }
    // A new paint begins: each file is looked at again (once) for a change. Within one paint a
    // picture drawn by many nodes (a sheet's frames) is checked once.
    void beginPass() { ++pass_; }

private:
    PictureStore();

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
        unsigned long long checkedInPass = 0;
        Picture picture;
        std::string file;  // the full path (pinning names files)
        PixelBox box;      // the part of the file it holds
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;  // its place in the use order
    };
    static Stamp stampOf(const std::string& fullPath);
    // The sheet's pixels under the frame; empty when the frame covers the whole picture.
    static PixelBox partOf(const Texture2D& texture, const SpriteFrame& frame);
    static std::string partKey(const std::string& fullPath, const PixelBox& part);
    // A file's stamp, read from the disk the first time it is asked for.
    class LazyStamp {
    public:
        explicit LazyStamp(const std::string& fullPath) : fullPath_(fullPath) {}
        const Stamp& get() {
            if (!read_) {
                stamp_ = stampOf(fullPath_);
                read_ = true;
            }
            return stamp_;
        }

    private:
        const std::string& fullPath_;
        bool read_ = false;
        Stamp stamp_;
    };
    // The entry under `key` when its file has not changed since it was decoded (looked at once a
    // paint), marked as just used; a stale one is forgotten.
    Entry* current(const std::string& key, LazyStamp& stamp);
    // Decodes the file (the part, when its box is not empty) and keeps it under `key`.
    Entry& decodeInto(const std::string& key, const std::string& fullPath, const Stamp& stamp, const PixelBox& part);
    void forget(std::unordered_map<std::string, Entry>::iterator entry);
    // Least recently used first, until `incoming` more bytes fit the budget.
    void makeRoom(std::size_t incoming);

    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> useOrder_;  // most recently used at the front
    std::size_t bytes_ = 0;
    unsigned long long pass_ = 1;
    std::size_t budget_ = kDefaultBudget;
    Pinned pinned_;
};

}  // namespace eng
