/*
 * Works out sizes, offsets and arrow states of the friends lists from the mode and the row count,
 * and sets one guided task's state in the array it is given. Offsets go up as the list is dragged
 * up.
 */
#include "Player/FriendRules.h"

namespace {
constexpr int kTallRowsShown = 5, kShortRowsShown = 4;
constexpr float kTallLongStart = 655, kShortLongStart = 505;
constexpr float kRowBase = 10;
constexpr float kUpArrowReach = 800;
constexpr int kTaskOpen = 0, kTaskDone = 1;
}  // namespace

eng::Size FriendRules::viewSize(int mode) {
    return {kListWidth, mode == kAddFriends ? kShortViewHeight : kTallViewHeight};
}

eng::Point FriendRules::startOffset(int mode, int rows) {
    const bool tall = mode != kAddFriends;
    const int shown = tall ? kTallRowsShown : kShortRowsShown;
    const float n = static_cast<float>(rows);
    if (rows <= shown) return {0, static_cast<float>(shown - rows) * kRowHeight};
    // Seven friends start at 655 - 1050 = -395: the down arrow's test holds, and the up arrow's
    // does so only above 800 - 1050 = -250.
    return {0, (tall ? kTallLongStart : kShortLongStart) - kRowHeight * n};
}

// Row 0 gets the highest y: three rows lie at 310, 160 and 10.
float FriendRules::rowY(int row, int rows) { return static_cast<float>(rows - 1 - row) * kRowHeight + kRowBase; }

bool FriendRules::upArrowShown(float y, int rows) { return y > kUpArrowReach - kRowHeight * static_cast<float>(rows); }

bool FriendRules::downArrowShown(float y) { return y < 0; }

bool FriendRules::atCap(int friendCount, int friendCaps) { return friendCount >= friendCaps; }

bool FriendRules::markFriendsTask(eng::Array* taskStatus, int curTask, int friendCount) {
    if (!taskStatus || curTask <= 0 || friendCount < kFriendsForTask) return false;
    if (taskStatus->count() <= kFriendsTaskIndex) return false;
    // A task already done answers false, so the caller reports it once.
    if (eng::readInt(taskStatus->objectAtIndex(kFriendsTaskIndex)) != kTaskOpen) return false;
    taskStatus->replaceObjectAtIndex(kFriendsTaskIndex, eng::Double::create(kTaskDone));
    return true;
}
