#pragma once
// A node whose children are drawn only inside a rectangle of its own space: its content
// rectangle unless another one is set.
#include "engine/core/Node.h"
#include "engine/ui/ClipsChildren.h"

namespace eng {

class ClippingNode : public Node, public ClipsChildren {
public:
    static ClippingNode* create();
    static ClippingNode* create(const Rect& clippingRect);
    const char* describe() const override { return "ClippingNode"; }

    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const override { return clipping_; }
    void setClippingRect(const Rect& rect);
    Rect clippingRect() const override;

private:
    bool clipping_ = true;
    bool hasRect_ = false;
    Rect rect_;
};

}  // namespace eng
