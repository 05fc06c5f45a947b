/*
 * Turns finger events into delegate calls. The entry points find or create the Touch for a finger
 * id, then dispatch() offers it to the targeted handlers and, unless one of them swallows it, to
 * the standard ones. Handlers added or removed by a callback wait in pending_ until the outermost
 * dispatch ends, while a flag silences a removed one at once. The handler order is worked out anew
 * for every dispatch.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace eng {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    RefPtr<Object> owner;  // keeps the delegate alive while registered
    bool targeted = true;
    int priority = 0;
    bool swallows = false;
    unsigned long long order = 0;
    bool removed = false;
    // Finger ids accepted in onTouchBegan(); a targeted handler gets moves, ends and cancels only
    // for these.
    std::set<int> claimed;
};

namespace {

// Cross-casts at run time, as TouchDelegate itself is not an Object; the result is null when the
// implementer does not derive from it.
Object* ownerOf(TouchDelegate* delegate) { return dynamic_cast<Object*>(delegate); }

}  // namespace

void TouchDispatcher::addHandler(std::shared_ptr<Handler> handler) {
    // Registering again replaces the old entry, so a delegate has one handler at most; it loses
    // its claimed touches and counts as the newest.
    eraseHandler(handler->delegate);
    handler->order = ++registrations_;
    handlers_.push_back(std::move(handler));
}

void TouchDispatcher::eraseHandler(const TouchDelegate* delegate) {
    for (const auto& h : handlers_)
        if (h->delegate == delegate) h->removed = true;
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [delegate](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; }),
                    handlers_.end());
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    registerHandler(delegate, true, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    registerHandler(delegate, false, priority, false);
}

void TouchDispatcher::registerHandler(TouchDelegate* delegate, bool targeted, int priority, bool swallows) {
    if (!delegate) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->owner = ownerOf(delegate);
    handler->targeted = targeted;
    handler->priority = priority;
    handler->swallows = swallows;
    // Each pending entry fills one side, add or remove, and the queue keeps the order of the
    // calls.
    if (isDispatching()) pending_.push_back({handler, nullptr});
    else addHandler(handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (!isDispatching()) {
        eraseHandler(delegate);
        return;
    }
    // Not asked again during this dispatch; taken out (and released) once it is over.
    for (const auto& h : handlers_)
        if (h->delegate == delegate) h->removed = true;
    pending_.push_back({nullptr, delegate});
}

void TouchDispatcher::removeAllDelegates() {
    // Loops over a copy, since removeDelegate() erases from handlers_ when no dispatch is running.
    for (const auto& h : std::vector<std::shared_ptr<Handler>>(handlers_)) removeDelegate(h->delegate);
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    if (auto h = findHandler(delegate)) h->priority = priority;
}

std::shared_ptr<TouchDispatcher::Handler> TouchDispatcher::findHandler(const TouchDelegate* delegate) const {
    for (const auto& h : handlers_)
        if (h->delegate == delegate && !h->removed) return h;
    return nullptr;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    // Replays the queued changes over the current list, so the last request wins: a delegate
    // removed and then added again within one dispatch reads as registered.
    bool registered = findHandler(delegate) != nullptr;
    for (const PendingChange& change : pending_) {
        if (change.add && change.add->delegate == delegate) registered = true;
        if (change.remove == delegate) registered = false;
    }
    return registered;
}

std::size_t TouchDispatcher::handlerCount() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const std::shared_ptr<Handler>& h) { return !h->removed; }));
}

void TouchDispatcher::applyPending() {
    std::vector<PendingChange> changes;
    // Swapped out first, so the loop walks a list that no call made from it can change.
    changes.swap(pending_);
    for (PendingChange& change : changes) {
        if (change.add) addHandler(change.add);
        else eraseHandler(change.remove);
    }
}

std::vector<std::shared_ptr<TouchDispatcher::Handler>> TouchDispatcher::orderedHandlers(bool targeted) const {
    std::vector<std::shared_ptr<Handler>> ordered;
    for (const auto& h : handlers_)
        if (h->targeted == targeted) ordered.push_back(h);
    // Ascending priority number; at equal numbers the latest registration first.
    std::sort(ordered.begin(), ordered.end(), [](const std::shared_ptr<Handler>& l, const std::shared_ptr<Handler>& r) {
        if (l->priority != r->priority) return l->priority < r->priority;
        // With priorities 0, 0 and -1 registered in that order, the third is asked first, then the
        // second, then the first.
        return l->order > r->order;
    });
    return ordered;
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
    // A callback may drop the touch from touches_, for example through touchCancel(), while the
    // loops still need it.
    RefPtr<Touch> keepTouch(touch);
    // A count and not a flag, because a callback can start another dispatch; pending changes wait
    // until it is back at zero.
    ++dispatching_;
    const int id = touch->getId();
    bool swallowed = false;
    // The sorted copy shares ownership of the handlers, so they outlive the loop even if a
    // callback clears handlers_.
    for (const auto& h : orderedHandlers(true)) {
        if (h->removed) continue;
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = h->delegate->onTouchBegan(touch);
            if (claimed) h->claimed.insert(id);
        } else if (h->claimed.count(id)) {
            claimed = true;
            if (phase == Phase::Moved) {
                h->delegate->onTouchMoved(touch);
            } else {
                // Dropped before the callback, so a new touch with the same id begun inside it can
                // be claimed afresh.
                h->claimed.erase(id);
                if (phase == Phase::Ended) h->delegate->onTouchEnded(touch);
                else h->delegate->onTouchCancelled(touch);
            }
        }
        // Swallowing needs a claim and holds for moves and ends as well as for began. A claim
        // without swallowing lets the touch travel on, so several handlers can claim one finger.
        if (claimed && h->swallows) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed) {
        // Each finger event is dispatched by itself, so the set holds one touch and a pinch has to
        // be pieced together across calls.
        const std::vector<Touch*> set{touch};
        for (const auto& h : orderedHandlers(false)) {
            if (h->removed) continue;
            switch (phase) {
                case Phase::Began: h->delegate->onTouchesBegan(set); break;
                case Phase::Moved: h->delegate->onTouchesMoved(set); break;
                case Phase::Ended: h->delegate->onTouchesEnded(set); break;
                case Phase::Cancelled: h->delegate->onTouchesCancelled(set); break;
            }
        }
    }
    if (--dispatching_ == 0) applyPending();
}

void TouchDispatcher::touchDown(int id, const Point& location) {
    if (Director::instance().isTransitioning()) return;
    if (touches_.count(id)) touchCancel(id);  // the same finger cannot be down twice
    Touch* touch = Touch::create(id, location);
    touches_[id] = touch;
    dispatch(Phase::Began, touch);
}

void TouchDispatcher::touchMove(int id, const Point& location) {
    if (Director::instance().isTransitioning()) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    dispatch(Phase::Moved, touch.get());
}

void TouchDispatcher::touchUp(int id, const Point& location) {
    if (Director::instance().isTransitioning()) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    // Erased before the dispatch, so a callback finds this finger up and can reuse its id without
    // causing a cancel.
    touches_.erase(it);
    // Moving to the same point would overwrite the previous location: after a move from (0,0) to
    // (5,0), lifting at (5,0) still reports a delta of (5,0).
    if (touch->getLocation() != location) touch->moveTo(location);
    dispatch(Phase::Ended, touch.get());
}

// Works during a scene transition too, unlike the other touch calls, so a held finger can still be
// let go.
void TouchDispatcher::touchCancel(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    touches_.erase(it);
    dispatch(Phase::Cancelled, touch.get());
}

void TouchDispatcher::tap(const Point& location) {
    // Takes the lowest free id, so held fingers are left alone: with 0 and 1 down the tap uses 2.
    int id = 0;
    while (touches_.count(id)) ++id;
    touchDown(id, location);
    touchUp(id, location);
}

// Forgets all touches without sending cancels. The removed flags keep a dispatch in progress from
// calling the handlers left in its copy.
void TouchDispatcher::reset() {
    touches_.clear();
    pending_.clear();
    for (const auto& h : handlers_) h->removed = true;
    handlers_.clear();
}

}  // namespace eng
