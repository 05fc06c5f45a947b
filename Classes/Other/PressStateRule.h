#pragma once
// What an activation of a tap/drag/long-press menu means. Item callbacks read the value from
// the menu (the sender's parent) to tell a tap from a drag or a long press.
class PressStateRule {
public:
    static constexpr int kNone = 0;       // nothing yet, or the release after a long press
    static constexpr int kTap = 1;
    static constexpr int kDrag = 2;
    static constexpr int kLongPress = 3;
    // Seconds a finger must rest on an item to make a long press.
    static constexpr float kLongPressDelay = 0.5f;

    // The value reported with the activation at release: a long press ends with kNone (its
    // bubble closes), a drag stays a drag, anything else was a tap.
    static int atRelease(int current);
};
