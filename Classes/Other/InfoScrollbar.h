#pragma once
// The one-line notice bar: shows the server's notices one line at a time, moving up to the
// next line every 5 s, and hides itself after the last one. Which notices were shown is kept
// in the player data, so the bar of the next screen goes on where this one stopped.
#include "Other/MyScrollView.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/core/Layer.h"

class InfoScrollbar : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr float kLineHeight = 48;
    static constexpr float kLineWidth = 632;
    static constexpr float kLineSeconds = 5.0f;

    static InfoScrollbar* create();
    // A new bar added to the screen at that z (it shows itself only while notices are waiting);
    // null when it could not be made.
    static InfoScrollbar* addTo(eng::Node* screen, int z);
    ~InfoScrollbar() override;
    bool init() override;
    const char* describe() const override { return "InfoScrollbar"; }

    // Rebuilds the lines from the first notice not yet shown and restarts the 5 s step.
    void updateScrollingContent();
    // One 5 s step: the next line slides in from below; after the last the bar hides.
    void setScrollViewOffset(float dt);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    int linesLeft = 0;
    eng::Layer* lineContainer = nullptr;
    MyScrollView* scrollView = nullptr;
};
