/*
 * Keeps decoded pictures in a map and evicts by recency when their pixels outgrow the budget. Both
 * load calls first ask current() for a held entry, which compares the file's stamp once a pass,
 * and fall back to decodeInto(), which makes room and then adds the new entry. Three members must
 * change together: the map, the use-order list with one key per entry, and the byte total. An
 * empty box means the whole file throughout, both in the keys and in the choice of decoder.
 */
#include "engine/render/PictureStore.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture2D.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/ScenePictures.h"

namespace eng {
namespace {
// SAGA_PICTURE_BUDGET_MB, when it holds a whole number of megabytes.
std::size_t budgetFromEnvironment() {
    const char* text = std::getenv("SAGA_PICTURE_BUDGET_MB");
    if (!text || !*text) return PictureStore::kDefaultBudget;
    char* end = nullptr;
    const unsigned long megabytes = std::strtoul(text, &end, 10);
    // Text left after the digits is refused, so "64MB" keeps the default while "64" gives 64 << 20
    // = 67108864 bytes. The upper bound also catches a negative number, which strtoul wraps to a
    // huge one.
    if (*end != '\0' || megabytes == 0 || megabytes > 4096) {
        log("renderer: SAGA_PICTURE_BUDGET_MB=%s is no number of megabytes, the budget stays %zu MB", text,
            PictureStore::kDefaultBudget >> 20);
        return PictureStore::kDefaultBudget;
    }
    return static_cast<std::size_t>(megabytes) << 20;
}
}  // namespace

PictureStore::PictureStore()
    : budget_(budgetFromEnvironment()),
      pinned_([] {
          // Runs each time room has to be made, not once at construction, so it follows the scene
          // running at that moment.
          const Size window = Director::instance().winSize();
          return ScenePictures::of(Director::instance().runningScene(), Rect(0, 0, window.width, window.height));
      }) {}

PictureStore& PictureStore::instance() {
    static PictureStore store;
    return store;
}

PictureStore::Stamp PictureStore::stampOf(const std::string& fullPath) {
    struct stat info;
    Stamp stamp;
    // A missing file keeps the default stamp with size -1, which no existing file has. Its entry
    // therefore goes stale once the file appears, yet holds while the file stays missing.
    if (::stat(fullPath.c_str(), &info) != 0) return stamp;
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

void PictureStore::clear() {
    entries_.clear();
    useOrder_.clear();
    bytes_ = 0;
}

void PictureStore::forget(std::unordered_map<std::string, Entry>::iterator entry) {
    bytes_ -= entry->second.bytes;
    // The list place is read out of the entry, so it has to go before the entry itself is erased.
    useOrder_.erase(entry->second.use);
    entries_.erase(entry);
}

void PictureStore::makeRoom(std::size_t incoming) {
    // Leaves before asking for the pinned set, so a load that fits does not pay for a walk of the
    // scene.
    if (bytes_ + incoming <= budget_ || useOrder_.empty()) return;
    const std::unordered_set<std::string> pinned = pinned_ ? pinned_() : std::unordered_set<std::string>();
    // From the least recently used end; a pinned picture is passed over.
    auto candidate = useOrder_.end();
    // With a budget of 8 MB, A (2), B (3) and C (3, oldest and pinned) held and 2 incoming, C is
    // passed over, B leaves, and 5 + 2 fits, so A stays. When the rest is pinned the loop ends at
    // the front and the total may exceed the budget.
    while (bytes_ + incoming > budget_ && candidate != useOrder_.begin()) {
        --candidate;
        const auto entry = entries_.find(*candidate);
        if (pinned.count(entry->second.file)) continue;
        ++candidate;  // the next place stays valid: only the entry's own is erased
        forget(entry);
    }
}

PictureStore::Entry* PictureStore::current(const std::string& key, LazyStamp& stamp) {
    auto known = entries_.find(key);
    if (known == entries_.end()) return nullptr;
    Entry& entry = known->second;
    // An entry already checked in this pass costs no disk access. When the check is due, the
    // caller's LazyStamp is shared, so looking up the whole file and then a part reads the stamp
    // at most once.
    if (entry.checkedInPass != pass_) {
        if (!(entry.stamp == stamp.get())) {
            forget(known);
            return nullptr;
        }
        entry.checkedInPass = pass_;
    }
    // Splicing moves the list node without copying it, so the iterator stored in the entry stays
    // valid.
    useOrder_.splice(useOrder_.begin(), useOrder_, entry.use);
    return &entry;
}

// The key must not be held already, which callers ensure by a failed current(): a second insert
// would leave a stray place in the use order and count the bytes twice. The stamp is taken before
// the file is read, so a rewrite during the read shows as a mismatch in a later pass. A failed
// decode is stored as well, so a broken file is not read again while its entry and stamp hold.
PictureStore::Entry& PictureStore::decodeInto(const std::string& key, const std::string& fullPath, const Stamp& stamp,
                                              const PixelBox& part) {
    std::string data;
    Picture picture;
    PixelBox box = part;
    // The texture's path is found already: read as it stands, not looked up again.
    if (FileUtils::readFile(fullPath, data)) {
        if (part.width > 0 && part.height > 0) {
            picture = PictureDecoder::decodePart(data, box);
        } else {
            picture = PictureDecoder::decode(data);
            box = PixelBox{0, 0, picture.width(), picture.height()};
        }
    }
    data = std::string();  // the file's bytes leave before room is made for the pixels
    if (picture.empty()) log("renderer: cannot decode %s, drawn as a placeholder", fullPath.c_str());
    const std::size_t size = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4;
    // Room is made before the new entry is listed, so it cannot be chosen for eviction itself. The
    // size counts 4 bytes a pixel: 1024 x 1024 takes 4 MB.
    makeRoom(size);
    useOrder_.push_front(key);
    Entry& entry = entries_[key];
    entry = Entry{stamp, pass_, picture, fullPath, box, size, useOrder_.begin()};
    bytes_ += size;
    return entry;
}

Picture PictureStore::load(const std::string& fullPath) {
    if (fullPath.empty()) return Picture();
    LazyStamp stamp(fullPath);
    if (const Entry* held = current(fullPath, stamp)) return held->picture;
    return decodeInto(fullPath, fullPath, stamp.get(), PixelBox{}).picture;
}

PixelBox PictureStore::partOf(const Texture2D& texture, const SpriteFrame& frame) {
    const Rect rect = frame.rect();
    // A turned frame lies in the sheet with its sides swapped.
    const float width = frame.isRotated() ? rect.size.height : rect.size.width;
    const float height = frame.isRotated() ? rect.size.width : rect.size.height;
    const int left = static_cast<int>(std::floor(rect.origin.x)), top = static_cast<int>(std::floor(rect.origin.y));
    // Edges are rounded outwards so partly covered pixels are included: x 10.5 with width 20.2
    // runs from 10 to 31, a width of 21.
    const PixelBox box{left, top, static_cast<int>(std::ceil(rect.origin.x + width)) - left,
                       static_cast<int>(std::ceil(rect.origin.y + height)) - top};
    const Size whole = texture.contentSize();
    const bool coversAll = box.x <= 0 && box.y <= 0 && box.x + box.width >= whole.width &&
                           box.y + box.height >= whole.height;
    return coversAll || box.width <= 0 || box.height <= 0 ? PixelBox{} : box;
}

std::string PictureStore::partKey(const std::string& fullPath, const PixelBox& part) {
    if (part.width <= 0 || part.height <= 0) return fullPath;
    char box[64];
    // Four ints of up to 11 characters, the marks and the end fit in 49 bytes. A key looks like
    // "sheet.png#0,64,32,32".
    std::snprintf(box, sizeof box, "#%d,%d,%d,%d", part.x, part.y, part.width, part.height);
    return fullPath + box;
}

PictureStore::Part PictureStore::loadFrame(const Texture2D& texture, const SpriteFrame& frame) {
    const std::string& fullPath = texture.fullPath();
    if (fullPath.empty()) return Part{};
    const PixelBox part = partOf(texture, frame);
    LazyStamp stamp(fullPath);
    // A whole picture held already serves every frame of it.
    if (const Entry* whole = current(fullPath, stamp)) return Part{whole->picture, whole->box};
    const std::string key = partKey(fullPath, part);
    // An equal key was looked up just above and missed, so it goes straight to decoding.
    if (key != fullPath)
        if (const Entry* held = current(key, stamp)) return Part{held->picture, held->box};
    const Entry& made = decodeInto(key, fullPath, stamp.get(), part);
    // The box tells the caller where these pixels lie in the file, since a frame's rectangle
    // counts from the sheet's corner and not from the part's.
    return Part{made.picture, made.box};
}

}  // namespace eng
