#pragma once
// The layout vocabulary of every screen: a screen declares its nodes as a table of rows at the
// top of its file, one row a node (a picture, a button, a label: file, position, z, tag,
// anchor), and place(parent, rows) makes them; the behaviour below the table only wires what
// was placed. For example:
//     const std::vector<layout::Row> kRows = {
//         layout::picture("InterfaceUI/LogPic/loginTY.png", {322, 575}).inDesign(),
//         layout::button("Return0.png", "Return1.png", {502, 840}, 0, kReturnTag).inDesign(),
//         layout::label("", "Arial", 25, {320, 485}, 2, kNameTag).withColour({139, 100, 50}),
//     };
//     const layout::Placed placed = layout::place(this, kRows);
//     placed.get<eng::MenuItem>(1)->setTarget(this, &MyScreen::close);
// A row may stand relative to an earlier row of its table, by that row's size: below it, above
// it, right or left of it with a gap, or at an offset from its position; and it may go inside an
// earlier row's node (a picture on a panel), measured from that node's corners:
//     layout::picture("Frame.png", {320, 480}).inDesign(),                  // row 0
//     layout::label("", "Arial", 24, {0, 0}, 1, kNameTag).below(0, 8),      // under the frame
//     layout::picture("Rabbit.png", {30, 40}).inside(0).fromTopLeft(),      // on the frame
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Menu.h"

namespace eng {
class Node;
}

namespace layout {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
constexpr int kNoTag = -1;
const eng::Point kCentre{0.5f, 0.5f};

// A point of the 640 x 960 design screen, centred on the window.
eng::Point designPoint(float x, float y);
eng::Point designPoint(const eng::Point& p);
// A point measured from the window's centre.
eng::Point fromWindowCentre(const eng::Point& p);

struct Row {
    enum class Kind { Picture, FramePicture, Button, Label };
    // What `at` is measured from: the parent's own origin, the design screen centred on the
    // window, or the window's centre or corners (x from the left or right edge, y below the
    // top edge; at the top centre, x from the centre and y below the top edge; at the bottom
    // centre and right, y above the bottom edge and x from the centre or the right edge).
    // For a row inside another row's node, the centre and corners are that node's instead.
    enum class Origin { Parent, Design, WindowCentre, TopLeft, TopRight, BottomCentre, TopCentre, BottomRight };
    // How a row stands relative to an earlier row (`relativeTo`, an index of the same table).
    // Below and above keep the other row's x, right and left of keep its y; the node's edge is
    // `gap` away from the other node's edge (both measured with their anchors and scales).
    // OffsetFrom puts it at the other row's position. Then `at` shifts the point found.
    enum class Relation { None, Below, Above, RightOf, LeftOf, OffsetFrom };
    Kind kind = Kind::Picture;
    const char* file = "";    // the picture; the button's normal picture; the label's text
    const char* second = "";  // the button's pressed picture; the label's font
    eng::Point at;
    int z = 0;
    int tag = kNoTag;
    eng::Point anchor = kCentre;
    float fontSize = 0;                 // labels
    std::optional<eng::Color3B> colour;  // labels: the text colour
    Origin origin = Origin::Parent;
    Relation relation = Relation::None;
    std::size_t relativeTo = 0;
    float gap = 0;
    std::optional<std::size_t> container;  // the earlier row whose node holds this one
    float scale = 1;
    bool visible = true;
    bool edges = false;  // `at` measures the node's edges instead of its anchor

    Row inDesign() const { return from(Origin::Design); }
    Row fromCentre() const { return from(Origin::WindowCentre); }
    Row fromTopLeft() const { return from(Origin::TopLeft); }
    Row fromTopRight() const { return from(Origin::TopRight); }
    Row fromBottomCentre() const { return from(Origin::BottomCentre); }
    Row fromTopCentre() const { return from(Origin::TopCentre); }
    Row fromBottomRight() const { return from(Origin::BottomRight); }
    Row from(Origin o) const;
    Row withColour(const eng::Color3B& c) const;
    Row below(std::size_t row, float gap = 0) const { return relative(Relation::Below, row, gap); }
    Row above(std::size_t row, float gap = 0) const { return relative(Relation::Above, row, gap); }
    Row rightOf(std::size_t row, float gap = 0) const { return relative(Relation::RightOf, row, gap); }
    Row leftOf(std::size_t row, float gap = 0) const { return relative(Relation::LeftOf, row, gap); }
    Row offsetFrom(std::size_t row) const { return relative(Relation::OffsetFrom, row, 0); }
    Row relative(Relation r, std::size_t row, float gap) const;
    // The node goes into an earlier row's node instead of the parent (not for buttons, which
    // stay in the table's menu).
    Row inside(std::size_t row) const;
    Row scaled(float s) const;
    // `at` measures the node's edges, by its size, instead of its anchor: from a corner to the
    // node's nearest edges, from a centre line to the node's middle (the parent's and the design
    // origins reach its lower left corner). The node keeps its anchor.
    Row toEdges() const;
    // Placed but not shown until the screen shows it.
    Row hidden() const;
    // The same row with another picture or text (one chosen at run time).
    Row withFile(const char* f) const;
    // Where `at` lies in the parent, by the origin (a row placed relative to another row is
    // placed by place(), which knows the other node).
    eng::Point position() const;
};

// A picture from a file, or from a frame of a loaded sprite sheet.
Row picture(const char* file, const eng::Point& at, int z = 0, int tag = kNoTag, const eng::Point& anchor = kCentre);
Row framePicture(const char* frame, const eng::Point& at, int z = 0, int tag = kNoTag,
                 const eng::Point& anchor = kCentre);
// A button of two pictures; its z and tag are its place in the menu that holds the buttons.
Row button(const char* normal, const char* pressed, const eng::Point& at, int z = 0, int tag = kNoTag,
           const eng::Point& anchor = kCentre);
Row label(const char* text, const char* font, float fontSize, const eng::Point& at, int z = 0, int tag = kNoTag,
          const eng::Point& anchor = kCentre);

// Where the one menu holding a table's buttons goes: anchor and position (0, 0) on the parent.
// `make` chooses the kind of menu (a kit menu of its own priority rules), the engine's plain
// menu by default; a priority other than the default is set on it.
struct MenuPlacement {
    MenuPlacement(int z = 0, int priority = eng::kMenuDefaultPriority, std::function<eng::Menu*()> make = nullptr)
        : z(z), priority(priority), make(std::move(make)) {}
    int z;
    int priority;
    std::function<eng::Menu*()> make;
};

// What place() made: one node per row, in row order, and the buttons' menu.
struct Placed {
    std::vector<eng::Node*> nodes;
    eng::Menu* menu = nullptr;  // null when the table has no button

    eng::Node* at(std::size_t row) const { return row < nodes.size() ? nodes[row] : nullptr; }
    template <class T>
    T* get(std::size_t row) const {
        return dynamic_cast<T*>(at(row));
    }
    // The first node placed with this tag, null when none.
    eng::Node* byTag(int tag) const;
};

// Makes every row's node and adds it to `parent`; the buttons go into one menu, added to the
// parent where the first button row stands. A row relative to, or inside, a row that is not an
// earlier one or whose node could not be made is logged and placed by its own point on the
// parent.
Placed place(eng::Node* parent, const std::vector<Row>& rows, const MenuPlacement& menu = {});
// The same on a panel made elsewhere: the rows' centre and corner origins are the panel's own
// (its content size), as for rows inside a row.
Placed placeOn(eng::Node* panel, const std::vector<Row>& rows, const MenuPlacement& menu = {});

// The one menu helper: `menu` anchored and placed at its parent's origin, with its touch
// priority (kept when none is given) and its tag (kept at kNoTag).
eng::Menu* menuAtOrigin(eng::Menu* menu, std::optional<int> priority = std::nullopt, int tag = kNoTag);
// A new menu at the origin holding `item`.
eng::Menu* menuAtOrigin(eng::MenuItem* item, std::optional<int> priority = std::nullopt);

}  // namespace layout
