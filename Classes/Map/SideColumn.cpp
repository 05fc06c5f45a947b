/*
 * Decides which buttons stand in the board's side column, where they go and which carry a badge.
 * Counters::of copies the needed numbers from the player data, and entries turns that copy into a
 * list, using slot for the positions. Layout therefore depends on the counters alone.
 */
#include "Map/SideColumn.h"

#include "Frame/UserInfo.h"
#include "Other/Layout.h"

namespace {
constexpr float kRightMargin = 55;
constexpr float kColumnStep = 92;
constexpr float kTopMargin = 195;
constexpr float kRowStep = 100;
constexpr float kBoxBelow = 10;
constexpr float kMailLower = 10;
const eng::Point kTaskBadge{80, 75};
const eng::Point kBadge{70, 70};
constexpr float kMonsterBadgeScale = 0.9f;
}  // namespace

SideColumn::Counters SideColumn::Counters::of(const UserInfo& player) {
    Counters c;
    c.curTask = player.curTask;
    const eng::Array* flags = player.taskStatus.get();
    // Task numbers start at 1, so task 3 reads flag index 2. A number outside the array leaves the
    // flag at its default.
    if (flags && player.curTask >= 1 && static_cast<std::size_t>(player.curTask) <= flags->count())
        c.guidedTaskClaimable = eng::readInt(flags->objectAtIndex(static_cast<std::size_t>(player.curTask - 1))) == 1;
    c.friendsRequestNum = player.friendsRequestNum;
    c.awardTaskNum = player.awardTaskNum;
    c.unReadNum = player.unReadNum;
    c.getCopper = player.getCopper;
    c.monsterQuantity = player.monsterQuantity;
    c.isMaouComing = player.isMaouComing;
    c.isGuessCard = player.isGuessCard;
    return c;
}

eng::Point SideColumn::slot(int i) {
    // Integer division picks the column and the remainder the row: columns advance 92 to the left,
    // rows 100 downwards.
    return eng::Point(layout::kDesignWidth - kRightMargin - kColumnStep * static_cast<float>(i / kPerColumn),
                      layout::kDesignHeight - (kTopMargin + kRowStep * static_cast<float>(i % kPerColumn)));
}

std::vector<SideColumn::Entry> SideColumn::entries(const Counters& c) {
    struct Rule {
        int tag;
        bool visible;
        bool badge;
        eng::Point badgeAt;
        float badgeScale;
    };
    // The order here is the order on screen. Tags 101 and 107 already show at 0, while the others
    // need at least 1.
    const Rule rules[] = {
        {101, c.curTask >= 0, c.guidedTaskClaimable, kTaskBadge, 1.0f},
        {102, c.friendsRequestNum >= 1, true, kBadge, 1.0f},
        {103, c.awardTaskNum >= 1, true, kBadge, 1.0f},
        {104, c.unReadNum >= 1, true, kBadge, 1.0f},
        {105, c.getCopper >= 1, false, {}, 1.0f},
        {106, c.monsterQuantity >= 1, true, kBadge, kMonsterBadgeScale},
        {107, c.isMaouComing >= 0, false, {}, 1.0f},
        {108, c.isGuessCard >= 1, false, {}, 1.0f},
    };
    std::vector<Entry> out;
    int next = 0;
    for (const Rule& rule : rules) {
        Entry entry;
        entry.tag = rule.tag;
        entry.visible = rule.visible;
        if (rule.visible) {
            // Only visible entries take a slot, so no gaps appear: with 101 hidden, 102 moves up
            // to slot 0.
            entry.at = slot(next++);
            // Taken before the mail button is lowered, so its box is not moved down twice.
            entry.boxAt = entry.at - eng::Point(0, kBoxBelow);
            if (rule.tag == 104) entry.at.y -= kMailLower;
            entry.badge = rule.badge;
            entry.badgeAt = rule.badgeAt;
            entry.badgeScale = rule.badgeScale;
        }
        // Hidden entries are returned too, letting a caller find every tag and its visibility.
        out.push_back(entry);
    }
    return out;
}
