#include "engine/render/ScenePictures.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Texture2D.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"

namespace eng {
namespace {
void addTexture(const Texture2D* texture, std::unordered_set<std::string>& paths) {
    if (texture && !texture->isPlaceholder() && !texture->fullPath().empty()) paths.insert(texture->fullPath());
}

void addNode(const Node* node, std::unordered_set<std::string>& paths) {
    if (!node->isVisible()) return;
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) addTexture(sprite->getTexture(), paths);
    else if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) addTexture(nine->getTexture(), paths);
    else if (const auto* atlas = dynamic_cast<const LabelAtlas*>(node)) addTexture(atlas->getTexture(), paths);
    else if (const auto* timer = dynamic_cast<const ProgressTimer*>(node))
        if (const Sprite* sprite = timer->getSprite()) addTexture(sprite->getTexture(), paths);
    for (const Node* child : node->getChildren()) addNode(child, paths);
}
}  // namespace

std::unordered_set<std::string> ScenePictures::of(const Node* root) {
    std::unordered_set<std::string> paths;
    if (root) addNode(root, paths);
    return paths;
}

}  // namespace eng
