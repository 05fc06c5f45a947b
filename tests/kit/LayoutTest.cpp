// The layout rows: a table of pictures, buttons and labels placed on a layer, read back from
// the dumped scene (class, tag, z, position, picture or text), on a window wider than the
// design so that design points and parent points differ.
#include <sstream>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/SceneDump.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Places tables of rows on a layer and checks where the nodes end up, who their parents are and
// how they can be looked up again. The base fixture gives each test a fresh scene, a 720 x 1280
// window and an empty layer; the derived one adds two pictures of known size, on which the
// expected points of relative and edge rows rest. Positions come either from the dumped scene or
// from the returned Placed, whose indexes follow the order of the rows.
class LayoutTest : public KitFixture {
protected:
    // The base set-up has to come first: it supplies the fresh director and the scene that the
    // following lines use.
    void SetUp() override {
        KitFixture::SetUp();
        director().setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::ShowAll);
        layer = eng::Layer::create();
        scene->addChild(layer);
    }

    // The dumped lines under the layer, without their indent.
    std::vector<std::string> dumpedLines() const {
        // Lines of deeper nodes are included too, so menu items appear beside the layer's own
        // children once the indent is gone. Every line must hold something other than spaces: on a
        // blank one the search finds nothing and substr throws.
        std::vector<std::string> lines;
        std::istringstream in(eng::dumpTree(layer));
        std::string line;
        std::getline(in, line);  // the layer itself
        while (std::getline(in, line)) lines.push_back(line.substr(line.find_first_not_of(' ')));
        return lines;
    }

    eng::Layer* layer = nullptr;
};

// The tags differ from each other and from the 999 that the first test looks up in vain, so a
// lookup by tag can mean only one row.
constexpr int kTitleTag = 31;
constexpr int kOkTag = 32;
constexpr int kNameTag = 33;

// The tests address these rows by index: 1 is the tagged button, 2 the label and 3 the second
// button. Inserting a row before them shifts those numbers. The two buttons stand apart in the
// table to show that they still share one menu.
const std::vector<layout::Row> kRows = {
    layout::picture("Pics/title.png", {320, 900}, 2, kTitleTag).inDesign(),
    layout::button("Pics/ok0.png", "Pics/ok1.png", {100, 50}, 1, kOkTag),
    layout::label("阿飞", "Arial", 24, {320, 480}, 3, kNameTag, {0, 0.5f}).inDesign().withColour({139, 100, 50}),
    layout::button("Pics/no0.png", "Pics/no1.png", {220, 380}, 0).inDesign(),
    layout::picture("Pics/bar.png", {10, 20}, -1, layout::kNoTag, {0, 0}),
};

TEST_F(LayoutTest, RowsPlaceTheirNodesAsTheTableSays) {
    // The last argument is for the menu that place creates: z order 4 and touch priority -200.
    const layout::Placed placed = layout::place(layer, kRows, {4, -200});

    // Both parts have to match the same line: start at its beginning, detail anywhere in it. An
    // empty detail matches any line.
    struct Expected {
        const char* start;  // class, tag, z and position as the dump writes them
        const char* detail;  // picture or text
    };
    // Design points move by (40, 160) on a 720 x 1280 window; the buttons are in the menu.
    const Expected expected[] = {
        {"Sprite tag=31 z=2 pos=(360,1060)", "image=\"Pics/title.png\""},
        {"Menu tag=-1 z=4 pos=(0,0)", ""},
        {"MenuItemImage tag=32 z=1 pos=(100,50)", ""},
        {"MenuItemImage tag=-1 z=0 pos=(260,540)", ""},
        {"LabelTTF tag=33 z=3 pos=(360,640)", "text=\"阿飞\""},
        {"Sprite tag=-1 z=-1 pos=(10,20)", "image=\"Pics/bar.png\""},
    };
    const std::vector<std::string> lines = dumpedLines();
    for (const Expected& e : expected) {
        int found = 0;
        for (const std::string& line : lines)
            found += line.rfind(e.start, 0) == 0 && line.find(e.detail) != std::string::npos;
        // Exactly one match is asked for, so a node placed twice fails just as a missing one does.
        EXPECT_EQ(found, 1) << e.start << "\n" << eng::dumpTree(layer);
    }
    EXPECT_EQ(layer->getChildrenCount(), 4u);  // three nodes and the one menu

    // What the dump does not show: anchors, the colour, the menu's priority, and the row index.
    ASSERT_EQ(placed.nodes.size(), kRows.size());
    EXPECT_EQ(placed.at(2)->getAnchorPoint(), eng::Point(0, 0.5f));
    // The title row names no anchor, so this pins the default, the centre.
    EXPECT_EQ(placed.at(0)->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_EQ(placed.get<eng::LabelTTF>(2)->getColor(), eng::Color3B(139, 100, 50));
    ASSERT_NE(placed.menu, nullptr);
    EXPECT_EQ(placed.menu->getTouchPriority(), -200);
    // Index and tag have to lead to the same node, and a button counts as a row of the table
    // although its parent is the menu.
    EXPECT_EQ(placed.get<eng::MenuItemImage>(1), placed.byTag(kOkTag));
    EXPECT_EQ(placed.get<eng::MenuItemImage>(1)->getParent(), placed.menu);
    // An unknown tag or an index past the table answers null, so callers have to check before
    // using the node.
    EXPECT_EQ(placed.byTag(999), nullptr);
    EXPECT_EQ(placed.at(99), nullptr);
}

// The table carries no callbacks; the caller wires a button after placing it, through its row
// index. Index 3 is the second button, and one tap must give exactly one call.
TEST_F(LayoutTest, PlacedButtonsAnswerTapsOnceWired) {
    int pressed = 0;
    const layout::Placed placed = layout::place(layer, kRows);
    placed.get<eng::MenuItem>(3)->setCallback([&pressed](eng::Object*) { ++pressed; });
    testkit::tapNode(placed.at(3));
    EXPECT_EQ(pressed, 1);
}

// The 640 x 960 design area is centred, so the shift is half the spare room: (720 - 640) / 2 = 40
// and (1280 - 960) / 2 = 160.
TEST_F(LayoutTest, DesignPointsAreCentredOnTheWindow) {
    EXPECT_EQ(layout::designPoint(0, 0), eng::Point(40, 160));
    EXPECT_EQ(layout::designPoint({640, 960}), eng::Point(680, 1120));
    // With a window as large as the design the shift is zero. The second answer also shows that
    // the resolution is read at each call, not kept from the first one.
    director().setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(layout::designPoint(320, 480), eng::Point(320, 480));
}

TEST_F(LayoutTest, EachOriginPlacesItsPointOnTheWindow) {
    using O = layout::Row::Origin;
    struct Case {
        O origin;
        eng::Point expected;  // for at = (30, 50) on a 720 x 1280 window
    };
    // Offsets run inwards from the right and top edges: 720 - 30 = 690 and 1280 - 50 = 1230. On a
    // centred axis they are added to the middle: 360 + 30 = 390 and 640 + 50 = 690.
    const Case cases[] = {
        {O::Parent, {30, 50}},         {O::Design, {70, 210}},        {O::WindowCentre, {390, 690}},
        {O::TopLeft, {30, 1230}},      {O::TopRight, {690, 1230}},    {O::BottomCentre, {390, 50}},
        {O::TopCentre, {390, 1230}},   {O::BottomRight, {690, 50}},
    };
    // The pictures pile up on the one layer, which does no harm because each round reads its own
    // Placed.
    for (const Case& c : cases) {
        const layout::Placed placed = layout::place(layer, {layout::picture("Pics/a.png", {30, 50}).from(c.origin)});
        EXPECT_EQ(placed.at(0)->getPosition(), c.expected) << static_cast<int>(c.origin);
    }
}

// The third part of the placement is a factory, and the cast below proves that its menu was used
// and not a plain one. The buttons must become children of that same menu.
TEST_F(LayoutTest, TheButtonsMayGoIntoAKitMenu) {
    const layout::MenuPlacement kitMenu(2, eng::kMenuDefaultPriority, [] { return static_cast<eng::Menu*>(MyMenu::create()); });
    const layout::Placed placed = layout::place(layer, {layout::button("Pics/b0.png", "Pics/b1.png", {5, 6})}, kitMenu);
    ASSERT_NE(dynamic_cast<MyMenu*>(placed.menu), nullptr);
    EXPECT_EQ(placed.menu->getZOrder(), 2);
    EXPECT_EQ(placed.at(0)->getParent(), placed.menu);
}

// Without a button no menu is created, not even an empty one, so code that uses placed.menu must
// allow for null.
TEST_F(LayoutTest, ATableWithoutButtonsHasNoMenu) {
    const layout::Placed placed = layout::place(layer, {layout::picture("Pics/a.png", {1, 2})});
    EXPECT_EQ(placed.menu, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

// Two pictures of known sizes for the rows placed by another row's size.
class RelativeLayoutTest : public LayoutTest {
protected:
    // The sizes are chosen so that half of each is a whole number: 50 and 30 for the frame, 20 and
    // 10 for the tag. The expected points below are sums of these halves and the gaps.
    void SetUp() override {
        LayoutTest::SetUp();
        eng::TextureCache::instance().setPlaceholderSize(kFrame, {100, 60});
        eng::TextureCache::instance().setPlaceholderSize(kTag, {40, 20});
    }
    static constexpr const char* kFrame = "Pics/relativeFrame.png";
    static constexpr const char* kTag = "Pics/relativeTag.png";
};

TEST_F(RelativeLayoutTest, ARowStandsByTheSizeOfAnEarlierRow) {
    // The frame is centred on (200, 300): its box runs from x 150 to 250 and y 270 to 330.
    const layout::Row frame = layout::picture(kFrame, {200, 300});
    // Its own point is zero because a row beside another uses it as an extra shift; the cases with
    // (5, -7) and (3, -2) show that. Both base rows are const, so a modifier yields a new row and
    // leaves them as they are for the next case.
    const layout::Row tag = layout::picture(kTag, {0, 0});
    const eng::Point topLeft{0, 1};
    const eng::Point leftMiddle{0, 0.5f};
    struct Case {
        const char* what;
        layout::Row reference;
        layout::Row row;
        eng::Point expected;
    };
    // Below with gap 10: the frame's bottom at 270, less 10, less half the tag's height, gives
    // 250; hung by its top the tag needs no half and stands at 260. Right of with gap 8: 250 + 8 +
    // 20 = 278. Scaling counts on either side: a doubled tag is 40 high, so 270 - 10 - 20 = 240,
    // and a halved frame ends at 285, so 285 - 10 = 275.
    const Case cases[] = {
        {"below, centred", frame, tag.below(0, 10), {200, 250}},
        {"below, hung by its top", frame, layout::picture(kTag, {0, 0}, 0, layout::kNoTag, topLeft).below(0, 10),
         {200, 260}},
        {"below a smaller row", frame.withFile(kTag), tag.below(0), {200, 280}},
        {"above", frame, tag.above(0, 5), {200, 345}},
        {"right of", frame, tag.rightOf(0, 8), {278, 300}},
        {"right of, anchored on its left", frame, layout::picture(kTag, {0, 0}, 0, layout::kNoTag, leftMiddle).rightOf(0, 8),
         {258, 300}},
        {"left of, touching", frame, tag.leftOf(0), {130, 300}},
        {"at an offset from it", frame, layout::picture(kTag, {5, -7}).offsetFrom(0), {205, 293}},
        {"below, then shifted", frame, layout::picture(kTag, {3, -2}).below(0, 10), {203, 248}},
        {"below, scaled itself", frame, tag.scaled(2).below(0, 10), {200, 240}},
        {"below a scaled row", frame.scaled(0.5f), tag.below(0), {200, 275}},
        {"below a row placed from the design", frame.inDesign(), tag.below(0, 10), {200, 250}},
    };
    for (const Case& c : cases) {
        // The reference is always row 0 and the tested row is row 1, which is why the cases name
        // index 0.
        const layout::Placed placed = layout::place(layer, {c.reference, c.row});
        // Design points sit at (40, 160) from the parent's on this window.
        const eng::Point shift = c.reference.origin == layout::Row::Origin::Design ? eng::Point(40, 160) : eng::Point();
        EXPECT_EQ(placed.at(1)->getPosition(), c.expected + shift) << c.what;
    }
}

TEST_F(RelativeLayoutTest, ARowInsideAnotherIsMeasuredFromThatNode) {
    // Positions are in the 100 x 60 frame's own space. From its top left, (30, 40) becomes (30, 60
    // - 40) = (30, 20); from its centre, (0, -10) becomes (50, 30 - 10) = (50, 20).
    const layout::Placed placed = layout::place(layer, {
                                                           layout::picture(kFrame, {200, 300}),
                                                           layout::picture(kTag, {30, 40}).inside(0).fromTopLeft(),
                                                           layout::picture(kTag, {0, -10}).inside(0).fromCentre(),
                                                           layout::picture(kTag, {0, 0}).inside(0).below(2, 4),
                                                           layout::button("Pics/b0.png", "Pics/b1.png", {7, 8}).inside(0),
                                                       });
    EXPECT_EQ(placed.at(1)->getParent(), placed.at(0));
    EXPECT_EQ(placed.at(1)->getPosition(), eng::Point(30, 20));
    EXPECT_EQ(placed.at(2)->getPosition(), eng::Point(50, 20));
    // Beside a row of the same node, in that node's space.
    EXPECT_EQ(placed.at(3)->getParent(), placed.at(0));
    // Row 2 is centred on y 20 and 20 high, so its bottom is at 10; less the gap of 4 and half a
    // tag this gives -4. A child may thus lie outside its parent's box.
    EXPECT_EQ(placed.at(3)->getPosition(), eng::Point(50, -4));
    // A button stays in the table's menu.
    EXPECT_EQ(placed.at(4)->getParent(), placed.menu);
    EXPECT_EQ(placed.at(4)->getPosition(), eng::Point(7, 8));
}

TEST_F(RelativeLayoutTest, ARowNamingNoEarlierRowStandsByItsOwnPoint) {
    // Three ways to miss: row 0 names itself, row 1 names a row that comes later, and row 2 names
    // an index past the table. Each falls back to its own point with the gap ignored, and the last
    // one becomes a child of the layer.
    const layout::Placed placed = layout::place(layer, {
                                                           layout::picture(kTag, {10, 20}).below(0, 5),
                                                           layout::picture(kTag, {30, 40}).rightOf(2),
                                                           layout::picture(kFrame, {50, 60}).inside(9),
                                                       });
    EXPECT_EQ(placed.at(0)->getPosition(), eng::Point(10, 20));
    EXPECT_EQ(placed.at(1)->getPosition(), eng::Point(30, 40));
    EXPECT_EQ(placed.at(2)->getPosition(), eng::Point(50, 60));
    EXPECT_EQ(placed.at(2)->getParent(), layer);
}

TEST_F(RelativeLayoutTest, RowsMayStartScaledOrHidden) {
    // The third row has no modifier and shows that neither the scale nor the hiding carries over
    // from the rows before it.
    const layout::Placed placed = layout::place(layer, {
                                                           layout::picture(kTag, {1, 2}).scaled(0.8f),
                                                           layout::label("x", "Arial", 20, {3, 4}).hidden(),
                                                           layout::picture(kTag, {5, 6}),
                                                       });
    EXPECT_FLOAT_EQ(placed.at(0)->getScale(), 0.8f);
    EXPECT_TRUE(placed.at(0)->isVisible());
    EXPECT_FALSE(placed.at(1)->isVisible());
    EXPECT_FLOAT_EQ(placed.at(2)->getScale(), 1);
}

TEST_F(RelativeLayoutTest, EdgeRowsMeasureTheNodesEdgesFromTheOrigin) {
    // A 40 x 20 picture (80 x 40 when scaled by 2) on the 720 x 1280 window, at (30, 50).
    using O = layout::Row::Origin;
    const eng::Point topLeft{0, 1};
    struct Case {
        O origin;
        eng::Point anchor;
        float scale;
        eng::Point expected;
    };
    // From the top left the centre lies half a picture further in: 30 + 20 = 50 and 1280 - 50 - 10
    // = 1220. Scaled by 2 from the top right it is 720 - 30 - 40 = 650 and 1280 - 50 - 20 = 1210,
    // so the drawn size counts. On a centred axis no half is added, so x stays 390.
    const Case cases[] = {
        {O::Parent, layout::kCentre, 1, {50, 60}},        // its lower left corner at (30, 50)
        {O::Design, layout::kCentre, 1, {90, 220}},
        {O::WindowCentre, layout::kCentre, 1, {390, 690}}, // the middle stays the middle
        {O::TopLeft, layout::kCentre, 1, {50, 1220}},     // left edge 30 in, top edge 50 down
        {O::TopLeft, topLeft, 1, {30, 1230}},             // an anchor on those edges moves nothing
        {O::TopRight, layout::kCentre, 1, {670, 1220}},
        {O::TopRight, layout::kCentre, 2, {650, 1210}},
        {O::TopCentre, layout::kCentre, 1, {390, 1220}},
        {O::BottomCentre, layout::kCentre, 1, {390, 60}},
        {O::BottomRight, {1, 0}, 1, {690, 50}},
    };
    for (const Case& c : cases) {
        const layout::Row row =
            layout::picture(kTag, {30, 50}, 0, layout::kNoTag, c.anchor).from(c.origin).scaled(c.scale).toEdges();
        const layout::Placed placed = layout::place(layer, {row});
        EXPECT_EQ(placed.at(0)->getPosition(), c.expected) << static_cast<int>(c.origin) << " scale " << c.scale;
    }
}

TEST_F(RelativeLayoutTest, RowsPlacedOnAPanelUseThePanelsCorners) {
    eng::Node* panel = eng::Node::create();
    // The size has to be set before the rows are placed, because the corners are worked out from
    // it.
    panel->setContentSize({300, 200});
    layer->addChild(panel);
    // On the 300 x 200 panel the first picture stands at 300 - 10 - 20 = 270 and 200 - 5 - 10 =
    // 185, and the button at the middle of the lower edge, 150. The menu is added to the panel
    // too, so the button's point is measured in the same space.
    const layout::Placed placed = layout::placeOn(panel, {
                                                             layout::picture(kTag, {10, 5}).fromTopRight().toEdges(),
                                                             layout::button("Pics/b0.png", "Pics/b1.png", {0, 30}).fromBottomCentre(),
                                                             layout::picture(kTag, {7, 8}),
                                                         });
    EXPECT_EQ(placed.at(0)->getParent(), panel);
    EXPECT_EQ(placed.at(0)->getPosition(), eng::Point(270, 185));
    EXPECT_EQ(placed.menu->getParent(), panel);
    EXPECT_EQ(placed.at(1)->getPosition(), eng::Point(150, 30));
    EXPECT_EQ(placed.at(2)->getPosition(), eng::Point(7, 8));
    // The same rows placed plainly measure from the window.
    EXPECT_EQ(layout::place(panel, {layout::picture(kTag, {10, 5}).fromTopRight().toEdges()}).at(0)->getPosition(),
              eng::Point(690, 1265));
}

}  // namespace
