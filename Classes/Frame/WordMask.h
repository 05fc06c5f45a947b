#pragma once
// Masks listed words in a text in one pass over the original text, so that a mask is never
// searched again: a word list holding "*" or "**" cannot make the text grow with each word.
// Words are taken in list order; each takes its occurrences, left to right, among the bytes no
// earlier word has masked, and every occurrence becomes one mask. Empty and repeated words are
// skipped (a repeat can find nothing its first occurrence left). For words that hold no mask
// character the result is the same as replacing the words one after another.
#include <string>
#include <vector>

class WordMask {
public:
    static std::string apply(const std::string& text, const std::vector<std::string>& words,
                             const std::string& mask);

    // The words that apply actually uses: no empty word, each word once, in list order.
    static std::vector<std::string> distinctWords(const std::vector<std::string>& words);
};
