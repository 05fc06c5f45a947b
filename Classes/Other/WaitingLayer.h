#pragma once
// The waiting layer of the request road: it blocks every tap at once (at -303, below the message
// and confirm boxes only) but shows nothing for 1.5 s, so a quick reply causes no flicker; then
// it dims the window and spins. Nobody removing it, it goes 31.5 s after it entered the scene.
// Callers add it to the running scene under a tag and remove it by that tag.
#include "engine/core/Layer.h"

class WaitingLayer : public eng::Layer {
public:
    static constexpr int kSpinnerTag = 1;
    static constexpr float kHiddenSeconds = 1.5f;
    static constexpr float kSpinningSeconds = 30;
    static constexpr unsigned char kDimOpacity = 60;
    static constexpr float kDimSeconds = 0.1f;
    // The tags its callers attach it under.
    static constexpr int kRequestTag = 99;
    static constexpr int kResubmitTag = 9999;
    static constexpr int kBoardSetupTag = 8888;

    static WaitingLayer* create();
    bool init() override;
    const char* describe() const override { return "WaitingLayer"; }

    void addDItu();
    void showWaitingPic();
    void removeWaitLayer();
};
