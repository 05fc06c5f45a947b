/*
 * Drives the director frame by frame, in one of two ways. In fast mode a frame runs as soon as no
 * outside work has to be waited for; otherwise each frame waits for its turn on the wall clock.
 * Both runs go through the single step, and they measure their length in the director's time, so
 * in fast mode they can end far sooner than the seconds asked for.
 */
#include "HostLoop.h"

#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"

namespace {
constexpr std::chrono::milliseconds kOutsidePoll(1);
}  // namespace

bool HostLoop::busy() const {
    for (const auto& probe : busyProbes_)
        if (probe()) return true;
    return false;
}

bool HostLoop::waitForOutsideWork(std::string* error) const {
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(kOutsideWorkLimit);
    // Queued work ends the wait even while a probe is still busy, as the next frame has to run to
    // take it. The limit uses the wall clock, because no frame runs here to move the director's
    // time.
    while (busy() && eng::MainThreadQueue::instance().empty()) {
        if (std::chrono::steady_clock::now() - start > limit) {
            *error = "outside work (a request or a download) did not finish in " +
                     std::to_string(static_cast<int>(kOutsideWorkLimit)) + " s";
            return false;
        }
        std::this_thread::sleep_for(kOutsidePoll);
    }
    return true;
}

void HostLoop::pace() {
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(eng::Director::instance().animationInterval()));
    const auto now = std::chrono::steady_clock::now();
    // Being a little late is caught up: at 1/60 s, 50 ms behind means about three frames without
    // sleep. Beyond ten intervals, about 167 ms, the lost time is dropped instead of being run off
    // in a burst.
    if (!paced_ || now - nextFrame_ > interval * 10) {
        // First frame, or far behind (a slow frame): start counting again from now.
        paced_ = true;
        nextFrame_ = now;
    }
    std::this_thread::sleep_until(nextFrame_);
    // Added to the planned time, not to the present one, so oversleeping does not build up.
    nextFrame_ += interval;
}

bool HostLoop::step(std::string* error) {
    if (fast_) {
        if (!waitForOutsideWork(error)) return false;
    } else {
        pace();
    }
    eng::Director::instance().runFrame();
    for (const auto& observer : frameObservers_) observer();
    return true;
}

// False means either that time ran out or that a step failed; only a failure writes to error. The
// condition is tested before the time, so one met by the last frame still counts.
bool HostLoop::runUntil(const std::function<bool()>& done, double seconds, std::string* error) {
    eng::Director& director = eng::Director::instance();
    const double end = director.currentTime() + seconds;
    while (!done()) {
        // The small margin absorbs rounding: sixty additions of 1/60 may fall just short of 1 and
        // would cost an extra frame.
        if (director.currentTime() + 1e-9 >= end) return false;
        if (!step(error)) return false;
    }
    return true;
}

bool HostLoop::run(double seconds, std::string* error) {
    // The condition below never holds, so the result is always false; an own, empty string tells a
    // failure from the normal end, whatever the caller's string already held.
    std::string failure;
    runUntil([] { return false; }, seconds, &failure);
    if (failure.empty()) return true;
    *error = failure;
    return false;
}
