/*
 * Creates autoreleased touches whose current, previous and start points coincide, so the first
 * delta is zero.
 */
#include "engine/core/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Point& location) {
    auto* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = location;
    touch->autorelease();
    return touch;
}

}  // namespace eng
