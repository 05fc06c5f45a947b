/*
 * Runs callbacks from a manual clock: update(dt) walks a sorted copy of the timer list, per-frame
 * updates first, then interval timers. Both kinds share one list and one lookup, the updates under
 * a reserved key. Removal sets a flag before the entry is erased, so a timer dropped by a callback
 * is skipped although the copy still holds it. Entries whose target has died are purged on
 * scheduling, on unscheduling and after each frame.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Action.h"

namespace eng {

struct Scheduler::Timer {
    Object* target = nullptr;
    WeakRef<Object> weak;
    std::string key;
    bool isUpdate = false;
    int priority = 0;
    Callback fn;
    float interval = 0;
    unsigned repeat = kRepeatForever;
    float delay = 0;
    bool inDelay = false;
    bool paused = false;
    bool removed = false;
    float elapsed = 0;
    unsigned long long fired = 0;

    // The raw pointer alone could match a new object placed at a dead target's address, so the
    // weak reference must still resolve to it too.
    bool belongsTo(const Object* o) const { return !removed && target == o && weak.get() == o; }
    // Whether this firing was the last one asked for.
    bool exhausted() const { return repeat != kRepeatForever && fired > repeat; }
};

namespace {
const std::string kUpdateKey = "\x01update";
}

Scheduler::Timer* Scheduler::find(Object* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (t->belongsTo(target) && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::purgeDead() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->removed || !t->weak.get(); }),
                  timers_.end());
}

// The first live entry speaks for all, since pauseTarget() and resumeTarget() change every timer
// of a target together. hasEntries tells a target without timers from one that is not paused.
bool Scheduler::targetHasPausedEntries(Object* target, bool* hasEntries) const {
    *hasEntries = false;
    for (const auto& t : timers_) {
        if (!t->belongsTo(target)) continue;
        *hasEntries = true;
        return t->paused;
    }
    return false;
}

Scheduler::Timer* Scheduler::add(Object* target, const std::string& key, Callback fn, bool paused) {
    bool hasEntries = false;
    const bool targetPaused = targetHasPausedEntries(target, &hasEntries);
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->weak = WeakRef<Object>(target);
    t->key = key;
    t->fn = std::move(fn);
    // A target's timers pause together, so a new one follows the target's state.
    t->paused = hasEntries ? targetPaused : paused;
    timers_.push_back(t);
    return t.get();
}

void Scheduler::schedule(Object* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!target || !fn) return;
    purgeDead();
    if (Timer* existing = find(target, key)) {
        // The new callback, repeat and delay are dropped, and the time already elapsed keeps
        // counting.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Timer* t = add(target, key, std::move(fn), paused);
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = delay;
    // With a delay of zero or less the first firing waits for one interval instead.
    t->inDelay = delay > 0;
}

// A one-shot with no delay fires in the next frame.
void Scheduler::scheduleOnce(Object* target, const std::string& key, Callback fn, float delay, bool paused) {
    schedule(target, key, std::move(fn), 0, 0, delay, paused);
}

void Scheduler::scheduleUpdate(Object* target, Callback fn, int priority, bool paused) {
    if (!target || !fn) return;
    purgeDead();
    if (Timer* existing = find(target, kUpdateKey)) {
        // Unlike schedule(), a second call replaces the callback too; the paused argument is
        // ignored.
        existing->priority = priority;
        existing->fn = std::move(fn);
        return;
    }
    Timer* t = add(target, kUpdateKey, std::move(fn), paused);
    t->isUpdate = true;
    t->priority = priority;
}

void Scheduler::unscheduleUpdate(Object* target) { unschedule(target, kUpdateKey); }

void Scheduler::unschedule(Object* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->removed = true;
    purgeDead();
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    for (const auto& t : timers_)
        if (t->belongsTo(target)) t->removed = true;
    purgeDead();
}

void Scheduler::unscheduleAll() {
    // An update() in progress holds these timers in its own copy, and the flag is what stops it
    // from firing them.
    for (const auto& t : timers_) t->removed = true;
    timers_.clear();
}

void Scheduler::pauseTarget(Object* target) {
    for (const auto& t : timers_)
        if (t->belongsTo(target)) t->paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    for (const auto& t : timers_)
        if (t->belongsTo(target)) t->paused = false;
}

bool Scheduler::isScheduled(Object* target, const std::string& key) const { return find(target, key) != nullptr; }

bool Scheduler::isUpdateScheduled(Object* target) const { return find(target, kUpdateKey) != nullptr; }

bool Scheduler::isTargetPaused(Object* target) const {
    bool hasEntries = false;
    return targetHasPausedEntries(target, &hasEntries);
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const std::shared_ptr<Timer>& t) {
        return !t->removed && t->weak.get();
    }));
}

void Scheduler::update(float dt) {
    // Work on the timers that exist now: ones scheduled by a callback start next frame.
    std::vector<std::shared_ptr<Timer>> frame = timers_;
    // Two interval timers compare equal, as do updates of the same priority, so the stable sort
    // leaves them in scheduling order.
    std::stable_sort(frame.begin(), frame.end(), [](const std::shared_ptr<Timer>& l, const std::shared_ptr<Timer>& r) {
        if (l->isUpdate != r->isUpdate) return l->isUpdate;
        return l->isUpdate && l->priority < r->priority;
    });
    for (const auto& t : frame) {
        // Read at the timer's turn, so a pause or removal made by an earlier callback counts in
        // this same frame.
        if (t->removed || t->paused) continue;
        Object* target = t->weak.get();
        if (!target) {
            t->removed = true;
            continue;
        }
        if (t->isUpdate) {
            KeepAlive alive(target);
            // Runs a copy, because the callback may replace t->fn through scheduleUpdate().
            Callback fn = t->fn;
            fn(dt);
            continue;
        }
        t->elapsed += dt;
        const float due = t->inDelay ? t->delay : t->interval;
        // The epsilon lets a timer fire when float rounding leaves elapsed just short of due.
        if (t->elapsed + kTimeEpsilon < due) continue;
        const float reported = t->elapsed;
        // No catch-up: whatever is left beyond one period is dropped.
        t->elapsed = std::max(0.0f, t->elapsed - due);
        // With interval 1, reaching 1.2 carries 0.2 into the next period, while reaching 2.5
        // leaves 1.5, a whole period or more, and restarts from 0.
        if (t->elapsed + kTimeEpsilon >= t->interval) t->elapsed = 0;
        t->inDelay = false;
        ++t->fired;
        // fired is already raised, so repeat 0 ends after the first firing (1 > 0) and repeat 2
        // after the third (3 > 2). Flagging before the call lets the callback schedule the same
        // key again as a new timer.
        if (t->exhausted()) t->removed = true;
        KeepAlive alive(target);
        Callback fn = t->fn;
        fn(reported);
    }
    purgeDead();
}

}  // namespace eng
