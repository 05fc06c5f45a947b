#pragma once
// The arithmetic of the scroll view, apart from nodes: the start threshold of a drag, the
// offset range, the bounce margins, the glide's decay and its stop test.
#include "engine/base/Geometry.h"

class ScrollRule {
public:
    // A drag starts once the finger has travelled 7/160 inch.
    static constexpr float kStartInches = 0.04375f;
    // The glide keeps this share of its speed every frame.
    static constexpr float kGlideDecay = 0.3f;
    // The glide ends once a frame's step is at most this many points on both axes.
    static constexpr float kGlideStopStep = 1;
    // How far past its range a bounceable container may be pulled, as a share of the view.
    static constexpr float kBounceShare = 0.2f;

    // Whether a move of `points` (in design points) has passed the start threshold, given the
    // window's scale from design points to pixels and the screen's dots per inch.
    static bool passesStartThreshold(float points, float pixelScale, float dpi);
    // The offsets the container may take: (0, 0) down to view − scaled container.
    static eng::Point maxOffset();
    static eng::Point minOffset(const eng::Size& view, const eng::Size& container, float scaleX, float scaleY);
    static eng::Point maxInset(const eng::Size& view);
    static eng::Point minInset(const eng::Size& view, const eng::Size& container, float scaleX, float scaleY);
    static eng::Point clamp(const eng::Point& p, const eng::Point& min, const eng::Point& max);
    static eng::Point decayed(const eng::Point& step);
    // The glide stops on a small step, or once the position reaches or passes any bound.
    static bool glideStops(const eng::Point& position, const eng::Point& step, const eng::Point& min,
                           const eng::Point& max);
};
