/*
 * Checks how listed words are read from a comma-separated text and masked with *** in a message.
 * The filter tests go through SensitiveCharacter, either as a local object filled by initWithText
 * or as the shared instance that reads a file. The later tests call WordMask and
 * replace_all_distinct directly and compare the one with the other. The results depend on list
 * order, and a mask once written must not be matched again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Frame/SensitiveCharacter.h"
#include "Frame/WordMask.h"
#include "engine/base/Log.h"
#include "support/TempDirs.h"

namespace {

struct FilterCase {
    // The text of a word file, not its path.
    const char* file;
    std::vector<std::string> words;
};

class SensitiveCharacterTest : public ::testing::Test {
protected:
    // The shared instance keeps its first list, so without this the missing-file test could run
    // with the words of an earlier test.
    void TearDown() override { SensitiveCharacter::destroyInstance(); }
    testkit::TempDirs dirs;
};

// Empty entries are dropped before the first one is skipped: in ",,lead,second," the first entry
// left is lead, so only second is kept. Spaces and line ends remain part of a word.
TEST_F(SensitiveCharacterTest, WordFileReadingSkipsFirstAndEmptyEntries) {
    const FilterCase cases[] = {
        {"x,fool,,bad", {"fool", "bad"}},
        {"no commas at all", {}},
        {"", {}},
        {"head,,,one word, two\n", {"one word", " two\n"}},
        {",,lead,second,", {"second"}},
    };
    for (const auto& c : cases) {
        SensitiveCharacter filter;
        filter.initWithText(c.file);
        EXPECT_EQ(filter.words(), c.words) << c.file;
    }
}

TEST_F(SensitiveCharacterTest, MailTextHasListedWordsMaskedAndKeepsTheRest) {
    dirs.writeResource("UnlegalCharacter.txt", "x,fool,,bad");
    SensitiveCharacter* filter = SensitiveCharacter::createInstance("UnlegalCharacter.txt");
    ASSERT_EQ(filter->words(), (std::vector<std::string>{"fool", "bad"}));

    // The x was the skipped first entry and stays in the text. Words are also masked inside longer
    // ones, so fooled becomes ***ed.
    std::string mail = "x says: you fool, badly fooled 坏人 x";
    const std::string result = filter->getLegalStr(mail);
    EXPECT_EQ(result, "x says: you ***, ***ly ***ed 坏人 x");
    EXPECT_EQ(mail, result);

    // Created once: a later call with another path keeps the first list.
    EXPECT_EQ(SensitiveCharacter::createInstance("other.txt"), filter);
    EXPECT_EQ(filter->words().size(), 2u);
}

TEST_F(SensitiveCharacterTest, MissingWordFileLetsTextsPass) {
    SensitiveCharacter* filter = SensitiveCharacter::createInstance("UnlegalCharacter.txt");
    std::string text = "hello";
    EXPECT_EQ(filter->getLegalStr(text), "hello");
}

TEST_F(SensitiveCharacterTest, AListOfMasksAndRepeatsMasksTheTextOnce) {
    std::string file = "head";
    // Each round adds the three words "*", "**" and " ", 180 in all. The mask contains the first
    // two, so a plain replacement in list order would triple the stars with every repeat of "*".
    for (int i = 0; i < 60; ++i) file += ",*,**, ";
    SensitiveCharacter filter;
    filter.initWithText(file);
    ASSERT_EQ(filter.words().size(), 180u);
    std::string text;
    while (text.size() < 468) text += "a*b** c ";
    text.resize(468);
    const std::string original = text;
    const std::string result = filter.getLegalStr(text);
    // Each "*" and " " of the original becomes one mask; nothing is masked twice.
    std::string expected;
    for (char c : original) expected += (c == '*' || c == ' ') ? std::string("***") : std::string(1, c);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(text, result);
}

TEST_F(SensitiveCharacterTest, TheListIsLoggedOnceWhateverTheCalls) {
    std::vector<std::string> lines;
    eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    SensitiveCharacter filter;
    filter.initWithText("x,fool,bad");
    for (int call = 0; call < 3; ++call) {
        std::string text = "fool and bad";
        EXPECT_EQ(filter.getLegalStr(text), "*** and ***");
    }
    // The sink holds a reference to the local lines, so it is removed before they go out of scope.
    eng::setLogSink(nullptr);
    const auto wordLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("获取到词") != std::string::npos;
    });
    // One line for each of the two words, not one set for each of the three calls.
    EXPECT_EQ(wordLines, 2);
}

TEST(WordMask, GivesTheWordByWordResultForOrdinaryLists) {
    // Words and texts over a small alphabet, so that words overlap, nest and repeat; the
    // reference replaces the words one after another.
    unsigned seed = 7;
    // The fixed seed gives the same lists on each run, so a failing round can be repeated. The
    // high bits are taken because the low bits of such a generator repeat in short cycles.
    auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    auto randomText = [&next](std::size_t length) {
        std::string out;
        for (std::size_t i = 0; i < length; ++i) out += "abc"[next(3)];
        return out;
    };
    for (int round = 0; round < 2000; ++round) {
        // Lists long enough that a word is often both blocked and blocking, and words nest as
        // suffixes of each other in every list order.
        std::vector<std::string> words;
        const unsigned count = next(round < 500 ? 6 : 14);
        for (unsigned i = 0; i < count; ++i) words.push_back(randomText(next(round < 500 ? 4 : 6)));
        const std::string text = randomText(next(round < 500 ? 30 : 80));
        std::string reference = text;
        // No word can match inside a mask, which has none of the letters a, b and c, so replacing
        // word after word is a valid reference. Empty words occur too and change nothing.
        for (const std::string& word : words) replace_all_distinct(reference, word, "***");
        EXPECT_EQ(WordMask::apply(text, words, "***"), reference) << text;
    }
    EXPECT_EQ(WordMask::apply("你这个坏蛋坏蛋", {"坏蛋", "蛋坏"}, "***"), "你这个******");
    // A word later in the list masks what an earlier one's occurrence leaves of a longer one.
    EXPECT_EQ(WordMask::apply("zabc", {"za", "abc", "bc"}, "***"), "******");
    // The list order decides, not the place in the text: bc is masked first and takes the b, so ab
    // no longer occurs.
    EXPECT_EQ(WordMask::apply("abc", {"bc", "ab"}, "***"), "a***");
    EXPECT_EQ(WordMask::distinctWords({"a", "", "b", "a"}), (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceAllDistinct, NeverSearchesInsideItsOwnReplacement) {
    std::string text = "aaa";
    // Each of the three matches gives aa, and the search goes on behind the inserted text.
    EXPECT_EQ(replace_all_distinct(text, "a", "aa"), "aaaaaa");
    std::string chinese = "坏蛋坏蛋好";
    EXPECT_EQ(replace_all_distinct(chinese, "坏蛋", "***"), "******好");
    std::string untouched = "abc";
    EXPECT_EQ(replace_all_distinct(untouched, "", "***"), "abc");
}

}  // namespace
