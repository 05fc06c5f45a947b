#pragma once
// One player's badge on the screens before a duel (the first-mover wheel and the card
// picking): the head picture in its frame, the level in its box, the duel title in its strip,
// a dash and the nickname, read from the real-time server's user variables. Each screen gives
// the places; the parts are the same.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Dictionary;
class Node;
}  // namespace eng

struct DuelBadgeValues {
    int head = 0;
    int level = 0;
    int titleLevel = 0;
    std::string nickname;
};

// Where each part goes, in the 640 x 960 design frame centred on the window.
struct DuelBadgePlaces {
    eng::Point title, titleStrip, dash, nickname, head, headFrame, levelBox, level;
    // The same badge moved by `by`.
    DuelBadgePlaces movedBy(const eng::Point& by) const;
};

class DuelPlayerBadge {
public:
    // The user variables "head", the level under `levelKey` ("level" for the own record, "lv"
    // in the opponent reply), "title" and "nickname"; a missing or malformed number reads 0.
    static DuelBadgeValues read(const eng::Dictionary* variables, const char* levelKey);
    // Adds the badge to `parent` as one node with that tag, replacing an earlier one of the tag.
    static void add(eng::Node* parent, const DuelBadgeValues& values, const DuelBadgePlaces& at, int z, int tag);
};
