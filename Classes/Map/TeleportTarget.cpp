/*
 * Turns a touch on the board into a teleport choice: either a square's position or one of two
 * codes that mean no teleport.
 */
#include "Map/TeleportTarget.h"

#include <cmath>

#include "Map/BoardGeometry.h"
#include "Map/BoardSquares.h"
#include "engine/base/Log.h"

namespace {
bool godStandsOn(const eng::Array* gods, int position) {
    if (!gods) return false;
    for (const auto& object : *gods) {
        const auto* god = dynamic_cast<const eng::Dictionary*>(object.get());
        if (god && god->intForKey("position") == position) return true;
    }
    return false;
}
}  // namespace

int TeleportTarget::choose(const eng::Point& boardPoint, int playerPosition, const eng::Array* gods,
                           const eng::Array* squares) {
    const int position = BoardGeometry::pointTransformRoadPos(boardPoint);
    if (position == 0) return kNone;
    eng::log("posId:%d", position);
    // Comes before the test for the player's own square, so a god sharing that square gives the
    // refusal, not kNone.
    if (godStandsOn(gods, position)) return kGodStandsThere;
    if (position == playerPosition) return kNone;
    return BoardSquares(squares).squareAt(position) ? position : kNone;
}

bool TeleportTarget::isDrag(const eng::Point& start, const eng::Point& now) {
    // A move of exactly 15 still counts as a tap, and so does 10 on both axes, since the axes are
    // tested apart.
    return std::fabs(now.x - start.x) > kDragLimit || std::fabs(now.y - start.y) > kDragLimit;
}
