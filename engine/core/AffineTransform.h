#pragma once
// 2D affine transform (x' = a*x + c*y + tx, y' = b*x + d*y + ty), as a renderer would use it.
#include "engine/base/Geometry.h"

namespace eng {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
        return t;
    }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform followed by `then` (apply this first).
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform inverted() const;
    // Axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace eng
