#pragma once
// The arithmetic of the friends screen apart from its nodes: where a fresh list starts, when
// its arrows show, the friend cap and the guided task that five friends complete.
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class FriendRules {
public:
    enum Mode { kFriendList = 0, kApplications = 1, kAddFriends = 2 };
    static constexpr float kRowHeight = 150;
    static constexpr float kListWidth = 600;
    static constexpr float kTallViewHeight = 650;   // friend list and applications
    static constexpr float kShortViewHeight = 560;  // the add tab, under its search row
    // Guided task 4 (index 3) asks for more than four friends.
    static constexpr std::size_t kFriendsTaskIndex = 3;
    static constexpr int kFriendsForTask = 5;

    static eng::Size viewSize(int mode);
    // The offset a new list of n rows starts at: its first row at the top of the view.
    static eng::Point startOffset(int mode, int rows);
    // The base y of row k (0 = first) of n rows.
    static float rowY(int row, int rows);
    // The arrows after a drag ended at vertical offset y over r rows.
    static bool upArrowShown(float y, int rows);
    static bool downArrowShown(float y);
    // A new friend (accepted or asked for) is refused at the cap.
    static bool atCap(int friendCount, int friendCaps);
    // Marks guided task 4 done (state 1) when it is still open, a guided task is current and
    // the player has five friends or more; answers whether it did.
    static bool markFriendsTask(eng::Array* taskStatus, int curTask, int friendCount);
};
