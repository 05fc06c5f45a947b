// The sample task content as the task screens read it: every achievement restores with its
// keys and a reward of a known kind whose card, element or treasure exists; the daily texts
// each take the one integer they are filled with; the guided tasks have one text a task of the
// reward table; the main line has its three series with the texts of every step range.
#include <gtest/gtest.h>

#include <string>

#include "Frame/CheckedFormat.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/TableRow.h"
#include "Player/AchievementRules.h"
#include "Player/GuidedTasks.h"
#include "engine/base/Object.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"
#include "tests/mainjob/ContentFixture.h"
#include "engine/platform/PlistReader.h"

namespace {

class TaskContentTest : public contenttest::ContentFixture {};

}  // namespace

TEST_F(TaskContentTest, AchievementsRestoreWithRewardsTheGameKnows) {
    const eng::Array* achievements = table(DataTableFiles::kAchievements);
    const eng::Array* cards = table(DataTableFiles::kCards);
    const eng::Array* treasures = table(DataTableFiles::kProps);
    ASSERT_GT(achievements->count(), 6u);  // more rows than one view shows
    for (const AchievementRow& row : AchievementRules::rows(achievements, nullptr)) {
        SCOPED_TRACE(row.id);
        EXPECT_GT(row.id, 0);
        EXPECT_GT(row.term, 0);
        EXPECT_FALSE(row.name.empty());
        EXPECT_FALSE(row.details.empty());
        EXPECT_TRUE(AchievementRules::rewardPicture(row.item, row.awardId));
        if (row.item == 40) {
            EXPECT_NE(findRow(cards, row.awardId), nullptr);
        }
        if (row.item == 60) {
            EXPECT_NE(findRow(treasures, row.awardId), nullptr);
        }
    }
}

TEST_F(TaskContentTest, DailyTextsTakeTheirTarget) {
    const eng::Array* texts = eng::plist::readArray("OtherPic/dailyTask.plist");
    ASSERT_NE(texts, nullptr);
    ASSERT_GE(texts->count(), 6u);
    for (const auto& object : *texts) {
        const auto* text = dynamic_cast<const eng::Dictionary*>(object.get());
        ASSERT_NE(text, nullptr);
        std::string filled;
        EXPECT_TRUE(CheckedFormat::format(text->stringForKey("details"), {5}, filled)) << text->stringForKey("id");
        EXPECT_FALSE(text->stringForKey("prizesNum1").empty());
    }
}

TEST_F(TaskContentTest, GuidedAndMainLineTextsCoverTheirTables) {
    const eng::Dictionary* help = eng::plist::readDictionary("OtherPic/help.plist");
    ASSERT_NE(help, nullptr);
    for (int task = 1; task <= GuidedTasks::tableSize(); ++task) EXPECT_FALSE(GuidedTasks::text(help, task).empty()) << task;
    const auto* mainLine = help->get<eng::Dictionary>("zhuXianTask");
    ASSERT_NE(mainLine, nullptr);
    for (const char* series : {"attackCities", "buildHouses", "cardTrick"}) {
        const auto* texts = mainLine->get<eng::Dictionary>(series);
        ASSERT_NE(texts, nullptr) << series;
        for (int n = 0; n <= 5; ++n) EXPECT_FALSE(texts->stringForKey("award" + std::to_string(n)).empty()) << series << n;
    }
}
