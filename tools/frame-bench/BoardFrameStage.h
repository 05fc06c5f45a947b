#pragma once
// The stage the frame benchmarks play on: the built sample content, the tables loaded, a
// returning player standing on a village next to the capital, and the board map running at
// the design size, settled for a few frames; with the HUD over it when asked, and a walk of
// the piece that can be kept going.
#include <string>

class MainMapLayer;

class BoardFrameStage {
public:
    enum class Content { Board, BoardAndHud };

    // `resources`: the built sample content (build/Resources).
    explicit BoardFrameStage(const std::string& resources, Content content = Content::Board);
    ~BoardFrameStage();

    MainMapLayer* map() const;
    Content content() const { return content_; }
    // Starts the piece on a long walk to and fro along the village road (the HUD's step label
    // counting down, the view following); false when the map is not there.
    bool startWalk() const;
    static bool walking();
    // One frame of the director at 1/60 s: timers, actions, the pool.
    static void runFrame();
    // Paints the running scene as the software renderer does for a screenshot.
    static void paintFrame();

private:
    std::string writable_;
    Content content_;
};
