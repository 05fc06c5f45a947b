/*
 * Turns tables of rows into nodes. The Row modifiers return changed copies, so a table entry is
 * built by chaining them. place and placeOn both hand the table to placeRows, which goes through
 * it once in order: make the node, pick its holder, set anchor and scale, compute a position,
 * override it if the row stands relative to another, then add the node to the holder or the shared
 * menu. Because there is just one pass, a row can refer only to rows before it, by their index in
 * Placed::nodes.
 */
#include "Other/Layout.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace layout {

eng::Point designPoint(float x, float y) {
    const eng::Size window = eng::Director::instance().winSize();
    // The margins may be negative. In a 768 x 1024 window they are 64 and 32, so design point
    // (320, 480) lands on (384, 512), the window's centre.
    return {(window.width - kDesignWidth) / 2 + x, (window.height - kDesignHeight) / 2 + y};
}

eng::Point designPoint(const eng::Point& p) { return designPoint(p.x, p.y); }

eng::Point fromWindowCentre(const eng::Point& p) {
    const eng::Size w = eng::Director::instance().winSize();
    return {w.width / 2 + p.x, w.height / 2 + p.y};
}

Row Row::from(Origin o) const {
    Row r = *this;
    r.origin = o;
    return r;
}

Row Row::withFile(const char* f) const {
    Row r = *this;
    // Just the pointer is kept, so the text must stay alive until the row has been placed.
    r.file = f;
    return r;
}

namespace {

// `at` by its origin, the centre and corners being those of an area of size `w`.
eng::Point pointIn(const Row& row, const eng::Size& w) {
    const eng::Point& at = row.at;
    switch (row.origin) {
        case Row::Origin::Parent: return at;
        // Design ignores `w`: even for a row inside another node it is computed from the window.
        case Row::Origin::Design: return designPoint(at);
        case Row::Origin::WindowCentre: return {w.width / 2 + at.x, w.height / 2 + at.y};
        case Row::Origin::TopLeft: return {at.x, w.height - at.y};
        case Row::Origin::TopRight: return {w.width - at.x, w.height - at.y};
        case Row::Origin::BottomCentre: return {w.width / 2 + at.x, at.y};
        case Row::Origin::TopCentre: return {w.width / 2 + at.x, w.height - at.y};
        case Row::Origin::BottomRight: return {w.width - at.x, at.y};
    }
    return at;
}

}  // namespace

eng::Point Row::position() const { return pointIn(*this, eng::Director::instance().winSize()); }

Row Row::relative(Relation r, std::size_t row, float g) const {
    // A row holds one relation, so in below(0).rightOf(1) the second call replaces the first.
    Row copy = *this;
    copy.relation = r;
    copy.relativeTo = row;
    copy.gap = g;
    return copy;
}

Row Row::inside(std::size_t row) const {
    Row r = *this;
    r.container = row;
    return r;
}

Row Row::scaled(float s) const {
    Row r = *this;
    r.scale = s;
    return r;
}

Row Row::toEdges() const {
    Row r = *this;
    r.edges = true;
    return r;
}

Row Row::hidden() const {
    Row r = *this;
    r.visible = false;
    return r;
}

Row Row::withColour(const eng::Color3B& c) const {
    Row r = *this;
    r.colour = c;
    return r;
}

namespace {

Row make(Row::Kind kind, const char* file, const char* second, const eng::Point& at, int z, int tag,
         const eng::Point& anchor) {
    Row r;
    r.kind = kind;
    r.file = file;
    r.second = second;
    r.at = at;
    r.z = z;
    r.tag = tag;
    r.anchor = anchor;
    return r;
}

eng::Node* makeNode(const Row& row) {
    switch (row.kind) {
        case Row::Kind::Picture: return eng::Sprite::create(row.file);
        case Row::Kind::FramePicture: return eng::Sprite::createWithSpriteFrameName(row.file);
        case Row::Kind::Button: return eng::MenuItemImage::create(row.file, row.second);
        case Row::Kind::Label: {
            eng::LabelTTF* label = eng::LabelTTF::create(row.file, row.second, row.fontSize);
            if (label && row.colour) label->setColor(*row.colour);
            return label;
        }
    }
    return nullptr;
}

eng::Menu* addMenu(eng::Node* parent, const MenuPlacement& placement) {
    eng::Menu* menu = placement.make ? placement.make() : eng::Menu::create();
    menu->setAnchorPoint(eng::Point(0, 0));
    menu->setPosition(eng::Point(0, 0));
    // The default priority is not set, which leaves a menu from placement.make the priority it
    // came with.
    if (placement.priority != eng::kMenuDefaultPriority) menu->setTouchPriority(placement.priority);
    parent->addChild(menu, placement.z);
    return menu;
}

// A node's box in its parent, as its anchor and scale place it.
struct Box {
    float left, bottom, width, height;
};

Box boxOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    // The anchor and scale must be set before the box is read. A 100 x 40 node at scale 2 with a
    // centre anchor and position (300, 200) has left 200, bottom 160, width 200 and height 80.
    const float width = size.width * node->getScaleX();
    const float height = size.height * node->getScaleY();
    const eng::Point anchor = node->getAnchorPoint();
    const eng::Point at = node->getPosition();
    return {at.x - anchor.x * width, at.y - anchor.y * height, width, height};
}

// Where `node` (anchored, scaled) goes to stand as `row` says beside `other`.
eng::Point besides(const Row& row, const eng::Node* node, const eng::Node* other) {
    // Both boxes are read in their own parents' coordinates with no conversion, so the two rows
    // need holders that share an origin, as the parent and the menu at (0, 0) do.
    const Box them = boxOf(other);
    const Box me = boxOf(node);
    // From the node's anchor to its lower left corner; the node's present position cancels out.
    const eng::Point anchorShift{me.left - node->getPositionX(), me.bottom - node->getPositionY()};
    eng::Point p = other->getPosition();
    switch (row.relation) {
        // With them.bottom 160, gap 8 and a centre-anchored node 30 high, anchorShift.y is -15 and
        // p.y = 160 - 8 - 30 + 15 = 137, which puts the node's top at 152.
        case Row::Relation::Below: p.y = them.bottom - row.gap - me.height - anchorShift.y; break;
        case Row::Relation::Above: p.y = them.bottom + them.height + row.gap - anchorShift.y; break;
        case Row::Relation::RightOf: p.x = them.left + them.width + row.gap - anchorShift.x; break;
        case Row::Relation::LeftOf: p.x = them.left - row.gap - me.width - anchorShift.x; break;
        case Row::Relation::OffsetFrom:
        case Row::Relation::None: break;
    }
    return {p.x + row.at.x, p.y + row.at.y};
}

// How far the anchor of `node` stands from the edge (or middle) of its box that `row`'s origin
// measures.
eng::Point edgeShift(const Row& row, const eng::Node* node) {
    using O = Row::Origin;
    const Box box = boxOf(node);
    const eng::Point a = node->getAnchorPoint();
    const O o = row.origin;
    const bool fromRight = o == O::TopRight || o == O::BottomRight;
    const bool fromMiddleX = o == O::WindowCentre || o == O::TopCentre || o == O::BottomCentre;
    const bool fromTop = o == O::TopLeft || o == O::TopRight || o == O::TopCentre;
    // A centre-anchored node 100 wide, 10 from the right of a 640 window, gets a shift of -50: its
    // anchor goes to 580 and its right edge to 630. From a centre line, a centre anchor needs no
    // shift.
    const float x = fromRight ? -(1 - a.x) * box.width : fromMiddleX ? (a.x - 0.5f) * box.width : a.x * box.width;
    const float y = fromTop ? -(1 - a.y) * box.height : o == O::WindowCentre ? (a.y - 0.5f) * box.height : a.y * box.height;
    return {x, y};
}

// The node of an earlier row `index` for the row at `self`, null (logged) when there is none.
eng::Node* earlierNode(const Placed& placed, std::size_t index, std::size_t self, const char* what) {
    // The row's own node is already in the list by now, so index < self is what refuses a row that
    // names itself.
    eng::Node* node = index < self ? placed.at(index) : nullptr;
    if (!node) eng::log("layout: row %zu is %s row %zu, which is not an earlier placed row", self, what, index);
    return node;
}

}  // namespace

Row picture(const char* file, const eng::Point& at, int z, int tag, const eng::Point& anchor) {
    return make(Row::Kind::Picture, file, "", at, z, tag, anchor);
}

Row framePicture(const char* frame, const eng::Point& at, int z, int tag, const eng::Point& anchor) {
    return make(Row::Kind::FramePicture, frame, "", at, z, tag, anchor);
}

Row button(const char* normal, const char* pressed, const eng::Point& at, int z, int tag, const eng::Point& anchor) {
    return make(Row::Kind::Button, normal, pressed, at, z, tag, anchor);
}

Row label(const char* text, const char* font, float fontSize, const eng::Point& at, int z, int tag,
          const eng::Point& anchor) {
    Row r = make(Row::Kind::Label, text, font, at, z, tag, anchor);
    r.fontSize = fontSize;
    return r;
}

eng::Node* Placed::byTag(int tag) const {
    for (eng::Node* node : nodes)
        if (node && node->getTag() == tag) return node;
    return nullptr;
}

namespace {

// The node that holds the row's node: the parent, or the earlier row's node it goes inside.
eng::Node* holderOf(const Row& row, std::size_t index, const Placed& placed, eng::Node* parent) {
    if (!row.container) return parent;
    if (row.kind == Row::Kind::Button) {
        eng::log("layout: button row %zu stays in the table's menu, not inside row %zu", index, *row.container);
        return parent;
    }
    eng::Node* inner = earlierNode(placed, *row.container, index, "inside");
    return inner ? inner : parent;
}

// Where the row's node goes in its holder, by its origin (the window's, or the holder's own box).
eng::Point pointInHolder(const Row& row, const eng::Node* node, const eng::Node* holder, bool holderCorners) {
    eng::Point at = holderCorners ? pointIn(row, holder->getContentSize()) : row.position();
    if (!row.edges) return at;
    const eng::Point shift = edgeShift(row, node);
    return {at.x + shift.x, at.y + shift.y};
}

Placed placeRows(eng::Node* parent, const std::vector<Row>& rows, const MenuPlacement& menu, bool parentCorners) {
    Placed placed;
    placed.nodes.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        eng::Node* node = makeNode(row);
        // Null is stored too, so that an index into nodes stays equal to the row's index for
        // relativeTo, container and Placed::at.
        placed.nodes.push_back(node);
        if (!node) {
            eng::log("layout: no node for \"%s\", row left out", row.file);
            continue;
        }
        eng::Node* holder = holderOf(row, index, placed, parent);
        // Anchor and scale come before the position because edgeShift and boxOf read them from the
        // node.
        node->setAnchorPoint(row.anchor);
        if (row.scale != 1) node->setScale(row.scale);
        node->setPosition(pointInHolder(row, node, holder, parentCorners || holder != parent));
        if (row.relation != Row::Relation::None) {
            if (const eng::Node* other = earlierNode(placed, row.relativeTo, index, "placed by"))
                node->setPosition(besides(row, node, other));
        }
        if (!row.visible) node->setVisible(false);
        if (row.tag != kNoTag) node->setTag(row.tag);
        if (row.kind == Row::Kind::Button) {
            if (!placed.menu) placed.menu = addMenu(parent, menu);
            // A button's z orders it within the menu only; against the parent's other children the
            // menu's own z counts, so a picture at z 1 covers a button at z 9 when the menu is at
            // 0.
            placed.menu->addChild(node, row.z);
        } else {
            holder->addChild(node, row.z);
        }
    }
    return placed;
}

}  // namespace

Placed place(eng::Node* parent, const std::vector<Row>& rows, const MenuPlacement& menu) {
    return placeRows(parent, rows, menu, false);
}

Placed placeOn(eng::Node* panel, const std::vector<Row>& rows, const MenuPlacement& menu) {
    // With a 200 x 100 panel, fromTopLeft at (10, 20) gives (10, 80) here; place would measure
    // from the window's top edge instead.
    return placeRows(panel, rows, menu, true);
}

eng::Menu* menuAtOrigin(eng::Menu* menu, std::optional<int> priority, int tag) {
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    // The optional lets a caller set even the default priority explicitly, which MenuPlacement
    // cannot.
    if (priority) menu->setTouchPriority(*priority);
    if (tag != kNoTag) menu->setTag(tag);
    return menu;
}

eng::Menu* menuAtOrigin(eng::MenuItem* item, std::optional<int> priority) {
    return menuAtOrigin(eng::Menu::createWithItem(item), priority);
}

}  // namespace layout
