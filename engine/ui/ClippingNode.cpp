/*
 * Holds a node's clipping rectangle, which is the node's own content area until one is set.
 */
#include "engine/ui/ClippingNode.h"

namespace eng {

ClippingNode* ClippingNode::create() { return makeAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(const Rect& clippingRect) {
    auto* node = create();
    if (node) node->setClippingRect(clippingRect);
    return node;
}

void ClippingNode::setClippingRect(const Rect& rect) {
    rect_ = rect;
    hasRect_ = true;
}

// Worked out at each call, so the default follows later size changes.
Rect ClippingNode::clippingRect() const {
    if (hasRect_) return rect_;
    return Rect(0, 0, contentSize_.width, contentSize_.height);
}

}  // namespace eng
