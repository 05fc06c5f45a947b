#pragma once
// The box shown while a battle treasure waits for its target card: the treasure's aiming text
// in its frame and a cancel button. The card battle and the duel lay it on their card field
// (tag 7777, z 900), never on the scene, whose child of that tag is the waiting overlay.
#include <string>

#include "engine/core/MenuItem.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class TreasureAimBox {
public:
    static constexpr int kTag = 7777;
    static constexpr int kZ = 900;

    // Replaces any box on the field; the cancel button sits right of the text by the offset.
    static eng::Layer* open(eng::Node* field, const std::string& text, float cancelOffset,
                            eng::MenuItem::Callback onCancel);
    // A treasure's aiming text, and how far right of it the cancel button sits (the fire
    // cage's text is longer).
    static std::string aimingText(int propId);
    static float cancelOffset(int propId);
    static bool isOpen(const eng::Node* field);
    // Removes every box on the field (a second one too).
    static void close(eng::Node* field);
};
