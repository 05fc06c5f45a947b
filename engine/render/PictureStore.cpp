#include "engine/render/PictureStore.h"

#include <sys/stat.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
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
    useOrder_.erase(entry->second.use);
    entries_.erase(entry);
}

void PictureStore::makeRoom(std::size_t incoming) {
    if (bytes_ + incoming <= budget_ || useOrder_.empty()) return;
    const std::unordered_set<std::string> pinned = pinned_ ? pinned_() : std::unordered_set<std::string>();
    // From the least recently used end; a pinned picture is passed over.
    auto candidate = useOrder_.end();
    while (bytes_ + incoming > budget_ && candidate != useOrder_.begin()) {
        --candidate;
        if (pinned.count(*candidate)) continue;
        const auto entry = entries_.find(*candidate);
        ++candidate;  // the next place stays valid: only the entry's own is erased
        forget(entry);
    }
}

Picture PictureStore::load(const std::string& fullPath) {
    if (fullPath.empty()) return Picture();
    auto known = entries_.find(fullPath);
    if (known != entries_.end() && known->second.checkedInPass == pass_) {
        useOrder_.splice(useOrder_.begin(), useOrder_, known->second.use);
        return known->second.picture;
    }
    const Stamp stamp = stampOf(fullPath);
    if (known != entries_.end() && known->second.stamp == stamp) {
        known->second.checkedInPass = pass_;
        useOrder_.splice(useOrder_.begin(), useOrder_, known->second.use);
        return known->second.picture;
    }
    if (known != entries_.end()) forget(known);
    std::string data;
    Picture picture;
    // The texture's path is found already: read as it stands, not looked up again.
    if (FileUtils::readFile(fullPath, data)) picture = PictureDecoder::decode(data);
    if (picture.empty()) log("renderer: cannot decode %s, drawn as a placeholder", fullPath.c_str());
    const std::size_t size = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4;
    makeRoom(size);
    useOrder_.push_front(fullPath);
    entries_[fullPath] = Entry{stamp, pass_, picture, size, useOrder_.begin()};
    bytes_ += size;
    return picture;
}

}  // namespace eng
