#include "Frame/WordMask.h"

#include <algorithm>
#include <map>
#include <unordered_set>

std::vector<std::string> WordMask::distinctWords(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const std::string& word : words)
        if (!word.empty() && seen.insert(word).second) out.push_back(word);
    return out;
}

std::string WordMask::apply(const std::string& text, const std::vector<std::string>& words,
                            const std::string& mask) {
    std::vector<bool> masked(text.size(), false);
    std::map<std::size_t, std::size_t> matches;  // start -> length, in text order
    for (const std::string& word : distinctWords(words)) {
        std::size_t pos = 0;
        while ((pos = text.find(word, pos)) != std::string::npos) {
            const auto begin = masked.begin() + static_cast<std::ptrdiff_t>(pos);
            const auto end = begin + static_cast<std::ptrdiff_t>(word.size());
            // An occurrence reaching into an earlier word's mask is no longer in the text.
            if (std::find(begin, end, true) != end) {
                ++pos;
                continue;
            }
            std::fill(begin, end, true);
            matches.emplace(pos, word.size());
            pos += word.size();
        }
    }
    std::string out;
    out.reserve(text.size() + matches.size() * mask.size());
    std::size_t at = 0;
    for (const auto& [start, length] : matches) {
        out.append(text, at, start - at);
        out += mask;
        at = start + length;
    }
    out.append(text, at, std::string::npos);
    return out;
}
