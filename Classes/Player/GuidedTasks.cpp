/*
 * Looks up the fixed reward row of a guided task and reads a task's state and text out of data the
 * caller hands in. Tasks are numbered from 1 while the arrays start at 0, so the readers shift by
 * one. Nothing here keeps state, and a missing list comes back as 0 or an empty string instead of
 * failing.
 */
#include "Player/GuidedTasks.h"

#include <cstddef>

namespace {
constexpr const char* kGold = "InterfaceUI/ActivityPic/SmallGold.png";
constexpr const char* kAction = "InterfaceUI/ActivityPic/SmallAction.png";
constexpr const char* kCoins = "InterfaceUI/ActivityPic/SmallCoins.png";
constexpr const char* kElement = "InterfaceUI/ActivityPic/SmallElement.png";

// One row a task: its first reward picture and label, and the second one of tasks 1 and 11.
const GuidedTasks::Row kRows[] = {
    {1, {kGold, "x50"}, {kAction, "x10"}},
    {2, {kCoins, "x1万"}, {}},
    {3, {kElement, "x3"}, {}},
    {4, {kAction, "x5"}, {}},
    {5, {kGold, "x20"}, {}},
    {6, {kAction, "x5"}, {}},
    {7, {kCoins, "x3万"}, {}},
    {8, {kGold, "x20"}, {}},
    {9, {kElement, "x5"}, {}},
    {10, {kAction, "x10"}, {}},
    {11, {"InterfaceUI/SettingPic/MailPic/Card3.png", "x1"}, {kGold, "x188"}},
    {12, {"OtherPic/PropPic/Prop90.png", "x1"}, {}},
    {13, {"OtherPic/PropPic/Prop160.png", "x1"}, {}},
    {14, {"OtherPic/PropPic/Prop160.png", "x1"}, {}},
    {15, {"OtherPic/PropPic/Prop80.png", "x1"}, {}},
    {16, {"OtherPic/PropPic/Prop340.png", "x1"}, {}},
    {17, {"OtherPic/PropPic/Prop340.png", "x1"}, {}},
    {18, {"OtherPic/PropPic/Prop250.png", "x1"}, {}},
    {19, {"OtherPic/PropPic/Prop205.png", "x1"}, {}},
    {20, {"OtherPic/PropPic/Prop60.png", "x1"}, {}},
    {21, {"InterfaceUI/SettingPic/MailPic/Card4.png", "x1"}, {}},
};
}  // namespace

// Searches by the number stored in the row, not by its position. The pointer refers to static
// data, so it stays valid and must not be freed.
const GuidedTasks::Row* GuidedTasks::row(int task) {
    for (const Row& r : kRows)
        if (r.task == task) return &r;
    return nullptr;
}

int GuidedTasks::tableSize() { return static_cast<int>(sizeof(kRows) / sizeof(kRows[0])); }

// The lower bound is tested before the cast, because a negative task turned into size_t would
// become huge. With 3 statuses, task 3 reads element 2 and task 4 gives 0.
int GuidedTasks::statusOf(const eng::Array* statuses, int task) {
    if (!statuses || task < kFirstTask || static_cast<std::size_t>(task) > statuses->count()) return 0;
    return eng::readInt(statuses->objectAtIndex(static_cast<std::size_t>(task - 1)));
}

int GuidedTasks::count(const eng::Array* statuses) { return statuses ? static_cast<int>(statuses->count()) : 0; }

std::string GuidedTasks::text(const eng::Dictionary* helpTexts, int task) {
    const eng::Array* texts = helpTexts ? helpTexts->get<eng::Array>("noviceTask") : nullptr;
    if (!texts || task < kFirstTask) return std::string();
    const auto* entry = texts->at<eng::Dictionary>(static_cast<std::size_t>(task - 1));
    return entry ? entry->stringForKey("info") : std::string();
}
