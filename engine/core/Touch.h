#pragma once
// One finger on the screen, in design points (origin bottom left).
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class Touch : public Object {
public:
    static Touch* create(int id, const Point& location);
    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    // A new position of the same finger.
    void moveTo(const Point& location) { previous_ = location_; location_ = location; }

private:
    int id_ = 0;
    Point location_, previous_, start_;
};

}  // namespace eng
