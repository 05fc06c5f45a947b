/*
 * Turns touches and offset or zoom requests into the position and scale of one container node.
 * Drags, glide steps and zoom corrections all go through setContentOffset(), which ends a running
 * animated scroll, places the container and reports the move. An animated scroll instead runs as
 * an action on the container, with a per-frame callback on the view doing the reporting. The touch
 * handlers share touches_, dragging_ and touchMoved_: one finger drags, two pinch, and a release
 * after a drag starts the glide. The glide finishes by calling relocateContainer().
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/Touch.h"

namespace eng {

namespace {

// Separate keys, so that setContentOffset() can end an animated scroll from inside glide() without
// ending the glide.
const char* const kGlideKey = "ScrollView.glide";
const char* const kAnimatedScrollKey = "ScrollView.animatedScroll";

bool scrollsX(ScrollViewDirection d) { return d == ScrollViewDirection::Horizontal || d == ScrollViewDirection::Both; }
bool scrollsY(ScrollViewDirection d) { return d == ScrollViewDirection::Vertical || d == ScrollViewDirection::Both; }

// If the bounds cross, lo wins: clampTo(5, 3, 1) gives 3.
float clampTo(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

}  // namespace

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

// A null container is replaced by a plain Layer. The size is set after the container because
// setContainer() reapplies the old viewSize_.
bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setContainer(container ? container : Layer::create());
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

// ---- Size and container ----

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Names the base class because the override of setContentSize() calls this method and would
    // recurse.
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    // The node may already be a child of this view, even the current container, and the removal
    // below could then drop its last reference.
    KeepAlive alive(container);
    removeAllChildrenWithCleanup(true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Point(0, 0));
    container_->setPosition(0, 0);
    // While this is set, the addChild() overrides pass the node to Layer instead of sending it
    // into the container.
    addingContainer_ = true;
    Layer::addChild(container_);
    addingContainer_ = false;
    setViewSize(viewSize_);
}

void ScrollView::setContainerSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

// Gives the child a lower-left anchor, so its position in the container means its lower-left
// corner, whatever anchor it had before.
void ScrollView::addToContainer(Node* child, int zOrder, int tag) {
    if (!child) return;
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(Point(0, 0));
    container_->addChild(child, zOrder, tag);
}

// Children go to the container, except the container itself or when there is none yet. Null is
// checked here because the z order and tag are read from the child.
void ScrollView::addChild(Node* child) {
    if (addingContainer_ || !container_ || child == container_) return Layer::addChild(child);
    if (child) addToContainer(child, child->getZOrder(), child->getTag());
}

void ScrollView::addChild(Node* child, int zOrder) {
    if (addingContainer_ || !container_ || child == container_) return Layer::addChild(child, zOrder);
    if (child) addToContainer(child, zOrder, child->getTag());
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (addingContainer_ || !container_ || child == container_) return Layer::addChild(child, zOrder, tag);
    addToContainer(child, zOrder, tag);
}

// ---- Offset ----

Point ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Point(); }

// With a view 200 high, a container 100 high gives y = 100, which puts its top edge at the top of
// the view; one 500 high gives 0.
Point ScrollView::maxContainerOffset() const {
    const Size content = getContainerSize();
    const float height = content.height * (container_ ? container_->getScaleY() : 1);
    return Point(0, std::max(0.0f, viewSize_.height - height));
}

Point ScrollView::minContainerOffset() const {
    const Size content = getContainerSize();
    const float width = content.width * (container_ ? container_->getScaleX() : 1);
    const float height = content.height * (container_ ? container_->getScaleY() : 1);
    // Only x is capped at 0, so narrow content stays left. Short content keeps a positive y equal
    // to the maximum: view 200, container 100 gives 100 for both. A container 500 high gives -300.
    return Point(std::min(0.0f, viewSize_.width - width), viewSize_.height - height);
}

// The furthest a bouncing drag or glide may go: a view 200 wide allows 40 points beyond the end.
Point ScrollView::maxInset() const {
    return maxContainerOffset() + Point(viewSize_.width * kInsetFactor, viewSize_.height * kInsetFactor);
}

Point ScrollView::minInset() const {
    return minContainerOffset() - Point(viewSize_.width * kInsetFactor, viewSize_.height * kInsetFactor);
}

Point ScrollView::clampToRange(const Point& offset) const {
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    return Point(clampTo(offset.x, lo.x, hi.x), clampTo(offset.y, lo.y, hi.y));
}

Point ScrollView::clampToInsets(const Point& offset) const {
    const Point lo = minInset(), hi = maxInset();
    return Point(clampTo(offset.x, lo.x, hi.x), clampTo(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (!container_) return;
    if (animated) return setContentOffsetInDuration(offset, kAnimatedScrollDuration);
    // A running MoveTo would overwrite the new position on its next step. Stopping it also drops
    // its closing CallFunc, so the per-frame callback has to be unscheduled here as well.
    container_->stopActionByTag(kAnimatedScrollTag);
    unschedule(kAnimatedScrollKey);
    // A bouncing view takes the offset as given; onTouchMoved() and glide() limit it to the insets
    // before they call.
    container_->setPosition(bounceable_ ? offset : clampToRange(offset));
    onContentMoved();
    reportScroll();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    if (!container_) return;
    container_->stopActionByTag(kAnimatedScrollTag);
    // The action belongs to the container, which may outlive the view, so the closing call must
    // not hold a plain pointer to it.
    WeakRef<ScrollView> weak(this);
    auto* move = Sequence::create(MoveTo::create(seconds, bounceable_ ? offset : clampToRange(offset)),
                                  CallFunc::create([weak] {
                                      if (ScrollView* view = weak.get()) view->animatedScrollEnded();
                                  }));
    move->setTag(kAnimatedScrollTag);
    container_->runAction(move);
    // MoveTo changes the container without telling the view, so this callback, run every frame,
    // reports the movement.
    schedule(kAnimatedScrollKey, [this](float dt) { animatedScrollStep(dt); }, 0);
}

void ScrollView::animatedScrollStep(float) {
    // A finger is down, and the drag reports its own moves through setContentOffset().
    if (dragging_) {
        unschedule(kAnimatedScrollKey);
        return;
    }
    onContentMoved();
    reportScroll();
}

void ScrollView::animatedScrollEnded() {
    unschedule(kAnimatedScrollKey);
    onContentMoved();
    reportScroll();
}

void ScrollView::relocateContainer(bool animated) {
    if (!container_) return;
    const Point current = container_->getPosition();
    const Point clamped = clampToRange(current);
    // An axis that does not scroll keeps its current value here. When nothing differs, no move
    // starts and the delegate hears nothing.
    const Point target(scrollsX(direction_) ? clamped.x : current.x, scrollsY(direction_) ? clamped.y : current.y);
    if (target != current) setContentOffset(target, animated);
}

bool ScrollView::isGliding() const { return isScheduled(kGlideKey); }

// One frame of the glide: moves by the current step, then shrinks the step for the next frame. A
// step of 10 at the default deceleration becomes 9.5, then 9.025, and falls below 1 after 45
// frames, unless an end is reached first.
void ScrollView::glide(float) {
    if (dragging_) {  // a finger came down again
        stopGlide();
        return;
    }
    const bool x = scrollsX(direction_), y = scrollsY(direction_);
    const Point lo = bounceable_ ? minInset() : minContainerOffset();
    const Point hi = bounceable_ ? maxInset() : maxContainerOffset();
    Point position = container_->getPosition() + scrollDistance_;
    scrollDistance_ = scrollDistance_ * deceleration_;
    position = Point(clampTo(position.x, lo.x, hi.x), clampTo(position.y, lo.y, hi.y));
    setContentOffset(position, false);

    const bool slow = std::fabs(scrollDistance_.x) <= 1 && std::fabs(scrollDistance_.y) <= 1;
    // The position is already clamped, so reaching an end shows as equality with lo or hi. Axes
    // that do not scroll are left out.
    const bool atEnd = (x && (position.x <= lo.x || position.x >= hi.x)) || (y && (position.y <= lo.y || position.y >= hi.y));
    if (slow || atEnd) {
        stopGlide();
        // A glide that stopped beyond the range, within the insets, is pulled back by the short
        // animation.
        relocateContainer(true);
    }
}

void ScrollView::stopGlide() { unschedule(kGlideKey); }

// ---- Zoom ----

float ScrollView::getZoomScale() const { return container_ ? container_->getScale() : 1; }

void ScrollView::setZoomScale(float scale) {
    if (!container_) return;
    const float clamped = clampTo(scale, minScale_, maxScale_);
    // Returns before any report, so repeated requests beyond a limit do not notify the delegate
    // again.
    if (clamped == container_->getScale()) return;
    // During a pinch touchPoint_ holds the midpoint measured when the second finger came down; it
    // does not follow the fingers.
    const Point centre = touches_.size() == 2 ? touchPoint_ : Point(viewSize_.width / 2, viewSize_.height / 2);
    // Remembers which content point lies under the centre before scaling. Going from scale 1 to 2
    // at offset (0, 0) in a 200 x 200 view, point (100, 100) moves to (200, 200), so the offset is
    // corrected by (-100, -100).
    const Point contentPoint = container_->convertToNodeSpace(convertToWorldSpace(centre));
    container_->setScale(clamped);
    // The delegate hears of the zoom first, with the old offset still in place, then of the scroll
    // from setContentOffset().
    reportZoom();
    const Point movedCentre = convertToNodeSpace(container_->convertToWorldSpace(contentPoint));
    setContentOffset(container_->getPosition() + (centre - movedCentre), false);
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated) return setZoomScaleInDuration(scale, kAnimatedScrollDuration);
    setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds > 0 && getZoomScale() != scale) {
        // The tween feeds its values back through updateTweenProperty(), so each one is clamped
        // and keeps the centre in place as a direct call would.
        runAction(ActionTween::create(seconds, "zoomScale", getZoomScale(), scale));
    } else {
        setZoomScale(scale);
    }
}

void ScrollView::updateTweenProperty(const std::string& key, float value) {
    if (key == "zoomScale") setZoomScale(value);
}

// ---- Queries ----

Rect ScrollView::getViewRect() const {
    const Point origin = convertToWorldSpace(Point(0, 0));
    float sx = 1, sy = 1;
    // Multiplies the scales up to the root: a view scaled 0.5 under a parent scaled 2 keeps its
    // own size in world space.
    for (const Node* n = this; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    return Rect(origin.x, origin.y, viewSize_.width * sx, viewSize_.height * sy);
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    const Point offset = getContentOffset();
    const float scale = getZoomScale();
    // The view rectangle in container coordinates: offset x -300 at scale 2 in a view 200 wide
    // shows x from 150 to 250. That matches the bounding box of a direct child of the container.
    const Rect visible(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return visible.intersects(node->boundingBox());
}

void ScrollView::reportScroll() {
    // The callback may release the view or the delegate, so both are held until it returns.
    KeepAlive alive(this);
    KeepAlive listener(delegate_.object());
    if (auto* d = delegate_.get()) d->scrollViewDidScroll(this);
}

void ScrollView::reportZoom() {
    onContentMoved();
    KeepAlive alive(this);
    KeepAlive listener(delegate_.object());
    if (auto* d = delegate_.get()) d->scrollViewDidZoom(this);
}

// ---- Touch ----

void ScrollView::forgetTouches() {
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) forgetTouches();
}

void ScrollView::onExit() {
    forgetTouches();
    stopGlide();
    Layer::onExit();
}

bool ScrollView::isTracked(const Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

Point ScrollView::viewPointOf(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

float ScrollView::pinchDistance() const {
    if (touches_.size() < 2) return 0;
    return viewPointOf(touches_[0].get()).distance(viewPointOf(touches_[1].get()));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!isVisibleInTree() || !container_) return false;
    // Once a drag has passed its threshold a second finger is refused; before that, it turns the
    // touch into a pinch.
    if (touches_.size() >= 2 || touchMoved_) return false;  // two fingers at most; a drag takes no other
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    if (!isTracked(touch)) touches_.emplace_back(touch);

    if (touches_.size() == 1) {
        touchPoint_ = viewPointOf(touch);
        touchMoved_ = false;
        // Also ends motion in progress: a running glide sees this flag on its next frame and stops
        // itself.
        dragging_ = true;
        scrollDistance_ = Point();
        touchLength_ = 0;
    } else {
        // Second finger: records the midpoint, distance and scale that later moves are measured
        // against, and switches dragging off.
        const Point a = viewPointOf(touches_[0].get()), b = viewPointOf(touches_[1].get());
        touchPoint_ = Point((a.x + b.x) / 2, (a.y + b.y) / 2);
        touchLength_ = pinchDistance();
        pinchStartScale_ = getZoomScale();
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isTracked(touch) || !isVisibleInTree()) return;
    if (touches_.size() == 1 && dragging_) {
        const Point newPoint = viewPointOf(touch);
        Point move = newPoint - touchPoint_;
        float length = move.length();
        // On a single axis the length is signed, hence the fabs below; otherwise it is the
        // straight-line distance.
        if (direction_ == ScrollViewDirection::Horizontal) length = move.x;
        if (direction_ == ScrollViewDirection::Vertical) length = move.y;
        if (!touchMoved_) {
            // touchPoint_ stays at the start until a move is accepted, so small moves add up: 5
            // points and then 4 more count as 9 and pass a threshold of 7.
            if (std::fabs(length) < dragThreshold_) return;
            move = Point();  // the threshold itself is not scrolled
        }
        // Updated before the bounds check, so a finger that leaves the view and returns does not
        // make the content jump.
        touchPoint_ = newPoint;
        touchMoved_ = true;
        if (!getViewRect().containsPoint(touch->getLocation())) return;  // outside, the content stays
        if (!scrollsX(direction_)) move.x = 0;
        if (!scrollsY(direction_)) move.y = 0;
        // The last step taken inside the view becomes the first step of the glide.
        scrollDistance_ = move;
        const Point target = container_->getPosition() + move;
        setContentOffset(bounceable_ ? clampToInsets(target) : target, false);
    } else if (touches_.size() == 2 && !dragging_ && touchLength_ > 0) {
        // Scales relative to the start of the pinch, so errors do not build up: fingers going from
        // 100 to 150 points apart at start scale 1 ask for 1.5, which setZoomScale() then limits.
        // The check on touchLength_ prevents a division by zero.
        setZoomScale(pinchStartScale_ * pinchDistance() / touchLength_);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!isTracked(touch)) return;
    // Has to come before forgetTouch(), which clears the state tested here. It also clears
    // dragging_, so the glide's first frame does not stop at once.
    if (touches_.size() == 1 && touchMoved_ && isVisibleInTree()) {
        schedule(kGlideKey, [this](float dt) { glide(dt); }, 0);
    }
    forgetTouch(touch);
}

void ScrollView::forgetTouch(const Touch* touch) {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
                   touches_.end());
    // After a pinch the remaining finger does not drag, since dragging_ stays false until a new
    // first finger arrives. Another second finger starts a fresh pinch.
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

// Unlike a lifted finger, a cancelled one starts no glide.
void ScrollView::onTouchCancelled(Touch* touch) {
    if (!isTracked(touch)) return;
    forgetTouch(touch);
}

}  // namespace eng
