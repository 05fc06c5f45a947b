/*
 * The scene tree: ownership of children, transforms, and the link from each node to its actions
 * and timers. A parent holds one reference per child and keeps the children sorted by z order,
 * then by arrival. Entering a running parent sends onEnter down the tree and resumes actions and
 * timers; leaving pauses them, and cleanup removes them for good. Callbacks may change the tree at
 * any point, so walks use retained copies and check parent_ again before each call.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace eng {

namespace {

// Strictly rising across all nodes, so two siblings never tie in the sort.
unsigned long long nextArrival() {
    static unsigned long long counter = 0;
    return ++counter;
}

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Children are visited through retained copies: a callback may remove any of them.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& nodes) {
    return std::vector<RefPtr<Node>>(nodes.begin(), nodes.end());
}

}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    Director& director = Director::instance();
    // Actions and timers refer to this node as their target, so they must go before it does.
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- Tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this || child->parent_) return;  // a node has one parent
    // The parent's reference, given back in detachChild or in the destructor.
    child->retain();
    child->tag_ = tag;
    child->zOrder_ = zOrder;
    child->parent_ = this;
    insertSorted(child);
    // Under a parent that is not running the child waits; the parent's own onEnter will reach it.
    if (running_) {
        KeepAlive alive(child);
        child->onEnter();
        // onEnter may have removed the child or taken this node out of the scene, in which case
        // the second notice is skipped.
        if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertSorted(Node* child) {
    // A fresh arrival number places the child behind all siblings of equal z: added with z 0 to
    // children of z 0, 0, 1, it goes in at index 2.
    child->orderOfArrival_ = nextArrival();
    auto at = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* l, const Node* r) {
        return l->zOrder_ < r->zOrder_ || (l->zOrder_ == r->zOrder_ && l->orderOfArrival_ < r->orderOfArrival_);
    });
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    // The release at the end may drop the last reference while the child is still in use here.
    KeepAlive alive(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers merely stay paused, and resume if the node is added
    // to a running parent again.
    if (cleanup) child->cleanup();
    // onExit may already have taken the child away.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // An earlier removal may have detached other children of the copy, so each parent is checked
    // again.
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // Only the place in the list changes: no release, onExit or onEnter. Even with the same z the
    // child moves behind its equals.
    children_.erase(it);
    child->zOrder_ = zOrder;
    insertSorted(child);
}

void Node::setZOrder(int zOrder) {
    // Goes through the parent, because writing zOrder_ directly would leave its child list
    // unsorted.
    if (parent_) parent_->reorderChild(this, zOrder);
    else zOrder_ = zOrder;
}

bool Node::isAncestorOf(const Node* node) const {
    // Starts at the node's parent, so a node is not its own ancestor; null gives false.
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// ---- Geometry ----

void Node::setPosition(const Point& position) { position_ = position; }

void Node::setAnchorPoint(const Point& anchor) { anchorPoint_ = anchor; }

Point Node::getAnchorPointInPoints() const {
    return Point(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

unsigned char Node::getDisplayedOpacity() const {
    float opacity = opacity_;
    // Stops at the first ancestor that does not cascade, even if others above it do. Opacity 128
    // under a cascading parent of 128 gives 128 * 128 / 255 = 64.25, shown as 64; rounding once at
    // the end avoids piling up errors.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) opacity = opacity * p->opacity_ / 255.0f;
    return static_cast<unsigned char>(std::lround(opacity));
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255.0f;
        g = g * p->color_.g / 255.0f;
        b = b * p->color_.b / 255.0f;
    }
    return Color3B(static_cast<unsigned char>(std::lround(r)), static_cast<unsigned char>(std::lround(g)),
                   static_cast<unsigned char>(std::lround(b)));
}

// ---- Transforms ----

AffineTransform Node::nodeToParentTransform() const {
    // Scale and rotate (clockwise) about the anchor, which sits at the position (or, when the
    // anchor is ignored for positioning, the origin sits at the position).
    const Point anchor = getAnchorPointInPoints();
    // Negated because rotation_ counts clockwise in degrees, while the sine and cosine form below
    // turns counterclockwise.
    const float radians = -rotation_ * kDegreesToRadians;
    const float c = std::cos(radians), s = std::sin(radians);
    const float a = c * scaleX_, b = s * scaleX_, cc = -s * scaleY_, d = c * scaleY_;
    Point pivot = position_;
    if (ignoreAnchorPointForPosition_) pivot += anchor;
    // Picks the translation that puts the anchor on the pivot. Size 100 by 50, centred anchor,
    // scale 2 and position (200, 100) give 200 - 2 * 50 = 100 and 100 - 2 * 25 = 50.
    const float tx = pivot.x - (a * anchor.x + cc * anchor.y);
    const float ty = pivot.y - (b * anchor.x + d * anchor.y);
    return AffineTransform::make(a, b, cc, d, tx, ty);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The order matters: the node's own transform comes first, then each parent's in turn up to
    // the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // The result is measured from the anchor instead of the lower left corner.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Added paused while the node is not running; onEnter resumes it. The timers below follow the
    // same rule.
    Director::instance().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::instance().actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- Timers ----

void Node::schedule(const std::string& key, Scheduler::Callback fn, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback fn, float delay) {
    Director::instance().scheduler().scheduleOnce(this, key, std::move(fn), delay, !running_);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllSelectors() { Director::instance().scheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate(int priority) {
    // The lambda holds a bare pointer to this node; the destructor unschedules it.
    Director::instance().scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, priority, !running_);
}

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::pauseSchedulerAndActions() {
    Director::instance().scheduler().pauseTarget(this);
    Director::instance().actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::instance().scheduler().resumeTarget(this);
    Director::instance().actionManager().resumeTarget(this);
}

// ---- Life cycle ----

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters through addChild; the running_
    // check below keeps a child from entering twice.
    running_ = true;
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
    // A child's onEnter may have taken this node out of the scene again, and its timers must then
    // stay paused.
    if (running_) resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added meanwhile is not entered into a tree that
    // is leaving.
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    // Removes actions and timers here and in the whole subtree, unlike onExit, which only pauses
    // them.
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) child->cleanup();
}

}  // namespace eng
