/*
 * Flattens the node tree into a list and filters it, so the searches here see nodes in one order:
 * a parent before its children, siblings in child order. A tap goes from a node to its world
 * centre and on to the touch dispatcher, and the clock helpers forward to the director. Results
 * are plain pointers into the live tree, and a null root gives an empty result.
 */
#include "support/SceneQuery.h"

#include "engine/core/Director.h"
#include "engine/core/SceneDump.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TouchDispatcher.h"

namespace testkit {

namespace {
void collect(eng::Node* node, std::vector<eng::Node*>& out) {
    if (!node) return;
    out.push_back(node);
    for (eng::Node* child : node->getChildren()) collect(child, out);
}
}  // namespace

std::vector<eng::Node*> allNodes(eng::Node* root) {
    std::vector<eng::Node*> out;
    collect(root, out);
    return out;
}

std::vector<eng::Node*> findNodes(eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    std::vector<eng::Node*> out;
    for (eng::Node* n : allNodes(root))
        if (match(n)) out.push_back(n);
    return out;
}

std::vector<eng::Node*> findByClass(eng::Node* root, const std::string& className) {
    return findNodes(root, [&](eng::Node* n) { return className == n->describe(); });
}

eng::Node* findByTag(eng::Node* root, int tag) {
    // The root itself is tested too, and when a tag occurs twice the first node in walk order
    // wins.
    for (eng::Node* n : allNodes(root))
        if (n->getTag() == tag) return n;
    return nullptr;
}

std::vector<eng::Node*> findByText(eng::Node* root, const std::string& text) {
    return findNodes(root, [&](eng::Node* n) { return n->describeText() == text; });
}

std::vector<eng::Node*> findByTextContaining(eng::Node* root, const std::string& fragment) {
    return findNodes(root, [&](eng::Node* n) {
        const std::string shown = n->describeText();
        // An empty fragment is found at position 0 of any string; without the first test it would
        // match nodes that show no text.
        return !shown.empty() && shown.find(fragment) != std::string::npos;
    });
}

std::vector<eng::Node*> findByFrameName(eng::Node* root, const std::string& name) {
    return findNodes(root, [&](eng::Node* n) {
        auto* sprite = dynamic_cast<eng::Sprite*>(n);
        return sprite && (sprite->frameName() == name || sprite->textureName() == name);
    });
}

eng::Node* runningScene() { return eng::Director::instance().runningScene(); }

std::string dumpRunningScene() { return eng::dumpTree(runningScene()); }

eng::Point worldCentre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    // Half the content size is a point in the node's own space: a 100x40 node gives (50, 20),
    // converted to world space here.
    return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
}

void tapNode(const eng::Node* node) { tapPoint(worldCentre(node)); }

void tapPoint(const eng::Point& point) { eng::Director::instance().touchDispatcher().tap(point); }

bool tapText(const std::string& text) {
    const auto found = findByText(runningScene(), text);
    if (found.empty()) return false;
    // Only a point is passed on, so the dispatcher is not told which node was meant.
    tapNode(found.front());
    return true;
}

void advanceSeconds(double seconds) { eng::Director::instance().advance(seconds); }

void advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::instance().runFrame();
}

}  // namespace testkit
