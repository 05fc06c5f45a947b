#pragma once
// Cuts a sprite frame out of its sheet as an upright picture of the frame's untrimmed size:
// the trimmed rectangle is turned back when the sheet stores it rotated (90 degrees clockwise)
// and placed by the frame's offset (from the centre, y up); the rest stays transparent.
#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

namespace eng {

class FrameCutter {
public:
    // `rect` is in sheet pixels from the top left, with the frame's unrotated size.
    static Picture cut(const Picture& sheet, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);
    // A rectangle of a picture as it is (no rotation, no trimming).
    static Picture crop(const Picture& source, const Rect& rect);
};

}  // namespace eng
