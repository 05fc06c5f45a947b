/*
 * Works out, without any state, when a drag begins, how far the container may move and when its
 * glide ends. The insets widen the offset range by the bounce share of the view.
 */
#include "Other/ScrollRule.h"

#include <algorithm>
#include <cmath>

// At scale 2 and 160 dpi, 3 points make 0.0375 inch and fail, 4 make 0.05 and pass; dpi must not
// be 0.
bool ScrollRule::passesStartThreshold(float points, float pixelScale, float dpi) {
    return std::fabs(points * pixelScale / dpi) >= kStartInches;
}

eng::Point ScrollRule::maxOffset() { return {0, 0}; }

// A view 300 high over a container 500 high gives -200 at scale 1; a container 200 high gives
// +100, above maxOffset.
eng::Point ScrollRule::minOffset(const eng::Size& view, const eng::Size& container, float scaleX, float scaleY) {
    return {view.width - container.width * scaleX, view.height - container.height * scaleY};
}

eng::Point ScrollRule::maxInset(const eng::Size& view) {
    const eng::Point max = maxOffset();
    return {max.x + view.width * kBounceShare, max.y + view.height * kBounceShare};
}

eng::Point ScrollRule::minInset(const eng::Size& view, const eng::Size& container, float scaleX, float scaleY) {
    const eng::Point min = minOffset(view, container, scaleX, scaleY);
    return {min.x - view.width * kBounceShare, min.y - view.height * kBounceShare};
}

eng::Point ScrollRule::clamp(const eng::Point& p, const eng::Point& min, const eng::Point& max) {
    // min wins when a container smaller than the view makes min > max: a short list then
    // sits at the top of its view.
    return {std::max(std::min(p.x, max.x), min.x), std::max(std::min(p.y, max.y), min.y)};
}

eng::Point ScrollRule::decayed(const eng::Point& step) { return step * kGlideDecay; }

bool ScrollRule::glideStops(const eng::Point& position, const eng::Point& step, const eng::Point& min,
                            const eng::Point& max) {
    const bool smallStep = std::fabs(step.x) <= kGlideStopStep && std::fabs(step.y) <= kGlideStopStep;
    const bool atBound = position.x >= max.x || position.x <= min.x || position.y >= max.y || position.y <= min.y;
    return smallStep || atBound;
}
