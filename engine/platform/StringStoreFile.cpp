/*
 * Keeps a map of texts in memory and moves it to and from a plist file. Lookups and changes go
 * through ensureLoaded(), which reads the file once; changes reach the disk only through flush(),
 * which writes the whole map.
 */
#include "engine/platform/StringStoreFile.h"

#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"

namespace eng {

std::string StringStoreFile::path() const { return FileUtils::instance().writablePath() + fileName_; }

void StringStoreFile::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is not tried again on each access, only
    // after unload().
    loaded_ = true;
    values_.clear();
    const std::string file = path();
    std::string xml;
    if (!FileUtils::instance().getFileData(file, xml)) return;  // first run: nothing stored yet
    // The cast also gives null when the root of the plist is something other than a dictionary.
    const auto* dict = dynamic_cast<const Dictionary*>(plist::parseText(xml));
    if (!dict) {
        log("store: %s is broken, starting empty", file.c_str());
        return;
    }
    for (const auto& entry : *dict) values_[entry.first] = readString(entry.second.get());
}

bool StringStoreFile::flush() const {
    RefPtr<Dictionary> dict(new Dictionary());
    // Gives up the reference from new, leaving the RefPtr as the only owner.
    dict->release();
    for (const auto& entry : values_) {
        auto* text = new String(entry.second);
        dict->setObject(text, entry.first);
        text->release();  // the dictionary holds it now
    }
    const bool ok = plist::writeFile(dict.get(), path(), mode_);
    if (!ok) log("store: cannot write %s", path().c_str());
    return ok;
}

void StringStoreFile::unload() {
    loaded_ = false;
    values_.clear();
}

bool StringStoreFile::has(const std::string& key) { return find(key) != nullptr; }

// The pointer refers to the text inside values_, so it must not be used after remove() of that key
// or unload().
const std::string* StringStoreFile::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string StringStoreFile::get(const std::string& key, const std::string& fallback) {
    const std::string* value = find(key);
    return value ? *value : fallback;
}

void StringStoreFile::set(const std::string& key, const std::string& value) {
    // Loading has to come first: ensureLoaded() clears the map, so a later load would wipe out the
    // new value.
    ensureLoaded();
    values_[key] = value;
}

void StringStoreFile::remove(const std::string& key) {
    // Without loading first, a later read of the file would bring the removed key back.
    ensureLoaded();
    values_.erase(key);
}

}  // namespace eng
