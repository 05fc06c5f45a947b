#include <gtest/gtest.h>

#include "Frame/SensitiveCharacter.h"
#include "support/TempDirs.h"

namespace {

struct FilterCase {
    const char* file;
    std::vector<std::string> words;
};

class SensitiveCharacterTest : public ::testing::Test {
protected:
    void TearDown() override { SensitiveCharacter::destroyInstance(); }
    testkit::TempDirs dirs;
};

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

TEST(ReplaceAllDistinct, NeverSearchesInsideItsOwnReplacement) {
    std::string text = "aaa";
    EXPECT_EQ(replace_all_distinct(text, "a", "aa"), "aaaaaa");
    std::string chinese = "坏蛋坏蛋好";
    EXPECT_EQ(replace_all_distinct(chinese, "坏蛋", "***"), "******好");
    std::string untouched = "abc";
    EXPECT_EQ(replace_all_distinct(untouched, "", "***"), "abc");
}

}  // namespace
