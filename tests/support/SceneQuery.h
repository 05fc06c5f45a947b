#pragma once
// Scene queries for tests: find nodes as a player would see them, tap them, dump the tree.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace testkit {

// Every node under root (root included), depth first in child order.
std::vector<eng::Node*> allNodes(eng::Node* root);
std::vector<eng::Node*> findNodes(eng::Node* root, const std::function<bool(eng::Node*)>& match);
// By the class name the tree dump shows ("Sprite", "LabelTTF", a screen's own name...).
std::vector<eng::Node*> findByClass(eng::Node* root, const std::string& className);
eng::Node* findByTag(eng::Node* root, int tag);
// Nodes whose shown text equals the given text (labels, and anything else with text).
std::vector<eng::Node*> findByText(eng::Node* root, const std::string& text);
// Nodes whose text contains the fragment.
std::vector<eng::Node*> findByTextContaining(eng::Node* root, const std::string& fragment);
// Sprites showing this sprite-frame name or image file name.
std::vector<eng::Node*> findByFrameName(eng::Node* root, const std::string& name);
template <class T>
std::vector<T*> findOfType(eng::Node* root) {
    std::vector<T*> out;
    for (eng::Node* n : allNodes(root))
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    return out;
}

// The running scene (the incoming one during a cross-fade).
eng::Node* runningScene();
// Indented text tree of the running scene (class, tag, z, position, size, visible, text).
std::string dumpRunningScene();

// World-space centre of a node's content.
eng::Point worldCentre(const eng::Node* node);
// Taps the centre of a node / a design point through the touch dispatcher (down then up).
void tapNode(const eng::Node* node);
void tapPoint(const eng::Point& point);
// The first node with this text, tapped; false when none is found.
bool tapText(const std::string& text);

// Moves the engine's manual clock.
void advanceSeconds(double seconds);
void advanceFrames(int frames);

}  // namespace testkit
