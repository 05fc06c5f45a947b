#pragma once
// The loading screen's random picks: a tip out of the help texts and a sample card out of the
// card table. Both take r, a uniform draw in [0, 1], and never read outside their lists.
#include <cstddef>
#include <functional>

#include "engine/base/Values.h"

class SampleDraw {
public:
    // lrand48() x 2^-31 in single precision, as the screens draw (may round up to 1).
    static float nextUniform();
    // Index of the tip to show among `count`: integer part of r x (count - 1), so the last tip
    // is not drawn once there are two or more; -1 when there is none.
    static long tipIndex(std::size_t count, float r);
    // A row of the card table with star above 3 whose picture exists (asked of `hasPicture`),
    // drawn among those rows only; null when the table holds none.
    static eng::Dictionary* sampleCard(const eng::Array* cards, float r,
                                       const std::function<bool(const eng::Dictionary& row)>& hasPicture);
};
