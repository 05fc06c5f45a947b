#pragma once
// When a finger on a button has become a drag: the rule that keeps a scroll gesture in a list
// from pressing the button it started on.
#include "engine/base/Geometry.h"

class MenuDragRule {
public:
    // Points a finger may wander along either axis and still count as a press.
    static constexpr float kTolerance = 15;

    // Strictly beyond the tolerance on either axis; exactly 15 points is still a press.
    static bool isDragged(const eng::Point& start, const eng::Point& now);
};
