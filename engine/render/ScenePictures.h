#pragma once
// The image files a node tree shows: the full paths of the textures of its visible sprites (a
// progress timer's too), nine-patches and char-map labels whose boxes reach the window. A hidden
// branch, or one squeezed to nothing, shows nothing; a sprite wholly beyond the window (most of
// the board's tiles) shows nothing either, as the painter never draws it.
#include <string>
#include <unordered_set>

#include "engine/base/Geometry.h"

namespace eng {

class Node;

class ScenePictures {
public:
    // `window`: the part of the root's parent space that the screen shows.
    static std::unordered_set<std::string> of(const Node* root, const Rect& window);
};

}  // namespace eng
