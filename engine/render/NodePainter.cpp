#include "engine/render/NodePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture2D.h"
#include "engine/render/FrameCutter.h"
#include "engine/render/PictureFilters.h"
#include "engine/render/PictureStore.h"
#include "engine/render/PlaceholderPainter.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/TextPainter.h"
#include "engine/ui/ClipsChildren.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Scale9Sprite.h"

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Where an edit box's text starts, from its left edge.
constexpr float kEditBoxPadding = 5;
// A transform that squeezes a node below this determinant shows nothing (scale 0 popups).
constexpr double kCollapsed = 1e-9;

double alphaOf(unsigned char opacity) { return opacity / 255.0; }

// Source rows and columns of a nine-patch: start and length of each of the three bands.
struct Bands {
    float start[3];
    float length[3];
};

// Clamping keeps the three lengths from going negative and makes them add up to the whole. A width
// of 30 with a cap start of 10 and length of 12 gives lengths 10, 12, 8 at starts 0, 10, 22; a cap
// start of 40 gives 30, 0, 0.
Bands sourceBands(float whole, float capStart, float capLength) {
    const float first = std::max(0.0f, std::min(capStart, whole));
    const float middle = std::max(0.0f, std::min(capLength, whole - first));
    return {{0, first, first + middle}, {first, middle, whole - first - middle}};
}

// The corners keep their size; when the box is smaller than both, they shrink together.
Bands targetBands(const Bands& source, float box) {
    // Source lengths 10, 12, 8 in a box of 50 become 10, 32, 8, so only the middle stretches. In a
    // box of 9 the ends need 18, shrink is 0.5, and the lengths are 5, 0, 4.
    const float ends = source.length[0] + source.length[2];
    const float shrink = ends > box && ends > 0 ? box / ends : 1.0f;
    const float first = source.length[0] * shrink, last = source.length[2] * shrink;
    const float middle = std::max(0.0f, box - first - last);
    return {{0, first, first + middle}, {first, middle, last}};
}

}  // namespace

void NodePainter::paint(Node* root) {
    if (root) visit(root);
}

void NodePainter::visit(Node* node) {
    // Returning before the children are reached hides the whole subtree, whatever their own
    // visibility.
    if (!node->isVisible()) return;
    const AffineTransform t = node->nodeToParentTransform();
    // Cairo cannot invert a collapsed matrix, and applying one puts the context in an error state
    // in which all later drawing is ignored. The test therefore comes before the transform is
    // applied; a scale of 0.00003 both ways gives 9e-10 and is skipped.
    if (std::fabs(static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c) < kCollapsed) return;
    cairo_save(cr_);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr_, &m);
    // The rectangle is in the node's own space, so it is set after the transform and turns with
    // it. It narrows whatever clip the ancestors left, and holds for the node and both groups of
    // children until the restore below.
    if (const auto* clips = dynamic_cast<const ClipsChildren*>(node); clips && clips->isClippingToBounds()) {
        const Rect r = clips->clippingRect();
        cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_clip(cr_);
    }
    const auto& children = node->getChildren();
    // The split relies on the children being sorted by z: with -2, -1, 0, 3 the first two go below
    // the node. A negative z standing after a non-negative one would be painted above it.
    auto firstAbove = std::find_if(children.begin(), children.end(), [](Node* c) { return c->getZOrder() >= 0; });
    for (auto it = children.begin(); it != firstAbove; ++it) visit(*it);
    drawSelf(node);
    for (auto it = firstAbove; it != children.end(); ++it) visit(*it);
    cairo_restore(cr_);
}

// The painter's operator for a node's blend: the erasing blend cuts what lies under; every
// other blend is painted as the usual "over" (the darkening's rounded corners, whose factors
// give the same picture over the cut area).
static cairo_operator_t operatorFor(const BlendFunc& blend) {
    return blend == kBlendErase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER;
}

void NodePainter::drawSelf(Node* node) {
    const cairo_operator_t op = operatorFor(node->getBlendFunc());
    if (op == CAIRO_OPERATOR_OVER) return drawSelfAs(node);
    // The operator gets its own save and restore because the children painted after this node must
    // not inherit it.
    cairo_save(cr_);
    cairo_set_operator(cr_, op);
    drawSelfAs(node);
    cairo_restore(cr_);
}

// The first cast that succeeds wins, so a kind derived from another listed kind has to be tested
// before its base. A node of no listed kind paints nothing itself, but its children are still
// visited.
void NodePainter::drawSelfAs(Node* node) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) return drawProgressTimer(timer);
    if (auto* nine = dynamic_cast<Scale9Sprite*>(node)) return drawScale9Sprite(nine);
    if (auto* label = dynamic_cast<LabelTTF*>(node)) return drawLabel(label);
    if (auto* atlas = dynamic_cast<LabelAtlas*>(node)) return drawLabelAtlas(atlas);
    if (auto* box = dynamic_cast<EditBox*>(node)) return drawEditBox(box);
    if (auto* texture = dynamic_cast<RenderTexture*>(node)) return drawRenderTexture(texture);
    if (auto* layer = dynamic_cast<LayerColor*>(node)) return drawLayerColor(layer);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return drawSprite(sprite);
}

// ---- Kinds ----

void NodePainter::drawLayerColor(LayerColor* layer) {
    const Size size = layer->getContentSize();
    cairo_rectangle(cr_, 0, 0, size.width, size.height);
    setColor(layer->getDisplayedColor(), alphaOf(layer->getDisplayedOpacity()));
    cairo_fill(cr_);
}

void NodePainter::drawSprite(Sprite* sprite) {
    // The test comes before lookOfSprite because that call loads the picture. It uses the
    // untrimmed size, which is the area the upright picture will cover.
    if (const SpriteFrame* frame = sprite->getTexture() ? sprite->displayFrame() : nullptr)
        if (outsideClip(frame->originalSize())) return;
    const Look look = lookOfSprite(sprite);
    double alpha = alphaOf(sprite->getDisplayedOpacity());
    if (!look.missingName.empty()) {
        PlaceholderPainter::paint(cr_, sprite->getContentSize(), look.missingName, alpha);
        return;
    }
    if (look.picture.empty()) return;
    // This must stay a statement of its own ahead of the painting: coloured may overwrite alpha,
    // and paintPicture has to receive the changed value.
    const Picture shown = coloured(look.picture, sprite, sprite->getDisplayedColor(), alpha);
    // The box is the picture's own pixel size, not the content size, so an unscaled sprite maps
    // one pixel to one and can take the snapped path in paintPicture.
    paintPicture(shown, Size(static_cast<float>(shown.width()), static_cast<float>(shown.height())), alpha,
                 sprite->isFlipX(), sprite->isFlipY());
}

void NodePainter::drawProgressTimer(ProgressTimer* timer) {
    const Sprite* sprite = timer->getSprite();
    if (!sprite || timer->getPercentage() <= 0) return;
    const Size box = timer->getContentSize();
    cairo_save(cr_);
    if (timer->getType() == ProgressTimerType::Bar) {
        // The visible part is given in fractions of the box: a width of 0.25 in a box 200 wide
        // clips to 50. The picture is still painted over the full box, so a bar is uncovered
        // rather than stretched.
        const Rect part = timer->visibleFraction();
        cairo_rectangle(cr_, part.origin.x * box.width, part.origin.y * box.height, part.size.width * box.width,
                        part.size.height * box.height);
        cairo_clip(cr_);
    } else if (timer->getPercentage() < 100) {
        // A pie from twelve o'clock; clockwise on screen is a falling angle in this y-up space.
        const Point mid = timer->getMidpoint();
        const double cx = mid.x * box.width, cy = mid.y * box.height;
        // Twice the diagonal reaches past every corner from any midpoint inside the box, so the
        // round edge of the pie never shows. A box of 30 by 40 has a diagonal of 50 and a radius
        // of 101.
        const double radius = 2 * std::hypot(box.width, box.height) + 1;
        const double start = kPi / 2, sweep = timer->sweepDegrees() * kPi / 180;
        cairo_move_to(cr_, cx, cy);
        // A sweep of 90 runs from 90 degrees down to 0, twelve to three o'clock; a sweep of -90
        // runs up to 180, twelve to nine. Starting the path at the centre makes the arc a wedge.
        if (sweep >= 0) cairo_arc_negative(cr_, cx, cy, radius, start, start - sweep);
        else cairo_arc(cr_, cx, cy, radius, start, start - sweep);
        cairo_close_path(cr_);
        cairo_clip(cr_);
    }
    const Look look = lookOfSprite(sprite);
    // The two opacities multiply: 128 on both gives about 0.25.
    double alpha = alphaOf(sprite->getDisplayedOpacity()) * alphaOf(timer->getDisplayedOpacity());
    if (!look.missingName.empty()) {
        PlaceholderPainter::paint(cr_, box, look.missingName, alpha);
    } else if (!look.picture.empty()) {
        const Picture shown = coloured(look.picture, sprite, sprite->getDisplayedColor(), alpha);
        // Unlike a plain sprite, the picture is stretched to the timer's box, the same box the
        // clip was measured in.
        paintPicture(shown, box, alpha, sprite->isFlipX(), sprite->isFlipY());
    }
    cairo_restore(cr_);
}

void NodePainter::drawScale9Sprite(Scale9Sprite* nine) {
    const Size box = nine->getPreferredSize();
    // An empty box would lead to zero scales further down, which cairo rejects.
    if (box.width <= 0 || box.height <= 0) return;
    const double alpha = alphaOf(nine->getDisplayedOpacity());
    Texture2D* texture = nine->getTexture();
    if (!texture) {
        if (!nine->frameName().empty()) PlaceholderPainter::paint(cr_, box, nine->frameName(), alpha);
        return;
    }
    const SpriteFrame* frame = nine->getSpriteFrame();
    const Size whole = texture->contentSize();
    // Without a frame the whole texture is treated as one, so both cases load the same way. The
    // empty name makes lookOfFrame report the texture's key if the picture is missing.
    const Look look = frame ? lookOfFrame(texture, frame, nine->frameName())
                            : lookOfFrame(texture, SpriteFrame::create(texture->key(), texture,
                                                                       Rect(0, 0, whole.width, whole.height)),
                                          std::string());
    if (!look.missingName.empty()) return PlaceholderPainter::paint(cr_, box, look.missingName, alpha);
    if (look.picture.empty()) return;
    // Tinting before the cutting does the work once instead of once for each patch.
    const Picture shown = PictureFilters::tinted(look.picture, nine->getDisplayedColor());

    const Rect caps = nine->effectiveCapInsets();  // rows from the top of the picture
    const Bands columns = sourceBands(static_cast<float>(shown.width()), caps.origin.x, caps.size.width);
    const Bands rows = sourceBands(static_cast<float>(shown.height()), caps.origin.y, caps.size.height);
    const Bands toColumns = targetBands(columns, box.width), toRows = targetBands(rows, box.height);
    cairo_save(cr_);
    cairo_translate(cr_, 0, box.height);
    cairo_scale(cr_, 1, -1);  // rows from the top, like the picture
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float sw = columns.length[column], sh = rows.length[row];
            const float dw = toColumns.length[column], dh = toRows.length[row];
            // A band may be empty in the source (caps reaching the edge) or in the target (corners
            // filling the box). Scaling by zero would break the cairo context, so such patches are
            // left out.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // Each patch on its own, so stretching never blends in the pixels of its neighbours.
            const Picture patch = FrameCutter::crop(shown, Rect(columns.start[column], rows.start[row], sw, sh));
            if (patch.empty()) continue;
            cairo_save(cr_);
            // The clip is given in box units, so it comes before the move and scale into the
            // patch's pixels. The scale divides by the patch's real size: 12 pixels over 32 units
            // gives about 2.67.
            cairo_rectangle(cr_, toColumns.start[column], toRows.start[row], dw, dh);
            cairo_clip(cr_);
            cairo_translate(cr_, toColumns.start[column], toRows.start[row]);
            cairo_scale(cr_, dw / patch.width(), dh / patch.height());
            cairo_set_source_surface(cr_, patch.surface(), 0, 0);
            // Padding repeats the border pixels, so filtering does not fade the patch towards
            // transparent and leave seams. The padding has no end; the clip above stops it.
            cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
            cairo_paint_with_alpha(cr_, alpha);
            cairo_restore(cr_);
        }
    }
    cairo_restore(cr_);
}

void NodePainter::drawLabel(LabelTTF* label) {
    // Besides saving work, this keeps the line height below from dividing by zero.
    if (label->lineCount() == 0) return;
    const Size box = label->getContentSize();
    const float fontSize = label->getFontSize();
    const float lineHeight = label->textSize().height / static_cast<float>(label->lineCount());
    cairo_save(cr_);
    // Text is cut only when both dimensions are set; with either at 0 the lines may run past the
    // box.
    if (label->getDimensions().width > 0 && label->getDimensions().height > 0) clipToBox(box);
    setColor(label->getDisplayedColor(), alphaOf(label->getDisplayedOpacity()));
    for (std::size_t i = 0; i < label->lineCount(); ++i) {
        const std::string& line = label->lines()[i];
        // Placed by the real width of the line, so alignment holds whatever the font's widths.
        const float width = TextPainter::lineWidth(line, fontSize);
        // In a box of 200 a line of 80 starts at 0, 60 or 120 for left, centre or right. A line
        // wider than the box gets a negative start when centred or right-aligned.
        float x = 0;
        if (label->getHorizontalAlignment() == TextHAlignment::Center) x = (box.width - width) / 2;
        if (label->getHorizontalAlignment() == TextHAlignment::Right) x = box.width - width;
        TextPainter::paintLine(cr_, line, x, label->lineOrigin(i).y, lineHeight, fontSize);
    }
    cairo_restore(cr_);
}

void NodePainter::drawLabelAtlas(LabelAtlas* label) {
    Texture2D* texture = label->getTexture();
    const double alpha = alphaOf(label->getDisplayedOpacity());
    if (!texture) return;
    const Picture map = texture->isPlaceholder() ? Picture() : PictureStore::instance().load(texture->fullPath());
    if (map.empty()) return PlaceholderPainter::paint(cr_, label->getContentSize(), label->charMapFile(), alpha);
    const Picture shown = PictureFilters::tinted(map, label->getDisplayedColor());
    const Size cell(static_cast<float>(label->itemWidth()), static_cast<float>(label->itemHeight()));
    for (std::size_t i = 0; i < label->getString().size(); ++i) {
        const Rect glyph = label->glyphRect(i);
        // A character without a glyph is skipped but keeps its cell, since the position comes from
        // the index: with cells 12 wide, index 2 starts at 24 either way.
        if (glyph.size.width <= 0 || glyph.size.height <= 0) continue;
        cairo_save(cr_);
        cairo_translate(cr_, cell.width * static_cast<float>(i), 0);
        paintPicture(FrameCutter::crop(shown, glyph), cell, alpha);
        cairo_restore(cr_);
    }
}

void NodePainter::drawEditBox(EditBox* box) {
    const std::string text = box->displayedText();
    if (text.empty()) return;
    const Size size = box->getContentSize();
    const float fontSize = box->getFontSize();
    const float lineHeight = fontSize * 1.2f;
    cairo_save(cr_);
    // Text longer than the box is cut at its edges instead of spilling over the neighbours.
    clipToBox(size);
    const Color3B color = box->isShowingPlaceholder() ? box->getPlaceholderFontColor() : box->getFontColor();
    setColor(color, alphaOf(box->getDisplayedOpacity()));
    // The line is centred vertically: a font size of 20 gives a line height of 24, which in a box
    // 40 high starts at 8.
    TextPainter::paintLine(cr_, text, kEditBoxPadding, (size.height - lineHeight) / 2, lineHeight, fontSize);
    cairo_restore(cr_);
}

void NodePainter::drawRenderTexture(RenderTexture* texture) {
    // Read-only access: painting the texture is no change of its picture.
    const RenderTexture& shown = *texture;
    const Picture picture = RgbaImage::toPicture(shown.pixels(), shown.pixelWidth(), shown.pixelHeight());
    // The pixel size and the content size may differ; paintPicture stretches the one over the
    // other.
    if (!picture.empty()) paintPicture(picture, texture->getContentSize(), alphaOf(texture->getDisplayedOpacity()));
}

// ---- Pictures ----

NodePainter::Look NodePainter::lookOfSprite(const Sprite* sprite) {
    Texture2D* texture = sprite->getTexture();
    if (!texture) {
        // An unknown frame: it has no size unless a screen gave it one.
        const Size size = sprite->getContentSize();
        if (!sprite->frameName().empty() && size.width > 0 && size.height > 0) return Look{Picture(), sprite->frameName()};
        return Look{};
    }
    return lookOfFrame(texture, sprite->displayFrame(), sprite->frameName());
}

NodePainter::Look NodePainter::lookOfFrame(Texture2D* texture, const SpriteFrame* frame, const std::string& frameName) {
    const std::string name = frameName.empty() ? texture->key() : frameName;
    if (texture->isPlaceholder() || !frame) return Look{Picture(), name};
    // The store may hand back only a part of the sheet, with its place in source.box, so the
    // frame's rectangle does not fit the picture until it is shifted.
    const PictureStore::Part source = PictureStore::instance().loadFrame(*texture, *frame);
    if (source.picture.empty()) return Look{Picture(), name};
    // The frame's place in the sheet, counted from the part that was decoded.
    Rect rect = frame->rect();
    // A frame at (500, 300) in a part that begins at (480, 290) is found at (20, 10). The shift is
    // made on a copy, leaving the frame itself unchanged.
    rect.origin.x -= static_cast<float>(source.box.x);
    rect.origin.y -= static_cast<float>(source.box.y);
    return Look{FrameCutter::cut(source.picture, rect, frame->isRotated(), frame->offset(), frame->originalSize()), {}};
}

// The alpha goes in as the node's opacity and comes back as the one to paint at: tinting leaves it
// alone, while a grey sprite at opacity 128 comes back with 1.0.
Picture NodePainter::coloured(const Picture& picture, const Sprite* sprite, const Color3B& color, double& alpha) {
    if (sprite->isGray()) {
        // The grey program writes the picture's grey and alpha only; colour and opacity of
        // the sprite do not reach it.
        alpha = 1.0;
        return PictureFilters::greyed(picture);
    }
    return PictureFilters::tinted(picture, color);
}

void NodePainter::paintPicture(const Picture& picture, const Size& box, double alpha, bool flipX, bool flipY) {
    if (picture.empty() || box.width <= 0 || box.height <= 0 || alpha <= 0) return;
    cairo_save(cr_);
    // Picture rows run from the top; the node space runs up.
    cairo_translate(cr_, flipX ? box.width : 0, flipY ? 0 : box.height);
    // A picture of 100 by 50 over a box of 200 by 100 scales by 2 and -2: row 0 lies at y 100 and
    // the last row ends at y 0. A flip starts from the opposite edge with the sign reversed.
    cairo_scale(cr_, (flipX ? -1.0 : 1.0) * box.width / picture.width(),
                (flipY ? 1.0 : -1.0) * box.height / picture.height());
    // This has to follow the scaling, because it judges the complete mapping from picture pixels
    // to the canvas. When it succeeds, the matrix has already been moved.
    if (snapToPixels()) {
        // Whole pixels: the picture's own rectangle, as it is. An opaque one shown whole hides
        // what lies below: a copy, not a blend.
        cairo_set_source_surface(cr_, picture.surface(), 0, 0);
        cairo_rectangle(cr_, 0, 0, picture.width(), picture.height());
        if (alpha >= 1) {
            if (picture.isOpaque()) cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
            cairo_fill(cr_);
            cairo_restore(cr_);
            return;
        }
        // A fill takes no alpha of its own, so a translucent picture turns the rectangle into a
        // clip and is painted by the shared call at the end.
        cairo_clip(cr_);
    } else {
        // The box is in node units, so the picture's scaling is dropped, the clip set, and the
        // same mapping applied again. The clip then bounds the endless padding chosen below.
        cairo_restore(cr_);
        cairo_save(cr_);
        clipToBox(box);
        cairo_translate(cr_, flipX ? box.width : 0, flipY ? 0 : box.height);
        cairo_scale(cr_, (flipX ? -1.0 : 1.0) * box.width / picture.width(),
                    (flipY ? 1.0 : -1.0) * box.height / picture.height());
        cairo_set_source_surface(cr_, picture.surface(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    }
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

bool NodePainter::snapToPixels() {
    // A picture drawn at its own size, unturned, lands on whole pixels: the copy is exact and
    // takes the compositor's fast way instead of filtering every pixel between two places.
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    // Absolute values let mirrored axes pass, which the upside-down rows need. A scale of 0.5
    // fails, and so does a quarter turn, whose xx is 0.
    const auto unit = [](double v) { return std::fabs(std::fabs(v) - 1) < 1e-6; };
    if (!unit(m.xx) || !unit(m.yy) || std::fabs(m.xy) > 1e-6 || std::fabs(m.yx) > 1e-6) return false;
    // An origin at 100.4 moves to 100. The change lasts until the caller restores, so a save must
    // already be in place.
    m.x0 = std::round(m.x0);
    m.y0 = std::round(m.y0);
    cairo_set_matrix(cr_, &m);
    return true;
}

void NodePainter::setColor(const Color3B& color, double alpha) {
    // Cairo expects the colour not yet multiplied by alpha and does that itself.
    cairo_set_source_rgba(cr_, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
}

bool NodePainter::outsideClip(const Size& box) const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);  // in the node's space, a bounding box
    // Ordering the edges this way also handles a negative width or height.
    const double left = std::min(0.0, static_cast<double>(box.width)), right = std::max(0.0, static_cast<double>(box.width));
    const double bottom = std::min(0.0, static_cast<double>(box.height)), top = std::max(0.0, static_cast<double>(box.height));
    // Boxes that merely touch the clip count as outside: one 64 wide is skipped when the clip
    // starts at x 64. Under rotation the extents are larger than the real clip, so the answer errs
    // towards painting.
    return right <= x1 || left >= x2 || top <= y1 || bottom >= y2;
}

// A clip can only narrow the current one, so callers save first and restore to get the wider area
// back.
void NodePainter::clipToBox(const Size& box) {
    cairo_rectangle(cr_, 0, 0, box.width, box.height);
    cairo_clip(cr_);
}

}  // namespace eng
