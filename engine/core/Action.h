#pragma once
// Actions change a node over time. The action manager steps them once a frame; stopping an
// action (or all of a node's) calls stop(), which clears its target, so a composite action
// checks isRunning() after every inner step and never runs a pending call once stopped.
#include "engine/base/Object.h"

namespace eng {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Object {
public:
    // Called when the action begins on a node (again for every repetition).
    virtual void startWithTarget(Node* target);
    // Ends the action; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at progress t in 0..1.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    bool isRunning() const { return target_ != nullptr; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // The opposite action, where one exists; null otherwise. Autoreleased.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// An action that lasts `duration` seconds; update(t) receives elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

protected:
    void initWithDuration(float duration);
    float elapsed_ = 0;
};

// An action that happens at once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// Slack used when comparing accumulated frame times with durations (1/60 does not add up exactly).
constexpr float kTimeEpsilon = 1e-4f;

}  // namespace eng
