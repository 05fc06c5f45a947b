/*
 * Lays a prompt with a cancel button over a field node and takes it away again. No state is kept
 * here: the tagged child on the field is the only record, so opening, asking and closing all go
 * through that tag. Opening first clears the field, which keeps it to one box. The text and the
 * button's offset are looked up by treasure id and handed to the opening call by the caller.
 */
#include "Battle/TreasureAimBox.h"

#include <vector>

#include "Battle/Rules/TreasureRules.h"
#include "Other/Layout.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/ui/LabelTTF.h"

namespace {
constexpr float kCancelOffset = 155;
constexpr float kWideCancelOffset = 200;
constexpr int kWideBoxTreasure = 260;
const eng::Point kBoxAt{320, 385};

const std::vector<layout::Row> kBoxRows = {
    layout::framePicture("UsePropsBg.png", kBoxAt),
    layout::label("", "Arial", 34, kBoxAt, 1),
};
}  // namespace

eng::Layer* TreasureAimBox::open(eng::Node* field, const std::string& text, float cancelOffset,
                                 eng::MenuItem::Callback onCancel) {
    if (!field) return nullptr;
    close(field);
    eng::Layer* box = eng::Layer::create();
    field->addChild(box, kZ, kTag);
    const layout::Placed placed = layout::place(box, kBoxRows);
    placed.get<eng::LabelTTF>(1)->setString(text);
    eng::MenuItemImage* cancel = eng::MenuItemImage::create("InterfaceUI/ControlPic/CancelS0.png",
                                                            "InterfaceUI/ControlPic/CancelS1.png", std::move(onCancel));
    // The offset counts from the box's centre: 320 + 155 puts the button at x 475, and the wide
    // box's 200 puts it at 520.
    cancel->setPosition({kBoxAt.x + cancelOffset, kBoxAt.y});
    eng::Menu* menu = eng::Menu::createWithItem(cancel);
    menu->setPosition({0, 0});
    box->addChild(menu, 2);
    return box;
}

std::string TreasureAimBox::aimingText(int propId) {
    const battle::TreasureRow* row = battle::TreasureRules::row(propId);
    // A treasure without a rules row gets an empty text, not an error.
    return row ? row->banner : "";
}

float TreasureAimBox::cancelOffset(int propId) { return propId == kWideBoxTreasure ? kWideCancelOffset : kCancelOffset; }

bool TreasureAimBox::isOpen(const eng::Node* field) { return field && field->getChildByTag(kTag) != nullptr; }

void TreasureAimBox::close(eng::Node* field) {
    if (!field) return;
    while (eng::Node* box = field->getChildByTag(kTag)) box->removeFromParent();
}
