#include "engine/core/Ease.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void ActionEase::initWithAction(ActionInterval* action) {
    inner_ = action;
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
    if (inner_ && target_) inner_->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

#define ENG_EASE_FACTORY(Name)                      \
    Name* Name::create(ActionInterval* action) {    \
        auto* e = new Name();                       \
        e->initWithAction(action);                  \
        e->autorelease();                           \
        return e;                                   \
    }

#define ENG_RATE_EASE_FACTORY(Name)                             \
    Name* Name::create(ActionInterval* action, float rate) {    \
        auto* e = new Name();                                   \
        e->initWithAction(action);                              \
        e->rate_ = rate;                                        \
        e->autorelease();                                       \
        return e;                                               \
    }

ENG_RATE_EASE_FACTORY(EaseIn)
ENG_RATE_EASE_FACTORY(EaseOut)
ENG_RATE_EASE_FACTORY(EaseInOut)
ENG_EASE_FACTORY(EaseSineIn)
ENG_EASE_FACTORY(EaseSineOut)
ENG_EASE_FACTORY(EaseSineInOut)
ENG_EASE_FACTORY(EaseExponentialIn)
ENG_EASE_FACTORY(EaseExponentialOut)
ENG_EASE_FACTORY(EaseExponentialInOut)
ENG_EASE_FACTORY(EaseBackIn)
ENG_EASE_FACTORY(EaseBackOut)
ENG_EASE_FACTORY(EaseBounceOut)

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut();
    e->initWithAction(action);
    e->period_ = period > 0 ? period : 0.3f;
    e->autorelease();
    return e;
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : 1.0f; }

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
constexpr float kBackOvershoot = 1.70158f;
}

float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float EaseElasticOut::ease(float t) const {
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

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
