#pragma once
// What progress actions act on: a node that shows a percentage (the progress timer).

namespace eng {

class HasPercentage {
public:
    virtual ~HasPercentage() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float percentage() const = 0;
};

}  // namespace eng
