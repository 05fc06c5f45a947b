// The sample cards as the deck screens read them: ids in their element ranges (the grade badge
// and the card screens tell the element by the id), every card's formation group one of
// 10..110 with its entry in the combination table, and every member of an entry a real card of
// that group.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "engine/base/Object.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"
#include "tests/mainjob/ContentFixture.h"

namespace {

class CardContentTest : public contenttest::ContentFixture {};

}  // namespace

TEST_F(CardContentTest, CardIdsSitInTheirElementRangesAndGroupsHaveCombinations) {
    const eng::Array* cards = table(DataTableFiles::kCards);
    const eng::Array* combinations = table(DataTableFiles::kCardCombinations);
    ASSERT_GT(cards->count(), 0u);
    ASSERT_EQ(combinations->count(), 11u);  // groups 10, 20, ..., 110
    std::map<int, int> groupOf;
    for (const auto& item : *cards) {
        const auto* card = dynamic_cast<const eng::Dictionary*>(item.get());
        ASSERT_NE(card, nullptr);
        const int id = card->intForKey("id");
        const int type = card->intForKey("type");  // 10 metal .. 50 earth
        EXPECT_EQ(id / 100, type / 10) << "card " << id << " of element " << type;
        EXPECT_TRUE(card->hasKey("comment")) << "card " << id;
        const int group = card->intForKey("group");
        EXPECT_TRUE(group >= 10 && group <= 110 && group % 10 == 0) << "card " << id << " group " << group;
        groupOf[id] = group;
    }
    for (std::size_t i = 0; i < combinations->count(); ++i) {
        const auto* entry = combinations->at<eng::Dictionary>(i);
        ASSERT_NE(entry, nullptr) << "entry " << i;
        EXPECT_FALSE(entry->stringForKey("explain").empty()) << "entry " << i;
        const auto* members = entry->get<eng::Array>("comb");
        ASSERT_NE(members, nullptr) << "entry " << i;
        EXPECT_GT(members->count(), 0u) << "entry " << i;
        for (const auto& m : *members) {
            const auto* member = dynamic_cast<const eng::Dictionary*>(m.get());
            ASSERT_NE(member, nullptr);
            const int id = std::stoi(member->stringForKey("id"));
            ASSERT_TRUE(groupOf.count(id)) << "member " << id << " is no card";
            EXPECT_EQ(groupOf[id], static_cast<int>(i + 1) * 10) << "member " << id;
            EXPECT_FALSE(member->stringForKey("cardName").empty());
        }
    }
    const eng::Array* skills = table(DataTableFiles::kSkills);
    for (const auto& item : *skills)
        EXPECT_TRUE(dynamic_cast<const eng::Dictionary*>(item.get())->hasKey("memo"));
}
