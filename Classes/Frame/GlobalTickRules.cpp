/*
 * Advances a TickState by one second and reports in a TickOutcome what the caller has to do about
 * it. The clocks move first, then the new time of day decides on the daily requests and the vigour
 * point, and last comes the periodic request. That order matters, because a request sent earlier
 * in the tick holds the periodic one back.
 */
#include "Frame/GlobalTickRules.h"

#include "Frame/SceneCode.h"

namespace {
// Tested before the modulo, which also keeps a period of 0 from dividing.
bool periodCounts(int period) { return period == 10 || period == 15 || period == 20; }
}  // namespace

// The full hour gives a point whatever the period. A period of 20 adds minutes 20 and 40; a period
// that does not count leaves only the hour.
bool GlobalTickRules::addsVigourAt(const TickState& state, const ServerClock::TimeOfDay& time) {
    if (state.vigour >= state.vigourCap) return false;
    if (time.minute == 0) return true;
    return periodCounts(state.vigourPeriod) && time.minute % state.vigourPeriod == 0;
}

TickOutcome GlobalTickRules::step(TickState& state) {
    TickOutcome outcome;
    ++state.serverTime;
    if (state.nextBeatTime > 0) --state.nextBeatTime;
    if (state.godSeconds > 0) {
        --state.godSeconds;
        // Fires once, on the step from 1 to 0; at 0 or -1 the outer test skips it.
        if (state.godSeconds == 0 && state.god != 0) {
            outcome.godLeaves = true;
            state.vigourPeriod = kDefaultPeriod;
        }
    }

    outcome.time = ServerClock::breakDown(state.serverTime);
    const ServerClock::TimeOfDay& time = outcome.time;
    const bool mayRequest = state.sceneCode != SceneCode::kStory;
    bool sentThisTick = false;
    if (time.second == 0) {
        if (time.hour == 0 && time.minute == 0 && mayRequest) {
            outcome.sendUserInfo = true;
            sentThisTick = true;
        }
        if (time.hour == 8 && time.minute == 0 && mayRequest) {
            outcome.sendNewInfoAtEight = true;
            sentThisTick = true;
        }
        if (addsVigourAt(state, time)) {
            ++state.vigour;
            outcome.vigourAdded = true;
        }
    }
    // Taken after the point was added: going from 29 to a cap of 30 asks for no refresh.
    outcome.refreshCountdown = state.vigour < state.vigourCap;

    // A count that falls below 0 while a request was just sent (or on the login road) stays
    // negative and goes out at the next tick that allows it.
    --state.mallTime;
    if (state.mallTime < 0 && !sentThisTick && mayRequest) {
        outcome.sendPeriodicNewInfo = true;
        state.mallTime = kMallInterval;
    }
    return outcome;
}
