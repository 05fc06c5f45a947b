#pragma once
// A slider: a value between a minimum and a maximum, shown by a track, a progress part and a
// thumb. Every setValue reports through the value-changed callback, also when the value is
// clamped into a changed range, so a screen can redraw from one place.
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace eng {

class Sprite;

class ControlSlider : public Node {
public:
    using ValueChangedCallback = std::function<void(ControlSlider* slider, float value)>;

    // The pictures through the texture cache; the slider is as large as the track.
    static ControlSlider* create(const std::string& trackFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    static ControlSlider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    bool init() override { return true; }
    bool init(Sprite* track, Sprite* progress, Sprite* thumb);
    const char* describe() const override { return "ControlSlider"; }

    // Clamped into [minimum, maximum]; NaN counts as the minimum. Reported.
    void setValue(float value);
    float getValue() const { return value_; }
    // A minimum at or above the maximum raises the maximum to minimum + 1 (and the other way
    // round); the value is then clamped into the new range and reported.
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return maximum_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setValueChangedCallback(ValueChangedCallback callback) { onValueChanged_ = std::move(callback); }

    // Where the value lies between the ends, 0..1 (what the progress part and thumb show).
    float fraction() const;
    // The player drags the thumb to a point in the slider's own space (ignored while disabled).
    void dragThumbTo(const Point& nodePoint);

    Sprite* getTrack() const { return track_; }
    Sprite* getProgress() const { return progress_; }
    Sprite* getThumb() const { return thumb_; }

private:
    void layoutParts();

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    bool enabled_ = true;
    ValueChangedCallback onValueChanged_;
    Sprite* track_ = nullptr;
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
};

}  // namespace eng
