/*
 * Composes, inverts and applies 2D affine transforms. Order matters in concat: scaling by 2 and
 * then moving by 10 sends x = 3 to 16, while moving first gives 26.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>

namespace eng {

AffineTransform AffineTransform::concat(const AffineTransform& then) const {
    return make(a * then.a + b * then.c, a * then.b + b * then.d,
                c * then.a + d * then.c, c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty);
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return identity();  // a node scaled to 0 has no inverse; keep points as they are
    return make(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
}

// All four corners are mapped because a rotation or a negative scale can make any of them the
// extreme one; a 2 by 1 box turned a quarter comes out 1 by 2.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                             apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
