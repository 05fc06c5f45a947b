#pragma once
// The game's scroll view: a window onto a larger container node that one finger drags, that
// glides briefly after release (its speed falls to 0.3 of itself every frame), springs back
// into range, zooms with two fingers within [minScale, maxScale] and clips to its rectangle.
// It takes touches at priority 0 (-2 with highPriority, or the one set with setTouchPriority
// before it enters) without swallowing them, so the menus inside the list see the same touch
// and their 15-point drag rule keeps a swipe from pressing.
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"
#include "engine/ui/ClipsChildren.h"

class MyScrollViewDelegate;

enum MyScrollViewDirection { kMyScrollViewDirectionHorizontal = 0, kMyScrollViewDirectionVertical = 1,
                             kMyScrollViewDirectionBoth = 2 };

class MyScrollView : public eng::Layer, public eng::ClipsChildren {
public:
    static constexpr int kPriority = 0;
    static constexpr int kHighPriority = -2;
    static constexpr float kAnimatedMoveSeconds = 0.15f;

    static MyScrollView* create();
    // A new layer serves as container when `container` is null.
    static MyScrollView* create(const eng::Size& size, eng::Node* container);
    MyScrollView();
    ~MyScrollView() override;
    bool initWithViewSize(const eng::Size& size, eng::Node* container);
    const char* describe() const override { return "MyScrollView"; }

    // ---- Set-up ----
    virtual void setDirection(MyScrollViewDirection direction) { direction_ = direction; }
    MyScrollViewDirection getDirection() const { return direction_; }
    // Not owned. When the delegate is also an engine object it is held weakly, so a view that
    // outlives its screen never calls into it.
    void setDelegate(MyScrollViewDelegate* delegate);
    MyScrollViewDelegate* getDelegate() const;
    void setViewSize(const eng::Size& size);
    const eng::Size& getViewSize() const { return viewSize_; }
    eng::Node* getContainer() const { return container_; }
    void setContainer(eng::Node* container);
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const override { return clippingToBounds_; }
    eng::Rect clippingRect() const override { return eng::Rect(0, 0, viewSize_.width, viewSize_.height); }
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    // Children go into the container (anchor (0, 0) there); only the container is the view's.
    void addChild(eng::Node* child) override;
    void addChild(eng::Node* child, int zOrder) override;
    void addChild(eng::Node* child, int zOrder, int tag) override;

    // The container's size (the view's own is its view size).
    virtual const eng::Size& getContentSize() const;
    void setContentSize(const eng::Size& size) override;

    // ---- Offset ----
    eng::Point getContentOffset() const;
    void setContentOffset(const eng::Point& offset, bool animated = false);
    void setContentOffsetInDuration(const eng::Point& offset, float seconds);
    eng::Point maxContainerOffset() const;
    eng::Point minContainerOffset() const;
    // Screens call it after changing the container's size.
    void updateInset();
    const eng::Point& getMaxInset() const { return maxInset_; }
    const eng::Point& getMinInset() const { return minInset_; }
    void relocateContainer(bool animated);

    // ---- Zoom ----
    float getZoomScale() const;
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    void updateTweenProperty(const std::string& key, float value) override;

    // ---- Queries ----
    bool isNodeVisible(const eng::Node* node) const;
    // The view's rectangle on the window, scaled as the view and its ancestors are.
    eng::Rect getViewRect() const;
    // What stays visible on the window after clipping: the view rectangle cut by every
    // enclosing clipping node; an enclosing clip that does not meet it is kept as it is.
    eng::Rect getClippingRect() const;

    // ---- Timers and actions of the content ----
    void pause(eng::Object* sender);
    void resume(eng::Object* sender);

    // ---- Touches ----
    void setTouchEnabled(bool enabled) override;
    // Not swallowing, at 0 or -2; the view also unregisters itself on leaving the scene.
    void registerWithTouchDispatcher() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    // ---- Glide and animated moves (scheduled by the view itself) ----
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(eng::Node* node);

    // Set by a screen before the view enters the scene (lists in popups over other lists).
    bool highPriority = false;

private:
    void unregisterOwn();
    bool isTracked(const eng::Touch* touch) const;
    void forget(const eng::Touch* touch);
    void endDrag();
    void dragTo(const eng::Point& viewPoint);
    void pinch();
    float distanceInContainer(const eng::Touch* a, const eng::Touch* b) const;
    void stopGlide();
    void tellDelegate(void (MyScrollViewDelegate::*operation)(MyScrollView*));
    void notifyScroll();
    void notifyZoom();
    void notifyMoveOver();

    MyScrollViewDelegate* delegate_ = nullptr;
    eng::WeakRef<eng::Object> delegateLife_;
    bool delegateIsObject_ = false;
    MyScrollViewDirection direction_ = kMyScrollViewDirectionBoth;
    bool dragging_ = false;
    eng::Node* container_ = nullptr;
    bool touchMoved_ = false;
    eng::Point maxInset_, minInset_;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    eng::Point scrollDistance_;
    eng::Point touchPoint_;
    float touchLength_ = 0;
    std::vector<eng::RefPtr<eng::Touch>> touches_;
    eng::Size viewSize_;
    float minScale_ = 1, maxScale_ = 1;
    bool registeredOwn_ = false;
};
