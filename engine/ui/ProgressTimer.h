#pragma once
// Shows part of a sprite by a percentage: a bar that grows from its midpoint along the axes
// named by the change rate, or a radial sweep around the midpoint. The percentage is clamped
// to 0..100 and NaN counts as 0. The progress actions drive it through HasPercentage.
#include "engine/core/HasPercentage.h"
#include "engine/core/Node.h"

namespace eng {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node, public HasPercentage {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool init() override { return true; }
    bool init(Sprite* sprite);
    const char* describe() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Bar: the point that stays put while the bar grows, in 0..1 of the sprite (0, 0: lower left).
    // Radial: the centre of the sweep.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    // Bar: how much each axis follows the percentage (1, 0: horizontal only), each in 0..1.
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    // Radial: sweep counter-clockwise instead of clockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void setPercentage(float percentage) override;
    float percentage() const override { return percentage_; }
    float getPercentage() const { return percentage_; }

    // Bar: the part of the sprite shown, in 0..1 of its size (origin lower left).
    Rect visibleFraction() const;
    // Radial: the angle swept from twelve o'clock, in degrees; negative when reversed.
    float sweepDegrees() const;

private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    bool reverse_ = false;
    float percentage_ = 0;
};

}  // namespace eng
