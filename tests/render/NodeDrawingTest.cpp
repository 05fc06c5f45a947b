// The tree walk: colour layers, transforms of a real PNG sprite, z-order, visibility, opacity
// and colour, clipping, and nodes squeezed to nothing.
#include "RenderFixture.h"

#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ScrollView.h"

using namespace eng;
using namespace rendertest;

namespace {

class NodeDrawingTest : public RenderTest {
protected:
    // 8 x 8, quarters: top left red, top right green, bottom left blue, bottom right white.
    std::string writeQuarters() const {
        // In the PNG y counts from the top, while the rendered image is read with y from the
        // bottom. Row 0 of the file is therefore the highest row on screen.
        return writePng("quarters.png", 8, 8, [](int x, int y) {
            if (y < 4) return x < 4 ? kRed : kGreen;
            return x < 4 ? kBlue : kWhite;
        });
    }
};

TEST_F(NodeDrawingTest, AColourLayerFillsItsRectangleAndBlendsByItsOpacity) {
    auto* root = Node::create();
    auto* solid = LayerColor::create(Color4B(255, 0, 0, 255), 10, 6);
    solid->setPosition(2, 3);
    root->addChild(solid);
    auto* half = LayerColor::create(Color4B(0, 0, 255, 128), 4, 4);
    half->setPosition(20, 0);
    root->addChild(half);

    const RgbaImage image = SoftwareRenderer::render(root, 30, 12, kWhite);
    EXPECT_EQ(at(image, 2, 3), kRed);
    // The layer starts at (2, 3) and is 10 x 6, so it covers x 2 to 11 and y 3 to 8. This is its
    // last pixel, and the points after it lie one step outside on the right, the top and the left.
    EXPECT_EQ(at(image, 11, 8), kRed);
    EXPECT_EQ(at(image, 12, 8), kWhite);
    EXPECT_EQ(at(image, 11, 9), kWhite);
    EXPECT_EQ(at(image, 1, 3), kWhite);
    // Blue at 128 of 255 over white leaves 255 * 127 / 255 = 127 of red and green, while blue
    // stays at 255. The small tolerance allows for rounding.
    EXPECT_TRUE(near(at(image, 21, 1), Color4B(127, 127, 255, 255))) << describe(at(image, 21, 1));
}

TEST_F(NodeDrawingTest, ASpriteFromAPngFollowsPositionAnchorScaleRotationAndFlips) {
    const std::string file = writeQuarters();
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setUp;
        // Colours at the centres of the four 4 x 4 cells around (16, 16): upper left, upper
        // right, lower left, lower right.
        Color4B upperLeft, upperRight, lowerLeft, lowerRight;
    };
    // The sprite turns and mirrors around its centre, so it stays in the same square and only the
    // quarters change places. Turned 90 degrees clockwise, the lower left blue moves to the upper
    // left and the red to the upper right. A scale of -1 on x must look just like a flip on x.
    const Case cases[] = {
        {"as is", [](Sprite*) {}, kRed, kGreen, kBlue, kWhite},
        {"rotated 90 clockwise", [](Sprite* s) { s->setRotation(90); }, kBlue, kRed, kWhite, kGreen},
        {"rotated -90", [](Sprite* s) { s->setRotation(-90); }, kGreen, kWhite, kRed, kBlue},
        {"flipped x", [](Sprite* s) { s->setFlipX(true); }, kGreen, kRed, kWhite, kBlue},
        {"flipped y", [](Sprite* s) { s->setFlipY(true); }, kBlue, kWhite, kRed, kGreen},
        {"scaled -1 on x", [](Sprite* s) { s->setScaleX(-1); }, kGreen, kRed, kWhite, kBlue},
        {"anchored at its lower left, moved back", [](Sprite* s) {
             // With the anchor in the corner, the position names the lower left: 16 - 4 = 12 puts
             // the sprite back where the centred one lies.
             s->setAnchorPoint(Point(0, 0));
             s->setPosition(12, 12);
         }, kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sprite = Sprite::create(file);
        sprite->setPosition(16, 16);
        // Runs after the common position is set, so a case can replace it.
        c.setUp(sprite);
        const RgbaImage image = SoftwareRenderer::render(sprite, 32, 32, kBlack);
        // The 8 x 8 sprite around (16, 16) covers 12 to 19 on both axes. 14 and 18 fall inside the
        // lower and upper halves, away from the edges where rounding could matter.
        EXPECT_EQ(at(image, 14, 18), c.upperLeft) << describe(at(image, 14, 18));
        EXPECT_EQ(at(image, 18, 18), c.upperRight) << describe(at(image, 18, 18));
        EXPECT_EQ(at(image, 14, 14), c.lowerLeft) << describe(at(image, 14, 14));
        EXPECT_EQ(at(image, 18, 14), c.lowerRight) << describe(at(image, 18, 14));
        // 10 and 21 lie outside 12 to 19, so a sprite drawn too large or moved sideways would show
        // here.
        EXPECT_EQ(at(image, 10, 16), kBlack);
        EXPECT_EQ(at(image, 21, 16), kBlack);
    }

    auto* big = Sprite::create(file);  // scale 2 around the centre: 16 x 16 from (8, 8)
    big->setPosition(16, 16);
    big->setScale(2);
    const RgbaImage image = SoftwareRenderer::render(big, 32, 32, kBlack);
    // At scale 2 the sprite covers 8 to 23. 9 and 22 are inside the upper left quarter, and 7 and
    // 24 below are the first columns outside.
    EXPECT_EQ(at(image, 9, 22), kRed);
    EXPECT_EQ(at(image, 23, 9), kWhite);
    EXPECT_EQ(at(image, 7, 16), kBlack);
    EXPECT_EQ(at(image, 24, 16), kBlack);
}

TEST_F(NodeDrawingTest, TransformsOfParentsApplyToChildrenButNotAboveTheRoot) {
    auto* outer = Node::create();
    outer->setPosition(100, 100);  // the root's own transform applies...
    auto* parent = Node::create();
    // 100 - 90 = 10, so the parent's origin comes to (10, 10) in the image only if the root's own
    // position is counted.
    parent->setPosition(-90, -90);
    parent->setRotation(180);  // ...and a rotated parent carries its child round
    outer->addChild(parent);
    auto* layer = LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
    layer->setPosition(1, 1);
    parent->addChild(layer);

    const RgbaImage image = SoftwareRenderer::render(outer, 16, 16, kBlack);
    // The child covers (-1..-5) around the parent's origin at (10, 10): (5..9, 5..9).
    EXPECT_EQ(at(image, 6, 6), kGreen);
    EXPECT_EQ(at(image, 8, 8), kGreen);
    EXPECT_EQ(at(image, 10, 10), kBlack);

    auto* scene = Scene::create();
    scene->addChild(outer);
    // Drawing the inner node alone ignores its parents.
    const RgbaImage alone = SoftwareRenderer::render(layer, 16, 16, kBlack);
    // The node's own position still counts: it covers 1 to 4 on both axes, so (2, 2) is green and
    // (6, 6) stays black.
    EXPECT_EQ(at(alone, 2, 2), kGreen);
    EXPECT_EQ(at(alone, 6, 6), kBlack);
}

TEST_F(NodeDrawingTest, ZOrderVisibilityAndArrivalDecideWhatLiesOnTop) {
    auto* parent = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    auto* below = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    // A child with a negative z is drawn before its parent, so the red parent of the same size
    // covers it.
    parent->addChild(below, -1);
    auto* stripe = LayerColor::create(Color4B(0, 255, 0, 255), 4, 10);
    parent->addChild(stripe, 2);
    auto* laterSameZ = LayerColor::create(Color4B(255, 255, 255, 255), 2, 10);
    // Both have z 2, so the order of adding decides. The white one is 2 wide and leaves the green
    // stripe in view at x 2 and 3.
    parent->addChild(laterSameZ, 2);
    auto* hidden = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    hidden->setVisible(false);
    parent->addChild(hidden, 9);
    auto* underHidden = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    // This child is itself visible and would cover the whole picture in black. It must go undrawn
    // because its parent is hidden.
    hidden->addChild(underHidden);

    const RgbaImage image = SoftwareRenderer::render(parent, 10, 10, kClear);
    EXPECT_EQ(at(image, 1, 5), kWhite);   // same z: the later one on top
    EXPECT_EQ(at(image, 3, 5), kGreen);
    EXPECT_EQ(at(image, 7, 5), kRed);     // the parent over its negative-z child

    // At z 5 the blue layer rises above the parent and both layers at z 2. The hidden one at z 9
    // still does not show.
    parent->reorderChild(below, 5);
    const RgbaImage reordered = SoftwareRenderer::render(parent, 10, 10, kClear);
    EXPECT_EQ(at(reordered, 7, 5), kBlue);
    EXPECT_EQ(at(reordered, 1, 5), kBlue);
}

TEST_F(NodeDrawingTest, CascadedOpacityAndColourReachTheSprite) {
    // A white picture leaves the colours unchanged, so the result comes from the node colours and
    // the opacity alone.
    const std::string file = writePng("white.png", 4, 4, [](int, int) { return kWhite; });
    auto* parent = Node::create();
    // Both switches are on so that the parent's opacity and colour are passed to its child as
    // well.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    auto* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setColor(Color3B(255, 255, 0));
    parent->addChild(sprite);

    const RgbaImage image = SoftwareRenderer::render(parent, 4, 4, kBlack);
    // Red (255, 0, 0) times yellow (255, 255, 0) leaves red only, as green is multiplied by 0. At
    // 128 of 255 over black this gives 128.
    EXPECT_TRUE(near(at(image, 1, 1), Color4B(128, 0, 0, 255))) << describe(at(image, 1, 1));
}

TEST_F(NodeDrawingTest, AClippingNodeCutsItsChildrenToItsRectangle) {
    // The rectangle is in the node's own space. At position (10, 10) it cuts to x 12 to 17 and y
    // 12 to 15 of the image.
    auto* clip = ClippingNode::create(Rect(2, 2, 6, 4));
    clip->setPosition(10, 10);
    auto* child = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    // The child starts at 10 - 5 = 5 and is 20 wide, so it reaches beyond the clip on all sides
    // and any edge seen is that of the clip.
    child->setPosition(-5, -5);
    clip->addChild(child);
    auto* nested = ClippingNode::create(Rect(0, 0, 100, 100));  // a wider inner clip does not widen it
    child->addChild(nested);
    auto* grandChild = LayerColor::create(Color4B(0, 0, 255, 255), 30, 30);
    nested->addChild(grandChild);

    const RgbaImage image = SoftwareRenderer::render(clip, 32, 32, kBlack);
    EXPECT_EQ(at(image, 12, 12), kBlue);
    EXPECT_EQ(at(image, 17, 15), kBlue);
    // One step outside on the left, then on the right and at the top. The last point, (5, 5), is
    // the corner of the child itself.
    EXPECT_EQ(at(image, 11, 12), kBlack);
    EXPECT_EQ(at(image, 18, 12), kBlack);
    EXPECT_EQ(at(image, 12, 16), kBlack);
    EXPECT_EQ(at(image, 5, 5), kBlack);

    clip->setClippingToBounds(false);
    const RgbaImage unclipped = SoftwareRenderer::render(clip, 32, 32, kBlack);
    // Without the outer clip, the inner one still holds, but its rectangle starts at the child's
    // corner (5, 5), so the blue grandchild shows there.
    EXPECT_EQ(at(unclipped, 5, 5), kBlue);
}

TEST_F(NodeDrawingTest, AScrollViewShowsOnlyItsViewOfTheContainer) {
    auto* view = ScrollView::create(Size(10, 8));
    view->setPosition(4, 4);
    auto* content = LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
    view->addChild(content);
    // The offset moves the content to -1, and at 40 wide it reaches to 38. It fills the whole
    // view, so the black around it can only come from the cut.
    view->setContentOffset(Point(-5, -5), false);

    const RgbaImage image = SoftwareRenderer::render(view, 24, 24, kBlack);
    EXPECT_EQ(at(image, 4, 4), kRed);
    // The view starts at (4, 4) and is 10 x 8, so its last pixel is (13, 11). The next three
    // points lie one step outside.
    EXPECT_EQ(at(image, 13, 11), kRed);
    EXPECT_EQ(at(image, 14, 11), kBlack);
    EXPECT_EQ(at(image, 13, 12), kBlack);
    EXPECT_EQ(at(image, 3, 4), kBlack);
}

TEST_F(NodeDrawingTest, ANodeScaledToNothingHidesItsSubtreeAndTheRestStillDraws) {
    auto* root = Node::create();
    auto* popup = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    // A scale of 0 gives a transform that cannot be inverted, so the drawing has to pass over the
    // node instead of mapping pixels back through it.
    popup->setScale(0);  // popups start at scale 0 before they open
    root->addChild(popup);
    auto* after = LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
    root->addChild(after, 1);

    const RgbaImage image = SoftwareRenderer::render(root, 10, 10, kBlack);
    EXPECT_EQ(at(image, 2, 2), kGreen);
    // (6, 6) lies within the popup's unscaled 10 x 10 but outside the green 4 x 4, so red here
    // would mean that the scale was ignored.
    EXPECT_EQ(at(image, 6, 6), kBlack);
}

}  // namespace
