/*
 * The step is added after the reading is taken, so the first call returns the start itself.
 */
#include "SimClock.h"

namespace battlesim {

long long SimClock::nowMillis() {
    const long long now = now_;
    now_ += step_;
    return now;
}

}  // namespace battlesim
