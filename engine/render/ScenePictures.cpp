/*
 * Gathers texture paths in one recursive walk that carries each node's transform down to window
 * space and tests the node's box there. A single Walk holds the window and the growing set, so a
 * picture shown by several nodes is listed once. A hidden or collapsed node ends its whole branch,
 * while a node that merely misses the window still has its children visited.
 */
#include "engine/render/ScenePictures.h"

#include <cmath>

#include "engine/core/AffineTransform.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture2D.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"

namespace eng {
namespace {

// Below this determinant a node is squeezed to nothing and the painter skips its branch.
constexpr double kCollapsed = 1e-9;

struct Walk {
    Rect window;
    std::unordered_set<std::string> paths;

    // The texture, when the node's box (in its own space) lands in the window.
    void add(const Texture2D* texture, const AffineTransform& toWindow, const Size& box) {
        if (!texture || texture->isPlaceholder() || texture->fullPath().empty()) return;
        if (!toWindow.apply(Rect(0, 0, box.width, box.height)).intersects(window)) return;
        paths.insert(texture->fullPath());
    }

    static Size spriteBox(const Sprite* sprite) {
        // The painter draws a frame at its untrimmed size from the node's origin.
        const SpriteFrame* frame = sprite->getTexture() ? sprite->displayFrame() : nullptr;
        // A sprite without a texture falls back to its content size, which has no effect because
        // add() drops a null texture.
        return frame ? frame->originalSize() : sprite->getContentSize();
    }

    void visit(const Node* node, const AffineTransform& parentToWindow) {
        if (!node->isVisible()) return;
        const AffineTransform toWindow = node->nodeToParentTransform().concat(parentToWindow);
        // The determinant is the factor by which the transform scales area: scales of 0.00001 by
        // 0.00001 give 1e-10, under the limit. A mirrored node has a negative one, hence the
        // absolute value.
        if (std::fabs(static_cast<double>(toWindow.a) * toWindow.d - static_cast<double>(toWindow.b) * toWindow.c) <
            kCollapsed)
            return;
        if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
            add(sprite->getTexture(), toWindow, spriteBox(sprite));
        } else if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) {
            add(nine->getTexture(), toWindow, nine->getPreferredSize());
        } else if (const auto* atlas = dynamic_cast<const LabelAtlas*>(node)) {
            add(atlas->getTexture(), toWindow, atlas->getContentSize());
        } else if (const auto* timer = dynamic_cast<const ProgressTimer*>(node)) {
            // The picture comes from the timer's inner sprite, but the box tested is the timer's
            // own.
            if (const Sprite* sprite = timer->getSprite()) add(sprite->getTexture(), toWindow, timer->getContentSize());
        }
        // Not conditional on the node's own box, since a child may lie outside its parent's.
        for (const Node* child : node->getChildren()) visit(child, toWindow);
    }
};

}  // namespace

std::unordered_set<std::string> ScenePictures::of(const Node* root, const Rect& window) {
    Walk walk{window, {}};
    if (root) walk.visit(root, AffineTransform::identity());
    // A member of a local is not moved implicitly on return, so without the move the set would be
    // copied.
    return std::move(walk.paths);
}

}  // namespace eng
