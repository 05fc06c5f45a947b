/*
 * Bends the progress of a wrapped interval action. The wrapper takes over the inner action's
 * duration and passes start and stop on to it; update() runs the progress through the subclass's
 * ease() and hands the result to the inner update(). ease() is called there only for t strictly
 * between 0 and 1.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void ActionEase::initWithAction(ActionInterval* action) {
    inner_ = action;
    // A null action gives a duration of 0, and the forwarding methods then skip the inner calls.
    initWithDuration(action ? action->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_ && inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends are pinned because some curves miss them: EaseExponentialIn would give about 0.001
    // at t = 0. In between, back and elastic curves leave 0..1, so the inner update() must accept
    // such values.
    if (inner_ && target_) inner_->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return make<EaseIn>(action, rate); }
EaseOut* EaseOut::create(ActionInterval* action, float rate) { return make<EaseOut>(action, rate); }
EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return make<EaseInOut>(action, rate); }
EaseSineIn* EaseSineIn::create(ActionInterval* action) { return make<EaseSineIn>(action); }
EaseSineOut* EaseSineOut::create(ActionInterval* action) { return make<EaseSineOut>(action); }
EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return make<EaseSineInOut>(action); }
EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return make<EaseExponentialIn>(action); }
EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) { return make<EaseExponentialOut>(action); }
EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return make<EaseExponentialInOut>(action);
}
EaseBackIn* EaseBackIn::create(ActionInterval* action) { return make<EaseBackIn>(action); }
EaseBackOut* EaseBackOut::create(ActionInterval* action) { return make<EaseBackOut>(action); }
EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return make<EaseBounceOut>(action); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    EaseElasticOut* e = make<EaseElasticOut>(action);
    e->period_ = period > 0 ? period : 0.3f;
    return e;
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

// Rate 2 turns 0.25 into 0.5; rate 0, which cannot be divided by, jumps straight to the end.
float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : 1.0f; }

// The second half mirrors the first: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }

float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

float EaseExponentialIn::ease(float t) const { return std::pow(2.0f, 10 * (t - 1)); }

float EaseExponentialOut::ease(float t) const { return 1 - std::pow(2.0f, -10 * t); }

float EaseExponentialInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

namespace {
// Sets how far the back curves overshoot: EaseBackIn dips to about -0.1 near t = 0.42, and
// EaseBackOut, its mirror image, peaks at about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
}

float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float EaseElasticOut::ease(float t) const {
    // A quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. With period 0.3
    // it swings to about 1.35 at t = 0.15, then settles towards 1.
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

// Four parabolas that meet at 1. The factor is 2.75 squared, so the first reaches 1 at t = 1 /
// 2.75; the later ones dip to 0.75, 0.9375 and 0.984375.
float EaseBounceOut::ease(float t) const {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace eng
