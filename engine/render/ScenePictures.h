#pragma once
// The image files a node tree shows: the full paths of the textures of its visible sprites (a
// progress timer's too), nine-patches and char-map labels. A hidden branch shows nothing.
#include <string>
#include <unordered_set>

namespace eng {

class Node;

class ScenePictures {
public:
    static std::unordered_set<std::string> of(const Node* root);
};

}  // namespace eng
