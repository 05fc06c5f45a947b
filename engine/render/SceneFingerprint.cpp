/*
 * Folds what decides a scene's look into one 64-bit number, so two moments can be compared without
 * painting. The walk goes down from the root, adding each visible node's transform, clipping and
 * kind-specific state to a single running digest, then its children between an enter and a leave
 * mark. Order counts: the same values met in another order give another number. Equal numbers mean
 * the same look only as far as the folded values describe it, and a chance collision remains
 * possible.
 */
#include "engine/render/SceneFingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture2D.h"
#include "engine/ui/ClipsChildren.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Scale9Sprite.h"

namespace eng {

namespace {

// FNV-1a over the bytes of each value, in the order the walk meets them.
class Digest {
public:
    std::uint64_t value() const { return hash_; }

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The xor comes before the multiplication, so each byte affects the hash of the bytes
        // after it and swapped bytes give a different result.
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
    }
    template <class T>
    Digest& operator<<(const T& value) {
        // Structs are kept out because their padding bytes can differ between equal values; they
        // need an overload that folds the fields one by one. A pointer is folded as its address,
        // not as what it points to.
        static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value || std::is_pointer<T>::value,
                      "plain values only");
        bytes(&value, sizeof value);
        return *this;
    }
    Digest& operator<<(const std::string& text) {
        *this << text.size();
        bytes(text.data(), text.size());
        return *this;
    }
    Digest& operator<<(const Vec2& p) { return *this << p.x << p.y; }
    Digest& operator<<(const Size& s) { return *this << s.width << s.height; }
    Digest& operator<<(const Rect& r) { return *this << r.origin << r.size; }
    Digest& operator<<(const Color3B& c) { return *this << c.r << c.g << c.b; }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Markers keep different shapes of tree from folding into the same stream.
enum Mark : unsigned char { kHidden = 1, kEnter, kLeave, kNoTexture, kNoFrame, kNoSprite };

void addTexture(Digest& d, const Texture2D* texture) {
    if (!texture) {
        d << kNoTexture;
        return;
    }
    // The address tells apart two texture objects with equal names, and it makes the number
    // meaningful only within one run. No pixels are read here.
    d << texture << texture->key() << texture->fullPath() << texture->isPlaceholder() << texture->contentSize();
}

void addFrame(Digest& d, const SpriteFrame* frame) {
    if (!frame) {
        d << kNoFrame;
        return;
    }
    d << frame->rect() << frame->isRotated() << frame->offset() << frame->originalSize();
}

// Takes the displayed values, not the node's own settings, so what is folded is the tint the node
// reports for display.
void addTint(Digest& d, const Node* node) { d << node->getDisplayedColor() << node->getDisplayedOpacity(); }

void addSprite(Digest& d, const Sprite* sprite) {
    addTexture(d, sprite->getTexture());
    addFrame(d, sprite->displayFrame());
    d << sprite->frameName() << sprite->getContentSize() << sprite->isFlipX() << sprite->isFlipY() << sprite->isGray();
    addTint(d, sprite);
}

void addProgressTimer(Digest& d, const ProgressTimer* timer) {
    d << timer->getPercentage() << timer->getType() << timer->getMidpoint() << timer->getContentSize()
      << timer->visibleFraction() << timer->sweepDegrees();
    addTint(d, timer);
    // The timer's sprite is folded here with its own texture, frame and tint, so a change to that
    // sprite alone changes the result. The mark keeps a timer without one distinct.
    if (const Sprite* sprite = timer->getSprite()) addSprite(d, sprite);
    else d << kNoSprite;
}

void addScale9Sprite(Digest& d, const Scale9Sprite* nine) {
    addTexture(d, nine->getTexture());
    addFrame(d, nine->getSpriteFrame());
    d << nine->frameName() << nine->getPreferredSize() << nine->effectiveCapInsets();
    addTint(d, nine);
}

void addLabel(Digest& d, const LabelTTF* label) {
    d << label->getFontSize() << label->getContentSize() << label->getDimensions() << label->textSize()
      << label->getHorizontalAlignment() << label->lineCount();
    // The line count is already in the stream, so the lines cannot be confused with the tint that
    // follows. Folding each line with its origin catches text that wraps or aligns differently.
    for (std::size_t i = 0; i < label->lineCount(); ++i) d << label->lines()[i] << label->lineOrigin(i);
    addTint(d, label);
}

void addLabelAtlas(Digest& d, const LabelAtlas* atlas) {
    addTexture(d, atlas->getTexture());
    d << atlas->charMapFile() << atlas->getString() << atlas->itemWidth() << atlas->itemHeight()
      << atlas->startChar() << atlas->getContentSize();
    addTint(d, atlas);
}

void addEditBox(Digest& d, const EditBox* box) {
    // Both font colours go in whichever text is showing, so changing the unused one also changes
    // the number.
    d << box->displayedText() << box->isShowingPlaceholder() << box->getContentSize() << box->getFontSize()
      << box->getFontColor() << box->getPlaceholderFontColor() << box->getDisplayedOpacity();
}

void addRenderTexture(Digest& d, const RenderTexture* texture) {
    // The revision stands for the drawn contents, so new drawing is noticed only through a change
    // of revision or size.
    d << texture->revision() << texture->pixelWidth() << texture->pixelHeight() << texture->getContentSize()
      << texture->getDisplayedOpacity();
}

void addLayerColor(Digest& d, const LayerColor* layer) {
    d << layer->getContentSize();
    addTint(d, layer);
}

// The same choice of kind, in the same order, as the renderer makes.
void addSelf(Digest& d, const Node* node) {
    // The first cast that succeeds decides, and a cast also accepts derived classes, so a kind
    // derived from another in this list has to be tested before it. A new kind needs its place
    // here as well as in the renderer.
    if (const auto* timer = dynamic_cast<const ProgressTimer*>(node)) return addProgressTimer(d, timer);
    if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) return addScale9Sprite(d, nine);
    if (const auto* label = dynamic_cast<const LabelTTF*>(node)) return addLabel(d, label);
    if (const auto* atlas = dynamic_cast<const LabelAtlas*>(node)) return addLabelAtlas(d, atlas);
    if (const auto* box = dynamic_cast<const EditBox*>(node)) return addEditBox(d, box);
    if (const auto* texture = dynamic_cast<const RenderTexture*>(node)) return addRenderTexture(d, texture);
    if (const auto* layer = dynamic_cast<const LayerColor*>(node)) return addLayerColor(d, layer);
    // A node of none of these kinds adds nothing of its own; its transform, order and children
    // still count.
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return addSprite(d, sprite);
}

void addNode(Digest& d, const Node* node) {
    // A hidden node folds to one mark and its subtree is skipped, so changes below it leave the
    // number alone until it is shown.
    if (!node->isVisible()) {
        d << kHidden;
        return;
    }
    // The transform is relative to the parent, so moving a parent changes the parent's values
    // while its children's stay as they were; the total still changes.
    const AffineTransform t = node->nodeToParentTransform();
    d << kEnter << t.a << t.b << t.c << t.d << t.tx << t.ty << node->getZOrder();
    // The rectangle counts only while clipping is on, so altering it on a node that does not clip
    // makes no difference.
    if (const auto* clips = dynamic_cast<const ClipsChildren*>(node); clips && clips->isClippingToBounds())
        d << clips->clippingRect();
    addSelf(d, node);
    // Children are folded in the order the list gives them, so reordering siblings that differ
    // changes the number.
    for (const Node* child : node->getChildren()) addNode(d, child);
    d << kLeave;
}

}  // namespace

std::uint64_t SceneFingerprint::of(Node* root) {
    Digest d;
    // Without a root the digest's starting value is returned, so an absent scene still has a
    // steady number.
    if (root) addNode(d, root);
    return d.value();
}

}  // namespace eng
