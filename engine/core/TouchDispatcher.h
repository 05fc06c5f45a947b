#pragma once
// Hands touches to handlers. Targeted handlers are asked in ascending priority number and, at
// equal numbers, the one registered last first; a handler that claims a touch in began gets
// its moves and end, and a swallowing one keeps it from the handlers after it. Standard
// handlers then receive the touches no one swallowed. Registration and removal during a
// dispatch take effect after it (a handler removed meanwhile is not asked again). Touches are
// ignored while the director changes scenes.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDelegate.h"

namespace eng {

class Touch;

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    bool isRegistered(const TouchDelegate* delegate) const;
    std::size_t handlerCount() const;
    bool isDispatching() const { return dispatching_ > 0; }

    // Injection of finger events in design points (the platform's and the tests' entry).
    void touchDown(int id, const Point& location);
    void touchMove(int id, const Point& location);
    void touchUp(int id, const Point& location);
    void touchCancel(int id);
    // A touch down and up at one point.
    void tap(const Point& location);
    // Forgets touches in progress and every handler (director reset).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    void dispatch(Phase phase, Touch* touch);
    void applyPending();
    std::vector<std::shared_ptr<Handler>> orderedHandlers(bool targeted) const;
    std::shared_ptr<Handler> findHandler(const TouchDelegate* delegate) const;

    // Adds at once, or after the dispatch in progress.
    void registerHandler(TouchDelegate* delegate, bool targeted, int priority, bool swallows);
    void addHandler(std::shared_ptr<Handler> handler);
    void eraseHandler(const TouchDelegate* delegate);

    // Changes asked for during a dispatch, applied in order once it is over.
    struct PendingChange {
        std::shared_ptr<Handler> add;        // null for a removal
        const TouchDelegate* remove = nullptr;
    };
    std::vector<std::shared_ptr<Handler>> handlers_;
    std::vector<PendingChange> pending_;
    std::map<int, RefPtr<Touch>> touches_;
    int dispatching_ = 0;
    unsigned long long registrations_ = 0;
};

}  // namespace eng
