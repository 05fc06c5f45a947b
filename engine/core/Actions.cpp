#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/HasPercentage.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"

namespace eng {

namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float clamp01(float t) { return std::min(1.0f, std::max(0.0f, t)); }

unsigned char lerpByte(unsigned char from, unsigned char to, float t) {
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<unsigned char>(std::lround(std::min(255.0f, std::max(0.0f, v))));
}

unsigned char clampByte(float v) { return static_cast<unsigned char>(std::lround(std::min(255.0f, std::max(0.0f, v)))); }

}  // namespace

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    target_->setPosition(start_ + delta_ * t);
}

FiniteTimeAction* MoveBy::reverse() const { return MoveBy::create(duration_, Point(-delta_.x, -delta_.y)); }

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// ---- JumpBy / JumpTo ----

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = std::max(1u, jumps);
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola over its share of the time; the sign of the height picks the side.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float hop = t >= 1.0f ? 0.0f : height_ * 4 * frac * (1 - frac);
    // A node placed elsewhere during the jump (a sprite that follows another and bobs as it
    // goes) carries the jump along instead of being pulled back to where it started.
    start_ = start_ + (target_->getPosition() - previous_);
    previous_ = start_ + Point(delta_.x * t, delta_.y * t + hop);
    target_->setPosition(previous_);
}

FiniteTimeAction* JumpBy::reverse() const {
    return JumpBy::create(duration_, Point(-delta_.x, -delta_.y), height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = std::max(1u, jumps);
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->endX_ = scaleX;  // factors until the action starts
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

FiniteTimeAction* ScaleBy::reverse() const {
    return ScaleBy::create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->destination_ = angle;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = destination_ - start_;
    // At most one turn each way: a destination of 720 repeated forever turns one full turn
    // per period, a destination within a turn goes the short way round.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float angle) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->angle_ = angle;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotation(start_ + angle_ * t);
}

FiniteTimeAction* RotateBy::reverse() const { return RotateBy::create(duration_, -angle_); }

// ---- Fades and tints ----

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(lerpByte(from_, to_, t));
}

// FadeIn and FadeOut always run the whole range (0 to 255, 255 to 0), whatever the start.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->to_ = 255;
    return autoreleased(a);
}

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->to_ = 0;
    return autoreleased(a);
}

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }

TintTo* TintTo::create(float duration, unsigned char r, unsigned char g, unsigned char b) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->to_ = Color3B(r, g, b);
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

TintBy* TintBy::create(float duration, short dr, short dg, short db) {
    auto* a = new TintBy();
    a->initWithDuration(duration);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return autoreleased(a);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    fromR_ = c.r;
    fromG_ = c.g;
    fromB_ = c.b;
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(clampByte(fromR_ + dr_ * t), clampByte(fromG_ + dg_ * t), clampByte(fromB_ + db_ * t)));
}

FiniteTimeAction* TintBy::reverse() const {
    return TintBy::create(duration_, static_cast<short>(-dr_), static_cast<short>(-dg_), static_cast<short>(-db_));
}

// ---- Blink, delay ----

Blink* Blink::create(float duration, unsigned blinks) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    a->blinks_ = std::max(1u, blinks);
    return autoreleased(a);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    const float slice = 1.0f / static_cast<float>(blinks_);
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

// ---- Instant ----

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Point& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}

void RemoveSelf::update(float) {
    Node* target = target_;
    if (target) target->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->plain_ = std::move(fn);
    return autoreleased(a);
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> fn) {
    auto* a = new CallFunc();
    a->withNode_ = std::move(fn);
    return autoreleased(a);
}

CallFunc* CallFunc::createWithObject(std::function<void(Node*, Object*)> fn, Object* argument) {
    auto* a = new CallFunc();
    a->withObject_ = std::move(fn);
    a->argument_ = argument;
    return autoreleased(a);
}

void CallFunc::update(float) {
    Node* target = target_;
    if (!target) return;
    RefPtr<CallFunc> self(this);
    if (plain_) plain_();
    else if (withNode_) withNode_(target);
    else if (withObject_) withObject_(target, argument_.get());
}

// ---- Sequence ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence();
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        a->actions_.emplace_back(action);
        a->starts_.push_back(total);
        total += action->getDuration();
    }
    a->initWithDuration(total);
    return autoreleased(a);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->isRunning()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float start = starts_[current_];
        const float d = action->getDuration();
        const bool finished = t >= 1.0f || now + kTimeEpsilon >= start + d;
        if (!finished) {
            action->update(d > 0 ? clamp01((now - start) / d) : 1.0f);
            return;
        }
        action->update(1.0f);
        if (!target_) return;  // the step stopped this sequence (or removed its node)
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

FiniteTimeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

// ---- Spawn ----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        a->actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    a->initWithDuration(longest);
    return autoreleased(a);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i] && actions_[i]->isRunning()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float d = action->getDuration();
        const bool done = t >= 1.0f || now + kTimeEpsilon >= d;
        action->update(done ? 1.0f : clamp01(now / d));
        if (!target_) return;
        if (done) {
            finished_[i] = true;
            action->stop();
        }
    }
}

// ---- Repeat, RepeatForever, Speed ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* a = new Repeat();
    a->inner_ = action;
    a->times_ = std::max(1u, times);
    a->initWithDuration(action->getDuration() * static_cast<float>(a->times_));
    return autoreleased(a);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float now = t * duration_;
    const float d = inner_->getDuration();
    while (target_ && completed_ < times_) {
        const float start = d * static_cast<float>(completed_);
        const bool finished = t >= 1.0f || now + kTimeEpsilon >= start + d;
        if (!finished) {
            inner_->update(d > 0 ? clamp01((now - start) / d) : 1.0f);
            return;
        }
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new RepeatForever();
    a->inner_ = action;
    return autoreleased(a);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Start the next period and carry the time that ran past the end of this one.
    const float over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over > kTimeEpsilon && inner_->getDuration() > 0) inner_->step(over);
}

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* a = new Speed();
    a->inner_ = action;
    a->speed_ = speed;
    return autoreleased(a);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

// ---- Tween, animation, progress ----

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* a = new ActionTween();
    a->initWithDuration(duration);
    a->key_ = key;
    a->from_ = from;
    a->to_ = to;
    return autoreleased(a);
}

void ActionTween::update(float t) {
    if (target_) target_->updateTweenProperty(key_, from_ + (to_ - from_) * t);
}

FiniteTimeAction* ActionTween::reverse() const { return ActionTween::create(duration_, key_, to_, from_); }

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    a->animation_ = animation;
    a->initWithDuration(animation ? animation->duration() : 0);
    return autoreleased(a);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastIndex_ = -1;
    originalFrame_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target))
        if (animation_ && animation_->restoreOriginalFrame()) originalFrame_ = sprite->displayFrame();
}

void Animate::stop() {
    if (originalFrame_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(originalFrame_.get());
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const int frameCount = static_cast<int>(animation_->frames().size());
    const int units = frameCount * static_cast<int>(std::max(1u, animation_->loops()));
    int unit = static_cast<int>(std::floor(t * static_cast<float>(units) + kTimeEpsilon));
    unit = std::min(std::max(unit, 0), units - 1);
    const int index = unit % frameCount;
    if (unit == lastIndex_) return;
    lastIndex_ = unit;
    sprite->setDisplayFrame(animation_->frames()[static_cast<std::size_t>(index)].get());
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->from_ = from;
    a->to_ = to;
    return autoreleased(a);
}

void ProgressFromTo::update(float t) {
    if (auto* target = dynamic_cast<HasPercentage*>(target_)) target->setPercentage(from_ + (to_ - from_) * t);
}

FiniteTimeAction* ProgressFromTo::reverse() const { return ProgressFromTo::create(duration_, to_, from_); }

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->to_ = percentage;
    return autoreleased(a);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* progress = dynamic_cast<HasPercentage*>(target)) from_ = progress->percentage();
}

}  // namespace eng
