#pragma once
// Walks a node tree the way the engine draws it and paints every node it knows with cairo:
// each node under its transform (position, anchor, scale, rotation), children of negative z
// before the node itself and the others after it, invisible subtrees skipped, a clipping node's
// subtree cut to its rectangle. Which picture a node shows is decided here by its kind, so the
// node classes know nothing of drawing.
#include <string>

#include <cairo.h>

#include "engine/base/Geometry.h"
#include "engine/render/Picture.h"

namespace eng {

class EditBox;
class LabelAtlas;
class LabelTTF;
class LayerColor;
class Node;
class ProgressTimer;
class RenderTexture;
class Scale9Sprite;
class Sprite;
class SpriteFrame;
class Texture2D;

class NodePainter {
public:
    // `cr` draws in a y-up space where the root's parent space lies (the caller sets it up).
    explicit NodePainter(cairo_t* cr) : cr_(cr) {}
    // The node as the root of the picture: its own transform applies, its parents' do not.
    void paint(Node* root);

private:
    // A picture to paint, or the name of the missing one to stand in for it.
    struct Look {
        Picture picture;
        std::string missingName;
    };

    void visit(Node* node);
    void drawSelf(Node* node);
    void drawSelfAs(Node* node);
    void drawLayerColor(LayerColor* layer);
    void drawSprite(Sprite* sprite);
    void drawProgressTimer(ProgressTimer* timer);
    void drawScale9Sprite(Scale9Sprite* sprite);
    void drawLabel(LabelTTF* label);
    void drawLabelAtlas(LabelAtlas* label);
    void drawEditBox(EditBox* box);
    void drawRenderTexture(RenderTexture* texture);

    // The sprite's frame, upright and untrimmed, before colour.
    static Look lookOfSprite(const Sprite* sprite);
    static Look lookOfFrame(Texture2D* texture, const SpriteFrame* frame, const std::string& frameName);
    // Greyed, or tinted by the colour with the alpha to paint at.
    static Picture coloured(const Picture& picture, const Sprite* sprite, const Color3B& color, double& alpha);
    // The picture stretched over (0, 0, box) of the y-up node space.
    // Rounds the current matrix's translation to whole pixels when it neither scales nor turns;
    // false (and nothing changed) otherwise.
    bool snapToPixels();
    void paintPicture(const Picture& picture, const Size& box, double alpha, bool flipX = false, bool flipY = false);
    void setColor(const Color3B& color, double alpha);
    void clipToBox(const Size& box);
    // Whether a box at the current origin lies wholly outside what the canvas still shows:
    // its picture need not be loaded at all (the board's tiles beyond the window).
    bool outsideClip(const Size& box) const;

    cairo_t* cr_;
};

}  // namespace eng
