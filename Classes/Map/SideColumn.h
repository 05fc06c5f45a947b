#pragma once
// The HUD's column of timed entries on the right edge: which entries show, in their fixed
// order, where each visible one stands (five a column, further columns to the left) and which
// carry a badge. Plain rules over the player's counters.
#include <vector>

#include "engine/base/Geometry.h"

class UserInfo;

class SideColumn {
public:
    static constexpr int kFirstEntry = 101;
    static constexpr int kLastEntry = 108;
    static constexpr int kPerColumn = 5;

    struct Counters {
        int curTask = -1;
        bool guidedTaskClaimable = false;  // the flag of the current guided task is 1
        int friendsRequestNum = 0;
        int awardTaskNum = 0;
        int unReadNum = 0;
        int getCopper = 0;
        int monsterQuantity = 0;
        int isMaouComing = -1;
        int isGuessCard = 0;
        static Counters of(const UserInfo& player);
    };

    struct Entry {
        int tag = 0;
        bool visible = false;
        eng::Point at;      // the button
        eng::Point boxAt;   // its entry box, 10 below
        bool badge = false;
        eng::Point badgeAt;
        float badgeScale = 1.0f;
    };

    // Every entry in the column's order: guided task, friends, achievements, mail, salary,
    // monster, boss, card stage.
    static std::vector<Entry> entries(const Counters& counters);
    // Where the i-th visible entry (from 0) stands.
    static eng::Point slot(int i);
};
