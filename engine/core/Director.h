#pragma once
// Owns the running scene, the scheduler, the action manager and the touch dispatcher, and
// steps frames on a manual clock: each frame applies a pending scene change, runs the work
// posted to the main thread, the timers, the actions and the transition, then drains the pool.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"

namespace eng {

class GLView;
class Scene;

// With ShowAll (the whole design shown) the window size is the design size.
enum class ResolutionPolicy { ShowAll, ExactFit, NoBorder };

class Director {
public:
    static Director& instance();

    // The view the game is shown on; taking it over also takes its frame size. Null until the
    // launch hands it in (and again after reset()).
    void setOpenGLView(GLView* view);
    GLView* openGLView() const { return view_; }
    void setFrameSize(const Size& size) { frameSize_ = size; }
    const Size& frameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size winSize() const { return designSize_; }
    Size visibleSize() const { return designSize_; }
    Point visibleOrigin() const { return {}; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // Steps as many whole frames as `seconds` holds (a remainder waits for the next call).
    void advance(double seconds);
    void runFrame();
    // While the animation is stopped (the app is in the background) frames run no timers and no
    // actions and the clock stands still; only the autorelease pool drains.
    void stopAnimation() { animationStopped_ = true; }
    void startAnimation() { animationStopped_ = false; }
    bool isAnimationStopped() const { return animationStopped_; }
    // Seconds of the manual clock since start (or reset).
    double currentTime() const { return time_; }
    unsigned long long frameCount() const { return frames_; }
    float deltaTime() const { return static_cast<float>(interval_); }

    // Enters the first scene at once.
    void runWithScene(Scene* scene);
    // The following changes happen at the start of the next frame, so that a callback of the
    // old scene can finish first.
    void replaceScene(Scene* scene);
    // Cross-fade: the incoming scene enters when the fade starts, the outgoing one leaves and
    // is released when it ends; touches are ignored meanwhile.
    void replaceSceneWithFade(Scene* scene, float duration, const Color3B& color = Color3B::black());
    void pushScene(Scene* scene);
    void popScene();
    void end();
    bool hasEnded() const { return ended_; }

    // The scene shown; during a cross-fade the incoming one.
    Scene* runningScene() const;
    // The scene a cross-fade is leaving (null otherwise).
    Scene* outgoingScene() const { return outgoing_.get(); }
    std::size_t sceneStackSize() const { return stack_.size(); }
    bool isTransitioning() const { return outgoing_.get() != nullptr; }
    // Progress of the running cross-fade, 0..1.
    float transitionProgress() const;

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    TouchDispatcher& touchDispatcher() { return touchDispatcher_; }

    // Tears everything down for the next test: scenes, timers, actions, touches, pool, clock, view.
    void reset();

private:
    Director() = default;
    enum class Change { None, Replace, Fade, Push, Pop, End };
    void applyPendingChange();
    void enterScene(Scene* scene);
    void leaveScene(Scene* scene, bool cleanup);
    void stepTransition(float dt);
    void finishTransition();

    GLView* view_ = nullptr;
    Size frameSize_{640, 960};
    Size designSize_{640, 960};
    double interval_ = 1.0 / 60.0;
    double time_ = 0;
    double pendingTime_ = 0;
    unsigned long long frames_ = 0;
    bool animationStopped_ = false;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> nextScene_;
    Change change_ = Change::None;
    float fadeDuration_ = 0;
    RefPtr<Scene> outgoing_;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool ended_ = false;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
};

}  // namespace eng
