#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace eng {

struct ActionManager::Entry {
    RefPtr<Action> action;
    Node* target = nullptr;
    WeakRef<Node> weak;
    bool paused = false;
    bool removed = false;

    bool belongsTo(const Node* node) const { return !removed && target == node && weak.get() == node; }
};

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const auto& e : entries_)
        if (!e->removed && e->action.get() == action) return;  // already running
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->target = target;
    entry->weak = WeakRef<Node>(target);
    entry->paused = paused;
    entries_.push_back(entry);
    action->startWithTarget(target);
}

void ActionManager::retire(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    RefPtr<Action> action = entry.action;  // alive while it stops, even if it was the last holder
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&entry](const std::shared_ptr<Entry>& e) { return e.get() == &entry; }),
                   entries_.end());
    if (action->isRunning()) action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (const auto& e : std::vector<std::shared_ptr<Entry>>(entries_))
        if (!e->removed && e->action.get() == action) retire(*e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (const auto& e : std::vector<std::shared_ptr<Entry>>(entries_))
        if (e->belongsTo(target) && e->action->getTag() == tag) {
            retire(*e);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (const auto& e : std::vector<std::shared_ptr<Entry>>(entries_))
        if (e->belongsTo(target)) retire(*e);
}

void ActionManager::removeAll() {
    for (const auto& e : std::vector<std::shared_ptr<Entry>>(entries_)) retire(*e);
    entries_.clear();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    for (const auto& e : entries_)
        if (e->belongsTo(target) && e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [target](const std::shared_ptr<Entry>& e) { return e->belongsTo(target); }));
}

void ActionManager::pauseTarget(Node* target) {
    for (const auto& e : entries_)
        if (e->belongsTo(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (const auto& e : entries_)
        if (e->belongsTo(target)) e->paused = false;
}

std::size_t ActionManager::actionCount() const { return entries_.size(); }

void ActionManager::update(float dt) {
    const std::vector<std::shared_ptr<Entry>> frame = entries_;
    for (const auto& e : frame) {
        if (e->removed || e->paused) continue;
        Node* target = e->weak.get();
        if (!target) {
            // The node died without cleaning up: drop the entry, nothing is left to stop.
            e->removed = true;
            entries_.erase(std::remove(entries_.begin(), entries_.end(), e), entries_.end());
            continue;
        }
        KeepAlive keepTarget(target);
        RefPtr<Action> action = e->action;
        action->step(dt);
        if (!e->removed && action->isDone()) retire(*e);
    }
}

}  // namespace eng
