#pragma once
// The stage the frame benchmarks play on: the built sample content, the tables loaded, a
// returning player standing on a village next to the capital, and the board map running at
// the design size, settled for a few frames. Later stages (the HUD, a walk in progress) set
// up from here.
#include <string>

class MainMapLayer;

class BoardFrameStage {
public:
    // `resources`: the built sample content (build/Resources).
    explicit BoardFrameStage(const std::string& resources);
    ~BoardFrameStage();

    MainMapLayer* map() const;
    // One frame of the director at 1/60 s: timers, actions, the pool.
    static void runFrame();
    // Paints the running scene as the software renderer does for a screenshot.
    static void paintFrame();

private:
    std::string writable_;
};
