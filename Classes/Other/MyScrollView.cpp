/*
 * Shows part of a larger container node through a fixed-size view and scrolls by moving that
 * container, whose position is the content offset. One finger drags it and two fingers zoom it;
 * both end in setContentOffset, which applies the limits and tells the delegate. Releasing a drag
 * starts a timer that repeats the last drag step, shrinking it until the glide stops and the
 * container is brought back inside its limits. The touch handlers and the timers share dragging_,
 * touchMoved_ and scrollDistance_.
 */
#include "Other/MyScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "Other/MyScrollViewDelegate.h"
#include "Other/ScrollRule.h"

namespace {
const eng::Size kDefaultViewSize{200, 200};
const char* const kGlideTimer = "MyScrollView::deaccelerateScrolling";
const char* const kAnimatedScrollTimer = "MyScrollView::performedAnimatedScroll";
const char* const kZoomProperty = "zoomScale";
// The headless window reports the dots per inch of a medium-density phone screen.
constexpr float kDeviceDpi = 160;

// Pixels per design point of the window (whole design shown: the smaller of the two ratios).
float windowPixelScale() {
    const eng::Director& director = eng::Director::instance();
    const eng::Size frame = director.frameSize();
    const eng::Size design = director.winSize();
    // Without a design size there is no ratio to take, and dividing would fail.
    if (design.width <= 0 || design.height <= 0) return 1;
    // A 960 x 960 frame over a 480 x 320 design gives min(2, 3) = 2.
    return std::min(frame.width / design.width, frame.height / design.height);
}
}  // namespace

MyScrollView* MyScrollView::create() { return create(kDefaultViewSize, nullptr); }

MyScrollView* MyScrollView::create(const eng::Size& size, eng::Node* container) {
    auto* view = new MyScrollView();
    if (!view->initWithViewSize(size, container)) {
        // A view that failed to initialise is not yet in the autorelease pool, so it is deleted
        // directly.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

MyScrollView::MyScrollView() = default;

MyScrollView::~MyScrollView() = default;

bool MyScrollView::initWithViewSize(const eng::Size& size, eng::Node* container) {
    if (!eng::Layer::init()) return false;
    container_ = container ? container : eng::Layer::create();
    // With its anchor at the bottom-left corner, the container's position is the offset itself,
    // and scaling grows it away from that corner.
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(eng::Point(0, 0));
    setViewSize(size);
    setTouchEnabled(true);
    container_->setPosition(eng::Point(0, 0));
    // The base version attaches the container to the view itself; the overrides here send other
    // nodes into the container.
    eng::Layer::addChild(container_);
    // While both limits are 1, setZoomScale clamps to 1, so a pinch changes nothing.
    minScale_ = maxScale_ = 1;
    return true;
}

// ---- Set-up ----

void MyScrollView::setDelegate(MyScrollViewDelegate* delegate) {
    delegate_ = delegate;
    // A delegate that is also an engine object can be watched through a weak reference. Any other
    // delegate cannot, so it has to outlive the view or be replaced first.
    auto* object = dynamic_cast<eng::Object*>(delegate);
    delegateIsObject_ = object != nullptr;
    delegateLife_ = eng::WeakRef<eng::Object>(object);
}

MyScrollViewDelegate* MyScrollView::getDelegate() const {
    // The flag separates a watched delegate that has died from one that was never an object; the
    // weak reference is empty in both cases.
    if (delegateIsObject_ && !delegateLife_) return nullptr;
    return delegate_;
}

void MyScrollView::setViewSize(const eng::Size& size) {
    viewSize_ = size;
    // Calls the base version because this class's setContentSize resizes the container, not the
    // view.
    eng::Layer::setContentSize(size);
}

void MyScrollView::setContainer(eng::Node* container) {
    if (!container) return;
    // The new container may be the current one, and removing the children could then drop its last
    // reference.
    eng::KeepAlive alive(container);
    removeAllChildrenWithCleanup(true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(eng::Point(0, 0));
    eng::Layer::addChild(container_);
    setViewSize(viewSize_);
}

void MyScrollView::addChild(eng::Node* child) { addChild(child, child->getZOrder(), child->getTag()); }

void MyScrollView::addChild(eng::Node* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

void MyScrollView::addChild(eng::Node* child, int zOrder, int tag) {
    // Overrides whatever anchor the caller chose, so a child's position means its bottom-left
    // corner.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(eng::Point(0, 0));
    if (container_ && child != container_) {
        container_->addChild(child, zOrder, tag);
    } else {
        eng::Layer::addChild(child, zOrder, tag);
    }
}

const eng::Size& MyScrollView::getContentSize() const {
    // Falls back to the layer's own size while no container exists yet, as during the base init.
    return container_ ? container_->getContentSize() : eng::Layer::getContentSize();
}

void MyScrollView::setContentSize(const eng::Size& size) {
    if (!container_) return;
    container_->setContentSize(size);
    updateInset();
}

// ---- Offset ----

eng::Point MyScrollView::getContentOffset() const { return container_->getPosition(); }

eng::Point MyScrollView::maxContainerOffset() const { return ScrollRule::maxOffset(); }

eng::Point MyScrollView::minContainerOffset() const {
    return ScrollRule::minOffset(viewSize_, container_->getContentSize(), container_->getScaleX(),
                                 container_->getScaleY());
}

void MyScrollView::setContentOffset(const eng::Point& offset, bool animated) {
    // An animated move takes its target as given; the limits below apply only to direct placement.
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedMoveSeconds);
        return;
    }
    // A bounceable view may be placed beyond its limits and is pulled back later by
    // relocateContainer.
    const eng::Point placed = bounceable_ ? offset : ScrollRule::clamp(offset, minContainerOffset(), maxContainerOffset());
    container_->setPosition(placed);
    notifyScroll();
}

void MyScrollView::setContentOffsetInDuration(const eng::Point& offset, float seconds) {
    // The action runs on the container, which someone else may keep alive after the view is gone,
    // so it holds the view weakly.
    eng::WeakRef<MyScrollView> weak(this);
    auto* arrived = eng::CallFunc::createWithNode([weak](eng::Node* node) {
        if (MyScrollView* view = weak.get()) view->stoppedAnimatedScroll(node);
    });
    container_->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, offset), arrived));
    // The move action changes the position without telling the delegate, so a timer at interval 0
    // reports the steps in between.
    schedule(kAnimatedScrollTimer, [this](float dt) { performedAnimatedScroll(dt); }, 0);
}

void MyScrollView::performedAnimatedScroll(float) {
    // A drag reports through setContentOffset itself, so this timer steps aside.
    if (dragging_) {
        unschedule(kAnimatedScrollTimer);
        return;
    }
    notifyScroll();
}

void MyScrollView::stoppedAnimatedScroll(eng::Node*) {
    unschedule(kAnimatedScrollTimer);
    // Reports the final position, which the timer may not have seen.
    notifyScroll();
}

void MyScrollView::updateInset() {
    if (!container_) return;
    // The insets are a snapshot of the sizes and scale at this call; the glide of a bounceable
    // view uses them as its limits.
    maxInset_ = ScrollRule::maxInset(viewSize_);
    minInset_ = ScrollRule::minInset(viewSize_, container_->getContentSize(), container_->getScaleX(),
                                     container_->getScaleY());
}

void MyScrollView::relocateContainer(bool animated) {
    const eng::Point old = container_->getPosition();
    const eng::Point clamped = ScrollRule::clamp(old, minContainerOffset(), maxContainerOffset());
    eng::Point target = old;
    // Only the axes the view scrolls along are corrected. In a vertical view, an offset of (5, 30)
    // whose clamped value is (0, 0) gives the target (5, 0).
    if (direction_ != kMyScrollViewDirectionVertical) target.x = clamped.x;
    if (direction_ != kMyScrollViewDirectionHorizontal) target.y = clamped.y;
    if (target != old) setContentOffset(target, animated);
}

// ---- Zoom ----

float MyScrollView::getZoomScale() const { return container_->getScale(); }

void MyScrollView::setZoomScale(float scale) {
    if (scale == container_->getScale()) return;
    // The zoom keeps one point still: the middle of the view, or the midpoint between the fingers
    // once a pinch has set touchLength_.
    const eng::Point centre = touchLength_ == 0
        ? convertToWorldSpace(eng::Point(viewSize_.width / 2, viewSize_.height / 2))
        : convertToWorldSpace(touchPoint_);
    const eng::Point contentUnderCentre = container_->convertToNodeSpace(centre);
    container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
    const eng::Point movedCentre = container_->convertToWorldSpace(contentUnderCentre);
    notifyZoom();
    // Moves the container back by the distance the fixed point drifted. For a 200 x 200 view at
    // the world origin with offset (0, 0), zooming from 1 to 2 takes the content under (100, 100)
    // to (200, 200), so the new offset is (-100, -100).
    setContentOffset(container_->getPosition() + (centre - movedCentre), false);
}

void MyScrollView::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kAnimatedMoveSeconds);
    } else {
        setZoomScale(scale);
    }
}

void MyScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds > 0 && scale != getZoomScale()) {
        // The tween feeds its values back through updateTweenProperty under this key, so each step
        // also keeps the centre still and informs the delegate.
        runAction(eng::ActionTween::create(seconds, kZoomProperty, getZoomScale(), scale));
    } else {
        setZoomScale(scale);
    }
}

void MyScrollView::updateTweenProperty(const std::string& key, float value) {
    if (key == kZoomProperty) setZoomScale(value);
}

// ---- Queries ----

bool MyScrollView::isNodeVisible(const eng::Node* node) const {
    const eng::Point offset = getContentOffset();
    const float scale = getZoomScale();
    // Converts the view's window into container coordinates: offset (-100, 0) at scale 2 with a
    // 200-wide view gives x from 50 to 150. The node must be a direct child of the container,
    // since its bounding box is in its parent's coordinates.
    const eng::Rect shown(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return shown.intersects(node->boundingBox());
}

eng::Rect MyScrollView::getViewRect() const {
    const eng::Point origin = convertToWorldSpace(eng::Point(0, 0));
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    // Scales multiply up the tree: a 200-wide view at scale 1 inside a parent at 0.5 is 100 wide
    // in world space. Rotation is not taken into account.
    for (const eng::Node* up = getParent(); up; up = up->getParent()) {
        scaleX *= up->getScaleX();
        scaleY *= up->getScaleY();
    }
    return eng::Rect(origin.x, origin.y, viewSize_.width * scaleX, viewSize_.height * scaleY);
}

eng::Rect MyScrollView::getClippingRect() const {
    // Unclipped, the view shows as far as any enclosing clip lets it.
    eng::Rect clip = clippingToBounds_ ? getViewRect() : eng::Rect(-1e9f, -1e9f, 2e9f, 2e9f);
    for (const eng::Node* up = getParent(); up; up = up->getParent()) {
        const auto* outer = dynamic_cast<const eng::ClipsChildren*>(up);
        if (!outer || !outer->isClippingToBounds()) continue;
        const eng::Rect local = outer->clippingRect();
        const eng::Point a = up->convertToWorldSpace(local.origin);
        const eng::Point b = up->convertToWorldSpace(eng::Point(local.maxX(), local.maxY()));
        // A negative scale swaps the converted corners, so the rectangle is rebuilt from the
        // smaller coordinates and absolute lengths.
        const eng::Rect outerRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        if (!clip.intersects(outerRect)) return outerRect;
        // Keeps the overlap: 0 to 200 against an outer 50 to 300 leaves 50 to 200.
        const float minX = std::max(clip.minX(), outerRect.minX());
        const float minY = std::max(clip.minY(), outerRect.minY());
        const float maxX = std::min(clip.maxX(), outerRect.maxX());
        const float maxY = std::min(clip.maxY(), outerRect.maxY());
        clip = eng::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return clip;
}

// ---- Timers and actions of the content ----

void MyScrollView::pause(eng::Object*) {
    container_->pauseSchedulerAndActions();
    // Reaches the container's direct children only; resume walks the same set.
    for (eng::Node* child : container_->getChildren()) child->pauseSchedulerAndActions();
}

void MyScrollView::resume(eng::Object*) {
    for (eng::Node* child : container_->getChildren()) child->resumeSchedulerAndActions();
    container_->resumeSchedulerAndActions();
}

// ---- Touches ----

void MyScrollView::setTouchEnabled(bool enabled) {
    if (!enabled) unregisterOwn();
    eng::Layer::setTouchEnabled(enabled);
    if (enabled) return;
    dragging_ = false;
    touchMoved_ = false;
    // Touches left in the list would count as extra fingers once touch is enabled again.
    touches_.clear();
}

void MyScrollView::registerWithTouchDispatcher() {
    // A priority set on the view (a list in a modal overlay) is kept; kPriority is the default.
    eng::Director::instance().touchDispatcher().addTargetedDelegate(this, highPriority ? kHighPriority : getTouchPriority(),
                                                                    false);
    registeredOwn_ = true;
}

void MyScrollView::onExit() {
    unregisterOwn();
    eng::Layer::onExit();
}

void MyScrollView::unregisterOwn() {
    // Both disabling touch and leaving the scene come here; the flag makes the second call do
    // nothing.
    if (!registeredOwn_) return;
    eng::Director::instance().touchDispatcher().removeDelegate(this);
    registeredOwn_ = false;
}

bool MyScrollView::isTracked(const eng::Touch* touch) const {
    // Touches are matched by identity, and the list holds references so the pointers stay valid
    // while tracked.
    return std::any_of(touches_.begin(), touches_.end(),
                       [touch](const eng::RefPtr<eng::Touch>& t) { return t.get() == touch; });
}

void MyScrollView::forget(const eng::Touch* touch) {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [touch](const eng::RefPtr<eng::Touch>& t) { return t.get() == touch; }),
                   touches_.end());
}

void MyScrollView::endDrag() {
    dragging_ = false;
    touchMoved_ = false;
}

float MyScrollView::distanceInContainer(const eng::Touch* a, const eng::Touch* b) const {
    // Measured in container space, so the same finger spread reads smaller as the content is
    // zoomed in; pinch relies on this.
    return container_->convertTouchToNodeSpace(a).distance(container_->convertTouchToNodeSpace(b));
}

bool MyScrollView::onTouchBegan(eng::Touch* touch) {
    // Once a drag has moved past its threshold, further fingers are refused, so a pinch has to
    // begin before that.
    if (!isVisible() || touches_.size() > 2 || touchMoved_) return false;
    const eng::Point world = container_->convertToWorldSpace(container_->convertTouchToNodeSpace(touch));
    if (!getViewRect().containsPoint(world)) return false;
    if (!isTracked(touch)) touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        // Also stops a glide still running, because its next tick sees dragging_ and unschedules
        // itself.
        dragging_ = true;
        scrollDistance_ = eng::Point(0, 0);
        // Zero means no pinch: setZoomScale then centres on the view and pinch returns early.
        touchLength_ = 0;
    } else if (touches_.size() == 2) {
        const eng::Point a = convertTouchToNodeSpace(touches_[0].get());
        const eng::Point b = convertTouchToNodeSpace(touches_[1].get());
        touchPoint_ = eng::Point((a.x + b.x) / 2, (a.y + b.y) / 2);
        touchLength_ = distanceInContainer(touches_[0].get(), touches_[1].get());
        // A second finger turns the drag into a pinch. When one finger lifts, this stays false, so
        // the finger left behind does not scroll.
        dragging_ = false;
    }
    return true;
}

void MyScrollView::onTouchMoved(eng::Touch* touch) {
    if (!isVisible() || !isTracked(touch)) return;
    if (touches_.size() == 1 && dragging_) {
        dragTo(convertTouchToNodeSpace(touches_[0].get()));
    } else if (touches_.size() == 2 && !dragging_) {
        pinch();
    }
}

void MyScrollView::dragTo(const eng::Point& viewPoint) {
    eng::Point move = viewPoint - touchPoint_;
    const float length = direction_ == kMyScrollViewDirectionVertical     ? move.y
                         : direction_ == kMyScrollViewDirectionHorizontal ? move.x
                                                                          : move.length();
    if (!touchMoved_) {
        // Returns without updating touchPoint_, so slow movement adds up from the touch-down point
        // until it passes the threshold.
        if (!ScrollRule::passesStartThreshold(length, windowPixelScale(), kDeviceDpi)) return;
        // The threshold itself is not scrolled, so the content does not jump when a drag starts.
        move = eng::Point(0, 0);
    }
    // Updated even when the finger is outside the view, so coming back in scrolls by the latest
    // step and not by the whole detour.
    touchPoint_ = viewPoint;
    touchMoved_ = true;
    if (!getViewRect().containsPoint(convertToWorldSpace(viewPoint))) return;
    if (direction_ == kMyScrollViewDirectionVertical) move.x = 0;
    if (direction_ == kMyScrollViewDirectionHorizontal) move.y = 0;
    // The last step doubles as the starting speed of the glide.
    scrollDistance_ = move;
    setContentOffset(container_->getPosition() + move, false);
}

void MyScrollView::pinch() {
    // Two fingers that began at the same point give no ratio to divide by.
    if (touchLength_ == 0) return;
    const float length = distanceInContainer(touches_[0].get(), touches_[1].get());
    // Start at scale 1 with fingers 100 apart and spread them to 200: 1 * 200 / 100 = 2. At scale
    // 2 the same spread measures 100 in the container, so 2 * 100 / 100 stays 2 instead of growing
    // again.
    setZoomScale(getZoomScale() * length / touchLength_);
}

void MyScrollView::onTouchEnded(eng::Touch* touch) {
    if (!isTracked(touch)) return;
    // A view hidden mid-drag still lets go of the finger, or it would never drag again.
    if (isVisible() && touches_.size() == 1 && touchMoved_) {
        // Scheduled before endDrag clears touchMoved_, which the condition needs; endDrag then
        // clears dragging_, without which the first tick would end the glide.
        schedule(kGlideTimer, [this](float dt) { deaccelerateScrolling(dt); }, 0);
    }
    forget(touch);
    if (touches_.empty()) endDrag();
}

void MyScrollView::onTouchCancelled(eng::Touch* touch) {
    if (!isTracked(touch)) return;
    // A cancelled drag starts no glide and leaves the content where it is.
    forget(touch);
    if (touches_.empty()) endDrag();
}

// ---- Glide ----

void MyScrollView::deaccelerateScrolling(float) {
    if (dragging_) {
        unschedule(kGlideTimer);
        // A new finger ends the glide, and the delegate still hears that this movement is over.
        notifyMoveOver();
        return;
    }
    container_->setPosition(container_->getPosition() + scrollDistance_);
    // A bounceable view glides up to its insets, others only to the plain offset limits.
    const eng::Point max = bounceable_ ? maxInset_ : maxContainerOffset();
    const eng::Point min = bounceable_ ? minInset_ : minContainerOffset();
    scrollDistance_ = ScrollRule::decayed(scrollDistance_);
    // Setting the current position again looks idle, but it applies the limits when the view does
    // not bounce and notifies the delegate.
    setContentOffset(container_->getPosition(), false);
    if (ScrollRule::glideStops(container_->getPosition(), scrollDistance_, min, max)) stopGlide();
}

void MyScrollView::stopGlide() {
    eng::KeepAlive alive(this);
    unschedule(kGlideTimer);
    relocateContainer(true);
    // Sent as soon as the animated return begins, so scroll notifications can still follow it.
    notifyMoveOver();
}

// ---- Delegate ----

void MyScrollView::tellDelegate(void (MyScrollViewDelegate::*operation)(MyScrollView*)) {
    // Looked up again for each notification, since an earlier callback may have destroyed or
    // replaced the delegate.
    MyScrollViewDelegate* delegate = getDelegate();
    if (!delegate) return;
    // The screen may close itself from the callback; it and the view live until it returns.
    eng::KeepAlive screen(delegateLife_.get());
    eng::KeepAlive view(this);
    (delegate->*operation)(this);
}

void MyScrollView::notifyScroll() { tellDelegate(&MyScrollViewDelegate::scrollViewDidScroll); }

void MyScrollView::notifyZoom() { tellDelegate(&MyScrollViewDelegate::scrollViewDidZoom); }

void MyScrollView::notifyMoveOver() { tellDelegate(&MyScrollViewDelegate::scrollViewMoveOver); }
