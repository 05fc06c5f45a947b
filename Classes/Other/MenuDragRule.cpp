/*
 * Measures each axis on its own, so travel of (14, 14) stays a press.
 */
#include "Other/MenuDragRule.h"

#include <cmath>

bool MenuDragRule::isDragged(const eng::Point& start, const eng::Point& now) {
    return std::fabs(now.x - start.x) > kTolerance || std::fabs(now.y - start.y) > kTolerance;
}
