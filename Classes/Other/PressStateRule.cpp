/*
 * Maps a menu's press state to the value reported at release.
 */
#include "Other/PressStateRule.h"

int PressStateRule::atRelease(int current) {
    if (current == kLongPress) return kNone;
    if (current == kDrag) return kDrag;
    return kTap;
}
