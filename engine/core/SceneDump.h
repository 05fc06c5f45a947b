#pragma once
// An indented text dump of a node tree: class, tag, z, position, size, visibility and text.
#include <string>

namespace eng {

class Node;

std::string dumpTree(const Node* root);

}  // namespace eng
