// The one home of two helpers many screens share: numbered file names and the look-up of a
// table row by its id.
#include <gtest/gtest.h>

#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "engine/base/Json.h"

namespace {

TEST(NumberedName, EachPercentDTakesTheNextNumber) {
    struct Case {
        const char* pattern;
        int first, second;
        bool two;
        const char* expected;
    };
    const Case cases[] = {
        {"OtherPic/PropPic/Prop%d.png", 12, 0, false, "OtherPic/PropPic/Prop12.png"},
        {"OtherPic/SpecialtyPic/Specialty%da.png", -3, 0, false, "OtherPic/SpecialtyPic/Specialty-3a.png"},
        {"God%dD%d.png", 80, 4, true, "God80D4.png"},
        {"God%dD%d.png", 80, 0, false, "God80D%d.png"},  // a missing number leaves its place
        {"plain.png", 5, 0, false, "plain.png"},
        {"%s%x%n%d", 7, 0, false, "%s%x%n7"},            // nothing but %d is read
        {"%d%d", 1, 2, true, "12"},
    };
    for (const Case& c : cases) {
        const std::string got = c.two ? numberedName(c.pattern, c.first, c.second) : numberedName(c.pattern, c.first);
        EXPECT_EQ(got, c.expected) << c.pattern;
    }
    EXPECT_EQ(numberedName(nullptr, 1), "");
}

TEST(TableRow, FindsTheFirstRowWithTheIdUnderItsKey) {
    eng::RefPtr<eng::Array> table(dynamic_cast<eng::Array*>(
        eng::json::parse(R"([{"id":3,"n":"a"},"not a row",{"id":5,"n":"b"},{"id":5,"n":"c"},{"baseId":3,"n":"d"}])")));
    ASSERT_TRUE(table);
    ASSERT_NE(findRow(table.get(), 5), nullptr);
    EXPECT_EQ(findRow(table.get(), 5)->stringForKey("n"), "b");
    EXPECT_EQ(findRow(table.get(), 3)->stringForKey("n"), "a");
    EXPECT_EQ(findRow(table.get(), 3, "baseId")->stringForKey("n"), "d");
    EXPECT_EQ(findRow(table.get(), 9), nullptr);
    EXPECT_EQ(findRow(nullptr, 3), nullptr);
}

}  // namespace
