/*
 * Wraps a text node as a button whose size follows the label. A press scales the whole item and a
 * release restores the remembered scale, while disabling swaps the label's colour and enabling
 * puts the saved one back. These methods check enabled_ and selected_ first, so the base-class
 * flags must change only after the saved values are taken.
 */
#include "engine/core/MenuItemLabel.h"

#include "engine/core/HasText.h"

namespace eng {

namespace {
constexpr float kPressedZoom = 1.2f;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    item->initWithLabel(label, std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    setCallback(std::move(callback));
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return;
    addChild(label);
    // Anchored at the origin, the label covers exactly the item's content rectangle, which is the
    // touch area.
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(0, 0));
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* textNode = dynamic_cast<HasText*>(label_)) {
        textNode->setString(text);
        // New text can change the label's size, and the touch area must follow.
        setContentSize(label_->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    // Takes back the zoom before the callback runs if the item is still pressed.
    if (selected_) unselected();
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // The scale is saved on the first press only, so a repeated selected() gives 1.2 again and not
    // 1.44.
    if (!selected_) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * kPressedZoom);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    if (selected_) setScale(originalScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must not save the grey as the colour to restore. Without a label there is no
    // colour to swap, only the flag.
    if (enabled_ == enabled || !label_) {
        MenuItem::setEnabled(enabled);
        return;
    }
    if (!enabled) {
        colorBackup_ = label_->getColor();
        label_->setColor(disabledColor_);
    } else {
        label_->setColor(colorBackup_);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
