#pragma once
// What a refresh of the player's record changed, for the reply road to show: the model only
// reads the reply, the listener refreshes the tick, the wallets and the notice bar from this.

struct UserInfoChanges {
    enum Flag : unsigned {
        kGod = 1u << 0,         // the attached god was read: its vigour period follows
        kServerTime = 1u << 1,  // the server clock was set: the one-second tick restarts
        kGold = 1u << 2,        // the gold was read (previousGold holds the value before)
        kNotices = 1u << 3,     // a new list of notice-bar lines
    };
    unsigned flags = 0;
    int previousGold = 0;

    bool has(Flag f) const { return (flags & f) != 0; }
    void add(Flag f) { flags |= f; }
    // The changes of two refreshes in a row: the earlier previous gold stays.
    UserInfoChanges& operator|=(const UserInfoChanges& later) {
        if (later.has(kGold) && !has(kGold)) previousGold = later.previousGold;
        flags |= later.flags;
        return *this;
    }
};
