#pragma once
// What a node that cuts its children's drawing to a rectangle tells the renderer (scroll views,
// clipping nodes). Nothing draws yet; the renderer will ask every node it visits for this.
#include "engine/base/Geometry.h"

namespace eng {

class ClipsChildren {
public:
    virtual ~ClipsChildren() = default;
    virtual bool isClippingToBounds() const = 0;
    // The rectangle the children are cut to, in the node's own space.
    virtual Rect clippingRect() const = 0;
};

}  // namespace eng
