/*
 * Keeps reply steps in the order they were added and hands a reply to at most one of them. add()
 * and otherwise() return the object, so calls can be chained.
 */
#include "Frame/KeyedSteps.h"

#include <algorithm>

KeyedSteps& KeyedSteps::add(std::initializer_list<int> keys, RouteStep step) {
    entries_.push_back(Entry{std::vector<int>(keys), std::move(step)});
    return *this;
}

KeyedSteps& KeyedSteps::otherwise(RouteStep step) {
    default_ = std::move(step);
    hasDefault_ = true;
    return *this;
}

bool KeyedSteps::holds(const Entry& entry, int key) {
    return std::any_of(entry.keys.begin(), entry.keys.end(),
                       [key](int candidate) { return candidate == kAnyKey || candidate == key; });
}

std::string KeyedSteps::deliver(int key, eng::Dictionary* reply) const {
    for (const Entry& entry : entries_) {
        // An unregistered slot does not end the search: a later entry holding the same key can
        // still take the reply.
        if (!holds(entry, key) || !entry.step.isRegistered()) continue;
        entry.step.deliver(reply);
        return entry.step.handler;
    }
    if (hasDefault_ && default_.isRegistered()) {
        default_.deliver(reply);
        return default_.handler;
    }
    return {};
}
