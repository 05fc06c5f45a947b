// The digest a window compares to skip painting: every change the renderer would show changes
// it, what the renderer does not read leaves it, and painting itself changes nothing.
#include "RenderFixture.h"

#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/render/SceneFingerprint.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Scale9Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

// One node of every kind the renderer paints, under a clipping node.
struct Tree {
    Node* root;
    ClippingNode* clip;
    Sprite* sprite;
    Sprite* hidden;
    LabelTTF* label;
    LabelAtlas* atlas;
    ProgressTimer* timer;
    Scale9Sprite* nine;
    EditBox* box;
    LayerColor* layer;
    RenderTexture* texture;
};

// SetUp writes the pictures that build() loads by name, so they exist before the first tree is
// made. build() gives a fresh tree with the same settings at each call, which lets a test alter
// one tree freely and still compare it with an unaltered one.
class SceneFingerprintTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writePng("a.png", 4, 4, [](int, int) { return kRed; });
        // Same 4 x 4 size as a.png and different in colour alone, so the "picture" case swaps the
        // texture without changing the sprite's size.
        writePng("b.png", 4, 4, [](int, int) { return kBlue; });
        // 40 x 8 pixels make ten cells of 4 x 8, the cell size build() gives the char-map label,
        // whose first character is '0'.
        writePng("digits.png", 40, 8, [](int, int) { return kWhite; });
    }

    // Tree holds plain pointers and keeps no node alive by itself. The settings are the starting
    // values for the table of changes below, so a value altered here must still differ from the
    // one its case sets.
    static Tree build() {
        Tree t{};
        t.root = Node::create();
        t.clip = ClippingNode::create();
        // Much larger than the 4 x 4 sprite at (10, 10). The later cut to 100 x 100 still contains
        // the sprite, so that case needs the rectangle itself in the digest and not just its
        // visible effect.
        t.clip->setContentSize(Size(300, 300));
        t.root->addChild(t.clip);
        t.sprite = Sprite::create("a.png");
        t.sprite->setPosition(10, 10);
        t.clip->addChild(t.sprite);
        t.hidden = Sprite::create("a.png");
        // Starts invisible for two uses: one case shows it, and the second test moves and fades it
        // while it stays hidden.
        t.hidden->setVisible(false);
        t.clip->addChild(t.hidden);
        t.label = LabelTTF::create("文字", "Arial", 20);
        // Order 2 against -1 for the layer below. The "z order" case moves the label to -5, which
        // puts it behind the layer.
        t.root->addChild(t.label, 2);
        t.atlas = LabelAtlas::create("12", "digits.png", 4, 8, '0');
        t.root->addChild(t.atlas);
        t.timer = ProgressTimer::create(Sprite::create("a.png"));
        t.timer->setPercentage(50);
        t.root->addChild(t.timer);
        // The middle 2 x 2 of the 4 x 4 picture leaves an edge one pixel wide on each side.
        t.nine = Scale9Sprite::create("a.png", Rect(1, 1, 2, 2));
        t.nine->setPreferredSize(Size(20, 10));
        t.root->addChild(t.nine);
        t.box = EditBox::create(Size(100, 30));
        t.box->setText("abc");
        t.root->addChild(t.box);
        t.layer = LayerColor::create(Color4B(0, 0, 0, 100), 50, 50);
        t.root->addChild(t.layer, -1);
        t.texture = RenderTexture::create(8, 8);
        t.root->addChild(t.texture);
        return t;
    }
};

// Takes the digest before and after one change and wants the two to differ. Several changes are a
// single step, such as x from 10 to 11 or a width from 20 to 21, so a digest that rounds its
// values would fail here.
TEST_F(SceneFingerprintTest, EveryChangeTheRendererShowsChangesTheDigest) {
    struct Case {
        const char* name;
        // Gets the tree by reference, because the digest is taken afterwards from that same tree.
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"position", [](Tree& t) { t.sprite->setPosition(11, 10); }},
        {"scale", [](Tree& t) { t.sprite->setScale(2); }},
        {"rotation", [](Tree& t) { t.sprite->setRotation(30); }},
        {"anchor", [](Tree& t) { t.sprite->setAnchorPoint(Point(0, 0)); }},
        {"hidden", [](Tree& t) { t.sprite->setVisible(false); }},
        {"shown", [](Tree& t) { t.hidden->setVisible(true); }},
        {"opacity", [](Tree& t) { t.sprite->setOpacity(100); }},
        {"colour", [](Tree& t) { t.sprite->setColor(Color3B(255, 0, 0)); }},
        {"a parent's cascading opacity", [](Tree& t) {
             // Cascading is turned on before the parent's opacity is set to 10, and the sprite's
             // own opacity is left alone. The digest has to take in what comes down from the
             // parent.
             t.clip->setCascadeOpacityEnabled(true);
             t.clip->setOpacity(10);
         }},
        {"picture", [](Tree& t) { t.sprite->setTexture(Sprite::create("b.png")->getTexture()); }},
        {"flip", [](Tree& t) { t.sprite->setFlipX(true); }},
        {"grey", [](Tree& t) { t.sprite->setGray(true); }},
        {"z order", [](Tree& t) { t.root->reorderChild(t.label, -5); }},
        {"child added", [](Tree& t) { t.root->addChild(Node::create()); }},
        {"child removed", [](Tree& t) { t.root->removeChild(t.atlas); }},
        {"clipping off", [](Tree& t) { t.clip->setClippingToBounds(false); }},
        {"clipping rectangle", [](Tree& t) { t.clip->setClippingRect(Rect(0, 0, 100, 100)); }},
        {"label text", [](Tree& t) { t.label->setString("文字!"); }},
        {"label font size", [](Tree& t) { t.label->setFontSize(22); }},
        {"char-map text", [](Tree& t) { t.atlas->setString("13"); }},
        {"percentage", [](Tree& t) { t.timer->setPercentage(60); }},
        {"nine-patch size", [](Tree& t) { t.nine->setPreferredSize(Size(21, 10)); }},
        {"edit box text", [](Tree& t) { t.box->setText("abcd"); }},
        {"password marks", [](Tree& t) { t.box->setInputFlag(EditBoxInputFlag::Password); }},
        {"layer size", [](Tree& t) { t.layer->setContentSize(Size(51, 50)); }},
        {"render texture cleared", [](Tree& t) { t.texture->clear(1, 0, 0, 1); }},
        {"render texture drawn into", [](Tree& t) {
             // begin() and end() enclose the drawing. The node tree keeps the same nodes and
             // settings, so the change lies in the texture's pixels.
             t.texture->begin();
             t.texture->visit(LayerColor::create(Color4B(0, 255, 0, 255), 8, 8));
             t.texture->end();
         }},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that no change carries over and hides or causes a later
        // difference.
        Tree tree = build();
        const std::uint64_t before = SceneFingerprint::of(tree.root);
        c.change(tree);
        EXPECT_NE(SceneFingerprint::of(tree.root), before) << c.name;
    }
}

// The counterpart of the test above: a digest that changed here would make a window repaint a
// scene that looks the same.
TEST_F(SceneFingerprintTest, WhatTheRendererDoesNotReadAndPaintingItselfLeaveTheDigest) {
    Tree tree = build();
    const std::uint64_t first = SceneFingerprint::of(tree.root);
    // The first tree is still alive, so the second one has its nodes at other addresses. Equal
    // digests show that pointer values do not enter the result.
    EXPECT_EQ(SceneFingerprint::of(build().root), first) << "an equal tree";
    // The picture is dropped, since what counts is whether painting altered the tree it read.
    SoftwareRenderer::render(tree.root, 64, 64);
    EXPECT_EQ(SceneFingerprint::of(tree.root), first) << "after painting";
    tree.sprite->setTag(7);
    // The visible sprite's position and opacity do count, as the first test shows. For an
    // invisible node they do not.
    tree.hidden->setPosition(99, 99);
    tree.hidden->setOpacity(1);
    tree.sprite->setUserData(&tree);
    EXPECT_EQ(SceneFingerprint::of(tree.root), first);
    // A null root is accepted and gives a repeatable value. Which value it is stays open.
    EXPECT_EQ(SceneFingerprint::of(nullptr), SceneFingerprint::of(nullptr));
}

}  // namespace
