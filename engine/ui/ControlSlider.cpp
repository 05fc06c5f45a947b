/*
 * Keeps a slider's number and the places of its three part sprites in step. The setters and a drag
 * both end in setValue, which clamps, calls layoutParts and then reports to the callback. init
 * lays the parts out directly, so building a slider reports nothing.
 */
#include "engine/ui/ControlSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"

namespace eng {

ControlSlider* ControlSlider::create(const std::string& trackFile, const std::string& progressFile,
                                     const std::string& thumbFile) {
    return create(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

ControlSlider* ControlSlider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    return makeAutoreleased<ControlSlider>(track, progress, thumb);
}

bool ControlSlider::init(Sprite* track, Sprite* progress, Sprite* thumb) {
    anchorPoint_ = Point(0.5f, 0.5f);
    track_ = track;
    progress_ = progress;
    thumb_ = thumb;
    if (track_) {
        setContentSize(track_->getContentSize());
        track_->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(track_, 0);
    }
    if (progress_) {
        // Anchored at its left middle, so the part stays fixed to the track's left end.
        progress_->setAnchorPoint(Point(0, 0.5f));
        addChild(progress_, 1);
    }
    if (thumb_) {
        thumb_->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(thumb_, 2);
    }
    layoutParts();
    return true;
}

void ControlSlider::setValue(float value) {
    if (std::isnan(value)) value = minimum_;
    value_ = std::min(maximum_, std::max(minimum_, value));
    layoutParts();
    if (onValueChanged_) {
        // The callback may drop the last reference to this slider, so it is held until the call
        // returns.
        KeepAlive alive(this);
        onValueChanged_(this, value_);
    }
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // Keeps the range non-empty: a minimum of 5 on 0..1 gives 5..6, and a value of 0 then becomes
    // 5.
    if (minimum_ >= maximum_) maximum_ = minimum_ + 1;
    setValue(value_);
}

void ControlSlider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    if (maximum_ <= minimum_) minimum_ = maximum_ - 1;
    setValue(value_);
}

float ControlSlider::fraction() const {
    const float span = maximum_ - minimum_;
    return span > 0 ? (value_ - minimum_) / span : 0;
}

void ControlSlider::dragThumbTo(const Point& nodePoint) {
    if (!enabled_) return;
    const float width = contentSize_.width;
    // A slider without width yields the minimum instead of dividing by zero. With width 200 and
    // range 0..10, x = 50 gives t = 0.25 and the value 2.5; points beyond the ends stop there.
    const float t = width > 0 ? std::min(1.0f, std::max(0.0f, nodePoint.x / width)) : 0;
    setValue(minimum_ + t * (maximum_ - minimum_));
}

void ControlSlider::layoutParts() {
    const float midY = contentSize_.height / 2;
    const float thumbX = contentSize_.width * fraction();
    if (track_) track_->setPosition(contentSize_.width / 2, midY);
    // The progress part is shown up to the thumb, fraction() of its width.
    if (progress_) progress_->setPosition(0, midY);
    if (thumb_) thumb_->setPosition(thumbX, midY);
}

}  // namespace eng
