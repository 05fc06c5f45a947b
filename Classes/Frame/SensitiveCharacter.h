#pragma once
// Word filter for texts that players type and other players read (chat, mail): every word of
// the shipped list "UnlegalCharacter.txt" is replaced by "***".
#include <memory>
#include <string>
#include <vector>

class WordMask;

class SensitiveCharacter {
public:
    static SensitiveCharacter* _pInstance;

    // Creates the filter on first use from the word file at path; later calls return it unchanged.
    static SensitiveCharacter* createInstance(const std::string& path);
    // Drops the process-wide filter so the next createInstance reads its file again (tests).
    static void destroyInstance();

    SensitiveCharacter();
    virtual ~SensitiveCharacter();
    // Reads the whole word file through the file utilities; an unreadable file gives no words.
    virtual bool init(const std::string& path);
    // Fills the list from the file's text (the file utilities feed it; tests call it directly).
    bool initWithText(const std::string& text);

    // Appends the separator-delimited entries of text to the list: empty entries are skipped and
    // so is the first entry of the file.
    void stringSplit(const std::string& text, const std::string& separator);
    // Replaces every listed word in text by "***", in list order, in one pass over the text as
    // given (WordMask); returns the result, which is also left in text. The list is logged at
    // the first call only, and made into its automaton once.
    std::string getLegalStr(std::string& text) const;

    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::string> words_;
    // Made from the words at the first filtering after they changed.
    mutable std::unique_ptr<WordMask> mask_;
    mutable bool listLogged_ = false;
};

// Replaces old by replacement from left to right; the search resumes after each inserted
// replacement, so a replacement is never searched again.
std::string& replace_all_distinct(std::string& text, const std::string& old, const std::string& replacement);
