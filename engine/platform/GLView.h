#pragma once
// The surface the game is shown on. Headless, it only knows its frame size (the window in
// pixels); the director takes it over at launch, and "the director has a view" is how a
// renderer's second start tells that the game is already up.
#include "engine/base/Geometry.h"

namespace eng {

class GLView {
public:
    // The process's one view.
    static GLView& shared();

    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    const Size& frameSize() const { return frameSize_; }

private:
    GLView() = default;
    Size frameSize_{640, 960};
};

}  // namespace eng
