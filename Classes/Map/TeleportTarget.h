#pragma once
// Which square a tap of the teleport picker chooses: the square under the board point, unless
// a god stands there (refused), it is the player's own square or no road square lies there
// (nothing chosen, the board scrolls instead). Plain rules over the board geometry, the gods on
// the board and the squares table.
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class TeleportTarget {
public:
    static constexpr int kNone = 0;
    static constexpr int kGodStandsThere = -1;
    // A touch that moves further than this on either axis is a drag, not a choice.
    static constexpr float kDragLimit = 15;

    // `gods`: the MapGod entries ({"position"}); `squares`: the MapSquare table ({"id"}).
    static int choose(const eng::Point& boardPoint, int playerPosition, const eng::Array* gods,
                      const eng::Array* squares);
    static bool isDrag(const eng::Point& start, const eng::Point& now);
};
