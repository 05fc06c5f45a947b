#pragma once
// The host controls the overlay presses for a step (menuActivate), as data: where the path
// starts, the child tags down to the control, and what the overlay does afterwards.
#include <vector>

#include "Tutorial/TutorialHosts.h"

namespace tutorial {

enum class Then {
    Nothing,           // the host's handler moves the step on
    NextLayout,        // the overlay moves on once the control was pressed
    NextLayoutAnyway,  // the overlay moves on, pressed or not (the control may be missing)
    CloseLayer,        // the overlay goes
};

// The last tag of a path that is the market's first specialty (set by the market itself).
constexpr int kFirstSpecialtyTag = -2;

struct Press {
    int step;
    Part start;
    std::vector<int> tags;  // child tags from the start down to the control
    Then then;
};

const Press* findPress(int step);

}  // namespace tutorial
