/*
 * Walks a node tree depth first and appends one line per node to a shared string, parents before
 * their children. A null root gives an empty string.
 */
#include "engine/core/SceneDump.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace eng {

namespace {

void dumpNode(const Node* node, int depth, std::string& out) {
    char line[256];
    const Point p = node->getPosition();
    const Size s = node->getContentSize();
    // %*s pads an empty string to depth * 2 columns, so depth 3 indents by six spaces; snprintf
    // cuts this part at 255 characters.
    std::snprintf(line, sizeof line, "%*s%s tag=%d z=%d pos=(%g,%g) size=(%g,%g) visible=%d", depth * 2, "", node->describe(),
                  node->getTag(), node->getZOrder(), p.x, p.y, s.width, s.height, node->isVisible() ? 1 : 0);
    out += line;
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        const std::string image = sprite->frameName().empty() ? sprite->textureName() : sprite->frameName();
        if (!image.empty()) out += " image=\"" + image + "\"";
    }
    const std::string text = node->describeText();
    if (!text.empty()) out += " text=\"" + text + "\"";
    out += "\n";
    for (const Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace eng
