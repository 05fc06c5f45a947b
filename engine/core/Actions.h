#pragma once
// The concrete actions. Every one is made by a static create(...) that returns an
// autoreleased object; runAction retains it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

namespace eng {

class Animation;
class SpriteFrame;

// ---- Movement and shape ----

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

protected:
    Point delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    Point end_;
};

// Hops `jumps` times along the way; a negative height jumps downwards.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

protected:
    Point delta_, start_, previous_;
    float height_ = 0;
    unsigned jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    Point end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;
};

// Turns to an absolute angle. The start is taken modulo 360; a destination within one turn is
// reached the short way, a destination beyond one turn (such as 720) is turned to in full, so
// RotateTo(16, 720) repeated forever keeps turning.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float destination_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    float angle_ = 0, start_ = 0;
};

// ---- Looks ----

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    unsigned char to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FiniteTimeAction* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FiniteTimeAction* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, unsigned char r, unsigned char g, unsigned char b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_, from_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short dr, short dg, short db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    short dr_ = 0, dg_ = 0, db_ = 0;
    short fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Toggles visibility `blinks` times; the node's visibility is restored when it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned blinks_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    FiniteTimeAction* reverse() const override { return create(duration_); }
};

// ---- Instant ----

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;

private:
    Point position_;
};

// Removes the target from its parent (with clean-up, by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

// Calls a function once. The node variant receives the target; the object variant receives
// an argument that the action retains until it is destroyed.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    static CallFunc* createWithNode(std::function<void(Node*)> fn);
    static CallFunc* createWithObject(std::function<void(Node*, Object*)> fn, Object* argument);
    void update(float t) override;

private:
    std::function<void()> plain_;
    std::function<void(Node*)> withNode_;
    std::function<void(Node*, Object*)> withObject_;
    RefPtr<Object> argument_;
};

// ---- Composition ----

class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* innerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

// Runs an action faster (speed > 1) or slower.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

// Tweens a named float property through Node::updateTweenProperty(key, value).
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    std::string key_;
    float from_ = 0, to_ = 0;
};

// Shows the frames of an animation on a sprite target, delayPerUnit seconds each.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* animation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int lastIndex_ = -1;
};

// Moves a percentage target (see HasPercentage) to a value, or from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

protected:
    float from_ = 0, to_ = 100;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override { return nullptr; }
};

}  // namespace eng
