#pragma once
// The quantity dialog of the bean shop and the ticket exchange: a dimmed window-sized layer
// that swallows every touch, a title, the box with its close button, three plates with a text
// each and three quantity buttons (1, 10 and a third) under them. A button that may not be
// pressed is disabled and shows its "not enough" caption instead of its own.
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class DuelQuantityDialog {
public:
    static constexpr int kCloseTag = 456;
    static constexpr int kZ = 1000;
    static constexpr int kBlockerPriority = -200;
    static constexpr int kButtonPriority = -201;

    struct Choice {
        int tag = 0;
        std::string caption;
        std::string refusedCaption;
        bool enabled = true;
        std::string plateText;
    };
    struct Spec {
        int layerTag = 0;
        std::string title;
        std::string plate;
        std::array<eng::Point, 3> plates;
        std::array<eng::Point, 3> texts;
        float textSize = 22;
        std::array<Choice, 3> choices;
        // A small picture on each plate (the ticket exchange's treasure); none when empty.
        std::string platePicture;
    };

    // Adds the dialog to `owner` and answers the box; the buttons call `onChoice`, the close
    // button `onClose`, each with the pressed item.
    static eng::Sprite* open(eng::Node* owner, const Spec& spec, const eng::MenuItem::Callback& onChoice,
                             const eng::MenuItem::Callback& onClose);
};
