#pragma once
// A window onto a larger container node. The container is a child of the view whose origin
// (anchor (0, 0)) sits at the view's origin at content offset (0, 0); its position is the
// content offset. Offsets run from minContainerOffset() = viewSize - container size x scale up
// to maxContainerOffset() = (0, 0); on an axis where the container is smaller than the view
// both ends meet so that the content sits at the left and at the top.
//
// One finger drags the container once it has moved dragThreshold points (measured along the
// scroll direction; the first accepted move counts as none, so the content does not jump).
// After release it glides, its step multiplied by the deceleration each frame, until the step
// is at most one point or an end is reached; then it moves back into range over 0.15 s. While
// bounceable, drags and glides may pass the ends by a fifth of the view size; otherwise they
// stop at the ends. Two fingers pinch-zoom within [minScale, maxScale] (1..1 by default).
//
// Touches: a targeted handler at the layer's touch priority (0 unless set) that does not
// swallow, so the buttons inside the list receive the same touch. Adding a child to the view
// adds it to the container. Drawing is clipped to the view rectangle while clippingToBounds.
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/ClipsChildren.h"
#include "engine/ui/InterfaceRef.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace eng {

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

class ScrollView : public Layer, public ClipsChildren {
public:
    static constexpr float kDefaultDragThreshold = 7;       // 7/160 inch at 160 points per inch
    static constexpr float kDefaultDeceleration = 0.95f;
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kAnimatedScrollDuration = 0.15f;
    static constexpr float kInsetFactor = 0.2f;
    static constexpr int kAnimatedScrollTag = 0x5C011;

    static ScrollView* create();                                  // 200 x 200, own container
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);
    const char* describe() const override { return "ScrollView"; }

    // ---- Size and container ----
    // The view's size; also its content size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setContentSize(const Size& size) override { setViewSize(size); }
    Node* getContainer() const { return container_; }
    // Replaces every child by the node (ignored for null).
    void setContainer(Node* container);
    // The size of the scrolled content (the container's content size).
    void setContainerSize(const Size& size);
    Size getContainerSize() const;
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

    // ---- Behaviour ----
    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const override { return clipping_; }
    Rect clippingRect() const override { return Rect(0, 0, viewSize_.width, viewSize_.height); }
    void setDragThreshold(float points) { dragThreshold_ = points; }
    float getDragThreshold() const { return dragThreshold_; }
    void setDeceleration(float factor) { deceleration_ = factor; }
    float getDeceleration() const { return deceleration_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = InterfaceRef<ScrollViewDelegate>(delegate); }
    ScrollViewDelegate* getDelegate() const { return delegate_.get(); }

    // ---- Offset ----
    Point getContentOffset() const;
    // Not animated: placed at once (clamped into range unless bounceable), reported at once.
    // Animated: moves there over kAnimatedScrollDuration, reported every frame.
    void setContentOffset(const Point& offset, bool animated = false);
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // Puts the container back into range along the scroll direction.
    void relocateContainer(bool animated);
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isGliding() const;

    // ---- Zoom ----
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }
    float getZoomScale() const;
    // Keeps the content point under the zoom centre (the pinch midpoint, else the view's centre).
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    void updateTweenProperty(const std::string& key, float value) override;

    // ---- Queries ----
    // The view's rectangle in world space (scales of the view and its ancestors applied).
    Rect getViewRect() const;
    // Whether a node of the container overlaps the visible part of the content.
    bool isNodeVisible(const Node* node) const;

    // ---- Touch ----
    void setTouchEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    // Called whenever the content offset or zoom changed, before the delegate hears of it.
    virtual void onContentMoved() {}
    void reportScroll();
    void reportZoom();
    bool isTracked(const Touch* touch) const;
    // Drops a lifted or cancelled finger; the last one ends the drag.
    void forgetTouch(const Touch* touch);
    std::size_t trackedTouchCount() const { return touches_.size(); }
    // Point of the touch in the view's own space.
    Point viewPointOf(const Touch* touch) const;

    Node* container_ = nullptr;

private:
    void forgetTouches();
    void addToContainer(Node* child, int zOrder, int tag);
    Point clampToRange(const Point& offset) const;
    Point clampToInsets(const Point& offset) const;
    Point minInset() const;
    Point maxInset() const;
    void glide(float dt);
    void stopGlide();
    void animatedScrollStep(float dt);
    void animatedScrollEnded();
    float pinchDistance() const;

    Size viewSize_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    float dragThreshold_ = kDefaultDragThreshold;
    float deceleration_ = kDefaultDeceleration;
    InterfaceRef<ScrollViewDelegate> delegate_;
    std::vector<RefPtr<Touch>> touches_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Point touchPoint_;
    Point scrollDistance_;
    float touchLength_ = 0;       // view-space distance of two fingers when a pinch began
    float pinchStartScale_ = 1;
    float minScale_ = 1, maxScale_ = 1;
    bool addingContainer_ = false;
};

}  // namespace eng
