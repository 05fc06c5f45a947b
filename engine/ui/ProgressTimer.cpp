#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"

namespace eng {

namespace {

float clampUnit(float v) { return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return makeAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    anchorPoint_ = Point(0.5f, 0.5f);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_.reset(sprite);
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    midpoint_ = Point(clampUnit(midpoint.x), clampUnit(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    barChangeRate_ = Point(clampUnit(rate.x), clampUnit(rate.y));
}

void ProgressTimer::setPercentage(float percentage) {
    if (std::isnan(percentage)) percentage = 0;
    percentage_ = std::min(100.0f, std::max(0.0f, percentage));
}

Rect ProgressTimer::visibleFraction() const {
    const float alpha = percentage_ / 100;
    // Along an axis that follows the percentage the shown length is alpha; along one that
    // does not it is the whole sprite. The midpoint keeps its relative place in the shown part.
    const float lengthX = barChangeRate_.x * alpha + (1 - barChangeRate_.x);
    const float lengthY = barChangeRate_.y * alpha + (1 - barChangeRate_.y);
    const float x = midpoint_.x * (1 - lengthX);
    const float y = midpoint_.y * (1 - lengthY);
    return Rect(x, y, lengthX, lengthY);
}

float ProgressTimer::sweepDegrees() const {
    const float degrees = 360 * percentage_ / 100;
    return reverse_ ? -degrees : degrees;
}

}  // namespace eng
