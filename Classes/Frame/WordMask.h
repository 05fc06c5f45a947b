#pragma once
// Masks listed words in a text in one pass over the original text, so that a mask is never
// searched again: a word list holding "*" or "**" cannot make the text grow with each word.
// Words are taken in list order; each takes its occurrences, left to right, among the bytes no
// earlier word has masked, and every occurrence becomes one mask. Empty and repeated words are
// skipped (a repeat can find nothing its first occurrence left). For words that hold no mask
// character the result is the same as replacing the words one after another.
//
// The list becomes one automaton (a trie of the words with its failure links), built once, so
// a text is read once whatever the length of the list: only the occurrences that list order
// could let through are collected on the way, and list order then settles their overlaps.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class WordMask {
public:
    explicit WordMask(const std::vector<std::string>& words);

    std::string apply(const std::string& text, const std::string& mask) const;
    // Builds the automaton for this one text.
    static std::string apply(const std::string& text, const std::vector<std::string>& words,
                             const std::string& mask);

    // The words that apply actually uses: no empty word, each word once, in list order.
    static std::vector<std::string> distinctWords(const std::vector<std::string>& words);

private:
    struct Occurrence {
        int rank;  // the word's place in the list: lower goes first
        std::size_t start;
        std::size_t length;
    };
    static constexpr int kNone = -1;

    int child(int node, unsigned char byte) const;
    void addWord(const std::string& word, int rank);
    void linkFailures();
    std::vector<Occurrence> occurrences(const std::string& text) const;

    // Node 0 is the root, the empty text.
    std::unordered_map<std::uint64_t, int> edges_;  // (node << 8 | byte) -> child
    std::vector<int> parent_, depth_, rank_, failure_;
    std::vector<unsigned char> byte_;
    // The longest word ending at a node that list order could let through (no shorter word
    // ending there comes earlier in the list), and from such a word the next shorter one.
    std::vector<int> firstOpen_, nextOpen_;
};
