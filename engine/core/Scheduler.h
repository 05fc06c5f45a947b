#pragma once
// Timers on the director's manual clock, keyed by (target, key) for any target, node or not.
// Targets are not retained: a timer whose target died is dropped, and nodes unschedule their
// timers when they are cleaned up or destroyed. A target is kept alive while its callback runs.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

constexpr unsigned kRepeatForever = UINT_MAX;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // Fires fn(elapsed) every `interval` seconds (0: every frame), first after `delay` when it is
    // positive; `repeat` counts the firings after the first (kRepeatForever: until unscheduled).
    // Scheduling a pair that is already scheduled only updates its interval.
    void schedule(Object* target, const std::string& key, Callback fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void scheduleOnce(Object* target, const std::string& key, Callback fn, float delay, bool paused = false);
    // Per-frame update, run before the timers, in ascending priority.
    void scheduleUpdate(Object* target, Callback fn, int priority = 0, bool paused = false);
    void unscheduleUpdate(Object* target);
    void unschedule(Object* target, const std::string& key);
    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isScheduled(Object* target, const std::string& key) const;
    bool isUpdateScheduled(Object* target) const;
    bool isTargetPaused(Object* target) const;
    std::size_t timerCount() const;
    // One frame of dt seconds. A timer fires at most once per frame, with no catch-up burst.
    void update(float dt);

private:
    struct Timer;
    Timer* find(Object* target, const std::string& key) const;
    // A new timer for (target, key), paused as the target's other timers are.
    Timer* add(Object* target, const std::string& key, Callback fn, bool paused);
    void purgeDead();
    bool targetHasPausedEntries(Object* target, bool* hasEntries) const;

    std::vector<std::shared_ptr<Timer>> timers_;   // timers and updates, in scheduling order
};

}  // namespace eng
