#pragma once
// Decoded image files by full path, so a picture shown many times is decoded once. An entry is
// decoded again when its file changes (file, size or modification time), so rewritten files show.
// The store keeps at most a budget of decoded pixels (kDefaultBudget, or SAGA_PICTURE_BUDGET_MB
// from the environment): past it the least recently used pictures leave, except those the
// running scene shows within the window, which would only be decoded again at the next paint. A phone holds a
// few screens' pictures at a time, not every picture a long session ever showed.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Picture.h"

namespace eng {

class PictureStore {
public:
    static constexpr std::size_t kDefaultBudget = 8u << 20;
    // The full paths of the pictures that must stay.
    using Pinned = std::function<std::unordered_set<std::string>()>;

    static PictureStore& instance();
    // Empty when the file cannot be read or decoded (the caller draws a placeholder).
    Picture load(const std::string& fullPath);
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
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;  // its place in the use order
    };
    static Stamp stampOf(const std::string& fullPath);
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
