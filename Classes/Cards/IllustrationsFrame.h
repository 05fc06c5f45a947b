#pragma once
// What the three illustration books share: the frame around their lists (no wallet bar, the
// notice bar, the stretched background, the title, the side pictures, the close button and the
// arrows), the blank touch sinks beside the list, and the way back to the board map.
#include <vector>

#include "Other/Layout.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class IllustrationsFrame {
public:
    static constexpr int kNoticeZ = 99;
    static constexpr int kCloseMenuZ = 5;
    static constexpr int kSinkMenuTag = 994;

    // Each book's own pictures: its title and the list's back and arrows.
    struct Look {
        const char* title;
        std::vector<layout::Row> rows;
    };

    // Builds the frame on the book; answers its close button, which calls `onClose`.
    static eng::MenuItem* build(eng::Layer* book, const Look& look, eng::MenuItem::Callback onClose);
    // The two blank sinks left and right of the list, `height` high, calling `onTouch` (which
    // does nothing); a second call replaces the first pair.
    static void addBlankSinks(eng::Layer* book, float height, const eng::MenuItem::Callback& onTouch);
    // Removes the list, disables the close button, frees the textures no longer in use and
    // cross-fades to the board map.
    static void backToBoard(eng::Node* list, eng::MenuItem* closeButton);
};
