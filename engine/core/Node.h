#pragma once
// A node of the scene tree. Nothing is drawn; every node keeps the state a renderer would read
// (position, anchor, size, scale, rotation, z, visibility, opacity, colour) so tests can assert
// what a player would see. Children are owned (retained) by their parent.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/BlendFunc.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Action;
class Touch;

constexpr int kNodeTagInvalid = -1;

class Node : public Object {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }
    // Class name shown in tree dumps; every subclass overrides it.
    virtual const char* describe() const { return "Node"; }
    // Text shown in tree dumps (labels); empty for most nodes.
    virtual std::string describeText() const { return {}; }

    // ---- Tree ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    // Sorted by z-order, equal z-orders in the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getParent() const { return parent_; }
    bool isAncestorOf(const Node* node) const;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    // Re-sorts the node among its siblings.
    void setZOrder(int zOrder);
    unsigned long long orderOfArrival() const { return orderOfArrival_; }

    // ---- Geometry ----
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    // When true the position places the node's origin, not its anchor (layers, scenes, menus).
    virtual void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    // The X scale (the common scale when both are equal).
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // How the node's own picture combines with what lies under it (pictures and colour layers).
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor too.
    bool isVisibleInTree() const;

    // ---- Colour and opacity ----
    virtual void setOpacity(unsigned char opacity) { opacity_ = opacity; }
    unsigned char getOpacity() const { return opacity_; }
    // Opacity a renderer would use: multiplied by the parents' while they cascade.
    unsigned char getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- User data ----
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained until replaced or the node dies.
    void setUserObject(Object* object) { userObject_.reset(object); }
    Object* getUserObject() const { return userObject_.get(); }

    // ---- Transforms ----
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the origin.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // ---- Actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;
    // Named float property for ActionTween; subclasses that tween something override it.
    virtual void updateTweenProperty(const std::string& key, float value) { (void)key; (void)value; }

    // ---- Timers (the director's scheduler, with this node as target) ----
    // Timers of a node run only while it is in the running scene.
    void schedule(const std::string& key, Scheduler::Callback fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- Life cycle ----
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and timers and those of every descendant.
    virtual void cleanup();

protected:
    void setParent(Node* parent) { parent_ = parent; }
    // Places `child` in children_ by (z, arrival).
    void insertSorted(Node* child);
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNodeTagInvalid;
    int zOrder_ = 0;
    unsigned long long orderOfArrival_ = 0;
    Point position_;
    Point anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    BlendFunc blend_;
    unsigned char opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool cascadeColor_ = false;
    void* userData_ = nullptr;
    RefPtr<Object> userObject_;
    bool running_ = false;
};

}  // namespace eng
