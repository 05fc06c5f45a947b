#pragma once
// The waiting layer of the real-time link: it blocks every tap (at -303), dims the window and
// spins at once, and goes by itself after 30 s unless removed first.
#include "engine/core/Layer.h"

class WaitingLayer1 : public eng::Layer {
public:
    static constexpr float kShownSeconds = 30;
    static constexpr unsigned char kDimOpacity = 60;
    static constexpr float kDimSeconds = 0.1f;
    static constexpr int kRealtimeTag = 7777;

    static WaitingLayer1* create();
    bool init() override;
    const char* describe() const override { return "WaitingLayer1"; }

    void addDItu();
    void removeWaitLayer();
};
