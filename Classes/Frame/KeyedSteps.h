#pragma once
// Route steps guarded by a number read when the reply arrives (the SceneCode, the treasure in
// use, an activity kind). The steps are tried in the order they were added: the first whose
// keys hold the number and whose slot is registered gets the reply; otherwise the default
// step, when there is one and it is registered.
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "Frame/RouteStep.h"

class KeyedSteps {
public:
    // A step listed with kAnyKey applies whatever the number.
    static constexpr int kAnyKey = INT_MIN;

    KeyedSteps& add(std::initializer_list<int> keys, RouteStep step);
    KeyedSteps& otherwise(RouteStep step);

    // Answers the handler that got the reply, or the empty text when none did.
    std::string deliver(int key, eng::Dictionary* reply) const;
    bool empty() const { return entries_.empty() && !hasDefault_; }

private:
    struct Entry {
        std::vector<int> keys;
        RouteStep step;
    };
    static bool holds(const Entry& entry, int key);

    std::vector<Entry> entries_;
    RouteStep default_;
    bool hasDefault_ = false;
};
