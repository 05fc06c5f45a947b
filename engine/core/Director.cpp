/*
 * Drives the game in fixed steps. advance() turns seconds into runFrame() calls, and each frame
 * that is not stopped first carries out the scene change that replaceScene, pushScene, popScene or
 * end left in a single slot, change_ with nextScene_. The back of stack_ is the scene shown;
 * during a fade outgoing_ holds the scene being left until finishTransition() exits it. Scene
 * callbacks may request another change while one is being made, since the slot is emptied
 * beforehand.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/base/MainThreadQueue.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"

namespace eng {

Director& Director::instance() {
    // Never destroyed: nodes that die during process exit still reach it.
    static Director* director = new Director();
    return *director;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = Size(width, height);
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    // A null view leaves the last known frame size in place.
    if (view) frameSize_ = view->frameSize();
}

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

float Director::transitionProgress() const {
    if (!isTransitioning() || transitionDuration_ <= 0) return 0;
    return std::min(1.0f, transitionElapsed_ / transitionDuration_);
}

void Director::advance(double seconds) {
    pendingTime_ += seconds;
    // With a 1/60 s interval, advance(0.04) runs two frames and keeps about 0.0067 s. The
    // tolerance stops rounding from delaying a frame that is due; it can leave a tiny negative
    // remainder, which is zeroed after the loop.
    while (pendingTime_ + 1e-7 >= interval_) {
        pendingTime_ -= interval_;
        runFrame();
    }
    if (pendingTime_ < 0) pendingTime_ = 0;
}

void Director::runFrame() {
    // A pending scene change and posted work wait as well. advance() still uses up the time, so
    // nothing is caught up after a restart.
    if (animationStopped_) {
        AutoreleasePool::instance().drain();
        return;
    }
    applyPendingChange();
    MainThreadQueue::instance().drain();
    const float dt = static_cast<float>(interval_);
    scheduler_.update(dt);
    actionManager_.update(dt);
    stepTransition(dt);
    time_ += interval_;
    ++frames_;
    // Drained last, so objects autoreleased during the frame's work stay valid until that work is
    // done.
    AutoreleasePool::instance().drain();
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::leaveScene(Scene* scene, bool cleanup) {
    // Holds the scene through its own exit callbacks, even if one of them drops the last other
    // reference.
    RefPtr<Scene> keep(scene);
    // Scenes lower in the stack already had onExit when another was pushed over them, so they get
    // only the clean-up.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // With a scene already on the stack this becomes a replacement, which waits for the next
    // frame.
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    stack_.emplace_back(scene);
    enterScene(scene);
}

// There is one slot, so the last request before a frame wins: a push followed by a pop in the same
// callback leaves only the pop.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    nextScene_ = scene;
    change_ = Change::Replace;
}

void Director::replaceSceneWithFade(Scene* scene, float duration, const Color3B&) {
    if (!scene) return;
    nextScene_ = scene;
    fadeDuration_ = std::max(0.0f, duration);
    change_ = Change::Fade;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    nextScene_ = scene;
    change_ = Change::Push;
}

void Director::popScene() {
    nextScene_.reset();
    change_ = Change::Pop;
}

void Director::end() {
    nextScene_.reset();
    change_ = Change::End;
}

void Director::applyPendingChange() {
    const Change change = change_;
    if (change == Change::None) return;
    // The slot is copied and cleared before any scene callback runs; a change requested by a
    // callback is then kept for the next frame instead of being wiped.
    RefPtr<Scene> next = nextScene_;
    change_ = Change::None;
    nextScene_.reset();
    // A fade still running is completed first, as outgoing_ has room for one scene only.
    if (isTransitioning()) finishTransition();

    switch (change) {
        case Change::None:
            break;
        case Change::Replace:
            if (stack_.empty()) {
                stack_.push_back(next);
                enterScene(next.get());
                break;
            }
            leaveScene(stack_.back().get(), true);
            stack_.back() = next;
            enterScene(next.get());
            break;
        case Change::Fade: {
            if (stack_.empty()) {
                stack_.push_back(next);
                enterScene(next.get());
                break;
            }
            outgoing_ = stack_.back();
            stack_.back() = next;
            transitionElapsed_ = 0;
            transitionDuration_ = fadeDuration_;
            // The outgoing scene gets onExit and clean-up only in finishTransition(), and the
            // incoming one gets onEnterTransitionDidFinish there too. A zero duration does all of
            // it in this call.
            outgoing_->onExitTransitionDidStart();
            next->onEnter();
            if (transitionDuration_ <= 0) finishTransition();
            break;
        }
        case Change::Push:
            if (!stack_.empty()) {
                // No clean-up here: the covered scene stays on the stack and is entered again by a
                // later pop.
                Scene* old = stack_.back().get();
                old->onExitTransitionDidStart();
                old->onExit();
            }
            stack_.push_back(next);
            enterScene(next.get());
            break;
        case Change::Pop:
            if (stack_.size() <= 1) {
                // Popping the last scene ends the game; the nested call applies that within this
                // frame.
                change_ = Change::End;
                applyPendingChange();
                break;
            }
            leaveScene(stack_.back().get(), true);
            stack_.pop_back();
            enterScene(stack_.back().get());
            break;
        case Change::End:
            while (!stack_.empty()) {
                RefPtr<Scene> top = stack_.back();
                stack_.pop_back();
                leaveScene(top.get(), true);
            }
            ended_ = true;
            break;
    }
}

void Director::stepTransition(float dt) {
    if (!isTransitioning()) return;
    transitionElapsed_ += dt;
    // The frame that starts a fade also steps it, so 0.5 s at 1/60 s nominally takes 30 frames,
    // that one included. The epsilon absorbs rounding in the sum.
    if (transitionElapsed_ + kTimeEpsilon >= transitionDuration_) finishTransition();
}

void Director::finishTransition() {
    RefPtr<Scene> outgoing = outgoing_;
    if (!outgoing) return;
    // Touches come back before the outgoing scene's exit handlers run.
    outgoing_.reset();
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
    if (Scene* incoming = runningScene()) incoming->onEnterTransitionDidFinish();
    transitionElapsed_ = transitionDuration_ = 0;
}

// The frame size, design size and animation interval keep their values.
void Director::reset() {
    animationStopped_ = false;
    change_ = Change::None;
    nextScene_.reset();
    if (isTransitioning()) finishTransition();
    while (!stack_.empty()) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        leaveScene(top.get(), true);
    }
    // Posted work is drained before the timers and actions are cleared, so whatever it schedules
    // is removed too.
    MainThreadQueue::instance().drain();
    scheduler_.unscheduleAll();
    actionManager_.removeAll();
    touchDispatcher_.reset();
    // Releasing may autorelease more; drain until the pool stays empty.
    for (int round = 0; round < 16 && AutoreleasePool::instance().size() > 0; ++round) AutoreleasePool::instance().drain();
    time_ = 0;
    pendingTime_ = 0;
    frames_ = 0;
    ended_ = false;
    transitionElapsed_ = transitionDuration_ = 0;
    view_ = nullptr;
}

}  // namespace eng
