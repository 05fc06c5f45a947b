#pragma once
// The spinning picture of both waiting layers: the frames "waiting1.png" to "waiting6.png" of
// the sprite-frame cache (loaded at start-up), 0.1 s each, forever.
#include "engine/core/Action.h"
#include "engine/core/Sprite.h"

class WaitingSpinner {
public:
    static constexpr int kFrameCount = 6;
    static constexpr float kSecondsPerFrame = 0.1f;

    // A sprite showing the first frame at the window centre.
    static eng::Sprite* createSprite();
    // The endless animation (autoreleased), to run on that sprite.
    static eng::Action* spinForever();
};
