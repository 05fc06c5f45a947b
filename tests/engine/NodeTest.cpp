/*
 * Exercises scene-graph nodes: child order, tag lookup, coordinate transforms, cascading opacity
 * and colour, enter and exit callbacks, object lifetime and sprites. Tests build small trees, hang
 * them under the fixture's scene when a running scene matters, and read the state back. Lifecycle
 * tests share one event log that the probe nodes append to, so the order of its entries is what
 * gets compared. A frame has to run before a test may expect a removed node to be destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/SceneDump.h"
#include "engine/core/Sprite.h"

namespace enginetest {
namespace {

class NodeTest : public EngineTest {};

// Takes the tag before the z-order, while addChild takes z first; swapping them compiles silently,
// since both are ints. The returned pointer is borrowed: the parent keeps the child alive.
eng::Node* named(int tag, int z, eng::Node* parent) {
    eng::Node* n = eng::Node::create();
    parent->addChild(n, z, tag);
    return n;
}

std::vector<int> childTags(const eng::Node* parent) {
    std::vector<int> tags;
    for (const eng::Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

// Arrival order is 1 to 5, so z -1 yields 2, 5, then z 0 yields 1, 3, then z 1 yields 4.
// Reordering 1 to the z it already has still counts as a new arrival, which puts it behind 3.
// Setting z on a child directly must re-sort the parent too: 4 drops to -2 and moves to the front.
TEST_F(NodeTest, ChildrenSortByZThenByArrivalAndReorderGoesLastAmongEquals) {
    eng::Node* parent = eng::Node::create();
    named(1, 0, parent);
    named(2, -1, parent);
    named(3, 0, parent);
    named(4, 1, parent);
    named(5, -1, parent);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 5, 1, 3, 4}));
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 5, 3, 1, 4}));
    parent->getChildByTag(4)->setZOrder(-2);
    EXPECT_EQ(childTags(parent), (std::vector<int>{4, 2, 5, 3, 1}));
}

TEST_F(NodeTest, TagLookupRemovalAndDefaults) {
    eng::Node* parent = eng::Node::create();
    EXPECT_EQ(parent->getTag(), -1);
    eng::Node* child = named(99, 0, parent);
    EXPECT_EQ(parent->getChildByTag(99), child);
    EXPECT_EQ(child->getParent(), parent);
    parent->removeChildByTag(99);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Anchor-ignoring defaults: layers, scenes and menus place their origin, sprites their anchor.
    EXPECT_TRUE(eng::Layer::create()->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(eng::Scene::create()->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(eng::Sprite::create()->isIgnoreAnchorPointForPosition());
    // A colour layer created without a size takes the full 640 by 960, the same size the scene
    // reports in the tree dump test.
    EXPECT_EQ(eng::LayerColor::create(eng::Color4B(0, 0, 0, 150))->getContentSize(), eng::Size(640, 960));
}

// One transform set-up plus a pair of points that must map onto each other: world is in scene
// coordinates, local in the node's own space before scale and rotation. The test converts in both
// directions, so a wrong pair fails twice.
struct ConvertCase {
    const char* name;
    eng::Point position;
    eng::Point anchor;
    eng::Size size;
    float scale;
    float rotation;
    bool ignoreAnchor;
    eng::Point world;
    eng::Point local;
};

// WithParamInterface adds the table parameter to an existing fixture; TestWithParam would bring in
// a second testing::Test base.
class ConvertToNodeSpaceTest : public NodeTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertToNodeSpaceTest, MapsWorldPointsIntoTheNodeAndBack) {
    const ConvertCase& c = GetParam();
    eng::Node* parent = eng::Node::create();  // a parent at the origin: its space is the world
    scene()->addChild(parent);
    eng::Node* node = eng::Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    parent->addChild(node);
    const eng::Point local = node->convertToNodeSpace(c.world);
    EXPECT_NEAR(local.x, c.local.x, 1e-3f);
    EXPECT_NEAR(local.y, c.local.y, 1e-3f);
    const eng::Point back = node->convertToWorldSpace(c.local);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
}

// Local points are measured from the node's lower left corner. In ScaledAboutTheAnchor the anchor
// is local (50,50) and sits at world (100,100); world x 150 is 50 away, which is 25 at scale 2,
// giving 75. In RotatedClockwise local (100,50) lies 50 right of the anchor, and a quarter turn
// clockwise puts it 50 below. In IgnoredAnchorStillPivots the corner is placed at the origin, but
// scaling still spreads from (50,50), so the corner lands at 50 - 2 * 50 = -50.
INSTANTIATE_TEST_SUITE_P(
    Transforms, ConvertToNodeSpaceTest,
    ::testing::Values(
        ConvertCase{"OriginAnchor", {10, 20}, {0, 0}, {50, 50}, 1, 0, false, {15, 25}, {5, 5}},
        ConvertCase{"CentreAnchor", {200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 0, false, {200, 300}, {50, 25}},
        ConvertCase{"ScaledAboutTheAnchor", {100, 100}, {0.5f, 0.5f}, {100, 100}, 2, 0, false, {150, 100}, {75, 50}},
        ConvertCase{"RotatedClockwise", {0, 0}, {0.5f, 0.5f}, {100, 100}, 1, 90, false, {0, -50}, {100, 50}},
        ConvertCase{"AnchorIgnoredForPosition", {10, 10}, {0.5f, 0.5f}, {100, 100}, 1, 0, true, {10, 10}, {0, 0}},
        ConvertCase{"IgnoredAnchorStillPivots", {0, 0}, {0.5f, 0.5f}, {100, 100}, 2, 0, true, {-50, -50}, {0, 0}}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

TEST_F(NodeTest, NestedTransformsAndBoundingBox) {
    eng::Node* outer = eng::Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    scene()->addChild(outer);
    eng::Node* inner = eng::Node::create();
    inner->setContentSize(eng::Size(10, 20));
    inner->setAnchorPoint(eng::Point(0.5f, 0.5f));
    inner->setPosition(10, 10);
    inner->setScaleX(3);
    outer->addChild(inner);
    const eng::Point world = inner->convertToWorldSpace(eng::Point(0, 0));
    // The inner node is 10 wide at scale 3, so half its width is 15 and its left edge is at 10 -
    // 15 = -5 in the outer space. The outer scale and offset then make that 100 + 2 * -5 = 90.
    // Vertically half of 20 is 10, so the edge falls on the outer origin.
    EXPECT_NEAR(world.x, 100 + 2 * (10 - 15), 1e-3f);
    EXPECT_NEAR(world.y, 100 + 2 * (10 - 10), 1e-3f);
    // The box is in the parent's space: it includes the node's own scale (10 * 3 = 30 wide) but
    // not the outer node's scale of 2.
    const eng::Rect box = inner->boundingBox();
    EXPECT_NEAR(box.minX(), -5, 1e-3f);
    EXPECT_NEAR(box.minY(), 0, 1e-3f);
    EXPECT_NEAR(box.size.width, 30, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereAsked) {
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(eng::Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(255, 255, 255));
    // The parent's opacity and colour were set before the cascade was switched on, and they must
    // still reach the existing child afterwards.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(255, 0, 0));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeInPairs) {
    std::vector<std::string>& log = events;
    // The local reference keeps the parent, and through it the child, alive after removal, so no
    // destroyed entries have joined the log when it is compared. In each phase the child reports
    // before its parent, and a phase finishes for the whole subtree before the next one starts.
    eng::RefPtr<LifeNode> parent(LifeNode::create("p", &log));
    parent->addChild(LifeNode::create("c", &log));
    EXPECT_FALSE(parent->isRunning());
    scene()->addChild(parent.get());
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:enter", "p:enter", "c:enterDone", "p:enterDone", "c:exitStart",
                                             "p:exitStart", "c:exit", "p:exit"}));
}

TEST_F(NodeTest, RemovingAChildFromItsOwnOnExitIsSafe) {
    std::vector<std::string>& log = events;
    // Empties the parent's child list while the parent is still passing onExit to its children.
    // The walk has to survive losing both the current child and the sibling after it.
    struct Remover : eng::Node {
        void onExit() override {
            eng::Node::onExit();
            if (getParent()) getParent()->removeAllChildren();
        }
    };
    eng::Node* parent = eng::Node::create();
    scene()->addChild(parent);
    auto* remover = new Remover();
    remover->autorelease();
    parent->addChild(remover);
    parent->addChild(LifeNode::create("sibling", &log));
    scene()->removeChild(parent);
    // Lets pending releases happen; the sibling's destruction must then be the last thing logged,
    // which shows that it did not leak.
    frames(1);
    EXPECT_EQ(log.back(), "sibling:destroyed");
}

TEST_F(NodeTest, UserObjectIsRetainedAndTreeDumpShowsTheState) {
    // Starts with one reference owned by the test. The node adds a second and gives it back when
    // the user object is cleared, so the closing release frees the payload.
    auto* payload = new eng::Object();
    eng::Node* node = eng::Node::create();
    node->setUserObject(payload);
    EXPECT_EQ(payload->refCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(payload->refCount(), 1u);
    payload->release();

    // The frame has no texture, so the 40 by 30 size in the dump comes from its rectangle alone.
    // In the dump, children are indented by two spaces and a hidden node is still listed.
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create("icon.png", nullptr, eng::Rect(0, 0, 40, 30)));
    sprite->setPosition(320, 480);
    sprite->setVisible(false);
    scene()->addChild(sprite, 3, 12);
    EXPECT_EQ(eng::dumpTree(scene()),
              "Scene tag=-1 z=0 pos=(0,0) size=(640,960) visible=1\n"
              "  Sprite tag=12 z=3 pos=(320,480) size=(40,30) visible=0 image=\"icon.png\"\n");
}

TEST_F(NodeTest, SpritesShowFramesAndStandInForMissingArt) {
    eng::SpriteFrame* a = eng::SpriteFrame::create("a.png", nullptr, eng::Rect(0, 0, 20, 10));
    eng::SpriteFrame* b = eng::SpriteFrame::create("b.png", nullptr, eng::Rect(20, 0, 30, 10));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(a);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
    // Swapping the frame also resizes the sprite from 20 by 10 to 30 by 10, so anything laid out
    // by its size has to be updated.
    sprite->setDisplayFrame(b);
    EXPECT_FALSE(sprite->isFrameDisplayed(a));
    EXPECT_EQ(sprite->frameName(), "b.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Point(0.5f, 0.5f));

    // An unknown frame name still yields a sprite that remembers the requested name, so callers
    // get no null here. A missing file likewise gets a placeholder texture, whose size becomes the
    // sprite's size.
    eng::Sprite* missingFrame = eng::Sprite::createWithSpriteFrameName("nowhere.png");
    ASSERT_NE(missingFrame, nullptr);
    EXPECT_EQ(missingFrame->frameName(), "nowhere.png");

    eng::Sprite* missingFile = eng::Sprite::create("no/such/picture.png");
    ASSERT_NE(missingFile->getTexture(), nullptr);
    EXPECT_TRUE(missingFile->getTexture()->isPlaceholder());
    EXPECT_EQ(missingFile->textureName(), "no/such/picture.png");
    EXPECT_EQ(missingFile->getContentSize(), missingFile->getTexture()->contentSize());
}

}  // namespace
}  // namespace enginetest
