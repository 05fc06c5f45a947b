/*
 * Replaces listed words in a text by a mask, with words earlier in the list taking precedence
 * where matches overlap. The constructor stores the words in a byte trie and then links each node
 * to its longest proper suffix in the trie (the Aho-Corasick scheme), so one pass over the text
 * finds the candidates. apply() sorts these by list position, keeps those that do not collide and
 * builds the result. Matching is by exact bytes, and mask text that was put in is not searched
 * again.
 */
#include "Frame/WordMask.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <unordered_set>

// Keeps the first copy of each word, since the position in this list becomes its rank. Empty words
// are dropped; they would end at the root.
std::vector<std::string> WordMask::distinctWords(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const std::string& word : words)
        if (!word.empty() && seen.insert(word).second) out.push_back(word);
    return out;
}

WordMask::WordMask(const std::vector<std::string>& words) {
    parent_ = {kNone};
    depth_ = {0};
    rank_ = {kNone};
    byte_ = {0};
    const std::vector<std::string> distinct = distinctWords(words);
    for (std::size_t i = 0; i < distinct.size(); ++i) addWord(distinct[i], static_cast<int>(i));
    // Must follow the last addWord, because a later word could change the suffix links.
    linkFailures();
}

int WordMask::child(int node, unsigned char byte) const {
    // Node and byte share one key: node 3 with byte 65 gives 3 * 256 + 65 = 833. A byte stays
    // below 256, so two edges cannot collide.
    const auto found = edges_.find(static_cast<std::uint64_t>(node) << 8 | byte);
    return found == edges_.end() ? kNone : found->second;
}

void WordMask::addWord(const std::string& word, int rank) {
    int node = 0;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        int next = child(node, byte);
        if (next == kNone) {
            next = static_cast<int>(parent_.size());
            edges_.emplace(static_cast<std::uint64_t>(node) << 8 | byte, next);
            parent_.push_back(node);
            depth_.push_back(depth_[static_cast<std::size_t>(node)] + 1);
            rank_.push_back(kNone);
            byte_.push_back(byte);
        }
        node = next;
    }
    rank_[static_cast<std::size_t>(node)] = rank;
}

void WordMask::linkFailures() {
    const std::size_t count = parent_.size();
    // Shallower nodes first: a node's failure link is always shallower than the node.
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return depth_[static_cast<std::size_t>(a)] < depth_[static_cast<std::size_t>(b)]; });
    failure_.assign(count, 0);
    firstOpen_.assign(count, kNone);
    nextOpen_.assign(count, kNone);
    std::vector<int> earliest(count, INT_MAX);  // the lowest rank ending at the node or its failures
    for (const int node : order) {
        const auto at = static_cast<std::size_t>(node);
        if (node == 0) continue;
        const int up = parent_[at];
        // Nodes directly below the root keep failure 0; the search below would find the node
        // itself and link it in a circle.
        if (up != 0) {
            int fallback = failure_[static_cast<std::size_t>(up)];
            while (fallback != 0 && child(fallback, byte_[at]) == kNone) fallback = failure_[static_cast<std::size_t>(fallback)];
            const int target = child(fallback, byte_[at]);
            failure_[at] = target == kNone ? 0 : target;
        }
        const auto shorter = static_cast<std::size_t>(failure_[at]);
        earliest[at] = earliest[shorter];
        firstOpen_[at] = firstOpen_[shorter];
        const int rank = rank_[at];
        if (rank == kNone) continue;
        earliest[at] = std::min(earliest[at], rank);
        // A word ending where a shorter one that comes earlier in the list ends holds that
        // one: whatever the shorter one's fate, the longer one is masked away or blocked.
        if (rank < earliest[shorter]) {
            // With the list "ab", "b", the node of "ab" has rank 0 against 1, so it is reported
            // first and "b" follows through nextOpen_. With "b", "ab" only "b" is reported there.
            nextOpen_[at] = firstOpen_[shorter];
            firstOpen_[at] = node;
        }
    }
}

std::vector<WordMask::Occurrence> WordMask::occurrences(const std::string& text) const {
    std::vector<Occurrence> found;
    int node = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int next = child(node, byte);
        // On a mismatch, falls back to ever shorter suffixes until one can be extended or the root
        // is reached; the text position never moves back.
        while (next == kNone && node != 0) {
            node = failure_[static_cast<std::size_t>(node)];
            next = child(node, byte);
        }
        node = next == kNone ? 0 : next;
        for (int word = firstOpen_[static_cast<std::size_t>(node)]; word != kNone;
             word = nextOpen_[static_cast<std::size_t>(word)]) {
            const auto length = static_cast<std::size_t>(depth_[static_cast<std::size_t>(word)]);
            // i is the word's last byte: a two-byte word ending at 4 starts at 4 + 1 - 2 = 3.
            found.push_back({rank_[static_cast<std::size_t>(word)], i + 1 - length, length});
        }
    }
    return found;
}

std::string WordMask::apply(const std::string& text, const std::string& mask) const {
    std::vector<Occurrence> found = occurrences(text);
    std::sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.start < b.start;
    });
    // In list order, each word left to right: an occurrence touching a byte already masked is
    // no longer in the text.
    std::map<std::size_t, std::size_t> masked;  // start -> length, never overlapping
    for (const Occurrence& occurrence : found) {
        // The kept ranges are disjoint, so checking the nearest neighbour on each side is enough.
        // For "ab", "bc" in "abc", "ab" takes bytes 0 and 1, "bc" at 1 is refused, and the mask
        // "*" gives "*c".
        const auto after = masked.lower_bound(occurrence.start);
        if (after != masked.end() && after->first < occurrence.start + occurrence.length) continue;
        if (after != masked.begin()) {
            const auto before = std::prev(after);
            if (before->first + before->second > occurrence.start) continue;
        }
        masked.emplace_hint(after, occurrence.start, occurrence.length);
    }
    std::string out;
    out.reserve(text.size() + masked.size() * mask.size());
    std::size_t at = 0;
    for (const auto& [start, length] : masked) {
        out.append(text, at, start - at);
        out += mask;
        at = start + length;
    }
    // Copies what follows the last masked range, or the whole text when nothing matched.
    out.append(text, at, std::string::npos);
    return out;
}

std::string WordMask::apply(const std::string& text, const std::vector<std::string>& words,
                            const std::string& mask) {
    // Builds the whole trie for this one call; for many texts with the same list, keep a WordMask
    // object instead.
    return WordMask(words).apply(text, mask);
}
