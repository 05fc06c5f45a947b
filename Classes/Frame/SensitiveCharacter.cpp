/*
 * Builds a list of forbidden words from comma-separated text and masks them in strings. One shared
 * instance is made and loaded by the first createInstance. The matcher is built lazily from words_
 * at the first filtering, so whatever changes the words must also drop mask_, or filtering would
 * go on with the old list.
 */
#include "Frame/SensitiveCharacter.h"

#include "Frame/WordMask.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

SensitiveCharacter* SensitiveCharacter::_pInstance = nullptr;

namespace {
const char* const kMask = "***";
}

SensitiveCharacter* SensitiveCharacter::createInstance(const std::string& path) {
    if (_pInstance == nullptr) {
        _pInstance = new SensitiveCharacter();
        _pInstance->init(path);
    }
    return _pInstance;
}

void SensitiveCharacter::destroyInstance() {
    delete _pInstance;
    _pInstance = nullptr;
}

SensitiveCharacter::SensitiveCharacter() = default;
SensitiveCharacter::~SensitiveCharacter() = default;

bool SensitiveCharacter::init(const std::string& path) {
    return initWithText(eng::FileUtils::instance().getFileData(path));
}

bool SensitiveCharacter::initWithText(const std::string& text) {
    words_.clear();
    mask_.reset();
    stringSplit(text, ",");
    return true;
}

void SensitiveCharacter::stringSplit(const std::string& text, const std::string& separator) {
    if (separator.empty()) return;
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        const std::string::size_type end = text.find(separator, start);
        const std::string::size_type stop = end == std::string::npos ? text.size() : end;
        // Two separators in a row give stop == start and add nothing, so the entry dropped below
        // is the first non-empty one: "head,,ab,cd" leaves "ab" and "cd".
        if (stop > start) entries.push_back(text.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    // The file's first entry is not a word of the list.
    for (std::size_t i = 1; i < entries.size(); ++i) words_.push_back(entries[i]);
    mask_.reset();
    listLogged_ = false;
}

std::string SensitiveCharacter::getLegalStr(std::string& text) const {
    if (!listLogged_) {
        // The list does not change between calls: once is enough to see what it holds.
        for (const std::string& word : WordMask::distinctWords(words_)) eng::log("--------获取到词－－－－－%s", word.c_str());
        listLogged_ = true;
    }
    // Built once and reused, which a const method can do because mask_ is mutable.
    if (!mask_) mask_ = std::make_unique<WordMask>(words_);
    text = mask_->apply(text, kMask);
    eng::log("--------处理后数据－－－－－%s", eng::maskSecrets(text).c_str());
    return text;
}

// Moving pos past the inserted text makes the loop end even when the replacement contains old:
// "ba" with "a" to "aa" becomes "baa", and the search resumes at 3.
std::string& replace_all_distinct(std::string& text, const std::string& old, const std::string& replacement) {
    if (old.empty()) return text;  // an empty word would match everywhere and never end
    std::string::size_type pos = 0;
    while ((pos = text.find(old, pos)) != std::string::npos) {
        text.replace(pos, old.size(), replacement);
        pos += replacement.size();
    }
    return text;
}
