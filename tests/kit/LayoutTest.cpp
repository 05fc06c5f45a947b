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
#include "engine/ui/LabelTTF.h"

namespace {

class LayoutTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        director().setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::ShowAll);
        layer = eng::Layer::create();
        scene->addChild(layer);
    }

    // The dumped lines under the layer, without their indent.
    std::vector<std::string> dumpedLines() const {
        std::vector<std::string> lines;
        std::istringstream in(eng::dumpTree(layer));
        std::string line;
        std::getline(in, line);  // the layer itself
        while (std::getline(in, line)) lines.push_back(line.substr(line.find_first_not_of(' ')));
        return lines;
    }

    eng::Layer* layer = nullptr;
};

constexpr int kTitleTag = 31;
constexpr int kOkTag = 32;
constexpr int kNameTag = 33;

const std::vector<layout::Row> kRows = {
    layout::picture("Pics/title.png", {320, 900}, 2, kTitleTag).inDesign(),
    layout::button("Pics/ok0.png", "Pics/ok1.png", {100, 50}, 1, kOkTag),
    layout::label("阿飞", "Arial", 24, {320, 480}, 3, kNameTag, {0, 0.5f}).inDesign().withColour({139, 100, 50}),
    layout::button("Pics/no0.png", "Pics/no1.png", {220, 380}, 0).inDesign(),
    layout::picture("Pics/bar.png", {10, 20}, -1, layout::kNoTag, {0, 0}),
};

TEST_F(LayoutTest, RowsPlaceTheirNodesAsTheTableSays) {
    const layout::Placed placed = layout::place(layer, kRows, {4, -200});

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
        EXPECT_EQ(found, 1) << e.start << "\n" << eng::dumpTree(layer);
    }
    EXPECT_EQ(layer->getChildrenCount(), 4u);  // three nodes and the one menu

    // What the dump does not show: anchors, the colour, the menu's priority, and the row index.
    ASSERT_EQ(placed.nodes.size(), kRows.size());
    EXPECT_EQ(placed.at(2)->getAnchorPoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(placed.at(0)->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_EQ(placed.get<eng::LabelTTF>(2)->getColor(), eng::Color3B(139, 100, 50));
    ASSERT_NE(placed.menu, nullptr);
    EXPECT_EQ(placed.menu->getTouchPriority(), -200);
    EXPECT_EQ(placed.get<eng::MenuItemImage>(1), placed.byTag(kOkTag));
    EXPECT_EQ(placed.get<eng::MenuItemImage>(1)->getParent(), placed.menu);
    EXPECT_EQ(placed.byTag(999), nullptr);
    EXPECT_EQ(placed.at(99), nullptr);
}

TEST_F(LayoutTest, PlacedButtonsAnswerTapsOnceWired) {
    int pressed = 0;
    const layout::Placed placed = layout::place(layer, kRows);
    placed.get<eng::MenuItem>(3)->setCallback([&pressed](eng::Object*) { ++pressed; });
    testkit::tapNode(placed.at(3));
    EXPECT_EQ(pressed, 1);
}

TEST_F(LayoutTest, DesignPointsAreCentredOnTheWindow) {
    EXPECT_EQ(layout::designPoint(0, 0), eng::Point(40, 160));
    EXPECT_EQ(layout::designPoint({640, 960}), eng::Point(680, 1120));
    director().setDesignResolutionSize(640, 960, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(layout::designPoint(320, 480), eng::Point(320, 480));
}

TEST_F(LayoutTest, EachOriginPlacesItsPointOnTheWindow) {
    using O = layout::Row::Origin;
    struct Case {
        O origin;
        eng::Point expected;  // for at = (30, 50) on a 720 x 1280 window
    };
    const Case cases[] = {
        {O::Parent, {30, 50}},         {O::Design, {70, 210}},        {O::WindowCentre, {390, 690}},
        {O::TopLeft, {30, 1230}},      {O::TopRight, {690, 1230}},    {O::BottomCentre, {390, 50}},
    };
    for (const Case& c : cases) {
        const layout::Placed placed = layout::place(layer, {layout::picture("Pics/a.png", {30, 50}).from(c.origin)});
        EXPECT_EQ(placed.at(0)->getPosition(), c.expected) << static_cast<int>(c.origin);
    }
}

TEST_F(LayoutTest, TheButtonsMayGoIntoAKitMenu) {
    const layout::MenuPlacement kitMenu(2, eng::kMenuDefaultPriority, [] { return static_cast<eng::Menu*>(MyMenu::create()); });
    const layout::Placed placed = layout::place(layer, {layout::button("Pics/b0.png", "Pics/b1.png", {5, 6})}, kitMenu);
    ASSERT_NE(dynamic_cast<MyMenu*>(placed.menu), nullptr);
    EXPECT_EQ(placed.menu->getZOrder(), 2);
    EXPECT_EQ(placed.at(0)->getParent(), placed.menu);
}

TEST_F(LayoutTest, ATableWithoutButtonsHasNoMenu) {
    const layout::Placed placed = layout::place(layer, {layout::picture("Pics/a.png", {1, 2})});
    EXPECT_EQ(placed.menu, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

}  // namespace
