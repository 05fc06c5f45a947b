#include "Other/Layout.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace layout {

eng::Point designPoint(float x, float y) {
    const eng::Size window = eng::Director::instance().winSize();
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
    r.file = f;
    return r;
}

eng::Point Row::position() const {
    const eng::Size w = eng::Director::instance().winSize();
    switch (origin) {
        case Origin::Parent: return at;
        case Origin::Design: return designPoint(at);
        case Origin::WindowCentre: return {w.width / 2 + at.x, w.height / 2 + at.y};
        case Origin::TopLeft: return {at.x, w.height - at.y};
        case Origin::TopRight: return {w.width - at.x, w.height - at.y};
        case Origin::BottomCentre: return {w.width / 2 + at.x, at.y};
    }
    return at;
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
    if (placement.priority != eng::kMenuDefaultPriority) menu->setTouchPriority(placement.priority);
    parent->addChild(menu, placement.z);
    return menu;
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

Placed place(eng::Node* parent, const std::vector<Row>& rows, const MenuPlacement& menu) {
    Placed placed;
    placed.nodes.reserve(rows.size());
    for (const Row& row : rows) {
        eng::Node* node = makeNode(row);
        placed.nodes.push_back(node);
        if (!node) {
            eng::log("layout: no node for \"%s\", row left out", row.file);
            continue;
        }
        node->setAnchorPoint(row.anchor);
        node->setPosition(row.position());
        if (row.tag != kNoTag) node->setTag(row.tag);
        if (row.kind == Row::Kind::Button) {
            if (!placed.menu) placed.menu = addMenu(parent, menu);
            placed.menu->addChild(node, row.z);
        } else {
            parent->addChild(node, row.z);
        }
    }
    return placed;
}

eng::Menu* menuAtOrigin(eng::Menu* menu, std::optional<int> priority, int tag) {
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    if (priority) menu->setTouchPriority(*priority);
    if (tag != kNoTag) menu->setTag(tag);
    return menu;
}

eng::Menu* menuAtOrigin(eng::MenuItem* item, std::optional<int> priority) {
    return menuAtOrigin(eng::Menu::createWithItem(item), priority);
}

}  // namespace layout
